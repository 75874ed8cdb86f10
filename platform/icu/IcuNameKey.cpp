#include "platform/icu/IcuNameKey.h"

#include "core/Utf8.h"
#include "platform/icu/IcuError.h"

#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/stringpiece.h>
#include <unicode/ucasemap.h>
#include <unicode/uchar.h>
#include <unicode/utypes.h>

#include <cstdint>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>

namespace tombreli {

namespace {

icu::StringPiece piece(std::string_view text)
{
    // Names are far shorter than the 2 GiB a StringPiece can hold.
    return {text.data(), static_cast<std::int32_t>(text.size())};
}

void appendAsciiLowered(std::string_view text, std::string& out)
{
    const std::size_t from = out.size();
    out.resize(from + text.size());
    char* lowered = out.data() + from;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        lowered[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
}

// Whether no character of `text` (valid UTF-8) beyond ASCII changes when
// folded, as kana and kanji do not. Full folding maps each character on its
// own, so such a text folds by lowering A to Z, without the cost of a call
// through ICU's case mapping.
bool foldsAsAscii(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<std::uint8_t>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::optional<Utf8Sequence> character = decodeUtf8(text.substr(i));
        if (!character ||
            u_hasBinaryProperty(static_cast<UChar32>(character->codePoint), UCHAR_CHANGES_WHEN_CASEFOLDED)) {
            return false;
        }
        i += character->length;
    }
    return true;
}

} // namespace

void CaseMapCloser::operator()(UCaseMap* caseMap) const
{
    ucasemap_close(caseMap);
}

IcuNameKey::IcuNameKey(NameMatching matching)
    : m_matching(matching)
{
    UErrorCode status = U_ZERO_ERROR;
    if (matching.normalize) {
        m_nfc = icu::Normalizer2::getNFCInstance(status);
        checkIcu(status, "NFC data");
    }
    if (matching.ignoreCase) {
        // Case folding takes no locale: U_FOLD_CASE_DEFAULT is the same everywhere.
        m_caseMap.reset(ucasemap_open("", U_FOLD_CASE_DEFAULT, &status));
        checkIcu(status, "case folding data");
    }
}

IcuNameKey::~IcuNameKey() = default;

void IcuNameKey::appendKey(std::string_view text, std::string& key) const
{
    if (isAscii(text)) {
        // ASCII is in NFC already, and folds to lower case letter by letter.
        if (m_matching.ignoreCase) {
            appendAsciiLowered(text, key);
        } else {
            key += text;
        }
        return;
    }
    if (!m_caseMap) {
        appendNfc(text, key);
        return;
    }
    // The composed form, where it is asked for, is what gets folded.
    thread_local std::string composed;
    std::string_view source = text;
    if (m_nfc != nullptr) {
        composed.clear();
        appendNfc(text, composed);
        source = composed;
    }
    if (foldsAsAscii(source)) {
        appendAsciiLowered(source, key);
    } else {
        appendFold(source, key);
    }
}

void IcuNameKey::appendNfc(std::string_view text, std::string& out) const
{
    UErrorCode status = U_ZERO_ERROR;
    // Most names are composed already: a check is cheaper than a copy through ICU.
    const bool composed = m_nfc->isNormalizedUTF8(piece(text), status);
    checkIcu(status, "NFC");
    if (composed) {
        out += text;
        return;
    }
    icu::StringByteSink<std::string> sink(&out);
    m_nfc->normalizeUTF8(0, piece(text), sink, nullptr, status);
    checkIcu(status, "NFC");
}

void IcuNameKey::appendFold(std::string_view text, std::string& out) const
{
    // A fold is seldom longer than its text; when it is, ICU says by how much.
    const std::size_t from = out.size();
    std::size_t room = text.size() + 16;
    for (;;) {
        out.resize(from + room);
        UErrorCode status = U_ZERO_ERROR;
        const std::int32_t length =
            ucasemap_utf8FoldCase(m_caseMap.get(), out.data() + from, static_cast<std::int32_t>(room),
                                  text.data(), static_cast<std::int32_t>(text.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            room = static_cast<std::size_t>(length);
            continue;
        }
        checkIcu(status, "case folding");
        out.resize(from + static_cast<std::size_t>(length));
        return;
    }
}

} // namespace tombreli
