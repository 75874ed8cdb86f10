#include "platform/icu/IcuNameOrder.h"

#include "core/InParallel.h"
#include "core/SortByKeys.h"
#include "platform/icu/IcuError.h"
#include "platform/icu/IcuKeyTable.h"

#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <span>
#include <stdexcept>
#include <vector>

namespace tombreli {

namespace {

using Collator = std::unique_ptr<UCollator, CollatorCloser>;

// "ja_JP.UTF-8@euro" -> "ja_JP"; "C" and "POSIX" -> the root.
std::string icuLocaleName(std::string_view posixName)
{
    const std::string_view name = posixName.substr(0, posixName.find_first_of(".@"));
    return name == "C" || name == "POSIX" ? std::string() : std::string(name);
}

UCollator* openCollator(const std::string& localeName, std::string& usedName)
{
    UErrorCode status = U_ZERO_ERROR;
    Collator collator;
    if (!localeName.empty()) {
        collator.reset(ucol_open(localeName.c_str(), &status));
        usedName = localeName;
    }
    if (status == U_MEMORY_ALLOCATION_ERROR) {
        throw std::bad_alloc();
    }
    // ICU falls back to the process's default locale for a name it does not
    // know; that must not decide the order, the root does.
    if (!collator || U_FAILURE(status) || status == U_USING_DEFAULT_WARNING) {
        status = U_ZERO_ERROR;
        collator.reset(ucol_open("", &status));
        usedName.clear();
    }
    checkIcu(status, "ICU has no collation data");
    if (!collator) {
        throw std::runtime_error("ICU has no collation data");
    }
    ucol_setAttribute(collator.get(), UCOL_STRENGTH, UCOL_SECONDARY, &status);
    checkIcu(status, "cannot set the collation strength");
    return collator.release();
}

// The collation elements of one character, ignorable ones left out.
std::vector<int32_t> elementsOf(const UCollator* collator, UChar c)
{
    std::vector<int32_t> elements;
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UCollationElements, decltype(&ucol_closeElements)> it(
        ucol_openElements(collator, &c, 1, &status), &ucol_closeElements);
    checkIcu(status, "cannot read collation elements");
    for (int32_t e = ucol_next(it.get(), &status); U_SUCCESS(status) && e != UCOL_NULLORDER;
         e = ucol_next(it.get(), &status)) {
        if (e != 0) {
            elements.push_back(e);
        }
    }
    checkIcu(status, "cannot read collation elements");
    return elements;
}

// The ASCII characters that take part in a contraction of ASCII characters
// only (such as "ch" in Czech); a contraction that needs another character
// never applies to a name of plain ASCII.
std::array<bool, 128> asciiContractions(const std::vector<std::u32string>& contractions)
{
    std::array<bool, 128> found{};
    for (const std::u32string& contraction : contractions) {
        if (std::all_of(contraction.begin(), contraction.end(), [](char32_t c) { return c < 0x80; })) {
            std::for_each(contraction.begin(), contraction.end(), [&](char32_t c) { found[c] = true; });
        }
    }
    return found;
}

// Ranks the ASCII characters for which comparing rank sequences gives the
// collator's own order: each collates as a single element (or is ignored),
// all with the same secondary weight, and none takes part in a contraction
// of ASCII characters. The ranks come from the collator's comparison, so
// script reordering and tailorings are respected.
KeyRanks rankAscii(const UCollator* collator, const std::vector<std::u32string>& contractions,
                   std::uint8_t unranked)
{
    KeyRanks rank;
    rank.fill(unranked);
    UErrorCode status = U_ZERO_ERROR;
    if (ucol_getAttribute(collator, UCOL_ALTERNATE_HANDLING, &status) != UCOL_NON_IGNORABLE ||
        ucol_getAttribute(collator, UCOL_CASE_LEVEL, &status) != UCOL_OFF ||
        ucol_getAttribute(collator, UCOL_NUMERIC_COLLATION, &status) != UCOL_OFF) {
        checkIcu(status, "cannot read the collator's attributes");
        return rank;
    }
    checkIcu(status, "cannot read the collator's attributes");
    const std::array<bool, 128> inContraction = asciiContractions(contractions);

    std::vector<UChar> ranked;
    int32_t secondary = -1;
    for (UChar c = 0; c < 128; ++c) {
        if (inContraction[c]) {
            continue;
        }
        const std::vector<int32_t> elements = elementsOf(collator, c);
        if (elements.empty()) {
            rank[c] = 0;
        } else if (elements.size() == 1 && (secondary < 0 || ucol_secondaryOrder(elements[0]) == secondary)) {
            secondary = ucol_secondaryOrder(elements[0]);
            ranked.push_back(c);
        }
    }
    const auto compare = [&](UChar a, UChar b) {
        const char textA = static_cast<char>(a);
        const char textB = static_cast<char>(b);
        UErrorCode compared = U_ZERO_ERROR;
        const UCollationResult order = ucol_strcollUTF8(collator, &textA, 1, &textB, 1, &compared);
        checkIcu(compared, "cannot compare two characters");
        return order;
    };
    std::stable_sort(ranked.begin(), ranked.end(),
                     [&](UChar a, UChar b) { return compare(a, b) == UCOL_LESS; });
    std::uint8_t next = 0;
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        if (i == 0 || compare(ranked[i - 1], ranked[i]) != UCOL_EQUAL) {
            ++next;
        }
        rank[ranked[i]] = next;
    }
    return rank;
}

UCollator* clone(const UCollator* collator)
{
    UErrorCode status = U_ZERO_ERROR;
    Collator copy(ucol_clone(collator, &status));
    checkIcu(status, "cannot clone an ICU collator");
    return copy.release();
}

// Makes the keys of names for one thread, with a collator of its own. Names
// of plain ASCII that the rank table covers get a key of one byte a
// character, read from the name, and names the table of characters covers
// a key from it: family 0; all others a full collation key, family 1. The
// two families are sorted apart and merged by the collator.
class IcuKeyMaker final : public NameKeyMaker
{
public:
    IcuKeyMaker(const UCollator* collator, const KeyRanks* asciiRank, const IcuKeyTable* table)
        : m_collator(clone(collator))
        , m_asciiRank(asciiRank)
        , m_table(table)
    {
    }

