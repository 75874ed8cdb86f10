/*
 * Computes name skeletons: each character is decomposed, each run of combining marks is put in
 * canonical order, each character is replaced by its prototype, and the marks are ordered again.
 * The tables are sorted by code point. For the first plane, compile-time indexes hold entry
 * numbers and combining classes, so looking a character up there needs no search. Names of ASCII
 * alone take a per-byte shortcut, and other names pass through two thread-local Marked buffers. A
 * byte that is not UTF-8 travels as a code point beyond Unicode's range and comes out unchanged.
 */
#include "core/Skeleton.h"

#include "core/Utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

namespace tombreli {

namespace {

// A character and its replacement: `length` code points of SkeletonPool starting at `offset`.
struct SkeletonEntry
{
    char32_t codePoint;
    std::uint16_t offset; // in SkeletonPool
    std::uint8_t length;
};

// A run of code points sharing one class, from `first` up to the next run's `first`.
struct CombiningRun
{
    char32_t first;
    std::uint8_t combiningClass;
};

#include "core/SkeletonData.inc"

// Hangul syllables decompose by arithmetic (Unicode, section 3.12).
constexpr char32_t SyllableBase = 0xAC00;
constexpr char32_t LeadingBase = 0x1100;
constexpr char32_t VowelBase = 0x1161;
constexpr char32_t TrailingBase = 0x11A7;
constexpr char32_t VowelCount = 21;
constexpr char32_t TrailingCount = 28;
// 19 × 21 × 28 = 11172 syllables from U+AC00 on.
constexpr char32_t SyllableCount = 19 * VowelCount * TrailingCount;

// A byte that is not text, kept beyond Unicode's range.
constexpr char32_t RawByte = 0x110000;

// For the first plane, where nearly every name's characters lie, each
// character's entries by position: a name's characters are looked up in no
// table at all. Beyond it, the tables are searched.
struct FirstPlaneIndex
{
    std::array<std::uint16_t, 0x10000> decomposition{}; // entry + 1, 0 for none
    std::array<std::uint16_t, 0x10000> prototype{};     // entry + 1, 0 for none
    std::array<std::uint8_t, 0x10000> combiningClass{};
};

// Each loop stops at the first entry beyond the first plane, which relies on the tables being
// sorted by code point; the same order is what find's lower_bound needs.
constexpr FirstPlaneIndex makeFirstPlaneIndex()
{
    FirstPlaneIndex plane;
    for (std::size_t e = 0; e < std::size(Decompositions) && Decompositions[e].codePoint < 0x10000; ++e) {
        plane.decomposition[Decompositions[e].codePoint] = static_cast<std::uint16_t>(e + 1);
    }
    for (std::size_t e = 0; e < std::size(Prototypes) && Prototypes[e].codePoint < 0x10000; ++e) {
        plane.prototype[Prototypes[e].codePoint] = static_cast<std::uint16_t>(e + 1);
    }
    for (std::size_t r = 0; r < std::size(CombiningClasses) && CombiningClasses[r].first < 0x10000; ++r) {
        // The last run lasts to the end of Unicode.
        const char32_t end = r + 1 < std::size(CombiningClasses) ? CombiningClasses[r + 1].first : 0x110000;
        for (char32_t c = CombiningClasses[r].first; c < std::min<char32_t>(end, 0x10000); ++c) {
            plane.combiningClass[c] = CombiningClasses[r].combiningClass;
        }
    }
    return plane;
}

constexpr FirstPlaneIndex FirstPlane = makeFirstPlaneIndex();

template <std::size_t N>
const SkeletonEntry* find(const SkeletonEntry (&table)[N], const std::array<std::uint16_t, 0x10000>& index,
                          char32_t c)
{
    if (c < 0x10000) {
        return index[c] == 0 ? nullptr : &table[index[c] - 1];
    }
    const auto* at =
        std::lower_bound(std::begin(table), std::end(table), c,
                         [](const SkeletonEntry& e, char32_t value) { return e.codePoint < value; });
    return at != std::end(table) && at->codePoint == c ? at : nullptr;
}

unsigned combiningClassOf(char32_t c)
{
    if (c < 0x10000) {
        return FirstPlane.combiningClass[c];
    }
    if (c >= RawByte) {
        return 0;
    }
    // upper_bound finds the first run starting past c, so the run before it is the one holding c.
    const auto* run = std::upper_bound(std::begin(CombiningClasses), std::end(CombiningClasses), c,
                                       [](char32_t value, const CombiningRun& r) { return value < r.first; });
    return std::prev(run)->combiningClass;
}

// Code points, each with its combining class above bit 21.
class Marked
{
public:
    void clear()
    {
        m_text.clear();
        m_combining = false;
    }
    void push(char32_t c)
    {
        const unsigned combiningClass = combiningClassOf(c);
        m_combining = m_combining || combiningClass != 0;
        // Every value, RawByte plus 255 included, fits in 21 bits, so the class fits above them
        // and the masks in first() and forEach() recover the character.
        m_text.push_back(c | combiningClass << 21);
    }
    // Unicode's canonical ordering: each run of combining characters sorted
    // by class, stably.
    void order()
    {
        if (!m_combining) {
            return;
        }
        // Insertion sort: a mark moves left only past marks of a higher class, and stops at any
        // starter. For example, classes 230 then 220 become 220, 230, while equal classes keep
        // their order.
        for (std::size_t i = 1; i < m_text.size(); ++i) {
            for (std::size_t j = i;
                 j > 0 && (m_text[j] >> 21) != 0 && (m_text[j - 1] >> 21) > (m_text[j] >> 21); --j) {
                std::swap(m_text[j - 1], m_text[j]);
            }
        }
    }
    char32_t first() const { return m_text.front() & 0x1FFFFF; }
    template <typename Each> void forEach(Each each) const
    {
        for (const char32_t c : m_text) {
            each(c & 0x1FFFFF);
        }
    }

private:
    std::u32string m_text;
    bool m_combining = false;
};

void pushAll(Marked& out, const SkeletonEntry& entry)
{
    for (std::size_t k = 0; k < entry.length; ++k) {
        out.push(SkeletonPool[entry.offset + k]);
    }
}

void decompose(Marked& out, char32_t c)
{
    // For example, U+AC01 gives s = 1: leading U+1100, vowel U+1161 and trailing U+11A8. A
    // remainder of 0 modulo 28 means there is no trailing consonant.
    if (c >= SyllableBase && c < SyllableBase + SyllableCount) {
        const char32_t s = c - SyllableBase;
        out.push(LeadingBase + s / (VowelCount * TrailingCount));
        out.push(VowelBase + s % (VowelCount * TrailingCount) / TrailingCount);
        if (s % TrailingCount != 0) {
            out.push(TrailingBase + s % TrailingCount);
        }
        return;
    }
    const SkeletonEntry* entry = find(Decompositions, FirstPlane.decomposition, c);
    if (entry != nullptr) {
        pushAll(out, *entry);
    } else {
        out.push(c);
    }
}

// Prototypes of ASCII characters, most of which have none, for names of
// ASCII alone: they need neither decomposing nor ordering, as long as no
// prototype holds a combining character. `byte`: the one ASCII byte a
// character stands for, or 0 where its prototype is longer or beyond ASCII.
struct AsciiPrototypes
{
    std::array<const SkeletonEntry*, 128> of{};
    std::array<char, 128> byte{};
    bool allStarters = true;
};

constexpr AsciiPrototypes makeAsciiPrototypes()
{
    AsciiPrototypes ascii;
    // byte[0] stays 0, so a NUL in a name ends the byte-for-byte loop, and the later loop handles
    // it instead.
    for (std::size_t c = 1; c < 128; ++c) {
        ascii.byte[c] = static_cast<char>(c);
    }
    for (const SkeletonEntry& e : Prototypes) {
        if (e.codePoint < 128) {
            ascii.of[e.codePoint] = &e;
            const char32_t first = SkeletonPool[e.offset];
            ascii.byte[e.codePoint] =
                e.length == 1 && first < 128 && first != 0 ? static_cast<char>(first) : '\0';
            for (std::size_t k = 0; k < e.length; ++k) {
                const char32_t c = SkeletonPool[e.offset + k];
                // A prototype that leaves the first plane or holds a mark could need reordering,
                // which turns the ASCII shortcut off.
                if (c >= 0x10000 || FirstPlane.combiningClass[c] != 0) {
                    ascii.allStarters = false;
                }
            }
        }
    }
    return ascii;
}

constexpr AsciiPrototypes Ascii = makeAsciiPrototypes();

} // namespace

bool keepsItsSkeleton(char32_t c)
{
    return find(Decompositions, FirstPlane.decomposition, c) == nullptr &&
           find(Prototypes, FirstPlane.prototype, c) == nullptr && combiningClassOf(c) == 0 &&
           (c < SyllableBase || c >= SyllableBase + SyllableCount) && c < RawByte;
}

std::optional<std::string> characterSkeleton(char32_t c)
{
    // Surrogates and raw bytes are not characters that stand for themselves.
    if (c >= RawByte || (c >= 0xD800 && c <= 0xDFFF)) {
        return std::nullopt;
    }
    Marked decomposed;
    decompose(decomposed, c);
    // The decomposition must begin with a starter, or its marks could reorder with those of a
    // preceding character.
    if (combiningClassOf(decomposed.first()) != 0) {
        return std::nullopt;
    }
    std::string out;
    appendUtf8(out, c);
    // The skeleton of the character alone, whose first code point must also be a starter.
    std::string skeleton = skeletonOf(out);
    const std::optional<Utf8Sequence> first = decodeUtf8(skeleton);
    if (!first || combiningClassOf(first->codePoint) != 0) {
        return std::nullopt;
    }
    return skeleton;
}

std::string skeletonOf(std::string_view name)
{
    std::string out;
    appendSkeleton(out, name);
    return out;
}

void appendSkeleton(std::string& out, std::string_view name)
{
    // This shortcut is taken only when no ASCII prototype brings in a combining character, so
    // reordering can be skipped.
    if (Ascii.allStarters && isAscii(name)) {
        // Nearly every ASCII name maps byte for byte.
        const std::size_t start = out.size();
        out.resize(start + name.size());
        std::size_t i = 0;
        for (; i < name.size(); ++i) {
            const char mapped = Ascii.byte[static_cast<unsigned char>(name[i])];
            // The first byte whose prototype is not one ASCII byte ends the fast copy; from there,
            // each byte appends its prototype's code points as UTF-8.
            if (mapped == '\0') {
                break;
            }
            out[start + i] = mapped;
        }
        out.resize(start + i);
        for (const char byte : name.substr(i)) {
            const SkeletonEntry* entry = Ascii.of[static_cast<unsigned char>(byte)];
            if (entry == nullptr) {
                out += byte;
                continue;
            }
            for (std::size_t k = 0; k < entry->length; ++k) {
                appendUtf8(out, SkeletonPool[entry->offset + k]);
            }
        }
        return;
    }
    // Buffers are reused from call to call on each thread, so that their memory is not allocated
    // for every name.
    thread_local Marked decomposed;
    thread_local Marked mapped;
    decomposed.clear();
    mapped.clear();
    for (std::size_t i = 0; i < name.size();) {
        const std::optional<Utf8Sequence> c = decodeUtf8(name.substr(i));
        if (c) {
            decompose(decomposed, c->codePoint);
            i += c->length;
        } else {
            // Class 0 and no table entry: the byte stays where it is and passes through the
            // mapping unchanged.
            decomposed.push(RawByte + static_cast<unsigned char>(name[i]));
            ++i;
        }
    }
    decomposed.order();
    decomposed.forEach([](char32_t c) {
        const SkeletonEntry* entry = c < RawByte ? find(Prototypes, FirstPlane.prototype, c) : nullptr;
        if (entry != nullptr) {
            pushAll(mapped, *entry);
        } else {
            mapped.push(c);
        }
    });
    // Prototypes can bring in marks, so the order is restored once more.
    mapped.order();
    mapped.forEach([&](char32_t c) {
        if (c >= RawByte) {
            // The offset taken off gives back the byte that was kept.
            out += static_cast<char>(c - RawByte);
        } else {
            appendUtf8(out, c);
        }
    });
}

} // namespace tombreli
