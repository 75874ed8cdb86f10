#pragma once

#include <string>
#include <string_view>

namespace tombreli {
class PathSyntax;
}

namespace tombreli::window {

// A path as the window shows it (a path field, a tip, an error) and back:
// the names along it shown as names are shown (DisplayName), the separators
// kept as they are.
//
// Where "\" separates folders (Windows), a name holds no "\" and no control
// character, so every "\" is a separator but one that begins an escape that
// DisplayName writes for a name there (\xHH, \uHHHH, \UHHHHHHHH): "C:\temp\"
// reads back as typed, and a name shown with an escape is read back as its
// bytes. A folder whose name is itself such an escape ("xED") cannot be
// typed. Elsewhere a path is shown and read as one name is (DisplayName,
// NameFromDisplay), "/" being no escape.
std::string pathText(const PathSyntax& syntax, std::string_view path);
std::string fieldPath(const PathSyntax& syntax, std::string_view fieldText);

} // namespace tombreli::window
