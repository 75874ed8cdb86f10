#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tombreli {

// Bytes appended one piece after another into chunks that never move, for a
// store that knows each piece by its chunk and offset: a few large blocks of
// memory rather than one a piece, and no copy as they grow (one growing
// buffer holds up to twice its bytes, and three times while it moves).
// - Each new chunk is twice the size of the last, up to `largest`; a piece
//   longer than that has a chunk of its own.
// - A piece goes in by roomFor(size), its bytes written there, then use(size).
// - Beyond `maxChunks` chunks roomFor() throws std::length_error, and memory
//   that runs out throws std::bad_alloc; either way nothing changes.
class ByteChunks
{
public:
    ByteChunks(std::size_t largest, std::size_t maxChunks, const char* whenFull)
        : m_largest(largest)
        , m_maxChunks(maxChunks)
        , m_whenFull(whenFull)
    {
    }

    // Where `size` more bytes go: the end of the last chunk, or a new one.
    char* roomFor(std::size_t size)
    {
        if (m_chunks.empty() || m_lastSize - m_lastUsed < size) {
            addChunk(std::max(m_nextSize, size));
        }
        return m_chunks.back().get() + m_lastUsed;
    }
    // Takes the `size` bytes at roomFor()'s place.
    void use(std::size_t size) { m_lastUsed += size; }
    // Makes the next chunk at least `bytes` long (up to the largest), where
    // they would not fit in the last one.
    void expect(std::size_t bytes)
    {
        if (bytes > m_lastSize - m_lastUsed) {
            m_nextSize = std::clamp<std::size_t>(bytes, m_nextSize, m_largest);
        }
    }

    // Makes the next chunk `bytes` long (but never shorter than the piece it
    // takes, nor longer than the largest), however long the last one was: for
    // the last bytes of a store that can tell how many are left, so that its
    // last chunk does not end half-used.
    void expectNoMore(std::size_t bytes) { m_nextSize = std::clamp<std::size_t>(bytes, 1, m_largest); }

    std::size_t count() const { return m_chunks.size(); }
    std::size_t chunkSize(std::size_t i) const { return m_sizes[i]; }
    // Where the next piece of the last chunk begins.
    std::size_t lastUsed() const { return m_lastUsed; }
    // How many bytes the last chunk has left.
    std::size_t lastRoom() const { return m_lastSize - m_lastUsed; }
    const char* chunk(std::size_t i) const { return m_chunks[i].get(); }
    char* chunk(std::size_t i) { return m_chunks[i].get(); }

    // Room for `more` chunks taken from another store by append(), so that
    // the append itself cannot fail.
    void reserveChunks(std::size_t more)
    {
        if (m_chunks.size() + more > m_maxChunks) {
            throw std::length_error(m_whenFull);
        }
        m_chunks.reserve(m_chunks.size() + more);
        m_sizes.reserve(m_sizes.size() + more);
    }
    // Puts the chunks of `other` after these, numbered on; the last of them
    // is then the one that takes the next piece.
    void append(ByteChunks&& other)
    {
        if (other.m_chunks.empty()) {
            return;
        }
        reserveChunks(other.m_chunks.size());
        std::move(other.m_chunks.begin(), other.m_chunks.end(), std::back_inserter(m_chunks));
        m_sizes.insert(m_sizes.end(), other.m_sizes.begin(), other.m_sizes.end());
        m_lastSize = other.m_lastSize;
        m_lastUsed = other.m_lastUsed;
        m_nextSize = other.m_nextSize;
        other.clear();
    }
    // Gives back every chunk from the `kept`th on; the last one kept takes no
    // more pieces.
    void keepFirst(std::size_t kept)
    {
        if (kept < m_chunks.size()) {
            m_chunks.resize(kept);
            m_sizes.resize(kept);
            m_lastSize = kept > 0 ? m_sizes.back() : 0;
            m_lastUsed = m_lastSize;
        }
    }
    // Gives back every chunk.
    void clear()
    {
        m_chunks.clear();
        m_sizes.clear();
        m_lastSize = 0;
        m_lastUsed = 0;
        m_nextSize = FirstSize;
    }

private:
    static constexpr std::size_t FirstSize = 4096;

    void addChunk(std::size_t size)
    {
        if (m_chunks.size() >= m_maxChunks) {
            throw std::length_error(m_whenFull);
        }
        m_chunks.reserve(m_chunks.size() + 1);
        m_sizes.reserve(m_sizes.size() + 1);
        m_chunks.push_back(std::make_unique_for_overwrite<char[]>(size));
        m_sizes.push_back(size);
        m_lastSize = size;
        m_lastUsed = 0;
        m_nextSize = std::min(m_largest, size * 2);
    }

    std::vector<std::unique_ptr<char[]>> m_chunks;
    std::vector<std::size_t> m_sizes; // of each chunk
    std::size_t m_lastSize = 0;       // of the last chunk
    std::size_t m_lastUsed = 0;       // bytes used in it
    std::size_t m_nextSize = FirstSize;
    std::size_t m_largest;
    std::size_t m_maxChunks;
    const char* m_whenFull;
};

} // namespace tombreli
