/*
 * Decides which pane takes a drop and what text the drop puts into that pane's path field.
 */
#include "window/Drop.h"

#include "core/PathSyntax.h"
#include "window/PathText.h"

namespace tombreli::window {

std::optional<Pane> dropPane(Control over)
{
    const std::optional<Pane> pane = paneOf(over);
    // paneOf may also name a pane for its frame or button; only the pane's field and list take the
    // drop.
    if (!pane || (over != pane->field && over != pane->list)) {
        return std::nullopt;
    }
    return pane;
}

std::optional<std::string> droppedFolderText(const DroppedItem& first, const PathSyntax& syntax,
                                             char separator)
{
    if (!first.local || first.path.empty()) {
        return std::nullopt;
    }
    std::string folder;
    if (first.isFolder) {
        folder = first.path;
        // When folderPart would cut something off the folder's path, a separator is added so that
        // the whole path counts as the folder.
        if (syntax.folderPart(folder).size() != folder.size()) {
            folder += separator;
        }
    } else {
        folder = syntax.folderPart(first.path);
        // A file stands for its folder; a path with no folder part refuses the drop.
        if (folder.empty()) {
            return std::nullopt;
        }
    }
    return pathText(syntax, folder);
}

} // namespace tombreli::window
