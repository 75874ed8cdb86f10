/*
 * Pins down, case by case, the text that the window's tooltips and drop handling produce. It
 * covers which file names get spelled out with escapes and how a tip's lines are put together for
 * a list row, a list's empty area, a result box or a dropped item. It also covers where zero-width
 * spaces go into long lines so that a wrapping tip can break them. Every check calls a free
 * function with literal arguments and compares the whole result, so no state passes between tests.
 * The parameterized suites carry a label that is printed beside a failing case.
 */
#include "window/Tips.h"

#include "core/PosixPathSyntax.h"
#include "core/WindowsPathSyntax.h"
#include "window/Drop.h"

#include <gtest/gtest.h>

#include <string>

namespace tombreli::window {
namespace {

// One row of the name table: a label for failures, the name as raw UTF-8 bytes, and the tip
// expected for it, which is empty when the name should get no tip.
struct Tip
{
    const char* what;
    std::string name;
    std::string tip;
};

class NameTip : public testing::TestWithParam<Tip>
{};

TEST_P(NameTip, SpellsOutOnlyANameThatCanPassForAnother)
{
    // The label is streamed after the assertion, so a failing row names itself.
    EXPECT_EQ(nameTip(GetParam().name), GetParam().tip) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameTip,
    testing::Values(Tip{"ascii", "Readme.txt", ""}, Tip{"kana and kanji", "共通あア.txt", ""},
                    Tip{"composed accent", "caf\xC3\xA9", ""}, Tip{"greek alone", "\xCE\xB1\xCE\xB2", ""},
                    Tip{"decomposed accent", "cafe\xCC\x81", "cafe\\u0301"},
                    Tip{"latin and cyrillic", "p\xD0\xB0ypal", "p\\u0430ypal"},
                    Tip{"latin and greek", "\xCE\x9Fpen", "\\u039Fpen"},
                    Tip{"space first", " lead", "\\x20lead"},
                    Tip{"two spaces last", "trail  ", "trail\\x20\\x20"},
                    // Shown as an escape already, and still told.
                    Tip{"one space last", "trail ", "trail\\x20"},
                    Tip{"ideographic space",
                        "a\xE3\x80\x80"
                        "b",
                        "a\\u3000b"},
                    Tip{"combining mark, NFC", "q\xCC\x81", "q\\u0301"},
                    // Escaped where it is shown, and still told.
                    Tip{"zero-width space",
                        "a\xE2\x80\x8B"
                        "b",
                        "a\\u200Bb"},
                    Tip{"decomposed kana", "\xE3\x82\xAB\xE3\x82\x99", "\\u30AB\\u3099"},
                    Tip{"a compatibility ideograph", "\xEF\xA4\x80", "\\uF900"},
                    Tip{"a replacement character", "a\xEF\xBF\xBD", "a\\uFFFD"},
                    Tip{"not utf-8 beside a cyrillic letter", "\xD0\xB0\x89", "\\u0430\\x89"}));

TEST(NameTip, ARowCutOffShowsTheWholeNameFirst)
{
    // A cut-off row whose name needs spelling out gets two lines: the name as it is, then its
    // escaped form.
    EXPECT_EQ(nameTipLines("p\xD0\xB0ypal", true), (TipLines{"p\xD0\xB0ypal", "p\\u0430ypal"}));
    // Shown as it is spelled: one line says both.
    EXPECT_EQ(nameTipLines("a\tb", true), (TipLines{"a\\tb"}));
    // Even when the row is not cut off, the tab still gives a line, because the name is shown
    // escaped.
    EXPECT_EQ(nameTipLines("a\tb", false), (TipLines{"a\\tb"}));
    // A plain name in a row that is not cut off gives an empty TipLines.
    EXPECT_EQ(nameTipLines("plain", false), TipLines{});
}

TEST(AreaTips, TellTheFolderAndTheCounts)
{
    // The folder is escaped the way names are, so the newline becomes the two characters backslash
    // and n, and the file count follows on its own line.
    EXPECT_EQ(listAreaTip(PosixPathSyntax(), "/tmp/a\nb", 3), (TipLines{"/tmp/a\\nb", "ファイル: 3"}));
    EXPECT_EQ(listAreaTip(WindowsPathSyntax(), "C:\\temp", 0), (TipLines{"C:\\temp", "ファイル: 0"}));
    // Each result box has its own heading, and a count of 0 is still shown after it.
    EXPECT_EQ(boxAreaTip(Control::Memo2, 3), (TipLines{"フォルダ1だけにあるファイル: 3"}));
    EXPECT_EQ(boxAreaTip(Control::Memo1, 0), (TipLines{"両方にあるファイル: 0"}));
    // Before the first "計算", the heading the box still shows.
    EXPECT_EQ(boxAreaTip(Control::Memo3, std::nullopt), (TipLines{"フォルダ2だけにあるファイル"}));
    // A control that is not a result box gets no area tip.
    EXPECT_EQ(boxAreaTip(Control::Button3, 2), TipLines{});
}

TEST(AreaTips, ALongLineBreaksOnlyWhereItMay)
{
    const std::string zeroWidthSpace = "\u200B";
    // Worked: the 70 a's have no break chance, so a zero-width space goes after each 32
    // characters, leaving runs of 32, 32 and 6. The escape gets one before its backslash, and the
    // space before x already allows a break.
    const std::string line = breakableTipLine(std::string(70, 'a') + " x\\u0430 \xE3\x81\x82");
    EXPECT_EQ(line, std::string(32, 'a') + zeroWidthSpace + std::string(32, 'a') + zeroWidthSpace +
                        std::string(6, 'a') + " x" + zeroWidthSpace + "\\u0430 \xE3\x81\x82");
    // A run of 32 characters beyond ASCII breaks as one of ASCII does.
    std::string kana;
    for (int i = 0; i < 33; ++i) {
        kana += "\xE3\x81\x82";
    }
    // 32 characters of three bytes each end at byte 96, so the break goes there and the 33rd
    // character follows it.
    EXPECT_EQ(breakableTipLine(kana), kana.substr(0, 96) + zeroWidthSpace + kana.substr(96));
}

TEST(AreaTips, OnlyALongLineLetsATipWrap)
{
    std::string kana;
    for (int i = 0; i < 64; ++i) {
        kana += "\xE3\x81\x82";
    }
    // 64 characters take 192 bytes here and still do not make the tip wrap, so the length is
    // counted in characters.
    EXPECT_FALSE(tipWraps({"フォルダ1だけにあるファイル: 3", kana}));
    // One character more, 65, makes the whole tip wrap.
    EXPECT_TRUE(tipWraps({"short", kana + "a"}));
    // An empty tip does not wrap.
    EXPECT_FALSE(tipWraps({}));
}

TEST(ShownTip, DropsEmptyLinesAndBreaksOnlyAWrappingTip)
{
    // Empty input and a tip made only of an empty line both give no lines.
    EXPECT_EQ(shownTipLines({}), TipLines{});
    EXPECT_EQ(shownTipLines({""}), TipLines{});
    EXPECT_EQ(shownTipLines({"C:\\work", "", "ファイル: 3"}), (TipLines{"C:\\work", "ファイル: 3"}));
    // Short lines stay whole, "\\" and all.
    EXPECT_EQ(shownTipLines({"C:\\a\\b"}), TipLines{"C:\\a\\b"});
    // One long line lets the tip wrap: every line then may break before a "\\".
    const std::string longLine(70, 'x');
    const std::string zeroWidthSpace = "\u200B";
    // The 70-character line makes the tip wrap. The short path therefore also gets a zero-width
    // space before its backslash, the long line is cut into 32, 32 and 6, and the empty middle
    // line is dropped.
    EXPECT_EQ(shownTipLines({"C:\\a", "", longLine}),
              (TipLines{"C:" + zeroWidthSpace + "\\a", std::string(32, 'x') + zeroWidthSpace +
                                                           std::string(32, 'x') + zeroWidthSpace +
                                                           std::string(6, 'x')}));
}

TEST(CutOff, IsMeasuredAgainstTheListsTextArea)
{
    // A list 100 pixels wide inside draws its names from 2 pixels in.
    EXPECT_FALSE(cutsOffInList(97, 100));
    // 98 pixels, the width less the 2-pixel inset, still fit exactly.
    EXPECT_FALSE(cutsOffInList(98, 100));
    // One pixel more is cut off.
    EXPECT_TRUE(cutsOffInList(99, 100));
    // A list with no width cuts off even a 1-pixel name.
    EXPECT_TRUE(cutsOffInList(1, 0));
}

TEST(BoxLineTip, ReadsTheLineAsShown)
{
    // The box shows a name as the lists do: its escapes stand for the bytes.
    EXPECT_EQ(boxLineTip("p\\u0430ypal"), TipLines{"p\\u0430ypal"});
    // The raw bytes give the same tip as their escaped spelling.
    EXPECT_EQ(boxLineTip("p\xD0\xB0ypal"), TipLines{"p\\u0430ypal"});
    // A plain line and an empty line get no tip.
    EXPECT_EQ(boxLineTip("plain.txt"), TipLines{});
    EXPECT_EQ(boxLineTip(""), TipLines{});
}

// One drop case: a label, the item passed to droppedFolderText, and the text expected in the
// folder field, or nullopt when the drop is refused.
struct Dropped
{
    const char* what;
    // Given as three values by position. Per the labels, the first is false for an item that is
    // not local and the last is false for a file.
    DroppedItem item;
    std::optional<std::string> text;
};

class Drop : public testing::TestWithParam<Dropped>
{};

TEST_P(Drop, PutsTheFolderWithItsSeparatorOrRefuses)
{
    // The host separator is '/' here; TakesTheHostsSeparator passes a backslash.
    EXPECT_EQ(droppedFolderText(GetParam().item, PosixPathSyntax(), '/'), GetParam().text) << GetParam().what;
}

// A folder gains its separator only if it does not end in one already, a file gives its containing
// folder, and the text is escaped as names are.
INSTANTIATE_TEST_SUITE_P(
    Items, Drop,
    testing::Values(Dropped{"folder", {true, "/data/photos", true}, "/data/photos/"},
                    Dropped{"folder with its separator", {true, "/data/", true}, "/data/"},
                    Dropped{"root", {true, "/", true}, "/"},
                    Dropped{"file: its folder", {true, "/data/a.txt", false}, "/data/"},
                    Dropped{"shown as names are", {true, "/data/a\nb", true}, "/data/a\\nb/"},
                    Dropped{"not local", {false, "", false}, std::nullopt},
                    Dropped{"empty path", {true, "", true}, std::nullopt}));

TEST(Drop, CountsOnlyOnAPanesFieldOrList)
{
    // Reduces the pane a drop lands on to that pane's list, so that a pane's edit field and its
    // list compare equal.
    const auto paneList = [](Control over) -> std::optional<Control> {
        const std::optional<Pane> pane = dropPane(over);
        return pane ? std::optional(pane->list) : std::nullopt;
    };
    EXPECT_EQ(paneList(Control::Edit1), Control::FileListBox1);
    EXPECT_EQ(paneList(Control::FileListBox1), Control::FileListBox1);
    EXPECT_EQ(paneList(Control::Edit2), Control::FileListBox2);
    EXPECT_EQ(paneList(Control::FileListBox2), Control::FileListBox2);
    // Group boxes, buttons and result boxes take no drop; the control's design name labels a
    // failure.
    for (const Control refuses :
         {Control::GroupBox1, Control::Button1, Control::GroupBox2, Control::Button2, Control::GroupBox3,
          Control::Button3, Control::Memo1, Control::Memo2, Control::Memo3}) {
        EXPECT_EQ(paneList(refuses), std::nullopt) << designOf(refuses).name;
    }
}

TEST(Drop, TakesTheHostsSeparator)
{
    const WindowsPathSyntax windows;
    // With Windows syntax and a backslash separator, a folder gains a trailing backslash, and a
    // file gives its folder with one.
    EXPECT_EQ(droppedFolderText({true, "D:\\photos", true}, windows, '\\'), "D:\\photos\\");
    EXPECT_EQ(droppedFolderText({true, "D:\\photos\\a.jpg", false}, windows, '\\'), "D:\\photos\\");
}

} // namespace
} // namespace tombreli::window
