/*
 * Checks NameIndex, which numbers distinct names by their first occurrence and, through findEach,
 * gives each name of another list its key or nothing. Both widths of slots are tried. Random names
 * over a tiny alphabet force many repeats and hash collisions, and a std::map built alongside
 * gives the expected keys.
 */
#include "core/NameIndex.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace tombreli {
namespace {

// Names from a few letters, so that many repeat and many share the few bits
// of their hash that a narrow slot keeps.
NameList generated(std::mt19937& random, std::size_t count)
{
    std::uniform_int_distribution<std::size_t> length(0, 6);
    std::uniform_int_distribution<int> letter(0, 3);
    NameList names;
    for (std::size_t i = 0; i < count; ++i) {
        std::string name;
        for (std::size_t n = length(random); n > 0; --n) {
            // Picks from four bytes that include NUL and one byte above ASCII, so names are not
            // always text and may hold NUL. With lengths from 0 to 6, the empty name occurs too.
            name += "ab\xE3\0"[letter(random)];
        }
        names.push_back(name);
    }
    return names;
}

TEST(NameIndex, NumbersEqualNamesAlikeAndFindsThemWithEitherWidthOfSlots)
{
    // A fixed seed makes every run see the same names.
    std::mt19937 random(26);
    for (const NameIndex::Slots slots : {NameIndex::Slots::Fitting, NameIndex::Slots::Wide}) {
        for (const std::size_t count : {0u, 1u, 300u, 20000u}) {
            SCOPED_TRACE(std::to_string(count) + (slots == NameIndex::Slots::Wide ? " wide" : " fitting"));
            const NameList names = generated(random, count);
            const NameIndex index(names, slots);
            // Keys in the order of their names' first occurrence.
            std::map<std::string, std::size_t, std::less<>> keys;
            for (std::size_t i = 0; i < names.size(); ++i) {
                // emplace keeps the first key when a name repeats, so a name's key is its place
                // among distinct names in order of first occurrence.
                const std::size_t key = keys.emplace(std::string(names[i]), keys.size()).first->second;
                ASSERT_EQ(index.keyOf(i), key) << i;
            }
            EXPECT_EQ(index.keyCount(), keys.size());

            const NameList other = generated(random, 5000);
            // SIZE_MAX marks an entry findEach never reported; names the index lacks must stay
            // that way.
            std::vector<std::size_t> found(other.size(), SIZE_MAX);
            index.findEach(other, 0, other.size(), [&](std::size_t i, std::size_t key) { found[i] = key; });
            for (std::size_t i = 0; i < other.size(); ++i) {
                const auto known = keys.find(other[i]);
                ASSERT_EQ(found[i], known == keys.end() ? SIZE_MAX : known->second) << i;
            }
        }
    }
}

} // namespace
} // namespace tombreli
