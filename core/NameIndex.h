#pragma once

#include "core/NameList.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace tombreli {

// A hash index over the names of one list. Equal names share one key, numbered
// 0 .. keyCount()-1 in the order of their first occurrence. The list must
// outlive the index and stay unchanged; it may hold at most 2^32 - 2 names.
// A list without repeated names, as a folder's is, needs no table from
// positions to keys: each name's key is its position.
class NameIndex
{
public:
    // The width of the slots: those that fit the list, or those of a list too
    // long for narrow ones, whatever its length (for tests).
    enum class Slots
    {
        Fitting,
        Wide,
    };

    explicit NameIndex(const NameList& names, Slots slots = Slots::Fitting);

    std::size_t keyCount() const { return m_keyCount; }
    // The key of the name at position i of the list.
    std::size_t keyOf(std::size_t i) const { return m_keyOf.empty() ? i : m_keyOf[i]; }
    // Looks up names[begin..end) and calls found(i, key) for each one the index
    // holds, a batch at a time: the index is far larger than the processor's
    // caches, so each batch of lookups fetches its slots ahead.
    template <typename Found>
    void findEach(const NameList& names, std::size_t begin, std::size_t end, Found&& found) const;

    // The index's hash of a name: fast on short names, and spread well enough
    // for open addressing, but no defence against names chosen to collide.
    static std::uint64_t hashOf(std::string_view name);

private:
    static constexpr std::size_t Batch = 16;

    // Each slot: the key + 1 in its low bits (0 when empty), the top bits of
    // the name's hash above them, so that most probes need no string. A list
    // of fewer than 2^24 names, as a folder's is, takes slots of 32 bits (an
    // 8-bit fragment); a longer one, of 64 (a 32-bit one).
    template <typename Slot> static constexpr unsigned KeyBits = sizeof(Slot) == 4 ? 24 : 32;
    template <typename Slot> static constexpr Slot KeyMask = (Slot{1} << KeyBits<Slot>)-1;
    // The top bits of the hash, in the place they take in a slot.
    template <typename Slot> static Slot fragmentOf(std::uint64_t hash)
    {
        constexpr unsigned FragmentBits = 8 * sizeof(Slot) - KeyBits<Slot>;
        return static_cast<Slot>(static_cast<Slot>(hash >> (64 - FragmentBits)) << KeyBits<Slot>);
    }

    // The position of the first name of `key`.
    std::size_t nameOfKey(std::size_t key) const { return m_keyName.empty() ? key : m_keyName[key]; }
    template <typename Slot> void build(std::vector<Slot>& slots);
    // Numbers the keys of a list that repeats names; `repeats` holds each
    // position whose name came before, with the position where it first did.
    template <typename Slot>
    void numberKeys(std::vector<Slot>& slots,
                    const std::vector<std::pair<std::uint32_t, std::uint32_t>>& repeats);
    // The slot where a name of hash `hash` is first looked for, of `slots` slots.
    static std::size_t homeSlot(std::uint64_t hash, std::size_t slots);
    template <typename Slot> static void prefetch(const std::vector<Slot>& slots, std::uint64_t hash);
    // The slot that holds `name`'s key, or the empty slot where it would go.
    template <typename Slot>
    std::size_t slotFor(const std::vector<Slot>& slots, std::string_view name, std::uint64_t hash) const;
    template <typename Slot, typename Found>
    void findIn(const std::vector<Slot>& slots, const NameList& names, std::size_t begin, std::size_t end,
                Found& found) const;

    const NameList& m_names;
    // One of the two holds the slots; a table of any size, not a power of two.
    std::vector<std::uint32_t> m_narrowSlots;
    std::vector<std::uint64_t> m_wideSlots;
    std::size_t m_keyCount = 0;
    // Both empty while each name is its own key.
    std::vector<std::uint32_t> m_keyName; // position of each key's first name
    std::vector<std::uint32_t> m_keyOf;   // key of each position
};

template <typename Found>
void NameIndex::findEach(const NameList& names, std::size_t begin, std::size_t end, Found&& found) const
{
    if (m_wideSlots.empty()) {
        findIn(m_narrowSlots, names, begin, end, found);
    } else {
        findIn(m_wideSlots, names, begin, end, found);
    }
}

template <typename Slot, typename Found>
void NameIndex::findIn(const std::vector<Slot>& slots, const NameList& names, std::size_t begin,
                       std::size_t end, Found& found) const
{
    std::uint64_t hashes[Batch];
    for (std::size_t start = begin; start < end; start += Batch) {
        const std::size_t count = std::min(Batch, end - start);
        prefetchNames(names, start + Batch, std::min(start + 2 * Batch, end));
        for (std::size_t k = 0; k < count; ++k) {
            hashes[k] = hashOf(names[start + k]);
            prefetch(slots, hashes[k]);
        }
        for (std::size_t k = 0; k < count; ++k) {
            const Slot entry = slots[slotFor(slots, names[start + k], hashes[k])];
            if (entry != 0) {
                found(start + k, static_cast<std::size_t>((entry & KeyMask<Slot>)-1));
            }
        }
    }
}

} // namespace tombreli
