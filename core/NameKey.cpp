#include "core/NameKey.h"

#include "core/Utf8.h"

namespace tombreli {

void NameKey::appendNameKey(std::string_view name, std::string& key) const
{
    if (isValidUtf8(name)) {
        appendKey(name, key);
    } else {
        key += name;
    }
}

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
        text.clear();
        key.appendNameKey(name, text);
        keys.push_back(text);
    }
    return keys;
}

} // namespace tombreli
