#pragma once

// A candidate sort measured beside sortByKeys, not used by the program: a
// most-significant-digit radix sort over the whole keys of all names
// (WholeKeys), a byte at a time into 256 buckets and one for keys that end
// there, in place. It reads the bytes from seven-byte heads, taken again
// seven bytes deeper when a group shares them all, skips the bytes a whole
// group shares, and sorts groups of a few names by comparisons.

#include "bench/sort/WholeKeys.h"

namespace tombreli::bench {

// As sortByKeys: the positions of each family's names, in order. Keys are
// made and sorted on two threads when `parallel`, split as sortByKeys splits.
std::vector<std::vector<std::uint32_t>> SortByKeyRadix(const NameList& names,
                                                       const std::vector<const KeyRanks*>& families,
                                                       const NewKeyMaker& newMaker, bool parallel);

// The same with the keys of a ranked family read from the names, through
// the ranks, where sortByKeys reads them so: written out only for a name
// holding a byte ranked 0.
std::vector<std::vector<std::uint32_t>> SortByKeyRadixInName(const NameList& names,
                                                             const std::vector<const KeyRanks*>& families,
                                                             const NewKeyMaker& newMaker, bool parallel);

} // namespace tombreli::bench
