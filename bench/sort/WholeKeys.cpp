/*
 * Makes one KeyEntry per name. Each entry's key is either written into blocks owned by the thread
 * that made it, or marked InName to be read from the name through the ranks, and its head is taken
 * from the key's first bytes. With `parallel`, the two halves of the names are made on two
 * threads, each with its own key maker and blocks. The entries are then grouped by family, m_ends
 * records where each group ends, and runs turns those ranges into name positions.
 */
#include "bench/sort/WholeKeys.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace tombreli::bench {

WholeKeys::WholeKeys(const NameList& names, const std::vector<const KeyRanks*>& families,
                     const NewKeyMaker& newMaker, bool parallel, Head form, Ranked ranked)
    : m_names(names)
    , m_entries(names.size())
{
    // Positions are kept in the uint32_t name field of each entry.
    if (names.size() >= std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("WholeKeys: too many names");
    }
    // Families are recorded as uint8_t in familyOf.
    if (families.size() > std::numeric_limits<std::uint8_t>::max()) {
        throw std::length_error("WholeKeys: too many families");
    }
    std::vector<std::uint8_t> familyOf(names.size());
    // Without `parallel`, the second range is empty. With 1000001 names it splits at 500000.
    const std::size_t middle = parallel ? names.size() / 2 : names.size();
    inParallel(
        parallel, [&] { makeKeys(*newMaker(), 0, middle, 0, families, familyOf, form, ranked); },
        [&] { makeKeys(*newMaker(), middle, names.size(), 1, families, familyOf, form, ranked); });
    auto from = m_entries.begin();
    for (std::size_t f = 0; f < families.size(); ++f) {
        // Each partition starts where the previous one ended, so families are laid out in order.
        // std::partition is not stable, so entries within a family lose their name order.
        from = std::partition(from, m_entries.end(),
                              [&](const KeyEntry& entry) { return familyOf[entry.name] == f; });
        m_ends.push_back(static_cast<std::size_t>(from - m_entries.begin()));
    }
}

void WholeKeys::makeKeys(NameKeyMaker& maker, std::size_t begin, std::size_t end, unsigned thread,
                         const std::vector<const KeyRanks*>& families, std::vector<std::uint8_t>& familyOf,
                         Head form, Ranked ranked)
{
    std::vector<std::uint8_t> key;
    key.reserve(64);
    for (std::size_t i = begin; i < end; ++i) {
        const std::string_view name = m_names[i];
        const unsigned family = maker.makeKey(name, key);
        if (family >= families.size()) {
            throw std::logic_error("WholeKeys: a key of no family");
        }
        KeyEntry& entry = m_entries[i];
        entry.name = static_cast<std::uint32_t>(i);
        familyOf[i] = static_cast<std::uint8_t>(family);
        const KeyRanks* ranks = families[family];
        // When no byte of the name ranks 0, the key is exactly the name's bytes mapped through the
        // ranks, so nothing is written.
        if (ranks != nullptr && ranked == Ranked::InName &&
            std::none_of(name.begin(), name.end(),
                         [&](char c) { return (*ranks)[static_cast<unsigned char>(c)] == 0; })) {
            entry.key = InName;
            entry.head = HeadOf(keyOf(entry, ranks), form);
            continue;
        }
        // The key from makeKey is replaced by the ranks of the name's bytes, and bytes ranked 0
        // are dropped: with '-' ranked 0, "a-b" gives a two-byte key.
        if (ranks != nullptr) {
            key.clear();
            for (const char c : name) {
                if (const std::uint8_t rank = (*ranks)[static_cast<unsigned char>(c)]) {
                    key.push_back(rank);
                }
            }
        }
        entry.key = write(thread, key);
        entry.head = HeadOf({key.data(), key.size()}, form);
    }
}

std::uint32_t WholeKeys::write(unsigned thread, const std::vector<std::uint8_t>& key)
{
    const auto size = static_cast<std::uint32_t>(key.size());
    const std::size_t needed = sizeof size + key.size();
    // A key is stored as its four-byte length followed by its bytes, all within one block.
    if (needed > BlockSize) {
        throw std::length_error("WholeKeys: a key too long");
    }
    std::vector<std::unique_ptr<std::uint8_t[]>>& blocks = m_blocks[thread];
    std::uint32_t& used = m_usedOfLast[thread];
    // Keys never straddle blocks: a key that doesn't fit in the rest of the last block starts a
    // new one.
    if (blocks.empty() || used + needed > BlockSize) {
        // The last block of the second thread would hold InName.
        if (blocks.size() == (SecondThread >> BlockBits) - 1) {
            throw std::length_error("WholeKeys: keys too long");
        }
        blocks.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(BlockSize));
        used = 0;
    }
    std::uint8_t* at = blocks.back().get() + used;
    std::memcpy(at, &size, sizeof size);
    std::copy(key.begin(), key.end(), at + sizeof size);
    // The block index sits above BlockBits and the offset within the block below it: block 2 at
    // offset 40 gives 2 << BlockBits | 40. The second thread's keys also carry SecondThread.
    const auto reference = static_cast<std::uint32_t>((blocks.size() - 1) << BlockBits | used);
    used += static_cast<std::uint32_t>(needed);
    return thread == 0 ? reference : reference | SecondThread;
}

std::vector<std::vector<std::uint32_t>> WholeKeys::runs() const
{
    std::vector<std::vector<std::uint32_t>> runs(m_ends.size());
    // Each run lists names in the entries' current order, so after a sort it gives the sorted
    // order.
    for (std::size_t f = 0, from = 0; f < m_ends.size(); from = m_ends[f++]) {
        runs[f].reserve(m_ends[f] - from);
        for (std::size_t i = from; i < m_ends[f]; ++i) {
            runs[f].push_back(m_entries[i].name);
        }
    }
    return runs;
}

} // namespace tombreli::bench
