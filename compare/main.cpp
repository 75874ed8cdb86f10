// tombreli-compare: the folder comparison of the window, for scripts and for
// measuring. Lists two folders as the window's lists do (or reads a saved
// listing of one) and prints the names only in the first, in both, and only
// in the second; or writes the listing of one folder.

#include "compare/Options.h"
#include "core/CompareFileNames.h"
#include "core/CurrentFolders.h"
#include "core/DisplayName.h"
#include "core/ExtensionlessNameKey.h"
#include "core/FileServices.h"
#include "core/FolderList.h"
#include "core/InParallel.h"
#include "core/Listing.h"
#include "core/LookAlikes.h"
#include "core/NameFilter.h"
#include "core/NameLines.h"
#include "platform/Host.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace tombreli;
using namespace tombreli::compare;

// One side of the comparison: a folder listed as the window lists it, or a
// saved listing read in its stead, its names through the masks; or what
// went wrong.
struct Side
{
    explicit Side(const std::string& workingFolder)
        : folders(hostPathSyntax(), hostFileServices(), workingFolder)
    {
    }

    void openFolder(const std::string& folder, const NameFilter& filter)
    {
        // The argument names the folder itself, so a failure must not fall back to another one.
        if (const std::error_code error = folders.enter(folder)) {
            problem = displayName(folder) + ": " + error.message();
            return;
        }
        list.emplace(folders, hostFileServices(), hostNameOrder());
        if (const std::error_code error = list->open()) {
            problem = displayName(folder) + ": cannot read the folder: " + error.message();
            return;
        }
        if (!filter.takesEveryName()) {
            taken = filter.filter(list->Items());
            list.reset();
        }
    }

    void readListing(const std::string& file, ListingForm form, const NameFilter& filter)
    {
        const std::string shown = file == "-" ? "standard input" : displayName(file);
        std::string bytes;
        if (const std::error_code error = readWholeFile(file, bytes)) {
            problem = shown + ": " + error.message();
            return;
        }
        ListingRead read = tombreli::readListing(std::move(bytes), form, hostNameOrder());
        if (!read.problem.empty()) {
            problem = shown + ": refused as a listing: " + read.problem;
            return;
        }
        taken = filter.takesEveryName() ? std::move(read.names) : filter.filter(read.names);
    }

    const NameList& names() const { return taken ? *taken : list->Items(); }

    CurrentFolders folders;
    std::optional<FolderList> list;
    std::optional<NameList> taken; // the side's names, where they are not the list's own
    std::string problem;
};

// Writes the names of one group in large writes through the output buffer. A raw name on a line
// of its own could hold a line break and pass for two names, one of them in
// another group; so lines carry the names as the window shows them.
bool write(const NameGroup& group, std::string_view mark, char end)
{
    std::string lines;
    return writeNameLines(lines, group, {mark, std::string_view(&end, 1), end == '\0'}, [](std::string& out) {
        const bool written = writeText(stdout, out);
        out.clear();
        return written;
    });
}

// Writes every name of a side, as a listing that can be read in its stead.
int writeListing(const Side& side, char end)
{
    const NameList& names = side.names();
    const std::vector<Matched> all(names.size(), Matched::Yes);
    if (!write({names, all, Matched::Yes}, "", end) || std::fflush(stdout) != 0) {
        say("tombreli-compare: cannot write the listing: ");
        say(std::strerror(errno));
        say("\n");
        return Trouble;
    }
    return Same;
}

// The fourth section: each group of look-alike names, its names only in
// FOLDER1 marked "~< ", then its names only in FOLDER2 marked "~> ".
bool writeLookAlikes(const NameList& list1, const NameList& list2, const LookAlikes& lookAlikes, char end)
{
    std::string lines;
    const std::string_view ending(&end, 1);
    return writeLookAlikeLines(lines, list1, list2, lookAlikes, {"~< ", ending, end == '\0'},
                               {"~> ", ending, end == '\0'}, [](std::string& out) {
                                   const bool written = writeText(stdout, out);
                                   out.clear();
                                   return written;
                               });
}

