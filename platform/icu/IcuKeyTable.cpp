#include "platform/icu/IcuKeyTable.h"

#include "platform/icu/IcuError.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>
#include <unicode/uniset.h>
#include <unicode/uset.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>

namespace tombreli {

namespace {

constexpr char32_t BmpEnd = 0x10000;
// Codes: their length in the top byte, then their bytes, the first highest.
constexpr std::uint32_t Ignored = 0x7F000000;
// A character whose code depends on the one before it.
constexpr std::uint32_t InContext = 0x80000000;
constexpr std::size_t LongestName = 1024;
constexpr std::uint16_t Lowest = 1;
// Bytes that begin a code: 0 is the separator before the secondaries, and
// 0xFF stays Unranked in the ASCII ranks.
constexpr unsigned FirstLead = 1;
constexpr unsigned LastLead = 0xFE;
constexpr unsigned TrailBytes = 256;

// Whether the collator compares elements level by level as they come: no
// shifted punctuation, case level, numeric order or backward secondaries.
bool comparesPlainly(const UCollator* collator)
{
    UErrorCode status = U_ZERO_ERROR;
    const bool plain = ucol_getAttribute(collator, UCOL_ALTERNATE_HANDLING, &status) == UCOL_NON_IGNORABLE &&
                       ucol_getAttribute(collator, UCOL_CASE_LEVEL, &status) == UCOL_OFF &&
                       ucol_getAttribute(collator, UCOL_NUMERIC_COLLATION, &status) == UCOL_OFF &&
                       ucol_getAttribute(collator, UCOL_FRENCH_COLLATION, &status) == UCOL_OFF &&
                       ucol_getStrength(collator) == UCOL_SECONDARY;
    checkIcu(status, "cannot read the collator's attributes");
    return plain;
}

bool mayBeInTable(char32_t c)
{
    const auto code = static_cast<UChar32>(c);
    if (c >= BmpEnd || U_IS_SURROGATE(code) || u_hasBinaryProperty(code, UCHAR_NONCHARACTER_CODE_POINT)) {
        return false;
    }
    const int8_t type = u_charType(code);
    // A combining mark may move in normalization, or join the one before.
    return type != U_UNASSIGNED && type != U_PRIVATE_USE_CHAR &&
           u_getIntPropertyValue(code, UCHAR_LEAD_CANONICAL_COMBINING_CLASS) == 0;
}

// A character whose weight depends on the one before it.
struct Context
{
    char32_t c;
    char32_t before;
};

// What contractions and prefix contexts leave to the table: the characters
// that follow the first of a string of three or more are out of it, so that
// a name in the table holds no such string whole; a character that follows
// one other in a string has that one as its context. Strings holding a
// character never in the table never apply to its names.
//
// A string of two is a prefix context or a contraction alike: where the
// first character is in no string after another, a contraction of the two
// applies exactly when the second follows the first, as a context does.
struct LeftToTable
{
    std::vector<bool> out = std::vector<bool>(BmpEnd);
    std::vector<Context> contexts;
};

LeftToTable leftToTable(const std::vector<std::u32string>& contractions)
{
    LeftToTable left;
    for (const std::u32string& characters : contractions) {
        if (!std::all_of(characters.begin(), characters.end(), mayBeInTable)) {
            continue;
        }
        if (characters.size() == 2) {
            left.contexts.push_back({characters[1], characters[0]});
            continue;
        }
        for (std::size_t k = 1; k < characters.size(); ++k) {
            left.out[characters[k]] = true;
        }
    }
    return left;
}

// A collation element as ICU weighs it, put together from the halves in
// which its iterator gives a long one.
struct Element
{
    std::uint32_t primary;
    std::uint32_t secondary;
    std::uint32_t tertiary;
};

void readElements(UCollationElements* iterator, const UChar* text, int32_t length,
                  std::vector<Element>& elements)
{
    UErrorCode status = U_ZERO_ERROR;
    ucol_setText(iterator, text, length, &status);
    elements.clear();
    for (int32_t e = ucol_next(iterator, &status); U_SUCCESS(status) && e != UCOL_NULLORDER;
         e = ucol_next(iterator, &status)) {
        const auto half = static_cast<std::uint32_t>(e);
        if (half == 0) {
            continue;
        }
        // The second half of a long element: the low bytes of its weights.
        if ((half & 0xC0) == 0xC0 && !elements.empty()) {
            elements.back().primary |= half >> 16;
            elements.back().secondary |= (half >> 8) & 0xFF;
            elements.back().tertiary |= half & 0x3F;
            continue;
        }
        elements.push_back({half & 0xFFFF0000, (half >> 8 & 0xFF) << 8, (half & 0xFF) << 8});
    }
    checkIcu(status, "cannot read collation elements");
}

// A character the table may take, or one in a context: its primary
// weight, its secondary and that of an element of a secondary alone after
// it (0 for none).
struct Simple
{
    char32_t c;
    std::uint32_t primary;
    std::uint32_t secondary;
    std::uint32_t second;
};

// The weights of elements [from, to) when they are one element with a
// primary, and at most one of a secondary alone after it.
std::optional<Simple> simpleOf(char32_t c, std::vector<Element>::const_iterator from,
                               std::vector<Element>::const_iterator to)
{
    if (to - from < 1 || to - from > 2 || from->primary == 0 || from->secondary == 0) {
        return std::nullopt;
    }
    if (to - from == 2 && (from[1].primary != 0 || from[1].secondary == 0)) {
        return std::nullopt;
    }
    return Simple{c, from->primary, from->secondary, to - from == 2 ? from[1].secondary : 0};
}

// Sorts `simple`, in the order of their primary weights, by the collator's
// comparison of primaries. By their weights they are in that order but for
// scripts the collator reorders, so the stretches in its order are found and
// merged.
template <typename Compare> void sortByPrimaries(std::vector<Simple>& simple, const Compare& compare)
{
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 1; i < simple.size(); ++i) {
        if (compare(simple[i - 1], simple[i]) == UCOL_GREATER) {
            starts.push_back(i);
        }
    }
    starts.push_back(simple.size());
    const auto less = [&](const Simple& a, const Simple& b) {
        return compare(a, b) == UCOL_LESS;
    };
    const auto at = [&](std::size_t i) {
        return simple.begin() + static_cast<std::ptrdiff_t>(i);
    };
    while (starts.size() > 2) {
        std::vector<std::size_t> merged{0};
        for (std::size_t run = 0; run + 1 < starts.size(); run += 2) {
            if (run + 2 < starts.size()) {
                std::inplace_merge(at(starts[run]), at(starts[run + 1]), at(starts[run + 2]), less);
                merged.push_back(starts[run + 2]);
            } else {
                merged.push_back(starts[run + 1]);
            }
        }
        starts = std::move(merged);
    }
}

} // namespace

