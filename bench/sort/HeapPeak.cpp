/*
 * Counts the bytes the process holds through the global operator new and delete, each block taken
 * at its malloc_usable_size, and keeps the most held at once. take adds to held and raises peak,
 * and give subtracts the same amount. HeapPeakSinceLastAsked hands back the peak and starts the
 * next watch from the bytes held at that moment.
 */
#include "bench/sort/HeapPeak.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

std::atomic<std::size_t> held{0};
std::atomic<std::size_t> peak{0};

void* take(std::size_t size)
{
    // A request of zero bytes still takes a block, so new never returns null.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    const std::size_t now =
        held.fetch_add(malloc_usable_size(block), std::memory_order_relaxed) + malloc_usable_size(block);
    std::size_t seen = peak.load(std::memory_order_relaxed);
    // compare_exchange_weak reloads `seen` when it fails, so the loop ends once peak is at least
    // `now`.
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
    return block;
}

void give(void* block) noexcept
{
    if (block != nullptr) {
        held.fetch_sub(malloc_usable_size(block), std::memory_order_relaxed);
        std::free(block);
    }
}

} // namespace

void* operator new(std::size_t size)
{
    return take(size);
}

void* operator new[](std::size_t size)
{
    return take(size);
}

void operator delete(void* block) noexcept
{
    give(block);
}

void operator delete[](void* block) noexcept
{
    give(block);
}

// The size given is ignored, because held counts usable bytes.
void operator delete(void* block, std::size_t) noexcept
{
    give(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    give(block);
}

namespace tombreli::bench {

std::size_t HeapHeld()
{
    return held.load();
}

std::size_t HeapPeakSinceLastAsked()
{
    // The peak is reset to what is held now, not zero: held 300 and peak 900 gives 900, and the
    // next call gives at least 300.
    return peak.exchange(held.load());
}

} // namespace tombreli::bench
