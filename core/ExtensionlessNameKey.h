#pragma once

#include "core/NameKey.h"

#include <string>
#include <string_view>

namespace tombreli {

// A name without its last extension: the bytes before its last dot. A dot
// that begins the name starts no extension (".profile" has none), and a
// final dot starts an empty one ("name." is "name", as Windows, which keeps
// no final dot, names that file). Only the ASCII dot counts: a full-width
// "．" or an ideographic "。" is part of the name.
// "photo.jpg" -> "photo", "archive.tar.gz" -> "archive.tar", "photo" -> "photo".
std::string_view nameWithoutExtension(std::string_view name);

// Keys that match names equal without their last extension, and, through
// `text` when given, as that key matches the rest (composed forms, letter
// case). The extension is dropped from the bytes, before anything else: a
// name that is not UTF-8 matches another of its own bytes without theirs.
// `text` must outlive the key.
class ExtensionlessNameKey final : public NameKey
{
public:
    explicit ExtensionlessNameKey(const NameKey* text = nullptr)
        : m_text(text)
    {
    }

    void appendKey(std::string_view text, std::string& key) const override;
    void appendNameKey(std::string_view name, std::string& key) const override;

private:
    const NameKey* m_text;
};

} // namespace tombreli