std::vector<std::u32string> contractionsOf(const UCollator* collator)
{
    const std::unique_ptr<USet, decltype(&uset_close)> set(uset_openEmpty(), &uset_close);
    if (!set) {
        throw std::bad_alloc();
    }
    UErrorCode status = U_ZERO_ERROR;
    ucol_getContractionsAndExpansions(collator, set.get(), nullptr, true, &status);
    checkIcu(status, "cannot read the collator's contractions");
    // A set that could not grow drops what it could not hold and says so only
    // by turning bogus: a contraction missing here would be keyed wrong.
    if (icu::UnicodeSet::fromUSet(set.get())->isBogus()) {
        throw std::bad_alloc();
    }
    std::vector<std::u32string> contractions;
    std::vector<UChar> text(64);
    for (int32_t i = 0; i < uset_getItemCount(set.get()); ++i) {
        UChar32 first = 0;
        UChar32 last = 0;
        int32_t length = uset_getItem(set.get(), i, &first, &last, text.data(),
                                      static_cast<int32_t>(text.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            status = U_ZERO_ERROR;
            text.resize(static_cast<std::size_t>(length));
            length = uset_getItem(set.get(), i, &first, &last, text.data(), length, &status);
        }
        checkIcu(status, "cannot read the collator's contractions");
        std::u32string& characters = contractions.emplace_back();
        for (int32_t at = 0; at < length;) {
            UChar32 c = 0;
            U16_NEXT(text.data(), at, length, c);
            characters.push_back(static_cast<char32_t>(c));
        }
        if (characters.empty()) {
            contractions.pop_back();
        }
    }
    return contractions;
}

IcuKeyTable::IcuKeyTable(const UCollator* collator, const std::vector<std::u32string>& contractions)
    : m_primary(BmpEnd)
    , m_secondary(BmpEnd)
{
    m_asciiRanks.fill(Unranked);
    if (!comparesPlainly(collator)) {
        return;
    }
    const LeftToTable left = leftToTable(contractions);
    std::vector<bool> hasContext(BmpEnd);
    for (const Context& context : left.contexts) {
        hasContext[context.c] = true;
    }

    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UCollationElements, decltype(&ucol_closeElements)> iterator(
        ucol_openElements(collator, nullptr, 0, &status), &ucol_closeElements);
    checkIcu(status, "cannot read collation elements");
    std::vector<Simple> simple;
    std::vector<Element> elements;
    UChar text[4];
    for (char32_t c = 0; c < BmpEnd; ++c) {
        if (left.out[c] || !mayBeInTable(c)) {
            continue;
        }
        int32_t length = 0;
        U16_APPEND_UNSAFE(text, length, c);
        readElements(iterator.get(), text, length, elements);
        if (elements.empty()) {
            // Characters of ASCII the collator ignores are left out of keys,
            // as the ranks of ASCII have them.
            if (c < 0x80 && !hasContext[c]) {
                m_primary[c] = Ignored;
            }
            continue;
        }
        if (const std::optional<Simple> found = simpleOf(c, elements.begin(), elements.end())) {
            simple.push_back(*found);
        }
    }
    // After the character of its context, a character weighs what the two
    // weigh beyond the first alone; none for weights the table cannot hold.
    std::vector<std::optional<Simple>> inContext;
    std::vector<Element> before;
    for (const Context& context : left.contexts) {
        // A character after one that has a context of its own could be
        // taken into a contraction before it.
        if (hasContext[context.before]) {
            inContext.emplace_back();
            continue;
        }
        int32_t length = 0;
        U16_APPEND_UNSAFE(text, length, context.before);
        readElements(iterator.get(), text, length, before);
        U16_APPEND_UNSAFE(text, length, context.c);
        readElements(iterator.get(), text, length, elements);
        const bool beginsAlike = elements.size() >= before.size() &&
                                 std::equal(before.begin(), before.end(), elements.begin(),
                                            [](const Element& a, const Element& b) {
                                                return a.primary == b.primary && a.secondary == b.secondary &&
                                                       a.tertiary == b.tertiary;
                                            });
        inContext.push_back(
            beginsAlike ? simpleOf(context.c, elements.begin() + static_cast<std::ptrdiff_t>(before.size()),
                                   elements.end())
                        : std::nullopt);
    }
    if (simple.empty()) {
        return;
    }

    // Secondaries: a name of the lowest alone leaves them out of its key,
    // which orders it first only when it has as many as the others, one a
    // character, and all others weigh more.
    std::uint32_t lowest = simple.front().secondary;
    for (const Simple& s : simple) {
        lowest = std::min(lowest, s.secondary);
    }
    for (const std::optional<Simple>& s : inContext) {
        lowest = s ? std::min(lowest, s->secondary) : lowest;
    }
    const auto secondTooLow = [&](const Simple& s) {
        return s.second != 0 && s.second <= lowest;
    };
    std::erase_if(simple, secondTooLow);
    std::vector<std::uint32_t> weights;
    const auto addWeights = [&](const Simple& s) {
        weights.push_back(s.secondary);
        if (s.second != 0) {
            weights.push_back(s.second);
        }
    };
    std::for_each(simple.begin(), simple.end(), addWeights);
    for (std::optional<Simple>& s : inContext) {
        if (s && secondTooLow(*s)) {
            s.reset();
        } else if (s) {
            addWeights(*s);
        }
    }
    std::sort(weights.begin(), weights.end());
    weights.erase(std::unique(weights.begin(), weights.end()), weights.end());
    const auto secondaryRank = [&](std::uint32_t weight) {
        return static_cast<std::size_t>(std::lower_bound(weights.begin(), weights.end(), weight) -
                                        weights.begin()) +
               1;
    };
    const auto secondariesOf = [&](const Simple& s) {
        return static_cast<std::uint16_t>(secondaryRank(s.secondary) |
                                          (s.second != 0 ? secondaryRank(s.second) << 8 : 0));
    };
    const auto tooManySecondaries = [&](const Simple& s) {
        return secondaryRank(s.secondary) > 0xFF || (s.second != 0 && secondaryRank(s.second) > 0xFF);
    };
    std::erase_if(simple, tooManySecondaries);

    // Primaries, ranked by the collator's own comparison.
    status = U_ZERO_ERROR;
    const std::unique_ptr<UCollator, decltype(&ucol_close)> byPrimary(ucol_clone(collator, &status),
                                                                      &ucol_close);
    checkIcu(status, "cannot clone an ICU collator");
    ucol_setAttribute(byPrimary.get(), UCOL_STRENGTH, UCOL_PRIMARY, &status);
    checkIcu(status, "cannot set the collation strength");
    const auto compare = [&](const Simple& a, const Simple& b) {
        UChar x[2];
        UChar y[2];
        int32_t xLength = 0;
        int32_t yLength = 0;
        U16_APPEND_UNSAFE(x, xLength, a.c);
        U16_APPEND_UNSAFE(y, yLength, b.c);
        return ucol_strcoll(byPrimary.get(), x, xLength, y, yLength);
    };
    std::sort(simple.begin(), simple.end(), [](const Simple& a, const Simple& b) {
        return a.primary != b.primary ? a.primary < b.primary : a.c < b.c;
    });
    std::vector<std::pair<std::uint32_t, char32_t>> byWeight;
    for (const Simple& s : simple) {
        byWeight.emplace_back(s.primary, s.c);
    }
    sortByPrimaries(simple, compare);
    std::vector<std::uint32_t> rankOf(simple.size());
    std::uint32_t ranks = 0;
    for (std::size_t i = 0; i < simple.size(); ++i) {
        if (i == 0 || compare(simple[i - 1], simple[i]) != UCOL_EQUAL) {
            ++ranks;
        }
        rankOf[i] = ranks;
    }

    // Codes: one byte for a rank that a character of ASCII has; each
    // stretch of other ranks between them gets bytes of its own to begin
    // codes of two bytes, and, when too few are left, one to begin codes of
    // three for the rest of it.
    std::vector<bool> single(ranks + 1);
    for (std::size_t i = 0; i < simple.size(); ++i) {
        if (simple[i].c < 0x80) {
            single[rankOf[i]] = true;
        }
    }
    struct Stretch
    {
        std::uint32_t first;
        std::uint32_t size;
        std::uint32_t twoByteLeads;
        bool threeBytes;
    };
    std::vector<Stretch> stretches;
    std::uint32_t singles = 0;
    for (std::uint32_t r = 1; r <= ranks; ++r) {
        if (single[r]) {
            ++singles;
        } else if (stretches.empty() || stretches.back().first + stretches.back().size != r) {
            stretches.push_back({r, 1, 0, false});
        } else {
            ++stretches.back().size;
        }
    }
    const std::uint32_t leads = LastLead - FirstLead + 1;
    if (singles + stretches.size() > leads) {
        m_asciiRanks.fill(Unranked);
        return;
    }
    std::uint32_t spare = leads - singles - static_cast<std::uint32_t>(stretches.size());
    for (Stretch& stretch : stretches) {
        const std::uint32_t needed = (stretch.size + TrailBytes - 1) / TrailBytes;
        const std::uint32_t extra = std::min(spare, needed - 1);
        spare -= extra;
        stretch.twoByteLeads = extra == needed - 1 ? needed : extra;
        stretch.threeBytes = extra != needed - 1;
    }
    std::vector<std::uint32_t> codeOf(ranks + 1);
    std::uint32_t lead = FirstLead;
    auto stretch = stretches.begin();
    for (std::uint32_t r = 1; r <= ranks;) {
        if (single[r]) {
            codeOf[r++] = 1u << 24 | lead++ << 16;
            continue;
        }
        for (std::uint32_t i = 0; i < stretch->size; ++i) {
            const std::uint32_t twoBytes = stretch->twoByteLeads * TrailBytes;
            if (i < twoBytes) {
                codeOf[r + i] = 2u << 24 | (lead + i / TrailBytes) << 16 | (i % TrailBytes) << 8;
            } else {
                const std::uint32_t j = i - twoBytes;
                codeOf[r + i] = 3u << 24 | (lead + stretch->twoByteLeads) << 16 | j;
            }
        }
        lead += stretch->twoByteLeads + (stretch->threeBytes ? 1 : 0);
        r += stretch->size;
        ++stretch;
    }

    for (std::size_t i = 0; i < simple.size(); ++i) {
        const Simple& s = simple[i];
        m_primary[s.c] = codeOf[rankOf[i]];
        m_secondary[s.c] = secondariesOf(s);
    }
    // A character in a context takes the code of a character of the same
    // primary; a primary no other character has is left to full collation.
    for (std::size_t i = 0; i < inContext.size(); ++i) {
        const Context& context = left.contexts[i];
        if (left.out[context.c]) {
            continue;
        }
        m_primary[context.c] |= InContext;
        const std::optional<Simple>& s = inContext[i];
        const auto same =
            s ? std::lower_bound(byWeight.begin(), byWeight.end(), std::pair(s->primary, char32_t{0}))
              : byWeight.end();
        const bool known =
            s && same != byWeight.end() && same->first == s->primary && !tooManySecondaries(*s);
        m_contexts.push_back({static_cast<std::uint32_t>(context.c << 16 | context.before),
                              known ? m_primary[same->second] & ~InContext : 0,
                              known ? secondariesOf(*s) : std::uint16_t{0}});
    }
    std::sort(m_contexts.begin(), m_contexts.end(),
              [](const InContextCode& a, const InContextCode& b) { return a.pair < b.pair; });
    for (char32_t c = 0; c < 0x80; ++c) {
        if (m_primary[c] == Ignored) {
            m_asciiRanks[c] = 0;
        } else if (m_primary[c] >> 24 == 1 && m_secondary[c] == Lowest) {
            m_asciiRanks[c] = static_cast<std::uint8_t>(m_primary[c] >> 16);
        }
    }
}

namespace {

// Reads a character of the BMP from well-formed UTF-8; false for anything
// else, which the table does not key.
bool nextOfBmp(const unsigned char*& at, const unsigned char* end, char32_t& c)
{
    const unsigned lead = *at;
    if (lead < 0x80) {
        c = lead;
        ++at;
        return true;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        if (end - at < 2 || (at[1] & 0xC0) != 0x80) {
            return false;
        }
        c = (lead & 0x1Fu) << 6 | (at[1] & 0x3Fu);
        at += 2;
        return true;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (end - at < 3 || (at[1] & 0xC0) != 0x80 || (at[2] & 0xC0) != 0x80) {
            return false;
        }
        c = (lead & 0x0Fu) << 12 | (at[1] & 0x3Fu) << 6 | (at[2] & 0x3Fu);
        at += 3;
        return c >= 0x800 && (c < 0xD800 || c > 0xDFFF);
    }
    return false;
}

} // namespace

bool IcuKeyTable::makeKey(std::string_view name, std::vector<std::uint8_t>& key) const
{
    if (name.size() > LongestName) {
        return false;
    }
    // Written through a pointer into room enough for any name: three bytes a
    // byte of the name, and two more that the last code may write beyond it.
    key.resize(3 * name.size() + 2);
    std::uint8_t* out = key.data();
    std::array<std::uint8_t, 2 * LongestName> secondaries;
    std::size_t secondaryCount = 0;
    bool lowest = true;
    const auto* const end = reinterpret_cast<const unsigned char*>(name.data()) + name.size();
    char32_t before = BmpEnd;
    for (const auto* at = reinterpret_cast<const unsigned char*>(name.data()); at < end;) {
        char32_t c = 0;
        if (!nextOfBmp(at, end, c)) {
            return false;
        }
        std::uint32_t code = m_primary[c];
        std::uint16_t secondary = m_secondary[c];
        if ((code & InContext) != 0) {
            const auto pair = static_cast<std::uint32_t>(c << 16 | before);
            const auto context =
                std::lower_bound(m_contexts.begin(), m_contexts.end(), pair,
                                 [](const InContextCode& a, std::uint32_t b) { return a.pair < b; });
            if (context != m_contexts.end() && context->pair == pair) {
                code = context->code;
                secondary = context->secondary;
            } else {
                code &= ~InContext;
            }
        }
        before = c;
        if (code == Ignored) {
            continue;
        }
        const std::uint32_t length = code >> 24;
        if (length == 0) {
            return false;
        }
        // All three bytes go out; the next code writes over those beyond its length.
        out[0] = static_cast<std::uint8_t>(code >> 16);
        out[1] = static_cast<std::uint8_t>(code >> 8);
        out[2] = static_cast<std::uint8_t>(code);
        out += length;
        secondaries[secondaryCount] = static_cast<std::uint8_t>(secondary);
        secondaries[secondaryCount + 1] = static_cast<std::uint8_t>(secondary >> 8);
        secondaryCount += secondary >> 8 != 0 ? 2 : 1;
        lowest = lowest && secondary == Lowest;
    }
    key.resize(static_cast<std::size_t>(out - key.data()));
    if (!lowest) {
        key.push_back(0);
        key.insert(key.end(), secondaries.begin(),
                   secondaries.begin() + static_cast<std::ptrdiff_t>(secondaryCount));
    }
    return true;
}

} // namespace tombreli