    unsigned makeKey(std::string_view name, std::vector<std::uint8_t>& key) override
    {
        if (m_asciiRank != nullptr && std::none_of(name.begin(), name.end(), [&](char c) {
                return (*m_asciiRank)[static_cast<unsigned char>(c)] == IcuNameOrder::Unranked;
            })) {
            return 0;
        }
        if (m_table != nullptr && m_table->makeKey(name, key)) {
            return 0 | WrittenKey;
        }
        collationKey(name, key);
        return 1;
    }

private:
    void collationKey(std::string_view name, std::vector<std::uint8_t>& key)
    {
        m_text.resize(name.size() + 1);
        int32_t length = 0;
        UErrorCode status = U_ZERO_ERROR;
        u_strFromUTF8WithSub(m_text.data(), static_cast<int32_t>(m_text.size()), &length, name.data(),
                             static_cast<int32_t>(name.size()), 0xFFFD, nullptr, &status);
        checkIcu(status, "cannot convert a name to UTF-16");
        key.resize(std::max<std::size_t>(key.capacity(), 64));
        int32_t keyLength = ucol_getSortKey(m_collator.get(), m_text.data(), length, key.data(),
                                            static_cast<int32_t>(key.size()));
        if (static_cast<std::size_t>(keyLength) > key.size()) {
            key.resize(static_cast<std::size_t>(keyLength));
            keyLength = ucol_getSortKey(m_collator.get(), m_text.data(), length, key.data(), keyLength);
        }
        // Every key holds at least its level separators; none means ICU failed,
        // and it tells no more than that: its one way to fail here is memory.
        if (keyLength <= 0) {
            throw std::bad_alloc();
        }
        // Drop the closing zero byte.
        key.resize(static_cast<std::size_t>(keyLength - 1));
    }

    Collator m_collator;
    const KeyRanks* m_asciiRank;
    const IcuKeyTable* m_table;
    std::vector<UChar> m_text;
};

// The end of the leading stretch of [from, to) for which `before` holds (it
// holds for a prefix only): exponential steps, then a binary search.
template <typename It, typename Before> It gallopTo(It from, It to, Before before)
{
    std::ptrdiff_t step = 1;
    It low = from;
    while (low != to && before(*low)) {
        from = low + 1;
        low = to - low > step ? low + step : to;
        step *= 2;
    }
    return std::partition_point(from, low, before);
}

// Merges two runs into `out` by `less`. They seldom interleave (names of
// other scripts sort apart), so each step gallops over the stretch of one run
// that comes before the head of the other, at a few comparisons a stretch.
template <typename In, typename Out, typename Less>
void mergeRuns(In a, In aEnd, In f, In fEnd, Out out, const Less& less)
{
    while (a != aEnd && f != fEnd) {
        const In aStop = gallopTo(a, aEnd, [&](std::uint32_t x) { return less(x, *f); });
        out = std::copy(a, aStop, out);
        a = aStop;
        if (a == aEnd) {
            break;
        }
        const In fStop = gallopTo(f, fEnd, [&](std::uint32_t y) { return less(y, *a); });
        out = std::copy(f, fStop, out);
        f = fStop;
    }
    out = std::copy(a, aEnd, out);
    std::copy(f, fEnd, out);
}

// Runs of this many names on each side are merged on two threads.
constexpr std::size_t MergeInParallelFrom = 20000;

// The table of characters is made for a list with this many names beyond
// ASCII (judged from a sample): it takes 15 to 30 ms on one thread, which
// full keys of fewer cost on two.
constexpr std::size_t TableFrom = 150000;
constexpr std::size_t TableSample = 1024;

} // namespace

void CollatorCloser::operator()(UCollator* collator) const
{
    ucol_close(collator);
}

IcuNameOrder::IcuNameOrder(std::string_view locale)
    : m_collator(openCollator(icuLocaleName(locale), m_localeName))
    , m_contractions(contractionsOf(m_collator.get()))
    , m_asciiRank(rankAscii(m_collator.get(), m_contractions, Unranked))
{
}

