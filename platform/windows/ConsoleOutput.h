#pragma once

#include <cstdio>
#include <string_view>

namespace tombreli {

// A program's text on Windows. A console takes characters (UTF-16, through
// WriteConsoleW), so every name shows whatever its code page; bytes written
// to it would be read in that code page, and UTF-8 outside ASCII would turn
// into other characters. A file or a pipe takes the text's own bytes: UTF-8.

// Whether `stream` goes to a console.
bool isConsole(std::FILE* stream);

// Writes the UTF-8 (WTF-8) `text` to the console behind `stream`, after
// whatever `stream` holds in its buffer; a byte that is not part of a
// well-formed sequence shows as U+FFFD. False when the console refused it.
bool writeToConsole(std::FILE* stream, std::string_view text);

} // namespace tombreli
