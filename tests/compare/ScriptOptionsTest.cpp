// What scripts ask of tombreli-compare beyond a plain comparison: masks,
// matching without extensions, and saved listings read in a folder's stead.

#include "core/DisplayName.h"
#include "tests/compare/RunCompare.h"
#include "tests/support/HostileNames.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace tombreli {
namespace {

using test::HostileFolders;
using test::Outcome;
using test::runCompare;
using test::TempFolder;

// UTF-8 spellings kept as macros, so adjacent string literals can paste them into names and
// expected output.
#define SHASHIN "\xE5\x86\x99\xE7\x9C\x9F" // 写真
#define STRASSE_SHARP "Stra\xC3\x9F"       // Straß
#define SHARP_S "\xC3\x9F"                 // ß

// One run of the folder comparison: options go before the folders one and two, out is the whole
// expected standard output, and status is the expected exit status.
struct MaskCase
{
    std::vector<std::string> options;
    std::string out;
    int status;
};

class CompareToolMasks : public testing::Test
{
protected:
    // The folders share only IMG_0001.JPG and notes.txt byte for byte. README and readme differ by
    // letter case, as do the two spellings of the Straße name, which also differ by ß against SS.
    // Every other name stands on one side only.
    CompareToolMasks()
    {
        root.createDir("one");
        root.createDir("two");
        for (const char* name : {"IMG_0001.JPG", "IMG_0002.jpg", "README", "notes.txt", "x.tmp",
                                 STRASSE_SHARP "e.txt", SHASHIN "_01.jpg"}) {
            root.createFile(std::string("one/") + name);
        }
        for (const char* name :
             {"IMG_0001.JPG", "readme", "notes.txt", "y.tmp", "STRASSE.TXT", SHASHIN "_02.jpg"}) {
            root.createFile(std::string("two/") + name);
        }
    }

    TempFolder root;
};

TEST_F(CompareToolMasks, LeaveOutOnBothSidesWhatTheMasksLeaveOut)
{
    // The unfiltered output: < for names only in one, = for names in both, > for names only in
    // two, with the groups in that order.
    const std::string every =
        "< IMG_0002.jpg\n< README\n< " STRASSE_SHARP "e.txt\n< x.tmp\n< " SHASHIN "_01.jpg\n"
        "= IMG_0001.JPG\n= notes.txt\n"
        "> readme\n> STRASSE.TXT\n> y.tmp\n> " SHASHIN "_02.jpg\n";
    // Status is 1 whenever a name is left on one side, and 0 when every name shown is in both or
    // nothing is shown. Includes add up, and an exclude takes away from what they let in. Ranges
    // such as [a-z] match by byte unless --ignore-case is given. With --ignore-case a pair is
    // shown as folder one spells it (README, not readme), and the Straße name pairs with
    // STRASSE.TXT. --only2 prints bare names without a mark.
    const MaskCase cases[] = {
        {{}, every, 1},
        {{"--include=*"}, every, 1},
        // Names without a dot are left out by "*.*".
        {{"--include=*.*"},
         "< IMG_0002.jpg\n< " STRASSE_SHARP "e.txt\n< x.tmp\n< " SHASHIN "_01.jpg\n"
         "= IMG_0001.JPG\n= notes.txt\n"
         "> STRASSE.TXT\n> y.tmp\n> " SHASHIN "_02.jpg\n",
         1},
        {{"--include=?.tmp"}, "< x.tmp\n> y.tmp\n", 1},
        {{"--include", SHASHIN "_0?.jpg"}, "< " SHASHIN "_01.jpg\n> " SHASHIN "_02.jpg\n", 1},
        {{"--include=[a-z]*"}, "< x.tmp\n= notes.txt\n> readme\n> y.tmp\n", 1},
        {{"--include=[!a-z]*"},
         "< IMG_0002.jpg\n< README\n< " STRASSE_SHARP "e.txt\n< " SHASHIN "_01.jpg\n"
         "= IMG_0001.JPG\n"
         "> STRASSE.TXT\n> " SHASHIN "_02.jpg\n",
         1},
        {{"--include=*.jpg", "--include=*.JPG", "--exclude=IMG_0001*"},
         "< IMG_0002.jpg\n< " SHASHIN "_01.jpg\n> " SHASHIN "_02.jpg\n",
         1},
        // Whatever differs left out: the same names.
        {{"--exclude=*.tmp", "--exclude=*_0?.jpg", "--exclude=IMG_0002*", "--exclude", "[Rr]*",
          "--exclude=S*"},
         "= IMG_0001.JPG\n= notes.txt\n",
         0},
        // Letter case as the matching has it: byte for byte, or by Unicode's case folds.
        {{"--include=*.JPG"}, "= IMG_0001.JPG\n", 0},
        {{"--ignore-case", "--include=*.JPG"},
         "< IMG_0002.jpg\n< " SHASHIN "_01.jpg\n= IMG_0001.JPG\n> " SHASHIN "_02.jpg\n",
         1},
        {{"--include=STRA" SHARP_S "*"}, "", 0},
        {{"--ignore-case", "--include=STRA" SHARP_S "*"}, "= " STRASSE_SHARP "e.txt\n", 0},
        {{"--ignore-case", "--exclude=[!r]*"}, "= README\n", 0},
        {{"--include=[r]*", "--only2"}, "readme\n", 1},
    };
    // Each case appends the folders as relative paths, runs from the root, and must leave standard
    // error empty.
    for (const MaskCase& c : cases) {
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"one", "two"});
        const Outcome outcome = runCompare(args, root.path());
        // The trace names the options, so a failure shows which case broke.
        SCOPED_TRACE(testing::PrintToString(c.options));
        EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.err, "");
    }
}

