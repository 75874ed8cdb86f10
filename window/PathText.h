#pragma once

#include <string>
#include <string_view>

namespace tombreli {
class PathSyntax;
}

namespace tombreli::window {

// A folder's path as a path field, a tip or an error shows it, and the path
// that a path field's text stands for. Where "/" separates, the path is shown
// as a name is (displayName) and read back by undoing its escapes
// (nameFromDisplay). Where "\" separates (Windows), no name holds a "\", so
// every "\" stays a separator both ways: each part between them is shown as a
// name is, and a "\" is read as the start of an escape only where the shown
// name would have one there: \uHHHH or \UHHHHHHHH for a character that draws
// nothing (or \u00A5, the yen sign), \xED\xHH\xHH for half of a UTF-16 pair,
// and \x20 for a space that ends a part. So "C:\temp\x86\" reads as typed.
std::string pathText(const PathSyntax& syntax, std::string_view path);
std::string fieldPath(const PathSyntax& syntax, std::string_view text);

} // namespace tombreli::window
