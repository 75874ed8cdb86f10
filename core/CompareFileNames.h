#pragma once

#include "core/NameList.h"

#include <cstdint>
#include <vector>

namespace tombreli {

struct ComparisonResult
{
    NameList InBoth;        // entries of List1 that occur in List2, in List1's order
    NameList OnlyInFolder1; // entries of List1 that do not occur in List2, in List1's order
    NameList OnlyInFolder2; // entries of List2 that do not occur in List1, in List2's order
};

// Sorts every entry of both lists into one of three groups. Names are equal only
// when their bytes are: no case folding, no normalisation. Duplicates are judged
// one by one, so a name that occurs twice in List1 is listed twice. Expected
// linear time; never fails on any input.
ComparisonResult CompareFileNames(const NameList& List1, const NameList& List2);

// Whether the other list holds an entry's name.
enum class Matched : std::uint8_t
{
    No = 0,
    Yes = 1,
};

// The same judgement as CompareFileNames, by position and without a copy of
// any name: for a caller that can read the groups from the lists themselves.
struct NameMatches
{
    std::vector<Matched> inList2; // for each entry of List1: whether List2 holds its name
    std::vector<Matched> inList1; // for each entry of List2: whether List1 holds its name
};

NameMatches matchFileNames(const NameList& List1, const NameList& List2);

class NameKey;

// The same with names matched by their keys (nameKeys) rather than their
// bytes: an entry is in both when some entry of the other list has its key.
// Each name's key is made once; the rest is the byte-exact match of the keys.
NameMatches matchFileNames(const NameList& List1, const NameList& List2, const NameKey& key);

// Whether lists this long are compared on two threads; shorter ones are not
// worth starting a thread for. Work that follows a comparison can ask the same.
bool compareInParallel(const NameList& List1, const NameList& List2);

} // namespace tombreli
