#pragma once

#include "core/NameKey.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tombreli::compare {

// Exit statuses, as diff gives them.
constexpr int Same = 0;
constexpr int Differ = 1;
constexpr int Trouble = 2;

// What the command line asks for.
struct Options
{
    bool only1 = false;
    bool both = false;
    bool only2 = false;
    bool lookAlikes = false; // a fourth section: names only in one folder like names only in the other
    char end = '\n';
    NameMatching matching;
    bool ignoreExtension = false;
    std::vector<std::string> includes;
    std::vector<std::string> excludes;
    // Write the names of folders[0] as a listing, rather than compare.
    bool list = false;
    // Each side is a folder, or a saved listing read in its stead ("-" for
    // standard input); folders[i] is empty where listings[i] is given.
    std::string folders[2];
    std::optional<std::string> listings[2];
};

// Reads the arguments (the program's name first) into `options`. Returns -1
// when the comparison is to run; otherwise the exit status, the help, the
// version or what was wrong with the arguments already written.
int parseOptions(const std::vector<std::string>& args, Options& options);

// Writes to standard error.
void say(std::string_view text);

} // namespace tombreli::compare
