/*
 * Checks the form's fixed design and how it scales: the tab order, finding a control by name or by
 * enum, each control's accessible name and starting text, the two folder panes, the layout at load
 * for a given font size, the font size for a screen density, and where a window is moved to fit
 * its screen.
 */
#include "window/FormDesign.h"

#include "window/Layout.h"

#include <gtest/gtest.h>

#include <string>

namespace tombreli::window {
namespace {

using enum Control;

TEST(FormDesign, TabVisitsEachPaneThenTheResultsByTheirTabOrder)
{
    // Each pane is visited as list, button, field, and then the results follow in their own tab
    // order, which puts Memo3 before Memo2.
    const std::array<Control, 10> expected{FileListBox1, Button1, Edit1,   FileListBox2, Button2,
                                           Edit2,        Memo1,   Button3, Memo3,        Memo2};
    EXPECT_EQ(tabCycle(), expected);
    EXPECT_EQ(FirstFocus, tabCycle().front());
}

TEST(FormDesign, EveryControlIsFoundByItsNameAndSitsInItsParent)
{
    for (const ControlDesign& design : formDesign()) {
        SCOPED_TRACE(std::string(design.name));
        EXPECT_EQ(&designOf(design.control), &design);
        EXPECT_EQ(controlNamed(design.name), design.control);
        if (design.parent) {
            const Rect& parent = designOf(*design.parent).rect;
            // A child's rect is relative to its parent, so its right and bottom edges are compared
            // with the parent's width and height, not with the parent's position.
            EXPECT_LE(design.rect.right(), parent.width);
            EXPECT_LE(design.rect.bottom(), parent.height);
            EXPECT_EQ(kindOf(*design.parent), ControlKind::GroupFrame);
        }
    }
    // An unknown name gives nullopt rather than a control.
    EXPECT_EQ(controlNamed("Memo4"), std::nullopt);
}

TEST(FormDesign, NamesEachControlAsAScreenReaderSaysIt)
{
    const struct
    {
        Control control;
        std::string_view name;
    } cases[] = {
        {Edit1, "フォルダ１"},
        {FileListBox1, "フォルダ１"},
        {Edit2, "フォルダ２"},
        {FileListBox2, "フォルダ２"},
        {Button1, "取得"},
        {Button2, "取得"},
        {Button3, "計算"},
        {Memo1, "両方にあるファイル"},
        {Memo2, "フォルダ1だけにあるファイル"},
        {Memo3, "フォルダ2だけにあるファイル"},
        {GroupBox1, "フォルダ１"},
        {GroupBox3, "結果"},
    };
    // A pane's list, field and frame share the pane's name, so a screen reader calls each of them
    // フォルダ１.
    for (const auto& c : cases) {
        EXPECT_EQ(accessibleName(c.control), c.name) << designOf(c.control).name;
    }
}

TEST(FormDesign, ResultBoxesStartWithTheirHeadingOnALine)
{
    EXPECT_EQ(initialText(Memo1), "両方にあるファイル\n");
    EXPECT_EQ(initialText(Memo2), "フォルダ1だけにあるファイル\n");
    EXPECT_EQ(initialText(Memo3), "フォルダ2だけにあるファイル\n");
    EXPECT_EQ(initialText(Edit1), "");
}

TEST(FormDesign, EachPaneHoldsItsOwnControls)
{
    for (const Pane& pane : {Pane1, Pane2}) {
        for (const Control control : {pane.frame, pane.list, pane.button, pane.field}) {
            ASSERT_TRUE(paneOf(control));
            EXPECT_EQ(paneOf(control)->button, pane.button);
            // A frame has no parent, so value_or(control) yields the frame itself, and one check
            // covers both the frame and its children.
            EXPECT_EQ(designOf(control).parent.value_or(control), pane.frame);
        }
    }
    EXPECT_FALSE(paneOf(Button3));
    EXPECT_FALSE(paneOf(Memo1));
}

TEST(Layout, AtTheDesignedFontEverythingStaysWhereItWasDesigned)
{
    // Equal current and designed font sizes give a scale of one, so every rect, the client size
    // and the item height of 12 stay as designed.
    const FormLayout layout = layoutAtLoad(14, 14);
    EXPECT_EQ(layout.client, ClientSize);
    EXPECT_EQ(layout.listItemHeight, 12);
    for (const ControlDesign& design : formDesign()) {
        EXPECT_EQ(layout[design.control], design.rect) << design.name;
    }
}

TEST(Layout, ALargerFontScalesEveryControlAndTheWindowGrowsToHoldThem)
{
    // 15 / 12: a quarter larger.
    const FormLayout layout = layoutAtLoad(15, 12);
    EXPECT_EQ(layout[GroupBox1], (Rect{0, 0, 341, 376}));
    EXPECT_EQ(layout[Edit2], (Rect{5, 15, 301, 25}));
    EXPECT_EQ(layout[Memo2], (Rect{3, 50, 214, 141}));
    // The item height scales too: 12 * 15 / 12 = 15. The client grows from the designed 559 x 459
    // to 699 x 574 to hold the scaled controls.
    EXPECT_EQ(layout.listItemHeight, 15);
    EXPECT_EQ(layout.client, (Size{699, 574}));
    // The results stay docked to the bottom edge at full width.
    EXPECT_EQ(layout[GroupBox3], (Rect{0, 574 - 196, 699, 196}));
}

TEST(Layout, ASmallerFontScalesTheControlsButNeverShrinksTheWindow)
{
    const FormLayout layout = layoutAtLoad(9, 12);
    EXPECT_EQ(layout[GroupBox1], (Rect{0, 0, 205, 226}));
    // At a scale of 0.75 the controls shrink but the client stays at ClientSize, so the results
    // frame, docked full width at the bottom, is 559 wide and sits at 459 - 118.
    EXPECT_EQ(layout.client, ClientSize);
    EXPECT_EQ(layout[GroupBox3], (Rect{0, 459 - 118, 559, 118}));
}

TEST(Layout, FontFollowsTheScreensDensity)
{
    // Each case is the density divided by 8: 96 gives 12, 120 gives 15 and 144 gives 18.
    EXPECT_EQ(fontPixelsAt(96), 12);
    EXPECT_EQ(fontPixelsAt(120), 15);
    EXPECT_EQ(fontPixelsAt(144), 18);
}

struct Fit
{
    const char* what;
    Rect available;
    Point placed;
};

class ScreenFit : public testing::TestWithParam<Fit>
{};

TEST_P(ScreenFit, AWindowThatDoesNotFitItsScreenMovesJustEnough)
{
    // A frame of 559 x 479 at 435, 127.
    EXPECT_EQ(fitOnScreen({435, 127, 559, 479}, GetParam().available), GetParam().placed);
}

// Worked: on an area 800 wide, the frame's right edge at 435 + 559 = 994 overflows, so x becomes
// 800 - 559 = 241. On an area 500 high, y becomes 500 - 479 = 21. A frame larger than the area
// goes to the area's top-left corner, 0, 30.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenFit,
                         testing::Values(Fit{"fits", {0, 0, 1280, 1000}, {435, 127}},
                                         Fit{"too far right", {0, 0, 800, 700}, {241, 127}},
                                         Fit{"too far down", {0, 0, 1280, 500}, {435, 21}},
                                         Fit{"panel on the left", {500, 0, 1000, 1000}, {500, 127}},
                                         Fit{"panel at the top", {0, 200, 1280, 800}, {435, 200}},
                                         Fit{"larger than the screen", {0, 30, 512, 384}, {0, 30}}));

} // namespace
} // namespace tombreli::window