// Each group's names, sorted by their bytes: the order of the locale aside.
std::map<std::string, std::vector<std::string>> groups(const std::string& out)
{
    // Keys are the one-character marks, and each value is what follows the mark and its space.
    // Sorting leaves only the question of which names fall in which group.
    std::map<std::string, std::vector<std::string>> found;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        found[line.substr(0, 1)].push_back(line.substr(2));
    }
    for (auto& [mark, names] : found) {
        std::sort(names.begin(), names.end());
    }
    return found;
}

TEST(CompareToolIgnoreExtension, MatchesNamesEqualWithoutTheirLastExtension)
{
    // Listings, since a folder here would not list names that begin with a dot.
    TempFolder root;
    // Lines are read as displayName text, so the line b\xFF.jpg names a file holding the byte FF.
    // It pairs with b\xFF.png once extensions go.
    root.createFile("one.txt", "photo.jpg\narchive.tar.gz\nREADME\n.profile\nname.\nNotes.TXT\n" SHASHIN
                               ".jpg\n" SHASHIN "\xEF\xBC\x8Ejpg\nb\\xFF.jpg\n");
    root.createFile("two.txt", "photo.png\narchive.tar\nREADME.md\n.profile.bak\nname\nnotes.txt\n" SHASHIN
                               ".png\n" SHASHIN "\xEF\xBC\x8Epng\nb\\xFF.png\n");
    // Only the last extension goes: archive.tar.gz becomes archive.tar, which still differs from
    // archive, the stem of archive.tar. A leading dot starts no extension, so .profile pairs with
    // .profile.bak. A bare final dot counts as one, so name. pairs with name, and README pairs
    // with README.md. Notes.TXT pairs with notes.txt only under --ignore-case.
    const struct
    {
        std::vector<std::string> options;
        std::map<std::string, std::vector<std::string>> groups;
        int status;
    } cases[] = {
        {{"--ignore-extension"},
         {{"<", {"Notes.TXT", "archive.tar.gz", SHASHIN "\xEF\xBC\x8Ejpg"}},
          {"=", {".profile", "README", "b\\xFF.jpg", "name.", "photo.jpg", SHASHIN ".jpg"}},
          {">", {"archive.tar", "notes.txt", SHASHIN "\xEF\xBC\x8Epng"}}},
         1},
        {{"--ignore-extension", "--ignore-case"},
         {{"<", {"archive.tar.gz", SHASHIN "\xEF\xBC\x8Ejpg"}},
          {"=", {".profile", "Notes.TXT", "README", "b\\xFF.jpg", "name.", "photo.jpg", SHASHIN ".jpg"}},
          {">", {"archive.tar", SHASHIN "\xEF\xBC\x8Epng"}}},
         1},
        // Masks take whole names, extensions and all, before any is matched.
        {{"--ignore-extension", "--include=photo.*"}, {{"=", {"photo.jpg"}}}, 0},
        {{"--ignore-extension", "--include=*.png"}, {{">", {"b\\xFF.png", "photo.png", SHASHIN ".png"}}}, 1},
    };
    // In the mask cases, photo.* lets in photo.jpg and photo.png, which then pair. *.png lets in
    // nothing from folder one.
    for (const auto& c : cases) {
        std::vector<std::string> args = c.options;
        // No folder named one or two exists under this root; both sides are the two listing files.
        args.insert(args.end(), {"--listing1=one.txt", "--listing2=two.txt"});
        const Outcome outcome = runCompare(args, root.path());
        SCOPED_TRACE(testing::PrintToString(c.options));
        EXPECT_EQ(groups(outcome.out), c.groups);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.err, "");
    }
}

