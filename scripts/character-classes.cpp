// Writes the core's tables of Unicode's data from ICU's, so that the core
// itself links no ICU (Windows has none, and both windows must ask the same
// tables). Run it again after ICU brings a new version of Unicode:
//   g++ -std=c++20 scripts/character-classes.cpp $(pkg-config --cflags --libs icu-i18n icu-uc) -o /tmp/tables
//   /tmp/tables classes > core/CharacterClasses.inc
//   /tmp/tables skeletons > core/SkeletonData.inc
// The test UnicodeTables (tests/platform) builds it and checks both files.
//
// classes: the properties that the display and look-alike rules of
// core/DisplayName.cpp ask (DrawsNothing, CanPassForAnother).
// skeletons: what core/Skeleton.cpp needs to make the skeleton of UTS #39
// exactly as ICU's spoof checker does: the canonical decompositions (NFD),
// the canonical combining classes, and each character's prototype in the
// confusable data, read back from uspoof_getSkeleton one character at a time.

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/uscript.h>
#include <unicode/uspoof.h>
#include <unicode/utf16.h>
#include <unicode/uversion.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Matches the bits of core/DisplayName.cpp.
constexpr unsigned DrawsAsSomethingElse = 1; // marks, controls, format, unassigned, odd spaces
constexpr unsigned NotNfc = 2;               // can never occur in NFC, or may not
constexpr unsigned Latin = 4;
constexpr unsigned Cyrillic = 8;
constexpr unsigned Greek = 12;

unsigned classOf(UChar32 c, const UNormalizer2* nfc)
{
    unsigned bits = 0;
    switch (u_charType(c)) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_SURROGATE:
    case U_PRIVATE_USE_CHAR:
    case U_UNASSIGNED:
    case U_NON_SPACING_MARK:
    case U_COMBINING_SPACING_MARK:
    case U_ENCLOSING_MARK:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
        bits |= DrawsAsSomethingElse;
        break;
    case U_SPACE_SEPARATOR:
        if (c != U' ') {
            bits |= DrawsAsSomethingElse;
        }
        break;
    default:
        break;
    }
    // Quick check "no" or "maybe": "maybe" characters compose with what may
    // come before them, and a name that holds one is taken as not composed.
    UErrorCode status = U_ZERO_ERROR;
    UChar text[2];
    int32_t length = 0;
    U16_APPEND_UNSAFE(text, length, c);
    if (unorm2_quickCheck(nfc, text, length, &status) != UNORM_YES) {
        bits |= NotNfc;
    }
    if ((U_GET_GC_MASK(c) & U_GC_L_MASK) != 0) {
        switch (uscript_getScript(c, &status)) {
        case USCRIPT_LATIN:
            bits |= Latin;
            break;
        case USCRIPT_CYRILLIC:
            bits |= Cyrillic;
            break;
        case USCRIPT_GREEK:
            bits |= Greek;
            break;
        default:
            break;
        }
    }
    return bits;
}

// Characters beyond ASCII that draw nothing where a name is shown: those
// Unicode leaves out of drawing (default ignorable), non-characters, C1
// controls, line and paragraph separators, and every space but the plain,
// the ideographic (a Japanese name's own) and the Ogham one (drawn as a
// dash). Unicode has no property for the few that are drawn as a blank
// glyph, so they are named here: the braille cell with no dots, the
// hieroglyph blanks, the musical null notehead, and the interlinear
// annotation controls, which no font draws.
bool drawsNothing(UChar32 c)
{
    if (c < 0x80) {
        return false;
    }
    const int type = u_charType(c);
    return u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
           u_hasBinaryProperty(c, UCHAR_NONCHARACTER_CODE_POINT) || type == U_CONTROL_CHAR ||
           type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR ||
           (u_hasBinaryProperty(c, UCHAR_WHITE_SPACE) && c != 0x3000 && c != 0x1680) || c == 0x2800 ||
           c == 0x13441 || c == 0x13442 || c == 0x1D159 || (c >= 0xFFF9 && c <= 0xFFFB);
}

void writeClasses()
{
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
    if (U_FAILURE(status)) {
        std::exit(1);
    }
    std::printf("// Written by scripts/character-classes.cpp from Unicode %s; do not edit.\n",
                U_UNICODE_VERSION);
    std::printf("// Each entry: the first code point of a run, and the class of the run's characters.\n");
    std::printf("constexpr CharacterRun CharacterRuns[] = {\n");
    unsigned previous = 0x100;
    int column = 0;
    for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
        const unsigned bits = classOf(c, nfc);
        if (bits != previous) {
            std::printf("%s{0x%X, %u},", column == 0 ? "" : " ", static_cast<unsigned>(c), bits);
            if (++column == 6) {
                std::printf("\n");
                column = 0;
            }
            previous = bits;
        }
    }
    std::printf("%s};\n", column == 0 ? "" : "\n");
    std::printf("// The characters that draw nothing: the first and the last of each run.\n");
    std::printf("constexpr CodePointRange DrawsNothingRanges[] = {\n");
    column = 0;
    for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
        if (!drawsNothing(c)) {
            continue;
        }
        UChar32 last = c;
        while (last < 0x10FFFF && drawsNothing(last + 1)) {
            ++last;
        }
        std::printf("%s{0x%X, 0x%X},", column == 0 ? "" : " ", static_cast<unsigned>(c),
                    static_cast<unsigned>(last));
        if (++column == 6) {
            std::printf("\n");
            column = 0;
        }
        c = last;
    }
    std::printf("%s};\n", column == 0 ? "" : "\n");
}

