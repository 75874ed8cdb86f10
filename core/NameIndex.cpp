#include "core/NameIndex.h"

#include <bit>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>

namespace tombreli {

namespace {

constexpr std::uint64_t KeyMask = 0xFFFFFFFFu;

} // namespace

// Eight bytes a step and the last ones in one or two loads: names are short,
// and the library's hash, a byte loop at their ends, cost more than the lookups.
// Equal hashes are always checked against the names, so its quality bounds
// only the probe runs.
std::uint64_t NameIndex::hashOf(std::string_view name)
{
    constexpr std::uint64_t K1 = 0x9E3779B97F4A7C15u;
    constexpr std::uint64_t K2 = 0xC2B2AE3D27D4EB4Fu;
    const char* p = name.data();
    std::size_t n = name.size();
    std::uint64_t h = K2 ^ (n * K1);
    while (n > 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        h = std::rotl((h ^ w) * K1, 31);
        p += 8;
        n -= 8;
    }
    std::uint64_t w = 0;
    if (n >= 4) {
        std::uint32_t a;
        std::uint32_t b;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + n - 4, 4);
        w = std::uint64_t{a} << 32 | b;
    } else if (n > 0) {
        w = std::uint64_t{static_cast<unsigned char>(p[0])} << 16 |
            std::uint64_t{static_cast<unsigned char>(p[n / 2])} << 8 | static_cast<unsigned char>(p[n - 1]);
    }
    h = (h ^ w) * K2;
    h ^= h >> 29;
    h *= K1;
    return h ^ (h >> 32);
}

NameIndex::NameIndex(const NameList& names)
    : m_names(names)
{
    if (names.size() >= std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("NameIndex: too many names");
    }
    // Open addressing at a load factor of two thirds keeps probe runs short,
    // most within a line of the cache; a table of any size, not a power of
    // two, holds a million names in 12 MB rather than 16.
    m_slots.assign(names.size() + names.size() / 2 + 2, 0);
    // Each name is first taken for its own key; a repeated one is noted, and
    // the keys are numbered again at the end only if there was one.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> repeats;
    std::uint64_t hashes[Batch];
    for (std::size_t start = 0; start < names.size(); start += Batch) {
        const std::size_t count = std::min(Batch, names.size() - start);
        prefetchNames(names, start + Batch, std::min(start + 2 * Batch, names.size()));
        for (std::size_t k = 0; k < count; ++k) {
            hashes[k] = hashOf(names[start + k]);
            prefetch(hashes[k]);
        }
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t i = start + k;
            std::uint64_t& slot = m_slots[slotFor(names[i], hashes[k])];
            if (slot == 0) {
                slot = (hashes[k] & ~KeyMask) | (i + 1);
            } else {
                repeats.emplace_back(static_cast<std::uint32_t>(i),
                                     static_cast<std::uint32_t>((slot & KeyMask) - 1));
            }
        }
    }
    m_keyCount = names.size() - repeats.size();
    if (!repeats.empty()) {
        numberKeys(repeats);
    }
}

void NameIndex::numberKeys(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& repeats)
{
    m_keyOf.resize(m_names.size());
    m_keyName.reserve(m_keyCount);
    auto repeat = repeats.begin();
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        if (repeat != repeats.end() && repeat->first == i) {
            m_keyOf[i] = m_keyOf[repeat->second];
            ++repeat;
        } else {
            m_keyOf[i] = static_cast<std::uint32_t>(m_keyName.size());
            m_keyName.push_back(static_cast<std::uint32_t>(i));
        }
    }
    // The slots held the position of each key's first name, which now has a number of its own.
    for (std::uint64_t& slot : m_slots) {
        if (slot != 0) {
            slot = (slot & ~KeyMask) | (m_keyOf[(slot & KeyMask) - 1] + std::uint64_t{1});
        }
    }
}

std::size_t NameIndex::homeSlot(std::uint64_t hash) const
{
    // The low half of the hash, scaled to the table: the high half is the
    // fragment that the slot keeps.
    const std::uint64_t slots = m_slots.size();
    if (slots > (std::uint64_t{1} << 32)) {
        return static_cast<std::size_t>(hash % slots);
    }
    return static_cast<std::size_t>(((hash & KeyMask) * slots) >> 32);
}

void NameIndex::prefetch([[maybe_unused]] std::uint64_t hash) const
{
#if defined(__GNUC__)
    __builtin_prefetch(&m_slots[homeSlot(hash)]);
#endif
}

std::size_t NameIndex::slotFor(std::string_view name, std::uint64_t hash) const
{
    const std::uint64_t fragment = hash & ~KeyMask;
    for (std::size_t slot = homeSlot(hash);; slot = slot + 1 == m_slots.size() ? 0 : slot + 1) {
        const std::uint64_t entry = m_slots[slot];
        if (entry == 0) {
            return slot;
        }
        if ((entry & ~KeyMask) == fragment && m_names[nameOfKey((entry & KeyMask) - 1)] == name) {
            return slot;
        }
    }
}

} // namespace tombreli
