#pragma once

#include "core/SortByKeys.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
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
    // Whether make() gives `name` its key: it has characters, all in the table.
    bool coversAll(std::string_view name) const
    {
        return !name.empty() && std::all_of(name.begin(), name.end(), [&](char c) { return covers(c); });
    }
    // Compares the key make() gives `name`, all of whose characters are in
    // the table, with `key`, as their bytes compare, without making it:
    // negative, zero or positive.
    int compareKey(std::string_view name, std::span<const std::uint8_t> key) const;
    // The table as ranks (SortByKeys): names whose characters are all in it
    // then sort by their own bytes read through the ranks, as their keys
    // would sort, with no key made. Null when the keys do not sort so: the
    // tail must sort before every weight, so that a name that begins another
    // sorts first.
    const KeyRanks* ranks() const { return m_ranked ? &m_ranks : nullptr; }

private:
    // Two bytes of key a byte of name, as the key holds them; 0 where the byte is not covered.
    std::array<std::uint16_t, 256> m_weights{};
    std::vector<std::uint8_t> m_tail;
    KeyRanks m_ranks{};
    bool m_ranked = false;
};

} // namespace tombreli
