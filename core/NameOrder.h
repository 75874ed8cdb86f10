#pragma once

#include "core/NameList.h"

namespace tombreli {

// The order in which a folder list shows its names: the user's locale,
// ignoring letter case. Names it holds equal are ordered by their bytes, so the
// order is total and the same on every run; names that are not valid text still
// take a fixed place.
class NameOrder
{
public:
    virtual ~NameOrder() = default;

    // Sorts the list and lays its bytes out in the new order (as
    // NameList::rearrange), so that passes over the sorted list read memory
    // in turn; views of its names handed out before are no longer valid.
    virtual void sort(NameList& names) const = 0;
};

} // namespace tombreli
