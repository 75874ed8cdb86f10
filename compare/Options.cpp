// The command line of tombreli-compare: its options, its help and its version.

#include "compare/Options.h"

#include "core/DisplayName.h"
#include "platform/Host.h"

#include <cstdio>
#include <optional>
#include <string>

namespace tombreli::compare {

namespace {

// The four command forms, printed at the top of the help and again after every usage error, on
// standard error.
constexpr std::string_view Usage =
    "usage: tombreli-compare [OPTION]... FOLDER1 FOLDER2\n"
    "       tombreli-compare [OPTION]... --listing1=FILE FOLDER2\n"
    "       tombreli-compare [OPTION]... --listing2=FILE FOLDER1\n"
    "       tombreli-compare [--include=MASK]... [--exclude=MASK]... [-z] --list FOLDER\n";

// The help is assembled in parseOptions as Usage, Help, IgnoreCaseHelp where the host can fold
// case, MasksHelp, one of the two mask-case endings, then HelpEnd. Help stops after --normalize so
// that --ignore-case, when offered, falls before --ignore-extension.
constexpr std::string_view Help =
    "Compares the entries of two folders by name, byte for byte unless\n"
    "an option below loosens the match.\n"
    "Only the top level of each folder counts. Every entry is listed but\n"
    "sub-folders, links to folders and hidden entries (names beginning with a\n"
    "dot; on Windows, entries marked hidden or system): files, links to files,\n"
    "dangling links, FIFOs, sockets and device nodes alike. Each folder is\n"
    "listed in the order of the user's locale, ignoring letter case, as the\n"
    "TOMBRELI window lists it.\n"
    "\n"
    "Prints the names only in FOLDER1 (marked \"< \"), in both (\"= \") and only in\n"
    "FOLDER2 (\"> \"), in that order, one name a line, as the window shows it, so\n"
    "that every line is one name and no name can pass for an escape:\n"
    "  \\\\             a backslash\n"
    "  \\t \\n \\r       a tab, a line feed, a carriage return\n"
    "  \\xHH           a byte that is not UTF-8, another control character, or\n"
    "                 a final space (\\x20)\n"
    "  \\uHHHH         a character that draws nothing or breaks a line (invisible\n"
    "  \\UHHHHHHHH     spaces and format characters, the no-break space, line\n"
    "                 and paragraph separators, U+2800 and the like)\n"
    "  \\u00A5         a yen sign before what could read as the rest of an\n"
    "                 escape (Japanese fonts draw a backslash as a yen sign)\n"
    "Every other character is written as it is. With -z the names are written\n"
    "as raw bytes.\n"
    "Lines go to a file or a pipe as UTF-8, and to a Windows console as its\n"
    "characters, which it shows in any code page.\n"
    "\n"
    "FOLDER1 and FOLDER2 name the folders themselves, each taken from the\n"
    "working folder; a path field's rule of the folder part does not apply.\n"
    "\n"
    "  --only1        print the names only in FOLDER1\n"
    "  --both         print the names in both folders\n"
    "  --only2        print the names only in FOLDER2\n"
    "                 (with exactly one of these, and no --look-alikes, the\n"
    "                  names are printed without marks; they may be combined)\n"
    "  --look-alikes  print after the groups the names only in one folder that\n"
    "                 look like names only in the other (the same skeleton in\n"
    "                 Unicode's confusable data, UTS #39: a wave dash and a\n"
    "                 full-width tilde, a Latin and a Cyrillic \"a\"), each\n"
    "                 group's names of FOLDER1 marked \"~< \", then its names of\n"
    "                 FOLDER2 marked \"~> \"; the groups stay as they are\n"
    "  -z             write each name as its bytes, ended with NUL, and read\n"
    "                 listings so; the marks stay unless exactly one group is\n"
    "                 printed, so use one group flag for xargs -0\n"
    "  --normalize    match two names when their Unicode composed forms (NFC)\n"
    "                 are equal, so that a name written decomposed (NFD), as\n"
    "                 macOS writes it, matches its composed twin\n";

// Left out where the host cannot fold letter case, which refuses the option.
constexpr std::string_view IgnoreCaseHelp =
    "  --ignore-case  match two names when their full Unicode case folds are\n"
    "                 equal (after NFC with --normalize): A.txt matches a.TXT,\n"
    "                 STRASSE matches straße\n";

// Ends without punctuation in the middle of the sentence "Letter case counts"; MaskCaseHelp or
// MaskCaseAlwaysHelp, always printed right after it, completes that sentence.
constexpr std::string_view MasksHelp =
    "  --ignore-extension\n"
    "                 match two names when they are equal without their last\n"
    "                 extension: photo.jpg matches photo.png and photo;\n"
    "                 archive.tar.gz keeps archive.tar; a leading dot begins\n"
    "                 none (.profile has none) and a final one an empty one\n"
    "                 (name. matches name)\n"
    "                 (with any of these, each name is still written as its\n"
    "                  own bytes in its folder's order, and a name of one\n"
    "                  folder is in both when some name of the other matches\n"
    "                  it; a name that is not valid UTF-8 matches only byte for\n"
    "                  byte, but for its extension)\n"
    "\n"
    "Masks choose the names that take part; a name they leave out is in no\n"
    "group, on either side. A mask is matched against the name alone, as the\n"
    "shell's patterns are: * any characters, ? one character, [a-z] one of\n"
    "a class, [!a-z] or [^a-z] one outside it, \\ the next character as itself.\n"
    "* matches every name, a name without a dot or with a leading dot too;\n"
    "*.* matches only names that hold a dot. Letter case counts";

// The masks' letter case, where the host offers --ignore-case and where not.
constexpr std::string_view MaskCaseHelp = ", unless\n"
                                          "--ignore-case is given (then masks ignore it as names do).\n";
// Closes the mask sentence with a bare full stop where the host offers no --ignore-case, so the
// help never points to an option it lacks.
constexpr std::string_view MaskCaseAlwaysHelp = ".\n";

// The rest of the help, printed whatever the host can match.
constexpr std::string_view HelpEnd =
    "  --include=MASK\n"
    "                 only names that match MASK take part; given more than\n"
    "                 once, names that match any of them\n"
    "  --exclude=MASK\n"
    "                 no name that matches MASK takes part, included or not;\n"
    "                 may be given more than once\n"
    "\n"
    "A saved listing stands for a folder that cannot be reached now, as a\n"
    "backup disk that is unplugged or a share that is offline:\n"
    "  --list         write the names of FOLDER as a comparison reads them\n"
    "                 (through the masks, in its order), one a line as names\n"
    "                 are written, or ended with NUL with -z; nothing else\n"
    "  --listing1=FILE, --listing2=FILE\n"
    "                 read the first or the second folder's names from FILE,\n"
    "                 a listing that --list wrote (- for standard input), with\n"
    "                 -z when it was written so; the command then takes one\n"
    "                 folder fewer. Its names are put in the locale's order\n"
    "                 as a folder's are, and go through the masks. A listing\n"
    "                 with an empty name, a name holding / or NUL, a name\n"
    "                 twice or a \\ that begins no escape is refused.\n"
    "\n"
    "  -h, --help     print this help and exit\n"
    "  -V, --version  print the version and exit\n"
    "\n"
    "A backup check: while the backup disk is plugged in, save its listing;\n"
    "later, list what the backup lacks without it:\n"
    "  tombreli-compare --list /media/backup/photos > backup-photos.txt\n"
    "  tombreli-compare --only1 --exclude='*.tmp' photos --listing2=backup-photos.txt\n"
    "\n"
    "Exit status: 0 when both folders hold the same names (or --list wrote its\n"
    "listing), 1 when they differ, 2 on trouble (a folder that does not exist or\n"
    "cannot be read, a listing that cannot be read or is refused). It covers\n"
    "both whole folders whatever is printed: --only1 printing nothing still\n"
    "says the folders differ when a name is only in FOLDER2. Look-alikes change\n"
    "nothing of it.\n";

// As GNU programs give it: the name and version, then the copyright and the licence.
constexpr std::string_view Version = "tombreli-compare " TOMBRELI_VERSION "\n"
                                     "Copyright (C) " TOMBRELI_COPYRIGHT "\n"
                                     "License GPL-3.0-or-later: GNU GPL version 3 or later "
                                     "<https://gnu.org/licenses/gpl.html>.\n"
                                     "This is free software: you are free to change and redistribute it.\n"
                                     "There is NO WARRANTY, to the extent permitted by law.\n";

// An option that takes a value, as --name=VALUE or as --name VALUE.
std::optional<std::string> valueOf(std::string_view name, const std::vector<std::string>& args,
                                   std::size_t& i)
{
    // Example: with args {"prog", "--include", "*.txt"} and i = 1, the whole argument equals the
    // name, so "*.txt" is returned and i moves to 2. "--include=*.txt" gives "*.txt" with i
    // unchanged. "--includes" fails both tests and gives nullopt, so parseOptions goes on to the
    // next option name.
    const std::string_view arg = args[i];
    if (arg == name) {
        // Advancing i consumes the value, so the caller's loop does not also take it as an
        // operand. When the name is the last argument, the empty string that comes back is refused
        // later: by checkMask as a missing mask, or by the empty-listing check.
        return i + 1 < args.size() ? args[++i] : std::string();
    }
    // The length test is needed before reading arg[name.size()]. "--include=" passes it and yields
    // an empty value, handled like a missing one.
    if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=') {
        return std::string(arg.substr(name.size() + 1));
    }
    return std::nullopt;
}

// Prints "tombreli-compare: " and the problem, then the usage, all through say, and returns
// Trouble for the caller to pass straight up as the exit status.
int usageError(std::string_view problem)
{
    say("tombreli-compare: ");
    say(problem);
    say("\n");
    say(Usage);
    return Trouble;
}

// A mask that could match no name is a mistake in the script that gave it.
int checkMask(std::string_view option, const std::string& mask)
{
    // Returns -1 when the mask is acceptable. Otherwise it returns the status from usageError, and
    // the callers stop on any non-negative result.
    if (mask.empty()) {
        return usageError(std::string(option) + " needs a mask");
    }
    // Names never hold a slash, so such a mask could only match nothing. The mask goes through
    // displayName, so the message shows it as names are shown.
    if (mask.find('/') != std::string::npos) {
        return usageError(std::string(option) + "=" + displayName(mask) +
                          ": a mask is matched against a name alone, which holds no /");
    }
    return -1;
}

} // namespace

