#pragma once

// A candidate sort measured beside sortByKeys, not used by the program: the
// whole keys of all names made first (WholeKeys), each entry holding its
// key's first eight bytes; std::sort compares those as one integer, then the
// rest of the two keys with memcmp, names with equal keys by their bytes.

#include "bench/sort/WholeKeys.h"

namespace tombreli::bench {

// As sortByKeys: the positions of each family's names, in order. Keys are
// made and sorted on two threads when `parallel`, split as sortByKeys splits.
std::vector<std::vector<std::uint32_t>> SortByPrefixAndMemcmp(const NameList& names,
                                                              const std::vector<const KeyRanks*>& families,
                                                              const NewKeyMaker& newMaker, bool parallel);

} // namespace tombreli::bench
