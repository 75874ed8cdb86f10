#pragma once

#include "window/Drop.h"

#include <optional>

class QMimeData;

namespace tombreli {

// The first item of a drag's data as the window's drop rule sees it
// (window/Drop.h): a local file's address as the bytes of its path, and
// whether that names a folder; text or another address as not a local path.
// Nothing when the data holds no item.
std::optional<window::DroppedItem> firstDroppedItem(const QMimeData& data);

} // namespace tombreli