int run(int argc, char** argv)
{
    Options options;
    if (const int status = parseOptions(programArguments(argc, argv), options); status >= 0) {
        return status;
    }
    // The key of a name's text also serves the masks, which ignore letter
    // case as names do; the extension is for matching alone.
    std::unique_ptr<NameKey> textKey;
    if (options.matching.any()) {
        try {
            textKey = hostNameKey(options.matching);
        } catch (const std::runtime_error& error) {
            say("tombreli-compare: ");
            say(error.what());
            say("\n");
            return Trouble;
        }
    }
    const ExtensionlessNameKey extensionless(textKey.get());
    const NameKey* const key = options.ignoreExtension ? &extensionless : textKey.get();
    const NameFilter filter(options.includes, options.excludes, textKey.get());
    const ListingForm form = options.end == '\0' ? ListingForm::NulEnded : ListingForm::Lines;

    // Each argument is taken from the working folder, not from the other one;
    // the two sides are read at the same time.
    const std::string workingFolder = hostFileServices().workingFolder();
    // Left for the system to reclaim when the process ends: freeing two
    // million names one by one takes longer than comparing them. Reachable
    // from here, so that leak checkers do not take them for lost.
    static auto* const lasting = new std::array<Side, 2>{Side(workingFolder), Side(workingFolder)};
    std::array<Side, 2>& sides = *lasting;
    static char buffer[1 << 20];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    if (options.list) {
        sides[0].openFolder(options.folders[0], filter);
        if (!sides[0].problem.empty()) {
            say("tombreli-compare: " + sides[0].problem + "\n");
            return Trouble;
        }
        return writeListing(sides[0], options.end);
    }
    const auto open = [&](std::size_t i) {
        if (options.listings[i]) {
            sides[i].readListing(*options.listings[i], form, filter);
        } else {
            sides[i].openFolder(options.folders[i], filter);
        }
    };
    inParallel(
        true, [&] { open(0); }, [&] { open(1); });
    for (const Side& side : sides) {
        if (!side.problem.empty()) {
            say("tombreli-compare: " + side.problem + "\n");
            return Trouble;
        }
    }

    // The groups are read from the lists by position: copies of a million
    // names would cost their memory and their time.
    const NameList& list1 = sides[0].names();
    const NameList& list2 = sides[1].names();
    const NameMatches matches =
        key != nullptr ? matchFileNames(list1, list2, *key) : matchFileNames(list1, list2);
    const bool marked =
        int(options.only1) + int(options.both) + int(options.only2) + int(options.lookAlikes) > 1;
    const bool written =
        (!options.only1 || write({list1, matches.inList2, Matched::No}, marked ? "< " : "", options.end)) &&
        (!options.both || write({list1, matches.inList2, Matched::Yes}, marked ? "= " : "", options.end)) &&
        (!options.only2 || write({list2, matches.inList1, Matched::No}, marked ? "> " : "", options.end)) &&
        (!options.lookAlikes ||
         writeLookAlikes(list1, list2, findLookAlikes(list1, list2, matches), options.end)) &&
        std::fflush(stdout) == 0;
    if (!written) {
        say("tombreli-compare: cannot write the result: ");
        say(std::strerror(errno));
        say("\n");
        return Trouble;
    }
    const auto allMatched = [](const std::vector<Matched>& flags) {
        return std::find(flags.begin(), flags.end(), Matched::No) == flags.end();
    };
    return allMatched(matches.inList2) && allMatched(matches.inList1) ? Same : Differ;
}

} // namespace

int main(int argc, char** argv)
{
    tombreli::releaseLargeBlocksWhenFreed();
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        say("tombreli-compare: ");
        say(error.what());
        say("\n");
        return Trouble;
    }
}
