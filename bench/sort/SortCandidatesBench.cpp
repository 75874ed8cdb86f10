// Measures the core's sort by keys beside candidate sorts, by the keys of
// the host's name order, on a million names of each mix of
// bench/make_folders.py: the time from the list to each family's order, and
// the most heap each holds at once above what it was given ("peakMiB", its
// result included). Each candidate's order is checked against the core's
// before it is timed, here also on generated names that take a sort's rarer
// ways ("edges"). sortByKeys always uses two threads on a list this long;
// the candidates use one ("threads:1") or the same split on two. The making
// of the candidates' keys is also timed alone.
//
// The names come from the mix's folder under TOMBRELI_BENCH_FOLDERS, else
// from the list that `make_folders.py --list 1000000 MIX` printed into
// TOMBRELI_BENCH_NAMES/1000000-MIX.txt, shuffled as a folder would give them.

#include "bench/MixFolders.h"
#include "bench/sort/HeapPeak.h"
#include "bench/sort/PrefixMemcmpSort.h"
#include "bench/sort/RadixKeySort.h"
#include "core/SortByKeys.h"
#include "platform/icu/IcuNameOrder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace tombreli;
using namespace tombreli::bench;

using Runs = std::vector<std::vector<std::uint32_t>>;
using Sort = Runs (*)(const NameList&, const std::vector<const KeyRanks*>&, const NewKeyMaker&, bool);

constexpr std::int64_t Size = 1000000;

// The core's runs as the candidates give theirs.
Runs asRuns(const SortedRuns& sorted)
{
    Runs runs;
    for (std::size_t f = 0; f < sorted.size(); ++f) {
        runs.emplace_back(sorted[f].begin(), sorted[f].end());
    }
    return runs;
}

Runs sortByCore(const NameList& names, const std::vector<const KeyRanks*>& families,
                const NewKeyMaker& newMaker, bool)
{
    return asRuns(sortByKeys(names, families, newMaker));
}

const IcuNameOrder& hostOrder()
{
    static const IcuNameOrder order(IcuNameOrder::localeFromEnvironment());
    return order;
}

NameList namesOfList(const std::string& file)
{
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    std::mt19937 random(1);
    std::shuffle(lines.begin(), lines.end(), random);
    return NameList(lines.begin(), lines.end());
}

// Names that take the sorts' rarer ways: keys that begin others, equal
// keys of names that differ in case, bytes the ranks leave out, names of
// both families side by side.
NameList edgeNames()
{
    static const char* const pieces[] = {"a", "A", "b",        "\x01",         "-",
                                         " ", "0", "\xC3\xA9", "\xE6\x97\xA5", "."};
    std::mt19937 random(2);
    std::vector<std::string> names;
    for (std::size_t n = 0; n < 200000; ++n) {
        std::string name;
        for (std::size_t length = random() % 20; length > 0; --length) {
            name += pieces[random() % std::size(pieces)];
        }
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::shuffle(names.begin(), names.end(), random);
    return NameList(names.begin(), names.end());
}

// The names of a mix, read once; null where there are none.
const NameList* namesOf(const std::string& mix)
{
    static std::map<std::string, NameList> read;
    if (const auto known = read.find(mix); known != read.end()) {
        return &known->second;
    }
    if (mix == "edges") {
        return &read.emplace(mix, edgeNames()).first->second;
    }
    NameList names;
    const char* lists = std::getenv("TOMBRELI_BENCH_NAMES");
    const std::string list =
        lists == nullptr ? "" : std::string(lists) + "/" + std::to_string(Size) + "-" + mix + ".txt";
    if (const std::string folder = mixFolder(Size, mix); !folder.empty()) {
        names = namesOfFolder(folder);
    } else if (!list.empty() && std::filesystem::is_regular_file(list)) {
        names = namesOfList(list);
    } else {
        return nullptr;
    }
    return &read.emplace(mix, std::move(names)).first->second;
}

// The core's order of a mix's names, made once.
const Runs& coreOrder(const std::string& mix, const NameList& names)
{
    static std::map<std::string, Runs> sorted;
    if (const auto known = sorted.find(mix); known != sorted.end()) {
        return known->second;
    }
    const IcuNameOrder::SortKeys keys = hostOrder().sortKeys();
    return sorted.emplace(mix, asRuns(sortByKeys(names, keys.families, keys.newMaker))).first->second;
}

void measure(benchmark::State& state, const std::string& mix, Sort sort)
{
    const NameList* names = namesOf(mix);
    if (names == nullptr) {
        state.SkipWithError("no names: set TOMBRELI_BENCH_FOLDERS or TOMBRELI_BENCH_NAMES");
        return;
    }
    const Runs& expected = coreOrder(mix, *names);
    const IcuNameOrder::SortKeys keys = hostOrder().sortKeys();
    const bool parallel = state.range(0) == 2;
    const std::size_t before = HeapHeld();
    HeapPeakSinceLastAsked();
    {
        const Runs runs = sort(*names, keys.families, keys.newMaker, parallel);
        state.counters["peakMiB"] = static_cast<double>(HeapPeakSinceLastAsked() - before) / (1 << 20);
        if (runs != expected) {
            state.SkipWithError("not the order SortByKeys gives");
            return;
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(sort(*names, keys.families, keys.newMaker, parallel));
    }
    state.counters["names"] = static_cast<double>(names->size());
    state.counters["ranked"] = static_cast<double>(expected[0].size());
}

// The making of the candidates' keys alone, without sorting: the part of
// their time that does not depend on the sort (arg 1: ranked keys read from
// the names, 0: all written).
void makeKeysAlone(benchmark::State& state, const std::string& mix)
{
    const NameList* names = namesOf(mix);
    if (names == nullptr) {
        state.SkipWithError("no names: set TOMBRELI_BENCH_FOLDERS or TOMBRELI_BENCH_NAMES");
        return;
    }
    const IcuNameOrder::SortKeys keys = hostOrder().sortKeys();
    const Ranked ranked = state.range(0) == 1 ? Ranked::InName : Ranked::Written;
    for (auto _ : state) {
        WholeKeys made(*names, keys.families, keys.newMaker, false, Head::Seven, ranked);
        benchmark::DoNotOptimize(made.entries().data());
    }
}

const bool registered = [] {
    struct Candidate
    {
        const char* name;
        Sort sort;
        std::vector<std::int64_t> threads;
    };
    const Candidate candidates[] = {{"sortByKeys", sortByCore, {2}},
                                    {"prefixMemcmp", SortByPrefixAndMemcmp, {1, 2}},
                                    {"keyRadix", SortByKeyRadix, {1, 2}},
                                    {"keyRadixInName", SortByKeyRadixInName, {1, 2}}};
    std::vector<const char*> mixes(std::begin(Mixes), std::end(Mixes));
    mixes.push_back("edges");
    for (const char* mix : mixes) {
        for (const Candidate& candidate : candidates) {
            auto* registeredOne = benchmark::RegisterBenchmark(
                (std::string(candidate.name) + "/" + mix).c_str(),
                [mix, sort = candidate.sort](benchmark::State& state) { measure(state, mix, sort); });
            registeredOne->ArgName("threads")->Unit(benchmark::kMillisecond)->UseRealTime();
            for (const std::int64_t threads : candidate.threads) {
                registeredOne->Arg(threads);
            }
        }
        benchmark::RegisterBenchmark((std::string("makeKeysAlone/") + mix).c_str(),
                                     [mix](benchmark::State& state) { makeKeysAlone(state, mix); })
            ->ArgName("inName")
            ->Arg(0)
            ->Arg(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    return true;
}();

} // namespace