class CompareToolListings : public testing::Test
{
protected:
    // Every run starts from the hostile root, so folder and listing arguments are relative to it.
    Outcome run(const std::vector<std::string>& args, const std::string& input = {}) const
    {
        return runCompare(args, folders.root.path(), input);
    }

    // The listing of a folder, saved beside it.
    std::string save(const std::string& folder, const std::vector<std::string>& options,
                     const std::string& file)
    {
        // The options go before --list, so masks and -z shape the listing that is saved. Listing
        // must end with status 0 and a silent standard error.
        std::vector<std::string> args = options;
        args.insert(args.end(), {"--list", folder});
        const Outcome listed = run(args);
        EXPECT_EQ(listed.status, 0) << listed.err;
        EXPECT_EQ(listed.err, "");
        folders.root.createFile(file, listed.out);
        return listed.out;
    }

    HostileFolders folders;
};

TEST_F(CompareToolListings, StandInForTheirFoldersByteForByte)
{
    // Each check runs twice, once in the default line form and once with -z, with every command
    // and saved listing in the same form.
    for (const std::vector<std::string>& form : {std::vector<std::string>{}, {"-z"}}) {
        SCOPED_TRACE(form.empty() ? "lines" : "-z");
        const std::string listing = save("one", form, "one.listing");
        save("two", form, "two.listing");
        // The count assumes folder one holds every hostile name except those of the OnlyInTwo
        // group.
        if (form.empty()) {
            // One name a line, however hostile the names.
            EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'),
                      std::ssize(folders.names) - std::ssize(folders.group(test::HostileName::OnlyInTwo)));
        }
        std::vector<std::string> base = form;
        base.insert(base.end(), {"one", "two"});
        const Outcome expected = run(base);
        // The folders must differ, so the listing runs below have names on each side to reproduce.
        ASSERT_EQ(expected.status, 1);
        // A listing stands for one side, then the other, then both with the options split from
        // their values and swapped. Each run must match the folders' output exactly.
        for (const std::vector<std::string>& sides :
             {std::vector<std::string>{"--listing1=one.listing", "two"},
              {"one", "--listing2=two.listing"},
              {"--listing2", "two.listing", "--listing1", "one.listing"}}) {
            std::vector<std::string> args = form;
            args.insert(args.end(), sides.begin(), sides.end());
            const Outcome outcome = run(args);
            SCOPED_TRACE(testing::PrintToString(sides));
            EXPECT_EQ(outcome.out, expected.out);
            EXPECT_EQ(outcome.status, 1);
            EXPECT_EQ(outcome.err, "");
        }
        // A folder against its own listing: every name in both.
        std::vector<std::string> itself = form;
        // --both lists just the names in both; with every name in both, its output must equal the
        // saved listing text.
        itself.insert(itself.end(), {"--both", "--listing1=one.listing", "one"});
        const Outcome same = run(itself);
        EXPECT_EQ(same.status, 0) << same.err;
        EXPECT_EQ(same.out, listing);
        // From standard input.
        std::vector<std::string> piped = form;
        piped.insert(piped.end(), {"two", "--listing2=-"});
        // save lists two again, and its text goes in on standard input. The file it writes,
        // unused, is never named in a run.
        const Outcome fromInput = run(piped, save("two", form, "unused"));
        EXPECT_EQ(fromInput.status, 0) << fromInput.err;
    }
}

