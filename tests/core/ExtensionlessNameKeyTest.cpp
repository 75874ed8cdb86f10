/*
 * Checks two parts of name matching. nameWithoutExtension cuts a name at its last dot, unless that
 * dot is the name's first character. ExtensionlessNameKey lets matchFileNames pair names from two
 * lists that are equal once that last extension is dropped. The second test runs the same two
 * lists twice: once with no inner key, and once with a local key that folds ASCII letter case.
 */
#include "core/ExtensionlessNameKey.h"

#include "core/CompareFileNames.h"

#include <gtest/gtest.h>

#include <string>

namespace tombreli {
namespace {

TEST(NameWithoutExtension, DropsTheLastExtensionOnly)
{
    const struct
    {
        std::string name;
        std::string rest;
    } cases[] = {
        {"photo.jpg", "photo"},
        {"archive.tar.gz", "archive.tar"},
        {"photo", "photo"},       // no dot
        {".profile", ".profile"}, // a leading dot begins no extension
        {".profile.bak", ".profile"},
        {"name.", "name"}, // a final dot begins an empty one
        {"a..", "a."},
        {".", "."},
        {"..", "."},
        {"\xE5\x86\x99\xE7\x9C\x9F.jpg", "\xE5\x86\x99\xE7\x9C\x9F"}, // 写真.jpg
        {"\xE5\x86\x99\xE7\x9C\x9F\xEF\xBC\x8Ejpg",
         "\xE5\x86\x99\xE7\x9C\x9F\xEF\xBC\x8Ejpg"}, // a full-width dot
        {"\xE5\x86\x99\xE7\x9C\x9F\xE3\x80\x82jpg",
         "\xE5\x86\x99\xE7\x9C\x9F\xE3\x80\x82jpg"}, // an ideographic full stop
        {"caf\xE9.txt", "caf\xE9"},
    };
    for (const auto& c : cases) {
        // PrintToString shows the failing name in escaped form, so bytes that are not ASCII can be
        // read in the output.
        EXPECT_EQ(nameWithoutExtension(c.name), c.rest) << testing::PrintToString(c.name);
    }
}

// A key that ignores ASCII letter case.
class AsciiCaseKey final : public NameKey
{
public:
    // Only the bytes A to Z change. Any other byte, including one above 0x7F, is appended as it
    // is, whether char is signed or not.
    void appendKey(std::string_view text, std::string& key) const override
    {
        for (const char c : text) {
            key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
};

TEST(ExtensionlessNameKey, MatchesNamesEqualWithoutTheirLastExtension)
{
    const NameList list1{"photo.jpg", "archive.tar.gz", "README", ".profile", "name.",
                         "Notes.TXT", "a\xFF.jpg",      "B.\xFF", "c\xFF"};
    const NameList list2{"photo.png", "archive.tar.bz2", "README.md", ".bashrc", "name",
                         "notes.txt", "a\xFF.png",       "b.txt",     "C\xFF.x"};
    // Worked through: "photo.jpg" and "photo.png" both leave "photo", so the first mark is 1 in
    // both runs. "Notes.TXT" against "notes.txt" is 0, then 1 once case is ignored. "B.\xFF"
    // leaves "B", which matches "b" only when case is ignored. "c\xFF" stays 0 in both runs.
    const struct
    {
        const char* title;
        bool ignoreCase;
        std::vector<std::uint8_t> inList2;
        std::vector<std::uint8_t> inList1;
    } cases[] = {
        {"letter case counts", false, {1, 1, 1, 0, 1, 0, 1, 0, 0}, {1, 1, 1, 0, 1, 0, 1, 0, 0}},
        // What is left of a name that is not UTF-8 is text, or matches only its own bytes.
        {"letter case ignored", true, {1, 1, 1, 0, 1, 1, 1, 1, 0}, {1, 1, 1, 0, 1, 1, 1, 1, 0}},
    };
    const AsciiCaseKey caseKey;
    // Turns each 0/1 of a row into Matched::No or Matched::Yes, so a row compares directly with
    // what matchFileNames returns.
    const auto marks = [](const std::vector<std::uint8_t>& bits) {
        std::vector<Matched> out;
        for (const std::uint8_t bit : bits) {
            out.push_back(bit != 0 ? Matched::Yes : Matched::No);
        }
        return out;
    };
    for (const auto& c : cases) {
        // With nullptr there is no inner key, so the leftovers are compared byte for byte, as the
        // "letter case counts" row expects.
        const ExtensionlessNameKey key(c.ignoreCase ? &caseKey : nullptr);
        const NameMatches matches = matchFileNames(list1, list2, key);
        EXPECT_EQ(matches.inList2, marks(c.inList2)) << c.title;
        EXPECT_EQ(matches.inList1, marks(c.inList1)) << c.title;
    }
}

} // namespace
} // namespace tombreli
