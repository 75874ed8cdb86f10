// Writes core/CharacterClasses.inc, the table of Unicode properties that the
// look-alike rule of core/DisplayName.cpp asks (canPassForAnother), from
// ICU's data. Run it again after ICU brings a new version of Unicode:
//   g++ -std=c++20 scripts/character-classes.cpp $(pkg-config --cflags --libs icu-uc) -o /tmp/classes
//   /tmp/classes > core/CharacterClasses.inc
// The core itself links no ICU: Windows has none, and both windows must ask the same table.

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>
#include <unicode/uversion.h>

#include <cstdint>
#include <cstdio>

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

} // namespace

int main()
{
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
    if (U_FAILURE(status)) {
        return 1;
    }
    std::printf("// Written by scripts/character-classes.cpp from Unicode %s; do not edit.\n",
                U_UNICODE_VERSION);
    std::printf("// Each entry: the first code point of a run, and the class of the run's characters.\n");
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
    std::printf("\n");
    return 0;
}
