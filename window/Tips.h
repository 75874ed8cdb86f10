#pragma once

#include "window/FormDesign.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tombreli {
class PathSyntax;
}

namespace tombreli::window {

// The tips of the lists and the result boxes: which names are spelled out,
// and what is said over an empty area. A tip is lines of plain UTF-8 text;
// no lines, no tip.
using TipLines = std::vector<std::string>;

// The name spelled out in plain ASCII (SpelledOutName), for a name that
// could pass for another (CanPassForAnother), even where it is shown as it is
// spelled: the tip is what says so. Else empty.
std::string nameTip(std::string_view name);

// The tip of a list row or a result box line showing `name`: its whole text
// when the row cuts it off, then the name spelled out, if it is and that
// says something else.
TipLines nameTipLines(std::string_view name, bool cutOff);

// Whether a list row cuts off its name: the name, drawn `textWidth` pixels
// wide, is wider than the list's text area, its client width (the scroll
// bar apart) less the row's indent.
bool cutsOffInList(int textWidth, int listClientWidth);

// The tip of a result box's line, as the box shows it: one name as shown
// (NameFromDisplay), or whatever the user typed there; never cut off, since
// the box scrolls sideways.
TipLines boxLineTip(std::string_view shownLine);

// Over a list where no row is under the pointer: the folder it holds, as
// paths are shown (pathText), and how many names it lists: "ファイル: 3".
TipLines listAreaTip(const PathSyntax& syntax, std::string_view folder, std::size_t count);

// Over a result box where no line is under the pointer: its heading and the
// number of names it received from the last "計算", as
// "フォルダ1だけにあるファイル: 3"; before the first, the heading alone.
TipLines boxAreaTip(Control memo, std::optional<std::size_t> count);

// The lines a tip shows: its empty lines dropped (they say nothing), and
// where the tip wraps (tipWraps), each with room to break (breakableTipLine).
// No lines, no tip.
TipLines shownTipLines(const TipLines& lines);

// Whether a tip's lines may wrap: a tip wraps to a width of its own choosing,
// and Japanese text breaks anywhere ("フォルダ1だけにあ / るファイル: 3"), so
// the lines of a tip stay whole unless one is longer than 64 characters.
bool tipWraps(const TipLines& lines);

// A tip's line with room to break it before every escape and within every
// run of more than 32 characters that has nowhere else to break (a
// zero-width space, U+200B, there), so that a long tip wraps only where it may.
std::string breakableTipLine(std::string_view line);

} // namespace tombreli::window
