#pragma once

#include "core/CompareFileNames.h"
#include "core/NameList.h"

namespace tombreli {
class LookAlikes;
}

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tombreli {

// The lines of one group of a comparison: the names of a list whose mark is
// `wanted`, in the list's order, read by position without a copy. The
// result boxes and tombreli-compare write their groups with it.
struct LineFormat
{
    std::string_view mark;       // written before each name
    std::string_view end = "\n"; // written after each name
    bool raw = false;            // the name's own bytes, not the name as shown
};

// A group of a comparison: the names of `names` whose mark is `wanted`.
struct NameGroup
{
    const NameList& names;
    const std::vector<Matched>& marks; // one for each name
    Matched wanted;
};

// Appends the group's lines to `out`. When `flush` is given, it is called
// whenever `out` holds `batch` bytes or more, and once at the end; it
// empties `out` and says whether all went well, and the first failure ends
// the writing with false.
bool writeNameLines(std::string& out, const NameGroup& group, const LineFormat& format,
                    const std::function<bool(std::string&)>& flush = {}, std::size_t batch = 1 << 16);

// Appends the lines of the look-alikes (FindLookAlikes), group after group:
// each group's names of list1 with format1's mark, then its names of list2
// with format2's; `flush` and `batch` as above.
bool writeLookAlikeLines(std::string& out, const NameList& list1, const NameList& list2,
                         const LookAlikes& lookAlikes, const LineFormat& format1, const LineFormat& format2,
                         const std::function<bool(std::string&)>& flush = {}, std::size_t batch = 1 << 16);

// A whole group's text, each name as shown on a line of its own.
std::string nameLines(const NameList& names, const std::vector<Matched>& marks, Matched wanted);
// Every name of the list, so.
std::string nameLines(const NameList& names);

} // namespace tombreli
