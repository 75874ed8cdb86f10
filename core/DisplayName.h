#pragma once

#include <string>
#include <string_view>

namespace tombreli {

// A file name as text to show: valid UTF-8, on one line, and different for
// every different name, so that what the user reads or copies out names the
// file it came from. Escaped, everything else kept as it is:
// - a byte that is not part of well-formed UTF-8, as \xHH;
// - a control character: tab, line feed and carriage return as \t, \n, \r,
//   the others as \xHH; a final space, which no one would see, as \x20;
// - a character that draws nothing or breaks a line, as \uHHHH or
//   \UHHHHHHHH: Unicode's default ignorables (invisible format characters,
//   variation selectors, the Hangul fillers), non-characters, C1 controls,
//   line and paragraph separators, every space but the plain and the
//   ideographic one (and the Ogham, drawn as a dash), and the few drawn as a
//   blank, such as U+2800 BRAILLE PATTERN BLANK (CharacterClasses.inc);
// - the backslash itself, as \\, so that no name can pass for an escape;
// - a yen sign followed by what could read as the rest of an escape, as
//   \u00A5: Japanese fonts draw the backslash as a yen sign.
std::string displayName(std::string_view name);
// The same, appended to `out`: a writer of many names reuses one buffer.
void appendDisplayName(std::string& out, std::string_view name);

// The name in printable ASCII alone, for telling apart names that look
// alike when shown: a composed and a decomposed accent, a Latin and a
// Cyrillic letter, one space or two. Every character beyond ASCII is written
// as \uHHHH or \UHHHHHHHH, a space as \x20, and the rest as displayName
// writes it. nameFromDisplay reads it back as well.
std::string spelledOutName(std::string_view name);

// Whether a name, as shown, could pass for another: it holds a character that
// draws nothing or draws as something else (controls, format characters,
// marks, unassigned code points, spaces other than the plain one, bytes that
// are not UTF-8, U+FFFD that stands for them, what DisplayName escapes as
// drawing nothing), a form that may not be NFC,
// letters of more than one of the look-alike scripts (Latin, Cyrillic,
// Greek), or a space at either end. Plain kana, kanji and ASCII cannot. One
// table of Unicode's properties, the core's own, answers for every host.
bool canPassForAnother(std::string_view name);

// The bytes that a shown name stands for: the escapes above undone. A
// backslash that begins none of them is kept, as is every other character.
// nameFromDisplay(displayName(n)) == n for every n.
std::string nameFromDisplay(std::string_view text);

// The same for text that only the escapes above may have changed, such as a
// saved listing: appends the bytes to `name`, or returns false when a
// backslash begins no escape, so that text cut short or edited by mistake
// is not taken for another name.
bool nameFromEscapes(std::string_view text, std::string& name);

} // namespace tombreli
