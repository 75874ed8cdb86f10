/*
 * Checks readListing, which turns the bytes of a saved listing into names, and nameFromEscapes,
 * which reads back the escaped forms that displayName and spelledOutName write. A listing comes in
 * one of two forms: one displayed name per line, or raw names each ended by NUL. A set of hostile
 * names is written out in every form and must read back byte for byte and sorted. Malformed
 * listings must yield the exact problem message and no names.
 */
#include "core/Listing.h"

#include "core/DisplayName.h"
#include "tests/support/AsciiNameOrder.h"
#include "tests/support/HostileNames.h"

#include <gtest/gtest.h>

#include <string>

namespace tombreli {
namespace {

using test::AsciiNameOrder;

// Joins the shared hostile names with names that only a listing made on another system could hold:
// backslashes, text that itself looks like an escape, line ends and invisible characters.
NameList hostile()
{
    NameList names;
    for (const test::HostileName& n : test::hostileNames()) {
        names.push_back(n.name);
    }
    // And what only a listing of another system's folder holds.
    for (const char* name : {"back\\slash", "\\", "\\\\x41", "cr\r\nlf", "\x7F", "\xC2\x85next line",
                             "\xEF\xBB\xBF"
                             "bom"}) {
        names.push_back(name);
    }
    return names;
}

// readListing hands back names in the order it is given, so the expected list is put through that
// same order.
NameList sorted(NameList names)
{
    AsciiNameOrder().sort(names);
    return names;
}

TEST(ReadListing, ReadsBackEveryNameByteForByteInEitherForm)
{
    const NameList names = hostile();
    std::string lines;
    std::string crlf;
    std::string nulEnded;
    // The line form writes each name through displayName, so line ends and backslashes inside a
    // name arrive escaped; the NUL form writes raw bytes, because only NUL ends a name there.
    for (const std::string_view name : names) {
        lines += displayName(name) + "\n";
        crlf += displayName(name) + "\r\n";
        nulEnded += std::string(name) + '\0';
    }
    // The CR LF variant and the variants that drop the final terminator must all read the same as
    // the plain form, so a terminator after the last name is optional.
    const struct
    {
        const char* title;
        std::string bytes;
        ListingForm form;
    } cases[] = {
        {"lines", lines, ListingForm::Lines},
        {"lines ended with CR LF, as on Windows", crlf, ListingForm::Lines},
        {"the last line without its end", lines.substr(0, lines.size() - 1), ListingForm::Lines},
        {"NUL-ended", nulEnded, ListingForm::NulEnded},
        {"the last name without its NUL", nulEnded.substr(0, nulEnded.size() - 1), ListingForm::NulEnded},
    };
    for (const auto& c : cases) {
        const ListingRead read = readListing(c.bytes, c.form, AsciiNameOrder());
        EXPECT_EQ(read.problem, "") << c.title;
        EXPECT_EQ(read.names, sorted(names)) << c.title << ": read back, in the order given";
    }
    // An empty listing is no error and gives no names, in either form.
    EXPECT_TRUE(readListing("", ListingForm::Lines, AsciiNameOrder()).names.empty());
    EXPECT_TRUE(readListing("", ListingForm::NulEnded, AsciiNameOrder()).names.empty());
}

// Each case reports the first fault, counting lines or names from 1. Escapes are decoded before
// the checks, so \x2F counts as a slash. Duplicates are also found after decoding: "new\nline" and
// "new\x0Aline" are one name. Comparison is byte-exact, so in "b a B b" only b repeats.
TEST(ReadListing, RefusesWhatNoFolderHolds)
{
    const struct
    {
        std::string bytes;
        ListingForm form;
        std::string problem;
    } cases[] = {
        {"a\n\nb\n", ListingForm::Lines, "line 2: an empty name"},
        {"\n", ListingForm::Lines, "line 1: an empty name"},
        {"a\r\n\r\n", ListingForm::Lines, "line 2: an empty name"},
        {"a\nb/c\n", ListingForm::Lines, "line 2: a name holding /"},
        {"\\x2F\n", ListingForm::Lines, "line 1: a name holding /"},
        {"a\\x00b\n", ListingForm::Lines, "line 1: a name holding NUL"},
        {".\n", ListingForm::Lines, "line 1: a name that stands for a folder"},
        {"..\n", ListingForm::Lines, "line 1: a name that stands for a folder"},
        {"a\\q\n", ListingForm::Lines, "line 1: a backslash that begins no escape"},
        {"a\\\n", ListingForm::Lines, "line 1: a backslash that begins no escape"},
        {"a\\x4\n", ListingForm::Lines, "line 1: a backslash that begins no escape"},
        {"a\\xG0\n", ListingForm::Lines, "line 1: a backslash that begins no escape"},
        {"a\\u12\n", ListingForm::Lines, "line 1: a backslash that begins no escape"},
        {"a\\uD800\n", ListingForm::Lines, "line 1: a backslash that begins no escape"},
        {"a\\U00110000\n", ListingForm::Lines, "line 1: a backslash that begins no escape"},
        {"b\na\nB\nb\n", ListingForm::Lines, "the name b is there twice"},
        {"new\\nline\nnew\\x0Aline\n", ListingForm::Lines, "the name new\\nline is there twice"},
        {std::string("a\0\0", 3), ListingForm::NulEnded, "name 2: an empty name"},
        {std::string("a/b\0", 4), ListingForm::NulEnded, "name 1: a name holding /"},
        {std::string("x\0x", 3), ListingForm::NulEnded, "the name x is there twice"},
    };
    for (const auto& c : cases) {
        const ListingRead read = readListing(c.bytes, c.form, AsciiNameOrder());
        EXPECT_EQ(read.problem, c.problem) << testing::PrintToString(c.bytes);
        // A refused listing yields no names at all, not even those read before the fault.
        EXPECT_TRUE(read.names.empty()) << testing::PrintToString(c.bytes);
    }
}

// Both escaped forms, the displayed one and the spelled-out one, must decode to the original
// bytes.
TEST(NameFromEscapes, ReadsWhatDisplayNameWritesAndNothingElse)
{
    for (const std::string_view name : hostile()) {
        std::string read;
        EXPECT_TRUE(nameFromEscapes(displayName(name), read)) << testing::PrintToString(name);
        EXPECT_EQ(read, name);
        read.clear();
        EXPECT_TRUE(nameFromEscapes(spelledOutName(name), read)) << testing::PrintToString(name);
        EXPECT_EQ(read, name);
    }
}

} // namespace
} // namespace tombreli
