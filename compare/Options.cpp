// The command line of tombreli-compare: its options, its help and its version.

#include "compare/Options.h"

#include <cstdio>

namespace tombreli::compare {

namespace {

constexpr std::string_view Usage =
    "usage: tombreli-compare [--only1] [--both] [--only2] [-z] [--normalize] [--ignore-case] FOLDER1 "
    "FOLDER2\n";

constexpr std::string_view Help =
    "Compares the ordinary files of two folders by name, byte for byte unless\n"
    "--normalize or --ignore-case is given.\n"
    "Only the top level of each folder counts; sub-folders and hidden files are\n"
    "not listed. Each folder is listed in the order of the user's locale,\n"
    "ignoring letter case, as the TOMBRELI window lists it.\n"
    "\n"
    "Prints the names only in FOLDER1 (marked \"< \"), in both (\"= \") and only in\n"
    "FOLDER2 (\"> \"), in that order, one name a line, as the window shows it:\n"
    "a line break, a backslash, a byte that is not UTF-8 or a character that\n"
    "draws nothing is written as an escape (\\n, \\\\, \\xHH, \\uHHHH), so that\n"
    "every line is one name. With -z the names are written as raw bytes.\n"
    "\n"
    "FOLDER1 and FOLDER2 name the folders themselves, each taken from the\n"
    "working folder; a path field's rule of the folder part does not apply.\n"
    "\n"
    "  --only1        print the names only in FOLDER1\n"
    "  --both         print the names in both folders\n"
    "  --only2        print the names only in FOLDER2\n"
    "                 (with one of these the names are printed without marks;\n"
    "                  they may be combined)\n"
    "  -z             write each name as its bytes, ended with NUL\n"
    "  --normalize    match two names when their Unicode composed forms (NFC)\n"
    "                 are equal, so that a name written decomposed (NFD), as\n"
    "                 macOS writes it, matches its composed twin\n"
    "  --ignore-case  match two names when their full Unicode case folds are\n"
    "                 equal (after NFC with --normalize): A.txt matches a.TXT,\n"
    "                 STRASSE matches straße\n"
    "                 (with either, each name is still written as its own bytes\n"
    "                  in its folder's order, and a name of one folder is in\n"
    "                  both when some name of the other matches it; a name that\n"
    "                  is not valid UTF-8 matches only byte for byte)\n"
    "  -h, --help     print this help and exit\n"
    "  -V, --version  print the version and exit\n"
    "\n"
    "Exit status: 0 when both folders hold the same names, 1 when they differ,\n"
    "2 on trouble (a folder that does not exist or cannot be read).\n";

// As GNU programs give it: the name and version, then the copyright and the licence.
constexpr std::string_view Version = "tombreli-compare " TOMBRELI_VERSION "\n"
                                     "Copyright (C) " TOMBRELI_COPYRIGHT "\n"
                                     "License GPL-3.0-or-later: GNU GPL version 3 or later "
                                     "<https://gnu.org/licenses/gpl.html>.\n"
                                     "This is free software: you are free to change and redistribute it.\n"
                                     "There is NO WARRANTY, to the extent permitted by law.\n";

} // namespace

int parseOptions(const std::vector<std::string>& args, Options& options)
{
    int folders = 0;
    bool endOfOptions = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!endOfOptions && (arg == "--help" || arg == "-h")) {
            std::fwrite(Usage.data(), 1, Usage.size(), stdout);
            std::fwrite(Help.data(), 1, Help.size(), stdout);
            return Same;
        }
        if (!endOfOptions && (arg == "--version" || arg == "-V")) {
            std::fwrite(Version.data(), 1, Version.size(), stdout);
            return Same;
        }
        if (!endOfOptions && arg == "--") {
            endOfOptions = true;
        } else if (!endOfOptions && arg == "--only1") {
            options.only1 = true;
        } else if (!endOfOptions && arg == "--both") {
            options.both = true;
        } else if (!endOfOptions && arg == "--only2") {
            options.only2 = true;
        } else if (!endOfOptions && arg == "-z") {
            options.end = '\0';
        } else if (!endOfOptions && arg == "--normalize") {
            options.matching.normalize = true;
        } else if (!endOfOptions && arg == "--ignore-case") {
            options.matching.ignoreCase = true;
        } else if (!endOfOptions && arg.size() > 1 && arg.starts_with('-')) {
            say("tombreli-compare: unknown option ");
            say(arg);
            say("\n");
            say(Usage);
            return Trouble;
        } else if (arg.empty()) {
            // Taken as a path it would be the working folder, which it does not name.
            say("tombreli-compare: an empty argument names no folder\n");
            return Trouble;
        } else if (folders < 2) {
            options.folders[folders++] = args[i];
        } else {
            say("tombreli-compare: too many folders\n");
            say(Usage);
            return Trouble;
        }
    }
    if (folders != 2) {
        say(folders == 0 ? "tombreli-compare: FOLDER1 and FOLDER2 are missing\n"
                         : "tombreli-compare: FOLDER2 is missing\n");
        say(Usage);
        return Trouble;
    }
    if (!options.only1 && !options.both && !options.only2) {
        options.only1 = options.both = options.only2 = true;
    }
    return -1;
}

void say(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stderr);
}

} // namespace tombreli::compare
