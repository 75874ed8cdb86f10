#pragma once

#include "core/NameList.h"

#include <string>
#include <string_view>

namespace tombreli {

class NameOrder;

// A saved listing: the names of a folder as written down to be compared
// later, when the folder itself cannot be reached. It has one of two forms:
// - Lines: each name on a line of its own, as DisplayName shows it, ended
//   by LF or CR LF (a CR in a name is written \r, so one before LF ends the
//   line);
// - NulEnded: each name as its own bytes, ended by NUL.
// The last name may lack its end. The escapes make any name fit on a line,
// so both forms hold every name byte for byte.
enum class ListingForm
{
    Lines,
    NulEnded,
};

struct ListingRead
{
    NameList names;      // in `order`, as a folder's names are read
    std::string problem; // why the listing is refused; empty when it is not
};

// Reads a listing and sorts its names in `order`. A listing is refused, with
// the place and the reason, when a name is empty, "." or "..", holds "/" or
// NUL, when a line holds a backslash that begins no escape, or when a name
// is there twice: no folder can hold those. The bytes are let go once read,
// before the sort, which needs memory of its own.
ListingRead readListing(std::string bytes, ListingForm form, const NameOrder& order);

} // namespace tombreli
