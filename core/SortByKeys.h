#pragma once

#include "core/NameList.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <vector>

namespace tombreli {

// Makes the sort key of a name, for one thread: a port of the name order
// supplies it. Keys are bytes compared as unsigned, a key that is a prefix of
// another first; names with equal keys are ordered by their own bytes.
class NameKeyMaker
{
public:
    virtual ~NameKeyMaker() = default;

    // Returns the family of the key of `name`, below the number of families
    // the sort was given, and replaces `key` with it unless the family is
    // ranked. A ranked family's key is read from the name, unless the maker
    // writes it into `key` and adds WrittenKey to the family it returns.
    // Keys of different families need not compare with each other; each
    // family is sorted apart.
    virtual unsigned makeKey(std::string_view name, std::vector<std::uint8_t>& key) = 0;

    static constexpr unsigned WrittenKey = 0x100;
};

// For a ranked family of keys: the key of a name is its bytes, each replaced
// by its rank here and left out where that is 0. Such keys are read from
// the names themselves where needed, which spares their memory; only a name
// holding a byte that is left out has its key written out.
using KeyRanks = std::array<std::uint8_t, 256>;

// Held by a name order while it sorts a long list: a sort of a long list
// already runs on two threads, and two at once (the two folders of a
// comparison, read together) would gain no time and hold the keys of both
// lists at the same moment. For a short list it holds nothing.
std::unique_lock<std::mutex> oneLongSortAtATime(std::size_t names);

// The positions of a list's names in order, a run for each family of keys,
// one after another in one block.
class SortedRuns
{
public:
    struct Free
    {
        void operator()(void* block) const { std::free(block); }
    };

    SortedRuns() = default;
    // `block`: from the C library, holding the runs' positions; `ends`: where each run ends.
    SortedRuns(std::unique_ptr<void, Free> block, std::vector<std::size_t> ends)
        : m_block(std::move(block))
        , m_ends(std::move(ends))
    {
    }

    // The number of families.
    std::size_t size() const { return m_ends.size(); }
    std::span<const std::uint32_t> operator[](std::size_t family) const
    {
        const std::size_t begin = family == 0 ? 0 : m_ends[family - 1];
        return {static_cast<const std::uint32_t*>(m_block.get()) + begin, m_ends[family] - begin};
    }

private:
    std::unique_ptr<void, Free> m_block;
    std::vector<std::size_t> m_ends;
};

// Sorts the names of a list by the keys the makers give, without moving
// them: returns, for each family of keys, the positions of its names in
// order. `families` holds the ranks of each family, or null for a family
// whose keys the maker writes; there may be up to 16 of them, more throws
// std::length_error. A long list is keyed and sorted on two
// threads, each with a maker of its own from `newMaker`. What a maker raises
// reaches the caller.
SortedRuns sortByKeys(const NameList& names, const std::vector<const KeyRanks*>& families,
                      const std::function<std::unique_ptr<NameKeyMaker>()>& newMaker);

} // namespace tombreli
