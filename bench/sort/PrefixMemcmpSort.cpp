/*
 * Sorts each family's entries of WholeKeys, whose heads hold the first eight key bytes. Entries
 * are compared by head, then by the key bytes past the eighth, then by key length, and last by the
 * names themselves. Families are sorted one after another over their own ranges, and SortInTwo
 * splits each range.
 */
#include "bench/sort/PrefixMemcmpSort.h"

#include <algorithm>
#include <cstring>

namespace tombreli::bench {

std::vector<std::vector<std::uint32_t>> SortByPrefixAndMemcmp(const NameList& names,
                                                              const std::vector<const KeyRanks*>& families,
                                                              const NewKeyMaker& newMaker, bool parallel)
{
    WholeKeys keys(names, families, newMaker, parallel, Head::Prefix8);
    const auto less = [&](const KeyEntry& a, const KeyEntry& b) {
        if (a.head != b.head) {
            return a.head < b.head;
        }
        // The first eight bytes are alike: where one key is no longer, it is
        // a beginning of the other.
        const KeyView x = keys.keyOf(a);
        const KeyView y = keys.keyOf(b);
        const std::size_t common = std::min(x.size, y.size);
        // With eight bytes or fewer in common, the heads already covered them.
        if (common > 8) {
            if (const int byKey = std::memcmp(x.bytes + 8, y.bytes + 8, common - 8)) {
                return byKey < 0;
            }
        }
        if (x.size != y.size) {
            return x.size < y.size;
        }
        // Equal keys fall back to the names' bytes, so no two entries compare equal.
        return names[a.name] < names[b.name];
    };
    std::vector<KeyEntry>& entries = keys.entries();
    // `from` starts at 0 and then takes the previous family's end, so family f covers [ends[f-1],
    // ends[f]).
    for (std::size_t f = 0, from = 0; f < families.size(); from = keys.ends()[f++]) {
        SortInTwo(entries.data() + from, entries.data() + keys.ends()[f], parallel, less,
                  [&](KeyEntry* begin, KeyEntry* end) { std::sort(begin, end, less); });
    }
    return keys.runs();
}

} // namespace tombreli::bench
