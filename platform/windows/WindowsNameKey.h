#pragma once

#include "core/NameKey.h"

namespace tombreli {

// Name keys by the system: its composed form (NormalizeString, NFC). Windows
// has no full Unicode case folding (its upper- and lower-casing map a letter
// to one letter, so ß never meets SS, and İ folds otherwise), so it offers
// none: asked for one, it refuses.
class WindowsNameKey final : public NameKey
{
public:
    // Throws std::runtime_error, saying why, when `matching` ignores case.
    explicit WindowsNameKey(NameMatching matching);

    void appendKey(std::string_view text, std::string& key) const override;
};

} // namespace tombreli
