#pragma once

// For measuring other sorts beside sortByKeys, not for the program: the whole
// key of every name of a list, made once by the name order's own makers and
// kept in one buffer of blocks a thread (or, if asked, read from the name for
// a ranked family), and for each name an entry of sixteen bytes that the
// candidate sorts reorder.

#include "core/InParallel.h"
#include "core/NameList.h"
#include "core/SortByKeys.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace tombreli::bench {

using NewKeyMaker = std::function<std::unique_ptr<NameKeyMaker>()>;

struct KeyEntry
{
    std::uint64_t head; // the first key bytes, in the form the sort asks for
    std::uint32_t key;  // InName, or where the key lies: its thread in the top bit, its block, its offset
    std::uint32_t name;
};

// A key's bytes: written out, or a name's bytes each through the ranks.
struct KeyView
{
    const std::uint8_t* bytes;
    std::size_t size;
    const KeyRanks* ranks = nullptr;

    std::uint8_t operator[](std::size_t i) const { return ranks != nullptr ? (*ranks)[bytes[i]] : bytes[i]; }
};

// How the head of an entry holds its key's first bytes.
enum class Head
{
    // Eight bytes big-endian, zeros past the key's end.
    Prefix8,
    // Seven bytes from a depth, then how many bytes are left from there, up to 8.
    Seven,
};

inline std::uint64_t HeadOf(KeyView key, Head form, std::size_t depth = 0)
{
    const std::size_t left = key.size - depth;
    const std::size_t inHead = form == Head::Prefix8 ? 8 : 7;
    const std::size_t taken = std::min(left, inHead);
    std::uint64_t head = 0;
    if (key.ranks != nullptr) {
        for (std::size_t i = 0; i < taken; ++i) {
            head = head << 8 | (*key.ranks)[key.bytes[depth + i]];
        }
    } else {
        for (std::size_t i = 0; i < taken; ++i) {
            head = head << 8 | key.bytes[depth + i];
        }
    }
    head <<= 8 * (inHead - taken);
    return form == Head::Prefix8 ? head : head << 8 | std::min<std::size_t>(left, 8);
}

// Where the key of a ranked family lies.
enum class Ranked
{
    Written,
    // Read from the name where no byte of it is ranked 0, as sortByKeys does.
    InName,
};

class WholeKeys
{
public:
    // Keys the names with a maker per thread, on two threads when `parallel`.
    // A ranked family's key is the name through its ranks, bytes ranked 0
    // left out. The entries come grouped by family.
    WholeKeys(const NameList& names, const std::vector<const KeyRanks*>& families,
              const NewKeyMaker& newMaker, bool parallel, Head form, Ranked ranked = Ranked::Written);

    const NameList& names() const { return m_names; }
    std::vector<KeyEntry>& entries() { return m_entries; }
    // Where each family's entries end.
    const std::vector<std::size_t>& ends() const { return m_ends; }

    // The key of an entry; `ranks`: those of its family.
    KeyView keyOf(const KeyEntry& entry, const KeyRanks* ranks = nullptr) const
    {
        if (entry.key == InName) {
            const std::string_view name = m_names[entry.name];
            return {reinterpret_cast<const std::uint8_t*>(name.data()), name.size(), ranks};
        }
        const std::uint8_t* at = m_blocks[entry.key >> 31][(entry.key & ~SecondThread) >> BlockBits].get() +
                                 (entry.key & (BlockSize - 1));
        std::uint32_t size = 0;
        std::memcpy(&size, at, sizeof size);
        return {at + sizeof size, size};
    }

    // The names of each family in the order its entries now have.
    std::vector<std::vector<std::uint32_t>> runs() const;

private:
    static constexpr std::uint32_t SecondThread = std::uint32_t{1} << 31;
    static constexpr std::uint32_t InName = ~std::uint32_t{0};
    // Keys are written into blocks of this size, which never move once
    // taken, so that the buffer grows by no more than a block at a time.
    static constexpr std::uint32_t BlockBits = 20;
    static constexpr std::uint32_t BlockSize = std::uint32_t{1} << BlockBits;

    std::uint32_t write(unsigned thread, const std::vector<std::uint8_t>& key);

    void makeKeys(NameKeyMaker& maker, std::size_t begin, std::size_t end, unsigned thread,
                  const std::vector<const KeyRanks*>& families, std::vector<std::uint8_t>& familyOf,
                  Head form, Ranked ranked);

    const NameList& m_names;
    std::vector<std::unique_ptr<std::uint8_t[]>> m_blocks[2];
    std::uint32_t m_usedOfLast[2] = {};
    std::vector<KeyEntry> m_entries;
    std::vector<std::size_t> m_ends;
};

// Sorts [begin, end) by `less` with `sort`, on two threads when `parallel`:
// split as sortByKeys splits, at the median of 127 entries drawn evenly.
template <typename Less, typename Sort>
void SortInTwo(KeyEntry* begin, KeyEntry* end, bool parallel, const Less& less, const Sort& sort)
{
    const auto size = static_cast<std::size_t>(end - begin);
    if (!parallel || size < 1000) {
        sort(begin, end);
        return;
    }
    constexpr std::size_t Samples = 127;
    std::vector<KeyEntry> sample;
    for (std::size_t i = 0; i < Samples; ++i) {
        sample.push_back(begin[i * size / Samples]);
    }
    std::sort(sample.begin(), sample.end(), less);
    const KeyEntry middle = sample[Samples / 2];
    KeyEntry* split = std::partition(begin, end, [&](const KeyEntry& a) { return less(a, middle); });
    inParallel(
        true, [&] { sort(begin, split); }, [&] { sort(split, end); });
}

} // namespace tombreli::bench
