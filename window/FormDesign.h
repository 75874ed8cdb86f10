#pragma once

#include "window/Geometry.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tombreli::window {

// The window as designed: its thirteen controls, each with its kind, parent,
// place, tab order, text and settings, and the window's own caption, place,
// size and font. Both windows are built from this table, and nothing of it is
// written again in either.

// The controls, in the order of the table (a parent before its children).
enum class Control
{
    GroupBox1,
    FileListBox1,
    Button1,
    Edit1,
    GroupBox2,
    FileListBox2,
    Button2,
    Edit2,
    GroupBox3,
    Memo1,
    Button3,
    Memo3,
    Memo2,
};
inline constexpr std::size_t ControlCount = 13;

enum class ControlKind
{
    GroupFrame, // holds other controls under a caption
    FolderList, // a folder's names, one a row, one selectable
    PushButton,
    PathField, // one line of editable text
    ResultBox, // many lines of editable text, both scroll bars
};

struct ControlDesign
{
    Control control;
    std::string_view name; // "GroupBox1"
    ControlKind kind;
    std::optional<Control> parent; // none: the window's client area
    Rect rect;                     // in the parent's client area, at 96 dpi
    int tabOrder;                  // among the parent's children
    std::string_view text;         // caption, or a result box's heading; UTF-8
    bool dockedToBottom = false;   // kept at the bottom edge, full width
};

// The table, in the order of Control.
const std::array<ControlDesign, ControlCount>& formDesign();
const ControlDesign& designOf(Control control);
// The control of that name; none for a name the form does not hold.
std::optional<Control> controlNamed(std::string_view name);
ControlKind kindOf(Control control);
bool isTextControl(ControlKind kind); // a path field or a result box

// The order in which Tab visits the controls (group frames take no focus):
// each parent's children by their tab order, parents by theirs.
const std::array<Control, 10>& tabCycle();
// The control that has the focus when the window is first activated.
inline constexpr Control FirstFocus = Control::FileListBox1;

// A result box's text before the first "計算": its heading and a line break
// (LF, as the boxes end their lines on every host); empty for other controls.
std::string initialText(Control memo);

// What a screen reader says of a control when it takes the focus: a path
// field and a list by their pane's caption ("フォルダ１"), a result box by
// its heading, a button and a frame by their caption.
std::string_view accessibleName(Control control);

// One pane of the window: its frame, list, "取得" button and path field.
struct Pane
{
    Control frame;
    Control list;
    Control button;
    Control field;
};
inline constexpr Pane Pane1{Control::GroupBox1, Control::FileListBox1, Control::Button1, Control::Edit1};
inline constexpr Pane Pane2{Control::GroupBox2, Control::FileListBox2, Control::Button2, Control::Edit2};
// The pane a control belongs to; none for the results area and its controls.
std::optional<Pane> paneOf(Control control);

// The window itself.
inline constexpr std::string_view WindowCaption = "TOMBRELI";
inline constexpr Point WindowPosition{435, 127};
inline constexpr Size ClientSize{559, 459};
inline constexpr int DesignedPixelsPerInch = 96;
// The height of the characters of the window's font, and of the "0" it was designed with.
inline constexpr int FontPixels = 12;
// The font, then the faces to take where it is missing: IPA P Gothic has its
// character widths, so the layout holds.
inline constexpr std::array<std::string_view, 5> FontFamilies{"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic",
                                                              "VL PGothic", "Noto Sans CJK JP"};

// A folder list's rows: 12 pixels high, the name 2 pixels in, no icon.
inline constexpr int ListItemHeight = 12;
inline constexpr int ListTextIndent = 2;
// Where a text field's text begins inside its frame, which a result box keeps.
inline constexpr int BoxTextLeft = 4;
inline constexpr int BoxTextTop = 5;

} // namespace tombreli::window
