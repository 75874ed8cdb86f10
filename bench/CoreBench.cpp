// Benchmarks of the core: the comparison (and its index beside two
// libraries' hash tables), "計算" with and without the look-alikes, the name order and the reading of a
// folder, on generated names and on each mix of names of bench/make_folders.py. Give the folders' parent in
// TOMBRELI_BENCH_FOLDERS (bench/run.sh does).

#include "bench/ListingFloor.h"
#include "bench/MixFolders.h"
#include "core/CompareFileNames.h"
#include "core/CurrentFolders.h"
#include "core/FolderList.h"
#include "core/InParallel.h"
#include "core/LookAlikes.h"
#include "core/NameIndex.h"
#include "core/NameLines.h"
#include "core/NameOrder.h"
#include "platform/Host.h"
#include "platform/icu/IcuNameOrder.h"

#include <benchmark/benchmark.h>

#include <absl/container/flat_hash_map.h>
#include <algorithm>
#include <boost/unordered/unordered_flat_map.hpp>
#include <cstdlib>
#include <numeric>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace tombreli;
using namespace tombreli::bench;

// Names like a user's: mixed case, digits, 5 to 40 bytes. `japaneseShare`
// of them in Japanese, the others Latin stems of 1 to `latinLength` characters.
NameList realisticNames(std::size_t count, std::uint32_t seed, unsigned japanesePercent = 10,
                        std::size_t latinLength = 25)
{
    static const char* const japanese[] = {"写真", "旅行", "資料",   "報告書",       "議事録",
                                           "東京", "大阪", "データ", "バックアップ", "ファイル"};
    static const char latin[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-";
    static const char* const extensions[] = {".jpg", ".JPG", ".txt", ".pdf", ".CR2"};
    std::mt19937 random(seed);
    NameList names;
    names.reserve(count, count * 24);
    while (names.size() < count) {
        std::string name;
        if (random() % 100 < japanesePercent) {
            for (std::size_t n = 1 + random() % 3; n > 0; --n) {
                name += japanese[random() % std::size(japanese)];
            }
        } else {
            for (std::size_t n = 1 + random() % latinLength; n > 0; --n) {
                name += latin[random() % (sizeof latin - 1)];
            }
        }
        name += std::to_string(random() % 100000);
        name += extensions[random() % std::size(extensions)];
        if (name.size() >= 5 && name.size() <= 40) {
            names.push_back(name);
        }
    }
    return names;
}

NameList shuffled(const NameList& names, std::mt19937& random)
{
    std::vector<std::uint32_t> order(names.size());
    std::iota(order.begin(), order.end(), 0u);
    std::shuffle(order.begin(), order.end(), random);
    NameList out;
    out.reserve(names.size(), names.byteCount());
    for (const std::uint32_t i : order) {
        out.push_back(names[i]);
    }
    return out;
}

// Two lists of `n` names each, half of them shared, each in its own order.
std::pair<NameList, NameList> halfShared(std::size_t n)
{
    const NameList shared = realisticNames(n / 2, 1);
    NameList list1 = shared;
    NameList list2 = shared;
    const NameList only1 = realisticNames(n - n / 2, 2);
    const NameList only2 = realisticNames(n - n / 2, 3);
    for (std::size_t i = 0; i < only1.size(); ++i) {
        list1.push_back(std::string(only1[i]) + "~1");
        list2.push_back(std::string(only2[i]) + "~2");
    }
    std::mt19937 random(4);
    return {shuffled(list1, random), shuffled(list2, random)};
}

void compareFileNames(benchmark::State& state)
{
    const auto [list1, list2] = halfShared(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(CompareFileNames(list1, list2));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(compareFileNames)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Two lists of `n` names each, `sharedPercent` of them in both, the others
// only in one, `japanesePercent` of all in Japanese; each in its own order.
std::pair<NameList, NameList> partlyShared(std::size_t n, unsigned sharedPercent, unsigned japanesePercent)
{
    const std::size_t sharedCount = n * sharedPercent / 100;
    const NameList shared = realisticNames(sharedCount, 1, japanesePercent);
    NameList list1 = shared;
    NameList list2 = shared;
    const NameList only1 = realisticNames(n - sharedCount, 2, japanesePercent);
    const NameList only2 = realisticNames(n - sharedCount, 3, japanesePercent);
    for (std::size_t i = 0; i < only1.size(); ++i) {
        list1.push_back(std::string(only1[i]) + "~1");
        list2.push_back(std::string(only2[i]) + "~2");
    }
    std::mt19937 random(4);
    return {shuffled(list1, random), shuffled(list2, random)};
}

// "計算" of the window without its controls: the judgement and the three
// boxes' texts, and with `lookAlikes` the pairs of look-alike names between
// the two "only" groups too. Arguments: names a list, percent in both,
// percent in Japanese.
template <bool lookAlikes> void calculate(benchmark::State& state)
{
    const auto [list1, list2] =
        partlyShared(static_cast<std::size_t>(state.range(0)), static_cast<unsigned>(state.range(1)),
                     static_cast<unsigned>(state.range(2)));
    std::size_t pairs = 0;
    for (auto _ : state) {
        const NameMatches matches = matchFileNames(list1, list2);
        std::string texts[3];
        inParallel(
            compareInParallel(list1, list2),
            [&] {
                writeNameLines(texts[0], {list1, matches.inList2, Matched::Yes}, {});
                writeNameLines(texts[1], {list1, matches.inList2, Matched::No}, {});
            },
            [&] { writeNameLines(texts[2], {list2, matches.inList1, Matched::No}, {}); });
        if constexpr (lookAlikes) {
            const LookAlikes found = findLookAlikes(list1, list2, matches);
            pairs = found.count1() + found.count2();
        }
        benchmark::DoNotOptimize(texts);
    }
    state.counters["look-alikes"] = static_cast<double>(pairs);
}
// The processor time of both threads, beside the wall-clock time: on a busy
// machine the former is the one to compare.
BENCHMARK(calculate<false>)
    ->Args({1000000, 50, 10})
    ->Args({1000000, 0, 10})
    ->Args({1000000, 50, 90})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(calculate<true>)
    ->Args({1000000, 50, 10})
    ->Args({1000000, 0, 10})
    ->Args({1000000, 50, 90})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The look-alikes alone, the judgement made beforehand.
void lookAlikes(benchmark::State& state)
{
    const auto [list1, list2] =
        partlyShared(static_cast<std::size_t>(state.range(0)), static_cast<unsigned>(state.range(1)),
                     static_cast<unsigned>(state.range(2)));
    const NameMatches matches = matchFileNames(list1, list2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(findLookAlikes(list1, list2, matches));
    }
}
BENCHMARK(lookAlikes)
    ->Args({1000000, 50, 10})
    ->Args({1000000, 0, 10})
    ->Args({1000000, 50, 90})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The judgement of MatchFileNames on one thread, by the core's own index.
NameMatches matchByNameIndex(const NameList& list1, const NameList& list2)
{
    const NameIndex index(list2);
    NameMatches matches;
    matches.inList2.assign(list1.size(), Matched::No);
    std::vector<std::uint8_t> matched(index.keyCount(), 0);
    index.findEach(list1, 0, list1.size(), [&](std::size_t i, std::size_t key) {
        matches.inList2[i] = Matched::Yes;
        matched[key] = 1;
    });
    matches.inList1.resize(list2.size());
    for (std::size_t j = 0; j < list2.size(); ++j) {
        matches.inList1[j] = static_cast<Matched>(matched[index.keyOf(j)]);
    }
    return matches;
}

// The same by a library's Swiss table of views into the lists' buffers.
template <typename Map> NameMatches matchByMap(const NameList& list1, const NameList& list2)
{
    Map index;
    index.reserve(list2.size());
    std::vector<std::uint32_t> keyOf(list2.size());
    std::uint32_t keys = 0;
    for (std::size_t j = 0; j < list2.size(); ++j) {
        const auto [at, added] = index.try_emplace(list2[j], keys);
        keyOf[j] = at->second;
        keys += added ? 1 : 0;
    }
    NameMatches matches;
    matches.inList2.assign(list1.size(), Matched::No);
    std::vector<std::uint8_t> matched(keys, 0);
    for (std::size_t i = 0; i < list1.size(); ++i) {
        const auto at = index.find(list1[i]);
        if (at != index.end()) {
            matches.inList2[i] = Matched::Yes;
            matched[at->second] = 1;
        }
    }
    matches.inList1.resize(list2.size());
    for (std::size_t j = 0; j < list2.size(); ++j) {
        matches.inList1[j] = static_cast<Matched>(matched[keyOf[j]]);
    }
    return matches;
}

template <NameMatches (*Match)(const NameList&, const NameList&)>
void matchOnOneThread(benchmark::State& state)
{
    const auto [list1, list2] = halfShared(static_cast<std::size_t>(state.range(0)));
    if (Match(list1, list2).inList2 != matchByNameIndex(list1, list2).inList2) {
        state.SkipWithError("the index judges otherwise");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(Match(list1, list2));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(matchOnOneThread<matchByNameIndex>)
    ->Name("matchByNameIndex")
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(matchOnOneThread<matchByMap<absl::flat_hash_map<std::string_view, std::uint32_t>>>)
    ->Name("matchByAbslFlatHashMap")
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(matchOnOneThread<matchByMap<boost::unordered_flat_map<std::string_view, std::uint32_t>>>)
    ->Name("matchByBoostUnorderedFlatMap")
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

// A million names in order: the shortcut for plain ASCII names, or full
// collation alone; in the usual mix and in one with more Japanese names.
template <bool Shortcut> void nameOrder(benchmark::State& state)
{
    const NameList names =
        state.range(0) == 0 ? realisticNames(1000000, 5) : realisticNames(1000000, 5, 50, 8);
    const IcuNameOrder order(IcuNameOrder::localeFromEnvironment());
    for (auto _ : state) {
        state.PauseTiming();
        NameList copy = names;
        state.ResumeTiming();
        Shortcut ? order.sort(copy) : order.sortByCollation(copy);
        benchmark::DoNotOptimize(copy.front());
    }
}
BENCHMARK(nameOrder<true>)
    ->Name("nameOrder/1000000")
    ->ArgName("japanese")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(nameOrder<false>)
    ->Name("nameOrderByCollationAlone/1000000")
    ->Unit(benchmark::kMillisecond)
    ->Arg(0)
    ->UseRealTime();

// The order that leaves a list as the disk gave it: ReadFolder without its sort.
class DiskOrder final : public NameOrder
{
public:
    void sort(NameList&) const override {}
};

// ReadFolder in the host's order; or, with the disk's order, its listing
// apart from its order, to set beside the listing floor.
void readFolder(benchmark::State& state, const std::string& mix, const NameOrder& order = hostNameOrder())
{
    const std::string folder = mixFolder(state.range(0), mix);
    if (folder.empty()) {
        state.SkipWithError("no folder: set TOMBRELI_BENCH_FOLDERS (bench/run.sh does)");
        return;
    }
    CurrentFolders folders(hostPathSyntax(), hostFileServices(), folder);
    FolderList list(folders, hostFileServices(), order);
    list.open();
    for (auto _ : state) {
        list.ReadFolder();
    }
    state.counters["names"] = static_cast<double>(list.Count());
}

// The floor of listing one folder: getdents64 with a large buffer, the names left unread.
void listingFloor(benchmark::State& state, const std::string& mix)
{
    const std::string folder = mixFolder(state.range(0), mix);
    if (folder.empty()) {
        state.SkipWithError("no folder: set TOMBRELI_BENCH_FOLDERS (bench/run.sh does)");
        return;
    }
    std::int64_t entries = 0;
    for (auto _ : state) {
        entries = bench::listingFloor(folder.c_str());
    }
    state.counters["names"] = static_cast<double>(entries);
}

// The name order alone on the names of a folder, as they come from the disk.
void folderNameOrder(benchmark::State& state, const std::string& mix)
{
    const std::string folder = mixFolder(state.range(0), mix);
    if (folder.empty()) {
        state.SkipWithError("no folder: set TOMBRELI_BENCH_FOLDERS (bench/run.sh does)");
        return;
    }
    const NameList names = namesOfFolder(folder);
    const IcuNameOrder order(IcuNameOrder::localeFromEnvironment());
    for (auto _ : state) {
        state.PauseTiming();
        NameList copy = names;
        state.ResumeTiming();
        order.sort(copy);
        benchmark::DoNotOptimize(copy.front());
    }
    state.counters["names"] = static_cast<double>(names.size());
}

const bool registered = [] {
    for (const char* mix : Mixes) {
        benchmark::RegisterBenchmark((std::string("readFolder/") + mix).c_str(),
                                     [mix](benchmark::State& state) { readFolder(state, mix); })
            ->Arg(1000000)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("folderListing/") + mix).c_str(),
                                     [mix](benchmark::State& state) { readFolder(state, mix, DiskOrder()); })
            ->Arg(1000000)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("listingFloor/") + mix).c_str(),
                                     [mix](benchmark::State& state) { listingFloor(state, mix); })
            ->Arg(1000000)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("folderNameOrder/") + mix).c_str(),
                                     [mix](benchmark::State& state) { folderNameOrder(state, mix); })
            ->Arg(1000000)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::RegisterBenchmark("readFolder/latin",
                                 [](benchmark::State& state) { readFolder(state, "latin"); })
        ->Arg(10000)
        ->Arg(100000)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    return true;
}();

} // namespace
