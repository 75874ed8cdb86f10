/*
 * Runs the compare tool against small temporary folder trees and checks its standard output,
 * standard error and exit status. Each fixture builds its trees in its constructor inside a
 * TempFolder and hands that root to runCompare, so relative arguments such as "one" name folders
 * inside it. CompareTool covers grouping, options and errors. CompareToolMatching covers
 * decomposed, case-differing and non-UTF-8 names under --normalize and --ignore-case.
 * CompareToolLookAlikes covers the pairs printed under --look-alikes. Throughout, status 0 means
 * the same names, 1 different names and 2 trouble.
 */
#include "tests/compare/RunCompare.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tombreli {
namespace {

using test::Outcome;
using test::runCompare;
using test::TempFolder;

class CompareTool : public testing::Test
{
protected:
    // "Case" and "case" differ only in letter case, so by default they land in different groups.
    // The subfolder "one/sub" and "two/.hidden" appear in none of the expected outputs.
    CompareTool()
    {
        root.createDir("one");
        root.createDir("two");
        for (const char* name : {"b.txt", "A.txt", "same", "Case"}) {
            root.createFile(std::string("one/") + name);
        }
        for (const char* name : {"same", "case", "d.txt", "A.txt"}) {
            root.createFile(std::string("two/") + name);
        }
        root.createDir("one/sub");
        root.createFile("two/.hidden");
    }

    // Relative folder arguments are taken from this fixture's root.
    Outcome run(const std::vector<std::string>& args) const { return runCompare(args, root.path()); }

    TempFolder root;
};

// Groups come in the order only-in-one, in both, only-in-two. Within a group, letter case is
// ignored: b.txt comes before Case, and case comes before d.txt.
TEST_F(CompareTool, PrintsTheThreeGroupsInTheOrderOfTheWindowsBoxes)
{
    const Outcome outcome = run({"one", "two"});
    EXPECT_EQ(outcome.out, "< b.txt\n< Case\n= A.txt\n= same\n> case\n> d.txt\n");
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, 1);
}

// With one group the bare names are printed. With two or more, the "< ", "= " and "> " marks stay,
// so the lines can still be told apart. With -z each name ends in a NUL, and the explicit lengths
// keep the NULs in the expected strings: "A.txt\0same\0" is 5+1+4+1 = 11 bytes.
TEST_F(CompareTool, SelectsGroups)
{
    const struct
    {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"--only1", "one", "two"}, "b.txt\nCase\n"},
        {{"--both", "one", "two"}, "A.txt\nsame\n"},
        {{"--only2", "one", "two"}, "case\nd.txt\n"},
        {{"--only1", "--only2", "one", "two"}, "< b.txt\n< Case\n> case\n> d.txt\n"},
        {{"-z", "--both", "one", "two"}, std::string("A.txt\0same\0", 11)},
        // Raw names keep their marks unless one group alone is printed.
        {{"-z", "--only1", "--only2", "one", "two"}, std::string("< b.txt\0< Case\0> case\0> d.txt\0", 30)},
    };
    for (const auto& c : cases) {
        const Outcome outcome = run(c.args);
        EXPECT_EQ(outcome.out, c.out) << c.args.front();
        EXPECT_EQ(outcome.status, 1) << "the folders differ, whatever is printed";
    }
}

// Contents are not compared: copy's files hold other text, yet every name counts as the same.
TEST_F(CompareTool, ExitsWithZeroForFoldersWithTheSameNames)
{
    root.createDir("copy");
    for (const char* name : {"b.txt", "A.txt", "same", "Case"}) {
        root.createFile(std::string("copy/") + name, "other contents");
    }
    // The trailing slash on "one/" and an absolute path for the second folder must both be taken
    // as folders.
    const Outcome outcome = run({"one/", root.path("copy")});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "= A.txt\n= b.txt\n= Case\n= same\n");
}

