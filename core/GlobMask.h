#pragma once

#include <string_view>

namespace tombreli {

// Whether a file name matches a shell glob pattern, the name taken alone:
// - "*" matches any run of characters, none, a dot and a leading dot
//   included, so "*" matches every name, while "*.*" matches only names
//   that hold a dot;
// - "?" matches any one character;
// - "[...]" matches one character of the class: characters and ranges such
//   as "a-z", by code point; "!" or "^" first matches any character outside
//   it; "]" first is one of its characters, and a "[" that no "]" closes is
//   itself;
// - "\" makes the character after it stand for itself;
// - every other character stands for itself.
// Characters are those of UTF-8, and each byte that is not part of valid
// UTF-8 is one of its own, which only "?", "*", a negated class or the same
// byte match. Letter case counts: to ignore it, match the case folds of both.
// Time is at most the product of the two lengths.
//
// Written here rather than taken from fnmatch(3): the core calls nothing of
// the system, Windows has no fnmatch, and glibc's reads characters by the
// process's locale, where a name's characters are those of UTF-8 everywhere.
bool matchesGlob(std::string_view name, std::string_view pattern);

} // namespace tombreli
