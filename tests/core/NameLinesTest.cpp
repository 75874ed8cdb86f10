#include "core/NameLines.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace tombreli {
namespace {

TEST(NameLines, AreOneShownNameALine)
{
    EXPECT_EQ(nameLines(NameList{}), "");
    EXPECT_EQ(nameLines(NameList{"a.txt", "line\nbreak", "bad\x89"}), "a.txt\nline\\nbreak\nbad\\x89\n");
    // A group read by position: only the names marked as wanted, in the list's order.
    const NameList names{"a.txt", "b\tc", "d.txt", "e.txt"};
    const std::vector<Matched> marks{Matched::Yes, Matched::No, Matched::Yes, Matched::No};
    EXPECT_EQ(nameLines(names, marks, Matched::Yes), "a.txt\nd.txt\n");
    EXPECT_EQ(nameLines(names, marks, Matched::No), "b\\tc\ne.txt\n");
    EXPECT_EQ(nameLines(names, std::vector<Matched>(4, Matched::No), Matched::Yes), "");
}

TEST(NameLines, WriteMarkedOrRawLinesInBatches)
{
    const NameList names{"a", "b\nc", "d", "e"};
    const std::vector<Matched> marks{Matched::Yes, Matched::Yes, Matched::No, Matched::Yes};
    std::string written;
    int flushes = 0;
    std::string out;
    ASSERT_TRUE(writeNameLines(
        out, {names, marks, Matched::Yes}, {"< ", std::string_view("\0", 1), true},
        [&](std::string& lines) {
            written += lines;
            lines.clear();
            ++flushes;
            return true;
        },
        4));
    EXPECT_EQ(written, std::string("< a\0< b\nc\0< e\0", 14));
    // Three full batches, and the end.
    EXPECT_EQ(flushes, 4);
    // A failed write ends the writing.
    out.clear();
    flushes = 0;
    EXPECT_FALSE(writeNameLines(
        out, {names, marks, Matched::Yes}, {"= "}, [&](std::string&) { return ++flushes > 5; }, 1));
    EXPECT_EQ(flushes, 1);
}

// A long group is made in spans on two threads: its lines still come in the
// list's order, each once, and a failed write still ends the writing.
TEST(NameLines, WriteALongGroupInOrder)
{
    NameList names;
    std::vector<Matched> marks;
    std::string expected;
    for (int i = 0; i < 300001; ++i) {
        const bool escaped = i % 1000 == 7;
        names.push_back("n" + std::to_string(i) + (escaped ? "\t" : ""));
        marks.push_back(i % 3 == 0 ? Matched::No : Matched::Yes);
        if (i % 3 != 0) {
            expected += "= n" + std::to_string(i) + (escaped ? "\\t" : "") + "\n";
        }
    }
    std::string written;
    std::string out;
    ASSERT_TRUE(writeNameLines(out, {names, marks, Matched::Yes}, {"= "}, [&](std::string& lines) {
        written += lines;
        lines.clear();
        return true;
    }));
    EXPECT_EQ(written, expected);
    int flushes = 0;
    EXPECT_FALSE(writeNameLines(out, {names, marks, Matched::Yes}, {"= "},
                                [&](std::string&) { return ++flushes > 2; }));
    EXPECT_EQ(flushes, 1);
}

} // namespace
} // namespace tombreli
