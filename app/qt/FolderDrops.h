#pragma once

#include "app/qt/DropRules.h"

#include <optional>

class QMimeData;

namespace tombreli {

// The first item of a drag's data as the drop rules see it: a local file's
// address as the bytes of its path, and whether that names a folder; text or
// another address as not a path. Nothing when the data holds no item.
std::optional<DroppedItem> firstDroppedItem(const QMimeData& data);

} // namespace tombreli
