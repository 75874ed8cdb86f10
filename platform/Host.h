#pragma once

#include "core/FileServices.h"
#include "core/NameKey.h"
#include "core/NameOrder.h"
#include "core/PathSyntax.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tombreli {

// The real ports of the host the program was built for, alive for the whole process.
const PathSyntax& hostPathSyntax();
FileServices& hostFileServices();
// The user's locale, as the environment chose it at the first call.
const NameOrder& hostNameOrder();
// The key by which names match as `matching` asks. Throws std::runtime_error,
// saying why, where the host cannot match names so.
std::unique_ptr<NameKey> hostNameKey(NameMatching matching);
// Whether hostNameKey can match names as `matching` asks.
bool hostCanMatch(NameMatching matching);
// The program's arguments as the host's path bytes (UTF-8 on Windows, where
// `argv` holds them in the ANSI code page and loses what it cannot spell).
std::vector<std::string> programArguments(int argc, char** argv);
// Appends every byte of the file at `path`, taken from the working folder, or
// of standard input for "-", to `bytes`, unchanged (no line ends converted);
// returns what went wrong, as the file services say it.
std::error_code readWholeFile(const std::string& path, std::string& bytes);

// Has the memory allocator take large blocks straight from the system and
// give them back as soon as they are freed. By default glibc's moves that
// line up as big blocks are freed and keeps them, in the arena of the thread
// that freed them: the memory of one list's read and sort then stays with
// the process, under the next one's. Call it first thing in main.
void releaseLargeBlocksWhenFreed();

// Writes the program's UTF-8 `text` to `stream` (standard output or error):
// to a file, a pipe or a terminal as its bytes; to a Windows console as its
// characters, which show whatever the console's code page. False when it
// could not be written.
bool writeText(std::FILE* stream, std::string_view text);

} // namespace tombreli
