#include "core/ExtensionlessNameKey.h"

namespace tombreli {

std::string_view nameWithoutExtension(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

void ExtensionlessNameKey::appendKey(std::string_view text, std::string& key) const
{
    // What is left of valid UTF-8 is valid: the dot is a character of its own.
    const std::string_view rest = nameWithoutExtension(text);
    if (m_text != nullptr) {
        m_text->appendKey(rest, key);
    } else {
        key += rest;
    }
}

void ExtensionlessNameKey::appendNameKey(std::string_view name, std::string& key) const
{
    const std::string_view rest = nameWithoutExtension(name);
    if (m_text != nullptr) {
        m_text->appendNameKey(rest, key);
    } else {
        key += rest;
    }
}

} // namespace tombreli