TEST_F(CompareToolListings, AreWrittenThroughTheMasks)
{
    // While listing, names holding an a are excluded, and only names not starting with r are
    // included.
    save("one", {"--exclude=*a*", "--include=[!r]*"}, "masked.listing");
    // The masks left out the same names in the folder: the listing holds the rest.
    const Outcome outcome = run({"--exclude=*a*", "--include=[!r]*", "--listing1=masked.listing", "one"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // Without the masks, the folder gains names. None may show as only in the listing, and trail,
    // which holds an a, must show as only in the folder.
    const Outcome unmasked = run({"--listing1=masked.listing", "one"});
    EXPECT_EQ(unmasked.status, 1);
    EXPECT_EQ(unmasked.out.find("\n< "), std::string::npos) << "every listed name is in the folder";
    EXPECT_NE(unmasked.out.find("> trail\n"), std::string::npos) << unmasked.out;
}

TEST_F(CompareToolListings, AreRefusedWhenNotValidWithNothingWritten)
{
    // A directory named like a listing, so that it is refused with the system's error.
    folders.root.createDir("folder.listing");
    const struct
    {
        std::vector<std::string> args;
        std::string input;
        std::string said;
    } cases[] = {
        {{"--listing1=-", "two"},
         "a\n\nb\n",
         "tombreli-compare: standard input: refused as a listing: line 2: an empty name\n"},
        {{"--listing1=-", "two"}, "a/b\n", "line 1: a name holding /\n"},
        {{"--listing1=-", "two"}, "a\\x00\n", "line 1: a name holding NUL\n"},
        {{"--listing1=-", "two"}, "trail\\x2\n", "line 1: a backslash that begins no escape\n"},
        {{"--listing1=-", "two"}, "C:\\data\n", "line 1: a backslash that begins no escape\n"},
        {{"--listing1=-", "two"}, "a\nb\na\n", "the name a is there twice\n"},
        {{"-z", "two", "--listing2=-"}, std::string("a\0\0", 3), "name 2: an empty name\n"},
        {{"-z", "two", "--listing2=-"}, "a/b", "name 1: a name holding /\n"},
        {{"--listing1=missing.listing", "two"},
         "",
         "tombreli-compare: missing.listing: No such file or directory\n"},
        {{"--listing1=folder.listing", "two"}, "", "tombreli-compare: folder.listing: Is a directory\n"},
    };
    // Lines count from 1, and with -z the count is of names. The first case spells out the shared
    // prefix (program, source, then "refused as a listing"), so ends_with checks only the rest. A
    // backslash must begin a whole escape, \x00 may not make a NUL, and a repeated name is
    // refused.
    for (const auto& c : cases) {
        const Outcome outcome = run(c.args, c.input);
        SCOPED_TRACE(testing::PrintToString(c.input));
        // Every refusal exits with 2 and writes nothing to standard output.
        EXPECT_EQ(outcome.status, 2);
        EXPECT_TRUE(outcome.err.ends_with(c.said)) << outcome.err;
        EXPECT_EQ(outcome.out, "");
    }
}

TEST(CompareToolCommandLine, RefusesWhatCannotBeMeant)
{
    TempFolder root;
    root.createDir("one");
    root.createDir("two");
    // A valid one-line listing, so each case fails on its arguments alone.
    root.createFile("one.listing", "a\n");
    const struct
    {
        std::vector<std::string> args;
        std::string said;
    } cases[] = {
        {{"--list"}, "FOLDER is missing"},
        {{"--list", "one", "two"}, "--list takes one folder"},
        {{"--list", "--only1", "one"}, "--list writes one folder's names and compares nothing"},
        {{"--list", "--listing1=one.listing", "one"},
         "--list writes one folder's names and compares nothing"},
        {{"--listing1=one.listing"}, "FOLDER2 is missing"},
        {{"--listing2=one.listing"}, "FOLDER1 is missing"},
        {{"--listing1=one.listing", "one", "two"}, "too many folders beside a listing"},
        {{"--listing1=-", "--listing2=-"}, "only one listing can come from standard input"},
        {{"--listing1=", "two"}, "an empty argument names no listing"},
        {{"--include=", "one", "two"}, "--include needs a mask"},
        {{"one", "two", "--exclude"}, "--exclude needs a mask"},
        {{"--include=one/*", "one", "two"}, "a mask is matched against a name alone"},
    };
    // Each misuse must exit with 2 and name the problem somewhere in standard error, while
    // printing nothing.
    for (const auto& c : cases) {
        const Outcome outcome = runCompare(c.args, root.path());
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(outcome.status, 2);
        EXPECT_NE(outcome.err.find(c.said), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.out, "");
    }
    // A listing may stand for both sides.
    EXPECT_EQ(runCompare({"--listing1=one.listing", "--listing2=one.listing"}, root.path()).status, 0);
}

} // namespace
} // namespace tombreli
