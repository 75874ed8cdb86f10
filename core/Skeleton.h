#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tombreli {

// The skeleton of a name in Unicode's confusable data (UTS #39): two names
// that look alike, such as "a〜b" (U+301C WAVE DASH) and "a～b" (U+FF5E
// FULLWIDTH TILDE), or "paypal" with a Cyrillic "а", share their skeleton.
// The same bytes as ICU 72's uspoof_getSkeletonUTF8 for every name of valid
// UTF-8: the name decomposed (NFD), each character replaced by its prototype,
// decomposed again. A byte that is not part of well-formed UTF-8 stays as it
// is, so that it resembles nothing but itself (ICU would take it for U+FFFD).
// A skeleton is for comparing, not for showing. Never fails on any input.
std::string skeletonOf(std::string_view name);

// The same, appended to `out`.
void appendSkeleton(std::string& out, std::string_view name);

// Whether a character is its own skeleton wherever it stands: it has no
// decomposition and no prototype, and is no combining mark. A name of such
// characters alone is its own skeleton; most kanji are such characters.
bool keepsItsSkeleton(char32_t c);

// The skeleton of one character (UTF-8) where it stands for itself in any
// name: neither the character decomposed nor its skeleton begins with a
// combining mark, which could move across the characters before it. A name
// of such characters alone has their skeletons, one after the other, for its
// own; kana, voiced or not, are such characters. Nothing for the others.
std::optional<std::string> characterSkeleton(char32_t c);

} // namespace tombreli
