#pragma once

#include "core/SortByKeys.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct UCollator;

namespace tombreli {

// The strings of a collator's contractions and prefix contexts (the prefix
// first), each as its characters. Throws std::bad_alloc or
// std::runtime_error when ICU fails.
std::vector<std::u32string> contractionsOf(const UCollator* collator);

// Sort keys made without ICU, for names whose characters are all simple for
// a collator at secondary strength: each a character of the BMP that
// collates as one element with a primary weight (a long primary taking two
// halves), followed at most by one element of a secondary weight alone (a
// voiced kana's mark), in no contraction of three or more characters and no
// combining mark. A character whose weight depends on the one before it (a
// prefix context or a contraction of two, such as the long vowel mark after
// kana) is taken with the weights it has there. A name of such characters
// compares, by the collator, as the sequence of their primaries, then of
// their secondaries; its key holds their ranks: the primaries' in a code
// that keeps their order and is prefix-free, one byte for a character of
// ASCII; then, only when some secondary is not the lowest, a zero byte and
// the secondaries' ranks.
//
// Everything comes from the collator itself: the ranks of primaries from its
// own comparison (so that script reordering and tailorings are respected),
// those of secondaries from their weights. A collator whose settings change
// how elements compare (shifted punctuation, a case level, numeric order,
// backward secondaries) gets an empty table.
class IcuKeyTable
{
public:
    // `contractions`: the collator's, as contractionsOf() gives them. Throws
    // std::bad_alloc or std::runtime_error when ICU fails.
    IcuKeyTable(const UCollator* collator, const std::vector<std::u32string>& contractions);

    // Per ASCII byte, as a ranked family of keys takes them: 0 for a
    // character the collator ignores, its one-byte code for a character with
    // the lowest secondary, Unranked otherwise and for every other byte.
    const KeyRanks& asciiRanks() const { return m_asciiRanks; }

    // Replaces `key` with the key of `name`; false when the name is not
    // well-formed UTF-8 or holds a character not in the table.
    bool makeKey(std::string_view name, std::vector<std::uint8_t>& key) const;

    static constexpr std::uint8_t Unranked = 0xFF;

private:
    // A character's code and secondaries after one other character.
    struct InContextCode
    {
        std::uint32_t pair; // the character, then the one before it
        std::uint32_t code;
        std::uint16_t secondary;
    };

    // Per code point of the BMP: the code's length in the top byte, then
    // its bytes, the first highest; 0 for a character not in the table,
    // Ignored for one of ASCII that the collator ignores; marked InContext
    // when it may have another code after some characters.
    std::vector<std::uint32_t> m_primary;
    // Per code point: the rank of its secondary in the low byte, of its
    // second one (0 for none) in the high byte; Lowest for the lowest alone.
    std::vector<std::uint16_t> m_secondary;
    // By pair: codes in contexts, 0 for those full collation must weigh.
    std::vector<InContextCode> m_contexts;
    KeyRanks m_asciiRanks{};
};

} // namespace tombreli
