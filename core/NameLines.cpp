#include "core/NameLines.h"

#include "core/DisplayName.h"
#include "core/InParallel.h"
#include "core/LookAlikes.h"

#include <algorithm>

namespace tombreli {

namespace {

// Appends the lines of the group's names at positions [begin, end); with
// `flush`, flushes `out` whenever it holds `batch` bytes or more.
bool appendLines(std::string& out, const NameGroup& group, const LineFormat& format, std::size_t begin,
                 std::size_t end, const std::function<bool(std::string&)>& flush, std::size_t batch)
{
    const NameList& names = group.names;
    const std::vector<Matched>& marks = group.marks;
    const Matched wanted = group.wanted;
    // The names lie in a few large chunks; reading a little ahead keeps the
    // next ones on their way from memory.
    constexpr std::size_t Ahead = 16;
    for (std::size_t i = begin; i < end; ++i) {
        if ((i - begin) % Ahead == 0) {
            prefetchNames(names, i + Ahead, std::min(i + 2 * Ahead, end));
        }
        if (marks[i] != wanted) {
            continue;
        }
        out += format.mark;
        if (format.raw) {
            out += names[i];
        } else {
            appendDisplayName(out, names[i]);
        }
        out += format.end;
        if (flush && out.size() >= batch && !flush(out)) {
            return false;
        }
    }
    return true;
}

// A long group written out is made in spans of this many names, two at a
// time on two threads, and written in order: making the lines costs far
// more than writing them.
constexpr std::size_t SpanNames = std::size_t{1} << 16;

} // namespace

bool writeNameLines(std::string& out, const NameGroup& group, const LineFormat& format,
                    const std::function<bool(std::string&)>& flush, std::size_t batch)
{
    const NameList& names = group.names;
    const std::vector<Matched>& marks = group.marks;
    const Matched wanted = group.wanted;
    if (!flush) {
        // Sized once for the names as they are: growing a box's text step by
        // step costs a copy and fresh pages at each step. Escapes may add a little.
        std::size_t size = 0;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (marks[i] == wanted) {
                size += format.mark.size() + names[i].size() + format.end.size();
            }
        }
        out.reserve(out.size() + size + size / 16);
        return appendLines(out, group, format, 0, names.size(), {}, 0);
    }
    if (names.size() < 2 * SpanNames) {
        out.reserve(batch + 1024);
        return appendLines(out, group, format, 0, names.size(), flush, batch) && flush(out);
    }
    std::string second;
    for (std::size_t begin = 0; begin < names.size(); begin += 2 * SpanNames) {
        const std::size_t middle = std::min(begin + SpanNames, names.size());
        const std::size_t end = std::min(middle + SpanNames, names.size());
        inParallel(
            true, [&] { appendLines(out, group, format, begin, middle, {}, 0); },
            [&] { appendLines(second, group, format, middle, end, {}, 0); });
        if (!flush(out) || !flush(second)) {
            return false;
        }
    }
    return true;
}

bool writeLookAlikeLines(std::string& out, const NameList& list1, const NameList& list2,
                         const LookAlikes& lookAlikes, const LineFormat& format1, const LineFormat& format2,
                         const std::function<bool(std::string&)>& flush, std::size_t batch)
{
    const auto line = [&](std::string_view name, const LineFormat& format) {
        out += format.mark;
        if (format.raw) {
            out += name;
        } else {
            appendDisplayName(out, name);
        }
        out += format.end;
        return !flush || out.size() < batch || flush(out);
    };
    for (const LookAlikeGroup& group : lookAlikes.groups()) {
        for (const std::uint32_t i : group.names1) {
            if (!line(list1[i], format1)) {
                return false;
            }
        }
        for (const std::uint32_t j : group.names2) {
            if (!line(list2[j], format2)) {
                return false;
            }
        }
    }
    return !flush || flush(out);
}

std::string nameLines(const NameList& names, const std::vector<Matched>& marks, Matched wanted)
{
    std::string text;
    writeNameLines(text, {names, marks, wanted}, {});
    return text;
}

std::string nameLines(const NameList& names)
{
    return nameLines(names, std::vector<Matched>(names.size(), Matched::Yes), Matched::Yes);
}

} // namespace tombreli