// Fills `options` in place and returns -1 when the program should go on. Otherwise it returns the
// exit status to end with: Same after the help or the version, or the status of a refused command
// line. args[0], the program's own name, is skipped.
int parseOptions(const std::vector<std::string>& args, Options& options)
{
    std::vector<std::string> operands;
    bool endOfOptions = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // A lone "-" and anything after "--" are operands, so "-" here names a folder, not
        // standard input. "--" itself passes this test and is handled below by switching options
        // off.
        const bool option = !endOfOptions && arg.size() > 1 && arg.starts_with('-');
        // The help and the version return as soon as they are met. An unknown option or a bad mask
        // given before them has already ended the parse, while anything after them is never read.
        if (option && (arg == "--help" || arg == "-h")) {
            // The host's case folding decides two parts of the help: whether --ignore-case is
            // described, and how the sentence on masks' letter case ends.
            const bool canIgnoreCase = hostCanMatch({.ignoreCase = true});
            writeText(stdout, std::string(Usage) + std::string(Help) +
                                  std::string(canIgnoreCase ? IgnoreCaseHelp : "") + std::string(MasksHelp) +
                                  std::string(canIgnoreCase ? MaskCaseHelp : MaskCaseAlwaysHelp) +
                                  std::string(HelpEnd));
            return Same;
        }
        if (option && (arg == "--version" || arg == "-V")) {
            writeText(stdout, Version);
            return Same;
        }
        if (!option) {
            // Operands are only collected here. Which side each one fills is settled after the
            // loop, once every listing option is known.
            operands.push_back(args[i]);
        } else if (arg == "--") {
            endOfOptions = true;
        } else if (arg == "--only1") {
            options.only1 = true;
        } else if (arg == "--both") {
            options.both = true;
        } else if (arg == "--only2") {
            options.only2 = true;
        } else if (arg == "--look-alikes") {
            options.lookAlikes = true;
        } else if (arg == "-z") {
            // The NUL replaces the line end both for names written and for listings read, as the
            // help describes for -z.
            options.end = '\0';
        } else if (arg == "--normalize") {
            options.matching.normalize = true;
        } else if (arg == "--ignore-case") {
            options.matching.ignoreCase = true;
        } else if (arg == "--ignore-extension") {
            options.ignoreExtension = true;
        } else if (arg == "--list") {
            options.list = true;
        } else if (const auto include = valueOf("--include", args, i)) {
            if (const int status = checkMask("--include", *include); status >= 0) {
                return status;
            }
            // Includes and excludes build up over repeated options, while a repeated --listing1 or
            // --listing2 below simply replaces the earlier file.
            options.includes.push_back(*include);
        } else if (const auto exclude = valueOf("--exclude", args, i)) {
            if (const int status = checkMask("--exclude", *exclude); status >= 0) {
                return status;
            }
            options.excludes.push_back(*exclude);
        } else if (const auto first = valueOf("--listing1", args, i)) {
            options.listings[0] = *first;
        } else if (const auto second = valueOf("--listing2", args, i)) {
            options.listings[1] = *second;
        } else {
            return usageError("unknown option " + std::string(arg));
        }
    }
    for (const std::optional<std::string>& listing : options.listings) {
        // An empty listing file name, from "--listing1=" or a trailing "--listing1", is refused
        // without the usage. The message points to "-" as the way to name standard input.
        if (listing && listing->empty()) {
            say("tombreli-compare: an empty argument names no listing (- is standard input)\n");
            return Trouble;
        }
    }
    // Comparing an unset optional with "-" is false, so this rejects only the case where both
    // sides are given as "-".
    if (options.listings[0] == "-" && options.listings[1] == "-") {
        return usageError("only one listing can come from standard input");
    }
    for (const std::string& operand : operands) {
        // This check runs before the operands are counted, so an empty folder name is reported
        // even when folders are also missing or too many.
        if (operand.empty()) {
            // Taken as a path it would be the working folder, which it does not name.
            say("tombreli-compare: an empty argument names no folder\n");
            return Trouble;
        }
    }
    // The conflicts are checked only after the whole loop, so where --list stands among the
    // arguments makes no difference.
    if (options.list) {
        if (options.only1 || options.both || options.only2 || options.lookAlikes || options.ignoreExtension ||
            options.listings[0] || options.listings[1]) {
            return usageError(
                "--list writes one folder's names and compares nothing: it takes none of "
                "--only1, --both, --only2, --look-alikes, --ignore-extension, --listing1, --listing2");
        }
        if (operands.size() != 1) {
            return usageError(operands.empty() ? "FOLDER is missing" : "--list takes one folder");
        }
        // In --list mode the one folder goes to side 0. The return comes before the group
        // defaulting below, so the group flags stay unset.
        options.folders[0] = operands[0];
        return -1;
    }
    // The folders fill the sides that no listing stands for, in order.
    std::size_t next = 0;
    // Example: "--listing1=a.txt B" skips side 0 and gives "B" to side 1, with next = 1 = size, so
    // the call is accepted. "A" alone fills side 0, then finds no operand left: "FOLDER2 is
    // missing". No operands and no listings give "FOLDER1 and FOLDER2 are missing" at side 0.
    for (int side = 0; side < 2; ++side) {
        if (options.listings[side]) {
            continue;
        }
        if (next == operands.size()) {
            return usageError(side == 0 && !options.listings[1] ? "FOLDER1 and FOLDER2 are missing"
                              : side == 0                       ? "FOLDER1 is missing"
                                                                : "FOLDER2 is missing");
        }
        options.folders[side] = operands[next++];
    }
    // Operands left after both sides are filled are an error. The message mentions a listing when
    // one took a folder's place.
    if (next != operands.size()) {
        return usageError(options.listings[0] || options.listings[1] ? "too many folders beside a listing"
                                                                     : "too many folders");
    }
    // When no group flag was given, all three groups are printed, in the order the help states.
    if (!options.only1 && !options.both && !options.only2) {
        options.only1 = options.both = options.only2 = true;
    }
    // -1 tells the caller to go on with the filled options.
    return -1;
}

// Every diagnostic goes to standard error through writeText. The help and the version use the same
// writer but go to standard output.
void say(std::string_view text)
{
    writeText(stderr, text);
}

} // namespace tombreli::compare
