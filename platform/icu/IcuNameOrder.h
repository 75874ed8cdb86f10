#pragma once

#include "core/NameOrder.h"
#include "core/SortByKeys.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

struct UCollator;

namespace tombreli {

class IcuKeyTable;

struct CollatorCloser
{
    void operator()(UCollator* collator) const;
};

// The name order by ICU's collation for a locale, at secondary strength so
// that letter case is ignored while accents still count. Ill-formed UTF-8 is
// collated as U+FFFD, and the bytes then break the tie.
//
// Sorting works from sort keys, built on two threads for a long list. Names
// of plain ASCII characters that each collate as one element, as most file
// names are, get a key of one byte a character from a table that the
// collator itself fills in: the same order, without the cost of full
// collation. A long list with many other names also keys those whose
// characters are all simple for the collator (kana and kanji among them) by
// a table of all such characters (IcuKeyTable), made once when first needed.
class IcuNameOrder final : public NameOrder
{
public:
    // `locale`: an ICU or POSIX locale name ("ja_JP", "de_DE.UTF-8"); the root
    // order when it is empty, "C", "POSIX" or not known to ICU.
    explicit IcuNameOrder(std::string_view locale);
    ~IcuNameOrder() override;

    // The locale a POSIX user has chosen for collation: LC_ALL, then
    // LC_COLLATE, then LANG, the first one set and not empty.
    static std::string localeFromEnvironment();

    // The ICU locale that the order follows ("" for the root).
    const std::string& localeName() const { return m_localeName; }

    void sort(NameList& names) const override;

    // Which names get keys without full collation: none, names of ASCII
    // the ASCII table covers, or all names the table of characters covers.
    enum class Shortcut
    {
        None,
        Ascii,
        Characters
    };

    // Sorts with the shortcut given, whatever the list (for tests and measuring).
    void sortWith(NameList& names, Shortcut shortcut) const;

    // Sorts by full collation alone (for tests and measuring).
    void sortByCollation(NameList& names) const { sortWith(names, Shortcut::None); }

    // What sort() sorts a list by before merging its families: the ranks of
    // each family (as sortByKeys takes them) and a maker of keys for one
    // thread. For measuring other sorts by the same keys, and for tests.
    struct SortKeys
    {
        std::vector<const KeyRanks*> families;
        std::function<std::unique_ptr<NameKeyMaker>()> newMaker;
    };
    SortKeys sortKeys(Shortcut shortcut = Shortcut::Ascii) const;

    // The rank of a byte that needs full collation.
    static constexpr std::uint8_t Unranked = 0xFF;

private:
    // Whether sort() keys `names` by the table of characters: a long list
    // with many names beyond ASCII, or any once the table is made.
    bool worthTheTable(const NameList& names) const;
    const IcuKeyTable& keyTable() const;

    std::string m_localeName; // set while the collator opens, so declared first
    std::unique_ptr<UCollator, CollatorCloser> m_collator;
    std::vector<std::u32string> m_contractions; // as contractionsOf() gives them
    // Per byte: 0 for an ASCII character the collator ignores, else its rank
    // among the others; Unranked when it needs full collation, as every byte
    // beyond ASCII does.
    KeyRanks m_asciiRank{};
    // Made on first use: it takes tens of milliseconds, which only long lists repay.
    mutable std::once_flag m_tableMade;
    mutable std::unique_ptr<IcuKeyTable> m_table;
    mutable std::atomic<bool> m_tableReady{false};
};

} // namespace tombreli
