#pragma once

// For measuring, not for the program: the bytes a process holds from
// operator new (as malloc counts them, slack included), by replacing the
// global operator new and delete in the program that links this file.

#include <cstddef>

namespace tombreli::bench {

// The bytes held now.
std::size_t HeapHeld();
// The most held at once since the last call, which starts a new watch.
std::size_t HeapPeakSinceLastAsked();

} // namespace tombreli::bench