IcuNameOrder::~IcuNameOrder() = default;

std::string IcuNameOrder::localeFromEnvironment()
{
    for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return {};
}

void IcuNameOrder::sort(NameList& names) const
{
    sortWith(names, worthTheTable(names) ? Shortcut::Characters : Shortcut::Ascii);
}

bool IcuNameOrder::worthTheTable(const NameList& names) const
{
    if (m_tableReady.load(std::memory_order_acquire)) {
        return true;
    }
    if (names.size() < TableFrom) {
        return false;
    }
    // A sample spread over the list tells how many names are beyond ASCII.
    std::size_t beyondAscii = 0;
    for (std::size_t i = 0; i < TableSample; ++i) {
        const std::string_view name = names[i * names.size() / TableSample];
        beyondAscii += std::any_of(name.begin(), name.end(), [](char c) { return (c & 0x80) != 0; }) ? 1 : 0;
    }
    return beyondAscii * names.size() / TableSample >= TableFrom;
}

const IcuKeyTable& IcuNameOrder::keyTable() const
{
    std::call_once(m_tableMade, [this] {
        m_table = std::make_unique<IcuKeyTable>(m_collator.get(), m_contractions);
        m_tableReady.store(true, std::memory_order_release);
    });
    return *m_table;
}

IcuNameOrder::SortKeys IcuNameOrder::sortKeys(Shortcut shortcut) const
{
    const IcuKeyTable* table = shortcut == Shortcut::Characters ? &keyTable() : nullptr;
    const KeyRanks* rank = table != nullptr              ? &table->asciiRanks()
                           : shortcut == Shortcut::Ascii ? &m_asciiRank
                                                         : nullptr;
    return {{rank, nullptr}, [this, rank, table] {
                return std::make_unique<IcuKeyMaker>(m_collator.get(), rank, table);
            }};
}

void IcuNameOrder::sortWith(NameList& names, Shortcut shortcut) const
{
    if (names.size() < 2) {
        return;
    }
    const std::unique_lock<std::mutex> alone = oneLongSortAtATime(names.size());
    const SortKeys keys = sortKeys(shortcut);
    SortedRuns runs = sortByKeys(names, keys.families, keys.newMaker);
    const std::span<const std::uint32_t> byTable = runs[0];
    const std::span<const std::uint32_t> full = runs[1];

    // The two runs are each in collation order; merge them by the collator's
    // own comparison, each comparison with a collator of its own thread.
    const auto lessBy = [&](const UCollator* collator) {
        return [&names, collator](std::uint32_t x, std::uint32_t y) {
            const std::string_view a = names[x];
            const std::string_view b = names[y];
            UErrorCode status = U_ZERO_ERROR;
            const UCollationResult order =
                ucol_strcollUTF8(collator, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                 static_cast<int32_t>(b.size()), &status);
            checkIcu(status, "cannot compare two names");
            return order == UCOL_LESS || (order == UCOL_EQUAL && a < b);
        };
    };
    std::vector<std::uint32_t> order(names.size());
    // Names of both families side by side (copies of a file, with a word of
    // another script in their names) make a long merge: its halves, split at
    // the middle of the longer run, are merged on two threads.
    const bool parallel = std::min(byTable.size(), full.size()) >= MergeInParallelFrom;
    const bool byTableLonger = byTable.size() >= full.size();
    const std::span<const std::uint32_t> longer = byTableLonger ? byTable : full;
    const std::span<const std::uint32_t> shorter = byTableLonger ? full : byTable;
    // On one thread, the first half is all.
    const auto longerSplit =
        parallel ? longer.begin() + static_cast<std::ptrdiff_t>(longer.size() / 2) : longer.end();
    const auto shorterSplit =
        parallel ? std::partition_point(shorter.begin(), shorter.end(),
                                        [&, less = lessBy(m_collator.get())](std::uint32_t y) {
                                            return less(y, *longerSplit);
                                        })
                 : shorter.end();
    const auto firstOfByTable = [&](auto longerAt, auto shorterAt) {
        return byTableLonger ? std::pair(longerAt, shorterAt) : std::pair(shorterAt, longerAt);
    };
    // Not a structured binding: clang 14, whose parser the naming check
    // uses, cannot capture one in a lambda.
    const auto splits = firstOfByTable(longerSplit, shorterSplit);
    const auto byTableSplit = splits.first;
    const auto fullSplit = splits.second;
    const auto outSplit = order.begin() + (byTableSplit - byTable.begin()) + (fullSplit - full.begin());
    const Collator second(parallel ? clone(m_collator.get()) : nullptr);
    inParallel(
        parallel,
        [&] {
            mergeRuns(byTable.begin(), byTableSplit, full.begin(), fullSplit, order.begin(),
                      lessBy(m_collator.get()));
        },
        [&] {
            mergeRuns(byTableSplit, byTable.end(), fullSplit, full.end(), outSplit, lessBy(second.get()));
        });
    runs = SortedRuns();
    names.rearrange(std::move(order));
}

} // namespace tombreli