// The status is that of both whole folders, not of the group printed.
TEST_F(CompareTool, ExitsForBothWholeFoldersWhateverIsPrinted)
{
    root.createDir("more");
    for (const char* name : {"b.txt", "A.txt", "same", "Case", "extra"}) {
        root.createFile(std::string("more/") + name);
    }
    // more holds every name of one, so nothing is only in one and nothing is printed. The extra
    // name in more still makes the status 1.
    const Outcome outcome = run({"--only1", "one", "more"});
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.status, 1);
}

// The names are bytes that are not UTF-8, a name with a newline, multi-byte UTF-8 and spaces at
// both ends. With -z each must come back byte for byte.
TEST_F(CompareTool, WritesNamesAsTheirBytes)
{
    root.createDir("odd");
    const std::string names[] = {"\x89\xFF", "new\nline", "\xE6\x97\xA5\xE6\x9C\xAC", " space "};
    for (const std::string& name : names) {
        root.createFile("odd/" + name);
    }
    const Outcome outcome = run({"-z", "--only1", "odd", "two"});
    std::vector<std::string> printed;
    std::istringstream in(outcome.out);
    for (std::string name; std::getline(in, name, '\0');) {
        printed.push_back(name);
    }
    // Both lists are sorted by bytes, so only the set of names is checked, not the tool's order.
    std::sort(printed.begin(), printed.end());
    std::vector<std::string> expected(std::begin(names), std::end(names));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(printed, expected);
}

// Every case must exit with 2, print nothing to standard output and say why on standard error.
// Only a fragment of the message is matched, since the text around it varies. The 5000-character
// name is beyond what the system allows for one component.
TEST_F(CompareTool, ReportsTroubleWithoutComparingAnythingElse)
{
    root.createFile("plain");
    const struct
    {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"missing", "two"}, "tombreli-compare: missing: No such file or directory\n"},
        {{"one", "plain"}, "tombreli-compare: plain: Not a directory\n"},
        {{"one", std::string(5000, 'x')}, "File name too long"},
        {{}, "tombreli-compare: FOLDER1 and FOLDER2 are missing\nusage: tombreli-compare"},
        {{"one"}, "tombreli-compare: FOLDER2 is missing\nusage: tombreli-compare"},
        {{"one", "two", "three"}, "too many folders"},
        {{"--frobnicate", "one", "two"}, "unknown option --frobnicate"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = run(c.args);
        EXPECT_EQ(outcome.status, 2) << c.message;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.out, "");
    }
}

TEST_F(CompareTool, ReportsAFolderItCannotRead)
{
    // Root passes permission checks, so the folder would be read after all.
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind root";
    }
    const std::string locked = root.createDir("locked");
    // Mode 0100 leaves the owner only the search permission: the folder can be entered but not
    // listed.
    ASSERT_EQ(chmod(locked.c_str(), 0100), 0);
    const Outcome outcome = run({"one", "locked"});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find("locked: cannot read the folder: Permission denied"), std::string::npos)
        << outcome.err;
}

