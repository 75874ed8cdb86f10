#include "platform/windows/WindowsNameOrder.h"

#include "core/SortByKeys.h"
#include "platform/windows/SystemSortKey.h"
#include "platform/windows/Wtf8.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>
#include <windows.h>

namespace tombreli {

namespace {

constexpr DWORD Flags = NORM_IGNORECASE;

// The system's sort key of a name, which orders as CompareStringEx does.
class KeyMaker final : public NameKeyMaker
{
public:
    KeyMaker(const wchar_t* locale, const AsciiSortKeys& ascii)
        : m_locale(locale)
        , m_ascii(ascii)
    {
    }

    unsigned makeKey(std::string_view name, std::vector<std::uint8_t>& key) override
    {
        // Most names on disk are plain ASCII, and the system's call was half
        // the time of their sort; the rest share one wide buffer.
        if (!m_ascii.make(name, key)) {
            wideFromWtf8Lenient(name, m_wide);
            SystemSortKey(m_locale, Flags, m_wide, key);
        }
        return 0;
    }

private:
    const wchar_t* m_locale;
    const AsciiSortKeys& m_ascii;
    std::wstring m_wide;
};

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
    SortedRuns runs =
        sortByKeys(names, {nullptr}, [&] { return std::make_unique<KeyMaker>(localeName(), m_ascii); });
    std::vector<std::uint32_t> order(runs[0].begin(), runs[0].end());
    runs = SortedRuns();
    names.rearrange(std::move(order));
}

} // namespace tombreli