// The code points of a UTF-16 string.
std::vector<UChar32> codePoints(const UChar* text, int32_t length)
{
    std::vector<UChar32> out;
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U16_NEXT(text, i, length, c);
        out.push_back(c);
    }
    return out;
}

std::vector<UChar32> normalized(const UNormalizer2* form, UChar32 c)
{
    UChar in[2];
    int32_t length = 0;
    U16_APPEND_UNSAFE(in, length, c);
    UChar out[64];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t written = unorm2_normalize(form, in, length, out, 64, &status);
    if (U_FAILURE(status)) {
        std::fprintf(stderr, "cannot normalise U+%04X\n", static_cast<unsigned>(c));
        std::exit(1);
    }
    return codePoints(out, written);
}

std::vector<UChar32> skeletonOf(const USpoofChecker* checker, UChar32 c)
{
    UChar in[2];
    int32_t length = 0;
    U16_APPEND_UNSAFE(in, length, c);
    UChar out[64];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t written = uspoof_getSkeleton(checker, 0, in, length, out, 64, &status);
    if (U_FAILURE(status)) {
        std::fprintf(stderr, "no skeleton for U+%04X\n", static_cast<unsigned>(c));
        std::exit(1);
    }
    return codePoints(out, written);
}

bool isHangulSyllable(UChar32 c)
{
    return c >= 0xAC00 && c <= 0xD7A3;
}

// A table of code points and the strings they stand for, in one pool.
struct Table
{
    const char* name;
    std::vector<std::pair<UChar32, std::vector<UChar32>>> entries;
};

void writeTable(const Table& table, std::vector<UChar32>& pool)
{
    std::printf("constexpr SkeletonEntry %s[] = {\n", table.name);
    int column = 0;
    for (const auto& [c, text] : table.entries) {
        std::printf("%s{0x%X, %zu, %zu},", column == 0 ? "" : " ", static_cast<unsigned>(c), pool.size(),
                    text.size());
        pool.insert(pool.end(), text.begin(), text.end());
        if (++column == 6) {
            std::printf("\n");
            column = 0;
        }
    }
    std::printf("%s};\n", column == 0 ? "" : "\n");
}

void writeSkeletons()
{
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfd = unorm2_getNFDInstance(&status);
    USpoofChecker* checker = uspoof_open(&status);
    if (U_FAILURE(status)) {
        std::exit(1);
    }
    Table decompositions{"Decompositions", {}};
    Table prototypes{"Prototypes", {}};
    std::vector<std::pair<UChar32, unsigned>> classes;
    for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
        if (U_IS_SURROGATE(c)) {
            continue;
        }
        const unsigned combiningClass = u_getCombiningClass(c);
        if (classes.empty() || classes.back().second != combiningClass) {
            classes.emplace_back(c, combiningClass);
        }
        const std::vector<UChar32> decomposed = normalized(nfd, c);
        if (decomposed != std::vector<UChar32>{c}) {
            // Hangul syllables decompose by arithmetic, in the core as in Unicode.
            if (!isHangulSyllable(c)) {
                decompositions.entries.emplace_back(c, decomposed);
            }
            continue;
        }
        // The skeleton of a character that NFD leaves alone is its prototype,
        // decomposed: all the core needs once it has decomposed a name.
        if (std::vector<UChar32> skeleton = skeletonOf(checker, c); skeleton != std::vector<UChar32>{c}) {
            prototypes.entries.emplace_back(c, std::move(skeleton));
        }
    }
    uspoof_close(checker);

    std::printf("// Written by scripts/character-classes.cpp from ICU %s (Unicode %s); do not edit.\n",
                U_ICU_VERSION, U_UNICODE_VERSION);
    std::printf(
        "// Each entry: a code point, and where its code points begin in SkeletonPool and how many.\n");
    std::printf("// Decompositions: the canonical decomposition (NFD) of each character that has one,\n");
    std::printf("// Hangul syllables apart.\n");
    std::vector<UChar32> pool;
    writeTable(decompositions, pool);
    std::printf(
        "// Prototypes: the skeleton of each character that NFD keeps and the confusable data maps.\n");
    writeTable(prototypes, pool);
    std::printf("constexpr char32_t SkeletonPool[] = {\n");
    for (std::size_t i = 0; i < pool.size(); ++i) {
        std::printf("0x%X,%s", static_cast<unsigned>(pool[i]),
                    i % 12 == 11 || i + 1 == pool.size() ? "\n" : " ");
    }
    std::printf("};\n");
    std::printf("// Each entry: the first code point of a run, and the canonical combining class of its "
                "characters.\n");
    std::printf("constexpr CombiningRun CombiningClasses[] = {\n");
    int column = 0;
    for (const auto& [first, combiningClass] : classes) {
        std::printf("%s{0x%X, %u},", column == 0 ? "" : " ", static_cast<unsigned>(first), combiningClass);
        if (++column == 6) {
            std::printf("\n");
            column = 0;
        }
    }
    std::printf("%s};\n", column == 0 ? "" : "\n");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "classes") == 0) {
        writeClasses();
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "skeletons") == 0) {
        writeSkeletons();
        return 0;
    }
    std::fprintf(stderr, "usage: character-classes classes|skeletons\n");
    return 2;
}