TEST_F(CompareTool, TakesNamesAfterDoubleDashAsFolders)
{
    root.createDir("-z");
    // The folder "-z" is empty, so --only2 prints nothing. Status 1 shows it was compared with
    // one, as a folder and not as the option.
    const Outcome outcome = run({"--only2", "--", "one", "-z"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
}

TEST_F(CompareTool, DocumentsItself)
{
    // Asked for, help and version come first, whatever else the line holds.
    for (const char* flag : {"--help", "-h"}) {
        // The unknown option after the help flag must not turn the run into an error.
        const Outcome outcome = run({"one", flag, "--frobnicate"});
        EXPECT_EQ(outcome.status, 0) << flag;
        EXPECT_EQ(outcome.err, "") << flag;
        EXPECT_TRUE(outcome.out.starts_with("usage: tombreli-compare ")) << outcome.out;
        // Each word only has to appear somewhere in the usage text.
        for (const char* word : {"--only1", "--both", "--only2", "--look-alikes", "-z", "--normalize", "--ignore-case", "NFC",
                                 "--ignore-extension", "--include=MASK", "--exclude=MASK", "*.* matches only",
                                 "--list ", "--listing1=FILE", "--listing2=FILE", "A backup check",
                                 "-h, --help", "-V, --version", "Exit status"}) {
            EXPECT_NE(outcome.out.find(word), std::string::npos) << word;
        }
    }
    for (const char* flag : {"--version", "-V"}) {
        const Outcome outcome = run({flag, "one"});
        EXPECT_EQ(outcome.status, 0) << flag;
        EXPECT_EQ(outcome.err, "") << flag;
        // TOMBRELI_VERSION is pasted into the string literal, so it must expand to a string
        // literal.
        EXPECT_TRUE(outcome.out.starts_with("tombreli-compare " TOMBRELI_VERSION "\n")) << outcome.out;
        EXPECT_NE(outcome.out.find("GPL-3.0-or-later"), std::string::npos) << outcome.out;
    }
    // After "--" they are folder names like any other.
    EXPECT_EQ(run({"--", "--version", "one"}).status, 2);
}

// Names written otherwise by other systems: decomposed (as macOS writes
// them), in other letter case, or not UTF-8 at all.
class CompareToolMatching : public testing::Test
{
protected:
    // Each name in mac has its counterpart in here. One pair is the same after composition, one
    // after case folding, one only after both, and the pair whose names are not UTF-8 is the same
    // after neither.
    CompareToolMatching()
    {
        root.createDir("mac");
        root.createDir("here");
        // ダ decomposed, é decomposed, and a name that is not UTF-8.
        for (const char* name : {"\xE3\x82\xBF\xE3\x82\x99.jpg", "Cafe\xCC\x81.txt", "STRASSE",
                                 "\xFF"
                                 "A"}) {
            root.createFile(std::string("mac/") + name);
        }
        for (const char* name : {"\xE3\x83\x80.jpg", "caf\xC3\xA9.TXT",
                                 "Stra\xC3\x9F"
                                 "e",
                                 "\xFF"
                                 "a"}) {
            root.createFile(std::string("here/") + name);
        }
    }

    Outcome run(const std::vector<std::string>& args) const { return runCompare(args, root.path()); }

    TempFolder root;
};

// Each row shows which option joins which pair. --normalize alone joins the kana; --ignore-case
// alone joins STRASSE with Straße, since full folding maps ß to ss; both together also join the
// café pair. The name that is not UTF-8 never matches. An "=" line shows the first folder's
// spelling. In line mode the stray byte is written as \xFF, while -z writes the raw bytes.
TEST_F(CompareToolMatching, MatchesNamesAsAskedAndWritesEachAsItsOwnBytes)
{
    const struct
    {
        std::vector<std::string> options;
        std::string out;
        int status;
    } cases[] = {
        {{},
         "< Cafe\xCC\x81.txt\n< STRASSE\n< \xE3\x82\xBF\xE3\x82\x99.jpg\n< \\xFFA\n"
         "> caf\xC3\xA9.TXT\n> Stra\xC3\x9F"
         "e\n> \xE3\x83\x80.jpg\n> \\xFFa\n",
         1},
        {{"--normalize"},
         "< Cafe\xCC\x81.txt\n< STRASSE\n< \\xFFA\n= \xE3\x82\xBF\xE3\x82\x99.jpg\n"
         "> caf\xC3\xA9.TXT\n> Stra\xC3\x9F"
         "e\n> \\xFFa\n",
         1},
        {{"--ignore-case"},
         "< Cafe\xCC\x81.txt\n< \xE3\x82\xBF\xE3\x82\x99.jpg\n< \\xFFA\n= STRASSE\n"
         "> caf\xC3\xA9.TXT\n> \xE3\x83\x80.jpg\n> \\xFFa\n",
         1},
        {{"--ignore-case", "--normalize"},
         "< \\xFFA\n= Cafe\xCC\x81.txt\n= STRASSE\n= \xE3\x82\xBF\xE3\x82\x99.jpg\n> \\xFFa\n",
         1},
        {{"--normalize", "--ignore-case", "--both", "-z"},
         std::string("Cafe\xCC\x81.txt\0STRASSE\0\xE3\x82\xBF\xE3\x82\x99.jpg\0", 30),
         1},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.options;
        // The folders always come last, after the row's options.
        args.insert(args.end(), {"mac", "here"});
        const Outcome outcome = run(args);
        SCOPED_TRACE(testing::PrintToString(c.options));
        EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.err, "");
    }
}

TEST_F(CompareToolMatching, ExitsWithZeroWhenEveryNameMatches)
{
    // Removing the pair that can never match leaves names that all match with both options. Case
    // folding alone still leaves the decomposed names apart, hence status 1.
    std::filesystem::remove(root.path("mac/\xFF"
                                      "A"));
    std::filesystem::remove(root.path("here/\xFF"
                                      "a"));
    EXPECT_EQ(run({"--normalize", "--ignore-case", "mac", "here"}).status, 0);
    EXPECT_EQ(run({"--ignore-case", "mac", "here"}).status, 1);
}

// Names that look alike but are not the same: typed on Windows and on a Mac,
// with a Cyrillic letter, or only similar (different in width).
class CompareToolLookAlikes : public testing::Test
{
protected:
    CompareToolLookAlikes()
    {
        root.createDir("mac");
        root.createDir("win");
        // Only the first two pairs count as look-alikes in the expected output. The width pair and
        // win's lone name with a minus sign stay in their groups but form no pair.
        for (const char* name : {"a\u301Cb.txt", "p\u0430ypal.pdf", "\uFF76\uFF9E", "same"}) {
            root.createFile(std::string("mac/") + name);
        }
        for (const char* name : {"a\uFF5Eb.txt", "paypal.pdf", "\u30AC", "same", "x\u2212y"}) {
            root.createFile(std::string("win/") + name);
        }
    }

    Outcome run(const std::vector<std::string>& args) const { return runCompare(args, root.path()); }

    TempFolder root;
};

// Pairs follow all groups, each as a "~<" line then a "~>" line, and are printed only with
// --look-alikes.
TEST_F(CompareToolLookAlikes, PrintsThePairsAfterTheGroupsAndOnlyWhenAsked)
{
    const std::string groups = "< a\u301Cb.txt\n< p\u0430ypal.pdf\n< \uFF76\uFF9E\n= same\n"
                               "> a\uFF5Eb.txt\n> paypal.pdf\n> x\u2212y\n> \u30AC\n";
    const std::string pairs = "~< a\u301Cb.txt\n~> a\uFF5Eb.txt\n~< p\u0430ypal.pdf\n~> paypal.pdf\n";
    const struct
    {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"mac", "win"}, groups},
        {{"--look-alikes", "mac", "win"}, groups + pairs},
        // With one group the lines keep their marks, so that the pairs stand apart.
        {{"--only2", "--look-alikes", "mac", "win"},
         "> a\uFF5Eb.txt\n> paypal.pdf\n> x\u2212y\n> \u30AC\n" + pairs},
        {{"-z", "--both", "--look-alikes", "mac", "win"},
         std::string("= same\0", 7) + "~< a\u301Cb.txt" + '\0' + "~> a\uFF5Eb.txt" + '\0' +
             "~< p\u0430ypal.pdf" + '\0' + "~> paypal.pdf" + '\0'},
    };
    for (const auto& c : cases) {
        const Outcome outcome = run(c.args);
        EXPECT_EQ(outcome.out, c.out) << testing::PrintToString(c.args);
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(outcome.status, 1) << "the names still differ";
    }
}

TEST_F(CompareToolLookAlikes, LeavesTheExitStatusAsItIs)
{
    root.createDir("copy");
    for (const char* name : {"a\u301Cb.txt", "p\u0430ypal.pdf", "\uFF76\uFF9E", "same"}) {
        root.createFile(std::string("copy/") + name);
    }
    const Outcome outcome = run({"--look-alikes", "mac", "copy"});
    EXPECT_EQ(outcome.status, 0);
    // With the same names on both sides nothing differs, so no pair is printed even when asked,
    // and the status stays 0.
    EXPECT_EQ(outcome.out.find("~"), std::string::npos) << outcome.out;
}

} // namespace
} // namespace tombreli
