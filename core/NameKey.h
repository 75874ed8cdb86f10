#pragma once

#include "core/NameList.h"

#include <string>
#include <string_view>

namespace tombreli {

// What names may differ in and still match, beyond their bytes: opt-in, for
// names that came from systems which write them otherwise.
struct NameMatching
{
    bool normalize = false;  // equal once both are in Unicode's composed form (NFC)
    bool ignoreCase = false; // equal once both are full Unicode case folds (after NFC, with normalize)

    bool any() const { return normalize || ignoreCase; }
};

// A port: the key of a name for matching as a NameMatching asks. Two names
// whose keys are equal match. Called from two threads at once.
class NameKey
{
public:
    virtual ~NameKey() = default;

    // Appends the key of `text`, which is valid UTF-8, to `key`; the key is valid UTF-8 as well.
    virtual void appendKey(std::string_view text, std::string& key) const = 0;

    // Appends the key of a name of any bytes: the key of its text when it is
    // valid UTF-8, else its own bytes, which (as keys of text are valid
    // UTF-8) then match only a name of the same bytes. A key that looks at a
    // name's bytes before its text, as one that drops the extension, says so here.
    virtual void appendNameKey(std::string_view name, std::string& key) const;
};

// The key of each name (appendNameKey), in the order of the names.
NameList nameKeys(const NameList& names, const NameKey& key);

} // namespace tombreli
