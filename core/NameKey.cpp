#include "core/NameKey.h"

#include "core/Utf8.h"

namespace tombreli {

NameList nameKeys(const NameList& names, const NameKey& key)
{
    std::size_t bytes = 0;
    for (const std::string_view name : names) {
        bytes += name.size();
    }
    NameList keys;
    // Most keys are as long as their names; the chunks grow for the rest.
    keys.reserve(names.size(), bytes);
    std::string text;
    for (const std::string_view name : names) {
        if (isValidUtf8(name)) {
            text.clear();
            key.appendKey(name, text);
            keys.push_back(text);
        } else {
            keys.push_back(name);
        }
    }
    return keys;
}

} // namespace tombreli
