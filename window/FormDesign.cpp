/*
 * Holds the form's single table of thirteen control designs and answers lookups on it. Lookups go
 * by Control (by index, which relies on the rows following Control's order), by name, by kind and
 * by pane. The tab cycle comes from a depth-first walk over the rows' parent links and tab orders;
 * it is built on first use and must give exactly ten focusable controls. Accessible names and the
 * result boxes' first texts come from the rows' text.
 */
#include "window/FormDesign.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace tombreli::window {

namespace {

using enum Control;
using enum ControlKind;

// Rows must stay in Control's order because designOf indexes by the enum's value. Tab orders are
// compared only among siblings: GroupBox3's children run Memo1 0, Button3 1, Memo3 2, Memo2 3, so
// Memo2 is reached last although it lies leftmost.
constexpr std::array<ControlDesign, ControlCount> Design{{
    {GroupBox1, "GroupBox1", GroupFrame, std::nullopt, {0, 0, 273, 301}, 0, "フォルダ１"},
    {FileListBox1, "FileListBox1", FolderList, GroupBox1, {2, 34, 267, 263}, 0, ""},
    {Button1, "Button1", PushButton, GroupBox1, {232, 12, 33, 17}, 1, "取得"},
    {Edit1, "Edit1", PathField, GroupBox1, {4, 12, 225, 20}, 2, ""},
    {GroupBox2, "GroupBox2", GroupFrame, std::nullopt, {272, 0, 285, 301}, 1, "フォルダ２"},
    {FileListBox2, "FileListBox2", FolderList, GroupBox2, {2, 36, 279, 262}, 0, ""},
    {Button2, "Button2", PushButton, GroupBox2, {248, 12, 33, 17}, 1, "取得"},
    {Edit2, "Edit2", PathField, GroupBox2, {4, 12, 241, 20}, 2, ""},
    {GroupBox3, "GroupBox3", GroupFrame, std::nullopt, {0, 302, 559, 157}, 2, "結果", true},
    {Memo1, "Memo1", ResultBox, GroupBox3, {176, 40, 198, 115}, 0, "両方にあるファイル"},
    {Button3, "Button3", PushButton, GroupBox3, {4, 12, 549, 25}, 1, "計算"},
    {Memo3, "Memo3", ResultBox, GroupBox3, {378, 38, 179, 115}, 2, "フォルダ2だけにあるファイル"},
    {Memo2, "Memo2", ResultBox, GroupBox3, {2, 40, 171, 113}, 3, "フォルダ1だけにあるファイル"},
}};

// Each control's children and the top-level controls, by tab order: the
// order in which Tab visits them, depth first.
void visit(std::optional<Control> parent, std::vector<Control>& order)
{
    // Each call scans the whole table for this parent's rows, so one walk makes one pass per frame
    // plus one for the top level.
    std::vector<const ControlDesign*> children;
    for (const ControlDesign& design : Design) {
        if (design.parent == parent) {
            children.push_back(&design);
        }
    }
    // A stable sort keeps table order among siblings with equal tab orders, so a duplicate still
    // gives a fixed cycle.
    std::stable_sort(children.begin(), children.end(), [](const ControlDesign* a, const ControlDesign* b) {
        return a->tabOrder < b->tabOrder;
    });
    for (const ControlDesign* child : children) {
        // Frames are left out but still walked, so their children take the frame's place.
        // GroupBox1 (0), GroupBox2 (1) and GroupBox3 (2) give FileListBox1, Button1, Edit1, then
        // FileListBox2, Button2, Edit2, then Memo1, Button3, Memo3, Memo2.
        if (child->kind != GroupFrame) {
            order.push_back(child->control);
        }
        visit(child->control, order);
    }
}

std::array<Control, 10> makeTabCycle()
{
    std::vector<Control> order;
    visit(std::nullopt, order);
    // Thirteen rows less three frames gives ten. Adding or removing a focusable control makes the
    // first tabCycle call throw until the array's size matches.
    if (order.size() != 10) {
        throw std::logic_error("the form's focusable controls are not ten");
    }
    std::array<Control, 10> cycle{};
    std::copy(order.begin(), order.end(), cycle.begin());
    return cycle;
}

} // namespace

const std::array<ControlDesign, ControlCount>& formDesign()
{
    return Design;
}

const ControlDesign& designOf(Control control)
{
    // There is no range check: a value cast past ControlCount reads beyond the array.
    return Design[static_cast<std::size_t>(control)];
}

std::optional<Control> controlNamed(std::string_view name)
{
    // A linear, exact and case-sensitive match on the row's name.
    for (const ControlDesign& design : Design) {
        if (design.name == name) {
            return design.control;
        }
    }
    return std::nullopt;
}

ControlKind kindOf(Control control)
{
    return designOf(control).kind;
}

bool isTextControl(ControlKind kind)
{
    return kind == PathField || kind == ResultBox;
}

const std::array<Control, 10>& tabCycle()
{
    // A function-local static is built once, and its construction is thread-safe; if makeTabCycle
    // throws, the next call tries again.
    static const std::array<Control, 10> cycle = makeTabCycle();
    return cycle;
}

std::string initialText(Control memo)
{
    if (kindOf(memo) != ResultBox) {
        return {};
    }
    // The heading and a lone LF, whatever line end compareLists is later given.
    return std::string(designOf(memo).text) + '\n';
}

std::optional<Pane> paneOf(Control control)
{
    // Only the two panes are tried, so GroupBox3 and its children fall through to none.
    for (const Pane& pane : {Pane1, Pane2}) {
        if (control == pane.frame || control == pane.list || control == pane.button ||
            control == pane.field) {
            return pane;
        }
    }
    return std::nullopt;
}

std::string_view accessibleName(Control control)
{
    const std::optional<Pane> pane = paneOf(control);
    // A field and a list have empty text in the table, so they take their frame's caption; a
    // button keeps its own.
    if (pane && (control == pane->field || control == pane->list)) {
        return designOf(pane->frame).text;
    }
    return designOf(control).text;
}

} // namespace tombreli::window
