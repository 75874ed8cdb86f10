#pragma once

#include "core/NameKey.h"

#include <unicode/uversion.h>

#include <memory>

struct UCaseMap;

U_NAMESPACE_BEGIN
class Normalizer2;
U_NAMESPACE_END

namespace tombreli {

struct CaseMapCloser
{
    void operator()(UCaseMap* caseMap) const;
};

// Name keys by ICU: Unicode's composed form (NFC) and its full case folding
// (the default mappings, so that İ folds to i and a combining dot, and ı
// stays ı), on the UTF-8 bytes themselves. Names of ASCII alone, as most
// are, take a short way to the same key.
class IcuNameKey final : public NameKey
{
public:
    // Throws std::runtime_error when ICU cannot give its data.
    explicit IcuNameKey(NameMatching matching);
    ~IcuNameKey() override;

    void appendKey(std::string_view text, std::string& key) const override;

private:
    void appendNfc(std::string_view text, std::string& out) const;
    void appendFold(std::string_view text, std::string& out) const;

    NameMatching m_matching;
    const icu::Normalizer2* m_nfc = nullptr;
    std::unique_ptr<UCaseMap, CaseMapCloser> m_caseMap;
};

} // namespace tombreli
