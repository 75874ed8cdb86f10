#include "platform/windows/WindowsNameOrder.h"

#include "core/SortByKeys.h"
#include "platform/windows/SystemSortKey.h"
#include "platform/windows/Wtf8.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>
#include <windows.h>

namespace tombreli {

namespace {

constexpr DWORD Flags = NORM_IGNORECASE;

// The system's sort key of a name, which orders as CompareStringEx does.
// With `ranked`, a name of the ASCII table's characters alone is of the
// first family, its key read from the name through the table's ranks; the
// keys of all others are written, as the second.
class KeyMaker final : public NameKeyMaker
{
public:
    KeyMaker(const wchar_t* locale, const AsciiSortKeys& ascii, bool ranked)
        : m_locale(locale)
        , m_ascii(ascii)
        , m_ranked(ranked)
    {
    }

    unsigned makeKey(std::string_view name, std::vector<std::uint8_t>& key) override
    {
        if (m_ranked && m_ascii.coversAll(name)) {
            return 0;
        }
        // Most names on disk are plain ASCII, and the system's call was half
        // the time of their sort; the rest share one wide buffer.
        if (!m_ascii.make(name, key)) {
            wideFromWtf8Lenient(name, m_wide);
            SystemSortKey(m_locale, Flags, m_wide, key);
        }
        return m_ranked ? 1 : 0;
    }

private:
    const wchar_t* m_locale;
    const AsciiSortKeys& m_ascii;
    bool m_ranked;
    std::wstring m_wide;
};

// Whether at most one name in ten has a character beyond the ASCII table,
// judged from a sample spread over the list. Making such a name's key costs
// Windows well under a microsecond (wine several), while a key held costs
// some sixty bytes a name.
bool fewBeyondTheTable(const NameList& names, const AsciiSortKeys& ascii)
{
    constexpr std::size_t Sample = 1024;
    const std::size_t sample = std::min(Sample, names.size());
    std::size_t beyond = 0;
    for (std::size_t i = 0; i < sample; ++i) {
        beyond += ascii.coversAll(names[i * names.size() / sample]) ? 0 : 1;
    }
    return beyond * 10 <= sample;
}

// Merges the run of the names of the ASCII table's characters with the run
// of the others, each in the order of their keys (ties by bytes), into one.
// The table's keys are compared as they would be made; each other name's key
// is made once, as it comes to the head of its run.
std::vector<std::uint32_t> mergeByKeys(const NameList& names, std::span<const std::uint32_t> byTable,
                                       std::span<const std::uint32_t> others, const AsciiSortKeys& ascii,
                                       KeyMaker& keys)
{
    std::vector<std::uint32_t> order;
    order.reserve(byTable.size() + others.size());
    std::vector<std::uint8_t> key;
    std::size_t a = 0;
    std::size_t b = 0;
    keys.makeKey(names[others[b]], key);
    while (a < byTable.size() && b < others.size()) {
        const std::string_view name = names[byTable[a]];
        const int byKey = ascii.compareKey(name, key);
        if (byKey > 0 || (byKey == 0 && names[others[b]] < name)) {
            order.push_back(others[b]);
            if (++b < others.size()) {
                keys.makeKey(names[others[b]], key);
            }
        } else {
            order.push_back(byTable[a++]);
        }
    }
    order.insert(order.end(), byTable.begin() + static_cast<std::ptrdiff_t>(a), byTable.end());
    order.insert(order.end(), others.begin() + static_cast<std::ptrdiff_t>(b), others.end());
    return order;
}

} // namespace

WindowsNameOrder::WindowsNameOrder(std::wstring locale)
    : m_locale(std::move(locale))
    , m_ascii(localeName(), Flags)
{
}

const wchar_t* WindowsNameOrder::localeName() const
{
    return m_locale.empty() ? LOCALE_NAME_USER_DEFAULT : m_locale.c_str();
}

int WindowsNameOrder::compare(std::string_view a, std::string_view b) const
{
    const std::wstring wideA = wideFromWtf8Lenient(a);
    const std::wstring wideB = wideFromWtf8Lenient(b);
    const int result = CompareStringEx(localeName(), Flags, wideA.data(), static_cast<int>(wideA.size()),
                                       wideB.data(), static_cast<int>(wideB.size()), nullptr, nullptr, 0);
    if (result == 0) {
        throw std::runtime_error("CompareStringEx failed");
    }
    return result - CSTR_EQUAL;
}

void WindowsNameOrder::sort(NameList& names) const
{
    if (names.size() < 2) {
        return;
    }
    const std::unique_lock<std::mutex> alone = oneLongSortAtATime(names.size());
    // Names of the ASCII table's characters sort by their own bytes through
    // its ranks, without a key made or held for each; the others by their
    // keys. The two runs are then merged by keys, which makes the others'
    // keys a second time: worth it only where they are few.
    const KeyRanks* ranks = m_ascii.ranks();
    const bool ranked = ranks != nullptr && fewBeyondTheTable(names, m_ascii);
    SortedRuns runs = sortByKeys(
        names, ranked ? std::vector<const KeyRanks*>{ranks, nullptr} : std::vector<const KeyRanks*>{nullptr},
        [&] { return std::make_unique<KeyMaker>(localeName(), m_ascii, ranked); });
    std::vector<std::uint32_t> order;
    if (runs.size() == 1 || runs[1].empty() || runs[0].empty()) {
        const std::span<const std::uint32_t> all = runs.size() == 1 || runs[1].empty() ? runs[0] : runs[1];
        order.assign(all.begin(), all.end());
    } else {
        KeyMaker keys(localeName(), m_ascii, false);
        order = mergeByKeys(names, runs[0], runs[1], m_ascii, keys);
    }
    runs = SortedRuns();
    names.rearrange(std::move(order));
}

} // namespace tombreli
