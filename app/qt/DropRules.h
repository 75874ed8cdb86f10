#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tombreli {

class PathSyntax;

// What a pane makes of items dropped on its path field or its list (from a
// file manager): the text for its path field, after which its "取得" runs.
// Of several items the first alone counts, and is all the rule is given. A
// folder gives its path with a trailing separator, a file the folder it lies
// in (its folder part); anything that is not a path on this machine (text, an
// address elsewhere) is refused.

struct DroppedItem
{
    bool localPath = false; // a path on this machine, not text or an address elsewhere
    std::string path;       // the path's bytes, when it is one
    bool folder = false;    // the path names a folder (as the host says, links followed)
};

// The path field's new text as bytes for a drop whose first item is `first`
// (none for a drop of no items), or nothing when the drop is refused.
// `separator` is the one the host ends a folder path with.
std::optional<std::string> droppedPathText(const std::optional<DroppedItem>& first, const PathSyntax& syntax,
                                           std::string_view separator);

} // namespace tombreli
