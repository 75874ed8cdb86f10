#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tombreli {

// The system's sort keys of plain ASCII names, made without asking the
// system for each: for most printable ASCII characters, a locale's key of a
// string is each character's own weight in turn, then a tail that is the same
// for all. Those weights are taken from the system once, at construction, and
// a character goes into the table only when the system's keys of it alone, of
// it beside every other such character, and of every run of three such
// characters are the keys the table would make. Characters the locale sorts
// apart (a hyphen or an apostrophe, letters that pair into one, as "ch" in
// Czech) stay out, and so does any name holding one.
class AsciiSortKeys
{
public:
    // `locale` and `flags` as LCMapStringEx takes them.
    AsciiSortKeys(const wchar_t* locale, unsigned long flags);

    // Replaces `key` with the system's key of `name` and returns true when
    // every character of `name` is in the table and there is at least one;
    // returns false otherwise, `key` then of no use.
    bool make(std::string_view name, std::vector<std::uint8_t>& key) const;

    bool covers(char c) const { return m_weights[static_cast<unsigned char>(c)] != 0; }

private:
    // Two bytes of key a byte of name, as the key holds them; 0 where the byte is not covered.
    std::array<std::uint16_t, 256> m_weights{};
    std::vector<std::uint8_t> m_tail;
};

} // namespace tombreli
