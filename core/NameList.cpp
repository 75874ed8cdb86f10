#include "core/NameList.h"

#include "core/InParallel.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tombreli {

NameList::NameList(const NameList& other)
{
    reserve(other.size(), other.byteCount());
    for (const std::string_view name : other) {
        push_back(name);
    }
}

NameList& NameList::operator=(const NameList& other)
{
    if (this != &other) {
        NameList copy(other);
        *this = std::move(copy);
    }
    return *this;
}

NameList::NameList(std::initializer_list<std::string_view> names)
{
    std::size_t bytes = 0;
    for (const std::string_view name : names) {
        bytes += name.size();
    }
    reserve(names.size(), bytes);
    for (const std::string_view name : names) {
        push_back(name);
    }
}

std::string_view NameList::at(std::size_t i) const
{
    if (i >= size()) {
        throw std::out_of_range("NameList: no name at this position");
    }
    return (*this)[i];
}

void NameList::push_back(std::string_view name)
{
    if (name.size() > MaxLength) {
        throw std::length_error("NameList: name too long");
    }
    // Chunks never move, so a name of this list itself stays where it is.
    char* at = m_bytes.roomFor(name.size());
    std::copy(name.begin(), name.end(), at);
    // The bytes count once their entry is in: if the table cannot grow, they stay unused.
    m_entries.push_back(static_cast<std::uint64_t>(m_bytes.count() - 1) << ChunkShift |
                        static_cast<std::uint64_t>(m_bytes.lastUsed()) << LengthBits | name.size());
    m_bytes.use(name.size());
    m_byteCount += name.size();
}

void NameList::reserve(std::size_t names, std::size_t bytes)
{
    m_entries.reserve(m_entries.size() + names);
    m_bytes.expect(bytes);
}

void NameList::clear()
{
    m_entries.clear();
    m_bytes.clear();
    m_byteCount = 0;
}

void NameList::checkPermutation(const std::vector<std::uint32_t>& order) const
{
    if (order.size() != size()) {
        throw std::invalid_argument("NameList: an order of another length");
    }
    std::vector<bool> seen(order.size());
    for (const std::uint32_t from : order) {
        if (from >= order.size() || seen[from]) {
            throw std::invalid_argument("NameList: an order that is no permutation");
        }
        seen[from] = true;
    }
}

void NameList::reorder(std::vector<std::uint32_t>&& order)
{
    checkPermutation(order);
    // Gathered into a new table: independent loads, where following the
    // cycles in place would wait on one cache miss after another.
    std::vector<std::uint64_t> entries;
    entries.reserve(order.size());
    for (const std::uint32_t from : order) {
        entries.push_back(m_entries[from]);
    }
    m_entries = std::move(entries);
    order = {};
}

void NameList::copyInOrder(std::vector<std::uint32_t>& order, std::size_t begin, std::size_t end,
                           ByteChunks& laid, std::vector<std::size_t>& chunkStarts) const
{
    // The entries and then the bytes of the names a little ahead are asked
    // for early: every one is a cache miss, and they do not depend on each other.
    constexpr std::size_t Ahead = 64;
    for (std::size_t k = begin; k < end; ++k) {
        if (k + 2 * Ahead < end) {
            prefetchEntry(order[k + 2 * Ahead]);
        }
        if (k + Ahead < end) {
            prefetchNames(*this, order[k + Ahead], order[k + Ahead] + 1);
        }
        const std::string_view name = (*this)[order[k]];
        const std::size_t chunks = laid.count();
        chunkStarts.reserve(chunkStarts.size() + 1);
        char* at = laid.roomFor(name.size());
        if (laid.count() != chunks) {
            chunkStarts.push_back(k);
        }
        std::copy(name.begin(), name.end(), at);
        laid.use(name.size());
        // Done with this position: it keeps the length for the table.
        order[k] = static_cast<std::uint32_t>(name.size());
    }
}

void NameList::rearrange(std::vector<std::uint32_t>&& order)
{
    checkPermutation(order);
    // The bytes go to new chunks, each half of the list on a thread of its
    // own; the table is then rewritten in place, so that no second table is
    // held beside the first.
    constexpr std::size_t ParallelFrom = 100000;
    const std::size_t middle = order.size() >= ParallelFrom ? order.size() / 2 : order.size();
    ByteChunks laid[2] = {noBytes(), noBytes()};
    std::vector<std::size_t> chunkStarts[2]; // the first position of each new chunk
    for (ByteChunks& half : laid) {
        half.expect(m_byteCount / 2);
    }
    inParallel(
        middle < order.size(), [&] { copyInOrder(order, 0, middle, laid[0], chunkStarts[0]); },
        [&] { copyInOrder(order, middle, order.size(), laid[1], chunkStarts[1]); });
    chunkStarts[0].insert(chunkStarts[0].end(), chunkStarts[1].begin(), chunkStarts[1].end());
    laid[0].append(std::move(laid[1]));
    // Nothing below allocates.
    std::size_t chunk = 0;
    std::size_t used = 0;
    for (std::size_t k = 0, next = 0; k < order.size(); ++k) {
        if (next < chunkStarts[0].size() && chunkStarts[0][next] == k) {
            chunk = next++;
            used = 0;
        }
        m_entries[k] = static_cast<std::uint64_t>(chunk) << ChunkShift |
                       static_cast<std::uint64_t>(used) << LengthBits | order[k];
        used += order[k];
    }
    m_bytes = std::move(laid[0]);
    order = {};
}

} // namespace tombreli
