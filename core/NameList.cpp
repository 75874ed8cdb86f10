#include "core/NameList.h"

#include "core/InParallel.h"

#include <algorithm>
#include <cstring>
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
                           ByteChunks& laid, std::vector<std::size_t>& chunkStarts, bool markCopied)
{
    // The entries and then the bytes of the names a little ahead are asked
    // for early: every one is a cache miss, and they do not depend on each other.
    constexpr std::size_t Ahead = 64;
    std::size_t bytes = 0;
    for (std::size_t k = begin; k < end; ++k) {
        if (k + 2 * Ahead < end) {
            prefetchEntry(order[k + 2 * Ahead]);
        }
        if (k + Ahead < end) {
            prefetchNames(*this, order[k + Ahead], order[k + Ahead] + 1);
        }
        const std::string_view name = (*this)[order[k]];
        if (laid.count() == 0 || laid.lastRoom() < name.size()) {
            // A part is copied into chunks of its own: the last one is sized
            // to the names left, at the bytes a name so far and an eighth
            // more, so that each part does not end with half a chunk unused.
            const std::size_t left = end - k;
            const std::size_t perName = k > begin ? bytes / (k - begin) : m_byteCount / size();
            const std::size_t expected = left * perName + left * perName / 8 + 64;
            if (expected < LargestChunk) {
                laid.expectNoMore(expected);
            }
        }
        bytes += name.size();
        const std::size_t chunks = laid.count();
        chunkStarts.reserve(chunkStarts.size() + 1);
        char* at = laid.roomFor(name.size());
        if (laid.count() != chunks) {
            chunkStarts.push_back(k);
        }
        std::copy(name.begin(), name.end(), at);
        laid.use(name.size());
        if (markCopied) {
            m_entries[order[k]] = Copied;
        }
        // Done with this position: it keeps the length for the table.
        order[k] = static_cast<std::uint32_t>(name.size());
    }
}

void NameList::copyPart(std::vector<std::uint32_t>& order, std::size_t begin, std::size_t end,
                        ByteChunks& laid, std::vector<std::size_t>& chunkStarts, bool markCopied)
{
    // Each half of a long part into chunks of its own, on a thread of its own.
    constexpr std::size_t ParallelFrom = 100000;
    const std::size_t middle = order.size() >= ParallelFrom ? begin + (end - begin) / 2 : end;
    ByteChunks halves[2] = {noBytes(), noBytes()};
    std::vector<std::size_t> starts[2];
    for (ByteChunks& half : halves) {
        half.expect(m_byteCount / 2);
    }
    inParallel(
        middle < end, [&] { copyInOrder(order, begin, middle, halves[0], starts[0], markCopied); },
        [&] { copyInOrder(order, middle, end, halves[1], starts[1], markCopied); });
    chunkStarts.reserve(chunkStarts.size() + starts[0].size() + starts[1].size());
    laid.reserveChunks(halves[0].count() + halves[1].count());
    for (std::size_t half = 0; half < 2; ++half) {
        chunkStarts.insert(chunkStarts.end(), starts[half].begin(), starts[half].end());
        laid.append(std::move(halves[half]));
    }
}

bool NameList::bytesInTableOrder() const
{
    std::uint64_t end = 0; // the chunk and offset where the name before ends
    for (const std::uint64_t entry : m_entries) {
        const std::uint64_t place = entry >> LengthBits;
        if (place < end) {
            return false;
        }
        // A name longer than a chunk fills one of its own.
        end = std::min(place + (entry & MaxLength), ((place >> OffsetBits) + 1) << OffsetBits);
    }
    return true;
}

void NameList::compactUncopied()
{
    // Each name goes to the first place after the one before it where it
    // fits: never past its own place, so nothing is overwritten before it is
    // moved.
    std::size_t chunk = 0;
    std::size_t used = 0;
    for (std::uint64_t& entry : m_entries) {
        if (entry == Copied) {
            continue;
        }
        const std::size_t length = entry & MaxLength;
        // An offset must fit its bits also in a chunk longer than the largest.
        while (used > MaxOffset || length > m_bytes.chunkSize(chunk) - used) {
            ++chunk;
            used = 0;
        }
        std::memmove(m_bytes.chunk(chunk) + used,
                     m_bytes.chunk(entry >> ChunkShift) + ((entry >> LengthBits) & MaxOffset), length);
        entry = static_cast<std::uint64_t>(chunk) << ChunkShift |
                static_cast<std::uint64_t>(used) << LengthBits | length;
        used += length;
    }
    m_bytes.keepFirst(chunk + 1);
}

void NameList::rearrange(std::vector<std::uint32_t>&& order)
{
    checkPermutation(order);
    // The bytes go to new chunks and the table is then rewritten in place, so
    // that no second table is held beside the first. A long list goes in
    // parts, its old bytes compacted after each: a list of a million names
    // is held a quarter over, where halves held it half over, at the cost
    // of sliding the uncopied bytes twice more.
    constexpr std::size_t PartsFrom = std::size_t{1} << 20;
    constexpr std::size_t Parts = 4;
    const bool inParts = m_byteCount >= PartsFrom && bytesInTableOrder();
    ByteChunks laid = noBytes();
    std::vector<std::size_t> chunkStarts; // the first position of each new chunk
    if (inParts) {
        try {
            for (std::size_t part = 0; part < Parts; ++part) {
                const bool last = part + 1 == Parts;
                copyPart(order, order.size() * part / Parts, order.size() * (part + 1) / Parts, laid,
                         chunkStarts, !last);
                if (!last) {
                    compactUncopied();
                }
            }
        } catch (...) {
            // Some names are no longer where the table says they are.
            clear();
            throw;
        }
    } else {
        copyPart(order, 0, order.size(), laid, chunkStarts, false);
    }
    // Nothing below allocates.
    std::size_t chunk = 0;
    std::size_t used = 0;
    for (std::size_t k = 0, next = 0; k < order.size(); ++k) {
        if (next < chunkStarts.size() && chunkStarts[next] == k) {
            chunk = next++;
            used = 0;
        }
        m_entries[k] = static_cast<std::uint64_t>(chunk) << ChunkShift |
                       static_cast<std::uint64_t>(used) << LengthBits | order[k];
        used += order[k];
    }
    m_bytes = std::move(laid);
    order = {};
}

} // namespace tombreli
