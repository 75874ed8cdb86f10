#pragma once

#include "window/FormDesign.h"

#include <optional>
#include <string>
#include <string_view>

namespace tombreli {
class PathSyntax;
}

namespace tombreli::window {

// Dropping on a pane (its path field or its list): the first item dropped
// counts. A local folder, or a local file standing for its folder, puts the
// folder's path with its trailing separator into the pane's path field, as
// paths are shown (pathText), and then runs the pane's "取得"; anything else is refused.

// The pane whose "取得" a drop over `over` runs: only a pane's path field or
// list takes a drop; its frame and button, and the results area, refuse it.
std::optional<Pane> dropPane(Control over);

struct DroppedItem
{
    bool local = false;    // a path of the local file system, not text or a remote address
    std::string path;      // the local path, as the file system's bytes
    bool isFolder = false; // a folder, rather than a file
};

// The path field's new text for the first item dropped; none when the drop is
// refused. `separator` is the one the host writes paths with.
std::optional<std::string> droppedFolderText(const DroppedItem& first, const PathSyntax& syntax,
                                             char separator);

} // namespace tombreli::window
