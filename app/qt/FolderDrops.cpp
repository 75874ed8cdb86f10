#include "app/qt/FolderDrops.h"

#include <QMimeData>
#include <QUrl>

#include <filesystem>
#include <system_error>

namespace tombreli {

std::optional<window::DroppedItem> firstDroppedItem(const QMimeData& data)
{
    if (!data.hasUrls()) {
        // Text, or anything else: an item, but not a path.
        return data.formats().isEmpty() ? std::nullopt
                                        : std::optional<window::DroppedItem>(window::DroppedItem{});
    }
    const QList<QUrl> urls = data.urls();
    if (urls.isEmpty()) {
        return std::nullopt;
    }
    const QUrl& url = urls.front();
    window::DroppedItem item;
    // "file://elsewhere/..." names another machine's file.
    item.local = url.isLocalFile() && (url.host().isEmpty() || url.host() == u"localhost");
    if (!item.local) {
        return item;
    }
    // From the address's own escapes, so that a name that is not UTF-8 keeps its bytes.
    const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    item.path.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    std::error_code error;
    item.isFolder = std::filesystem::is_directory(std::filesystem::path(item.path), error);
    return item;
}

} // namespace tombreli
