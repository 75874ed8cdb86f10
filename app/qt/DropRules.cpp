#include "app/qt/DropRules.h"

#include "core/PathSyntax.h"

namespace tombreli {

std::optional<std::string> droppedPathText(const std::optional<DroppedItem>& first, const PathSyntax& syntax,
                                           std::string_view separator)
{
    if (!first || !first->localPath || first->path.empty()) {
        return std::nullopt;
    }
    const std::string_view folderPart = syntax.folderPart(first->path);
    if (!first->folder) {
        if (folderPart.empty()) {
            return std::nullopt;
        }
        return std::string(folderPart);
    }
    // A path field names a folder by the text up to its last separator.
    if (folderPart.size() == first->path.size()) {
        return first->path;
    }
    return first->path + std::string(separator);
}

} // namespace tombreli
