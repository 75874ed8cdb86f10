#include "core/NameIndex.h"

#include <bit>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>

namespace tombreli {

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

NameIndex::NameIndex(const NameList& names, Slots slots)
    : m_names(names)
{
    if (names.size() >= std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("NameIndex: too many names");
    }
    if (slots == Slots::Fitting && names.size() <= KeyMask<std::uint32_t>) {
        build(m_narrowSlots);
    } else {
        build(m_wideSlots);
    }
}

template <typename Slot> void NameIndex::build(std::vector<Slot>& slots)
{
    const NameList& names = m_names;
    // Open addressing at a load factor of two thirds keeps probe runs short,
    // most within a line of the cache; a table of any size, not a power of
    // two, holds a million names in 6 MB rather than 8.
    slots.assign(names.size() + names.size() / 2 + 2, 0);
    // Each name is first taken for its own key; a repeated one is noted, and
    // the keys are numbered again at the end only if there was one.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> repeats;
    std::uint64_t hashes[Batch];
    for (std::size_t start = 0; start < names.size(); start += Batch) {
        const std::size_t count = std::min(Batch, names.size() - start);
        prefetchNames(names, start + Batch, std::min(start + 2 * Batch, names.size()));
        for (std::size_t k = 0; k < count; ++k) {
            hashes[k] = hashOf(names[start + k]);
            prefetch(slots, hashes[k]);
        }
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t i = start + k;
            Slot& slot = slots[slotFor(slots, names[i], hashes[k])];
            if (slot == 0) {
                slot = fragmentOf<Slot>(hashes[k]) | static_cast<Slot>(i + 1);
            } else {
                repeats.emplace_back(static_cast<std::uint32_t>(i),
                                     static_cast<std::uint32_t>((slot & KeyMask<Slot>)-1));
            }
        }
    }
    m_keyCount = names.size() - repeats.size();
    if (!repeats.empty()) {
        numberKeys(slots, repeats);
    }
}

template <typename Slot>
void NameIndex::numberKeys(std::vector<Slot>& slots,
                           const std::vector<std::pair<std::uint32_t, std::uint32_t>>& repeats)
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
    for (Slot& slot : slots) {
        if (slot != 0) {
            slot = static_cast<Slot>((slot & ~KeyMask<Slot>) | (m_keyOf[(slot & KeyMask<Slot>)-1] + Slot{1}));
        }
    }
}

std::size_t NameIndex::homeSlot(std::uint64_t hash, std::size_t slots)
{
    // The low half of the hash, scaled to the table: the fragment that the
    // slot keeps is taken from the high half.
    if (slots > (std::uint64_t{1} << 32)) {
        return static_cast<std::size_t>(hash % slots);
    }
    return static_cast<std::size_t>(((hash & 0xFFFFFFFFu) * slots) >> 32);
}

template <typename Slot>
void NameIndex::prefetch([[maybe_unused]] const std::vector<Slot>& slots, [[maybe_unused]] std::uint64_t hash)
{
#if defined(__GNUC__)
    __builtin_prefetch(&slots[homeSlot(hash, slots.size())]);
#endif
}

template <typename Slot>
std::size_t NameIndex::slotFor(const std::vector<Slot>& slots, std::string_view name,
                               std::uint64_t hash) const
{
    const Slot fragment = fragmentOf<Slot>(hash);
    for (std::size_t slot = homeSlot(hash, slots.size());; slot = slot + 1 == slots.size() ? 0 : slot + 1) {
        const Slot entry = slots[slot];
        if (entry == 0) {
            return slot;
        }
        if ((entry & ~KeyMask<Slot>) == fragment && m_names[nameOfKey((entry & KeyMask<Slot>)-1)] == name) {
            return slot;
        }
    }
}

// For findEach, which the header defines.
template void NameIndex::prefetch(const std::vector<std::uint32_t>&, std::uint64_t);
template void NameIndex::prefetch(const std::vector<std::uint64_t>&, std::uint64_t);
template std::size_t NameIndex::slotFor(const std::vector<std::uint32_t>&, std::string_view,
                                        std::uint64_t) const;
template std::size_t NameIndex::slotFor(const std::vector<std::uint64_t>&, std::string_view,
                                        std::uint64_t) const;

} // namespace tombreli
