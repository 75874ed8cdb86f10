// The Windows window in this process, over an in-memory Windows file system:
// its handlers, its error boxes, its keys and its layout, through the
// messages the system would send. Windows are drawn nowhere (wine's null
// display driver); the end-to-end test drives the real program on a display.

#include "app/win32/Application.h"
#include "app/win32/Unit1.h"
#include "app/win32/WideText.h"
#include "core/FileServices.h"
#include "core/WindowsPathSyntax.h"
#include "tests/support/AsciiNameOrder.h"
#include "tests/support/HeldFileServices.h"
#include "tests/support/MemoryFileSystem.h"
#include "window/EditCommands.h"
#include "window/FormDesign.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <memory>
#include <ostream>
#include <shlobj.h>
#include <string>
#include <vector>

namespace tombreli {
namespace {

using test::MemoryFileSystem;
using win32::utf8Text;
using win32::wideText;
using window::Control;

// What a message box showed, read as it showed and then answered with OK.
struct SeenBox
{
    int count = 0;
    std::string caption;
    std::string text;
    bool stopIcon = false;
    HWND owner = nullptr;
    bool ownerDisabled = false;
};

SeenBox* expectedBox = nullptr;
UINT_PTR boxTimer = 0;

BOOL CALLBACK findBox(HWND window, LPARAM found)
{
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (std::wstring_view(name) == L"#32770" && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK answerBox(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &findBox, reinterpret_cast<LPARAM>(&box));
    if (box == nullptr || expectedBox == nullptr) {
        return;
    }
    KillTimer(nullptr, timer);
    boxTimer = 0;
    SeenBox& seen = *expectedBox;
    ++seen.count;
    seen.caption = utf8Text(win32::windowText(box));
    // The box's text is its static control 0xFFFF; its icon, 0x440.
    seen.text = utf8Text(win32::windowText(GetDlgItem(box, 0xFFFF)));
    seen.stopIcon =
        GetDlgItem(box, 0x440) != nullptr && SendDlgItemMessageW(box, 0x440, STM_GETICON, 0, 0) ==
                                                 reinterpret_cast<LRESULT>(LoadIconW(nullptr, IDI_HAND));
    seen.owner = GetWindow(box, GW_OWNER);
    seen.ownerDisabled = seen.owner != nullptr && IsWindowEnabled(seen.owner) == FALSE;
    SendMessageW(box, WM_COMMAND, IDOK, 0);
}

// The next message box this thread shows is read and closed with OK.
void answerNextBox(SeenBox& seen)
{
    expectedBox = &seen;
    boxTimer = SetTimer(nullptr, 0, 20, &answerBox);
}

// What a popup menu of this thread showed, read as it showed and then closed.
struct SeenMenu
{
    std::vector<std::string> entries; // "words\thint", or "-" for a separator
    std::vector<bool> enabled;
};

SeenMenu* expectedMenu = nullptr;

void CALLBACK readMenu(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND popup = FindWindowW(L"#32768", nullptr);
    if (popup == nullptr || expectedMenu == nullptr) {
        return;
    }
    KillTimer(nullptr, timer);
    auto menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        if ((state & MF_SEPARATOR) != 0) {
            expectedMenu->entries.emplace_back("-");
            expectedMenu->enabled.push_back(false);
            continue;
        }
        wchar_t text[128] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
        expectedMenu->entries.push_back(utf8Text(text));
        expectedMenu->enabled.push_back((state & (MF_GRAYED | MF_DISABLED)) == 0);
    }
    EndMenu();
}

// Two drives and a share, the working folder C:\work, the program in C:\tools.
struct WindowsDisk
{
    WindowsDisk()
    {
        for (const char* name : {"b.txt", "A.txt", "both.txt", "only1.txt"}) {
            files.addFile(std::string("C:\\work\\") + name);
        }
        files.addFile("C:\\tools\\tombreli.exe");
        files.addFile("D:\\d.txt");
        files.addFile("D:\\photos\\old\\both.txt");
        files.addFile("D:\\photos\\old\\p.jpg");
        files.addFile("D:\\photos\\old\\sub\\deeper.jpg");
        files.addFile("D:\\photos\\old\\hidden.jpg", FolderEntry::Hidden);
        files.addFile("D:\\data\\sub\\in-sub.txt");
        files.addFile("D:\\data\\data.txt");
        // ソ and 表: in Shift-JIS their second byte is "\"; here names are UTF-8.
        files.addFile("D:\\ソフト\\表.txt");
        files.addFile("D:\\ソフト\\ソ.txt");
        files.addFile("\\\\server\\share\\docs\\doc.txt");
        files.addFolder("C:\\empty");
        files.addFolder("C:\\also-empty");
        files.addFile("C:\\locked\\unseen.txt");
        files.setAccess("C:\\locked", MemoryFileSystem::Access::EnterOnly);
        files.setWorkingFolder("C:\\work");
        files.setProgramPath("C:\\tools\\tombreli.exe");
    }

    MemoryFileSystem files;
    // Its listings held where a test wants them, and left alone otherwise.
    test::HeldFileServices held{files};
};

class Win32Window : public testing::Test
{
protected:
    void SetUp() override
    {
        form = std::make_unique<TForm1>(GetModuleHandleW(nullptr), disk.held, order, syntax);
        form->Show(SW_SHOW);
        pump();
    }

    void TearDown() override
    {
        form.reset();
        // No listing outlives the file system, held or not.
        disk.held.release();
        disk.held.waitUntilIdle();
        // A box that never came leaves its timer.
        if (boxTimer != 0) {
            KillTimer(nullptr, boxTimer);
            boxTimer = 0;
        }
        expectedBox = nullptr;
        pump();
    }

    // Every message waiting, as the program's loop handles them.
    void pump()
    {
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (form) {
                win32::Application::handle(*form, message);
            } else {
                DispatchMessageW(&message);
            }
        }
    }

    HWND control(Control which) const { return form->Window(which); }

    std::string text(Control which) const
    {
        if (window::kindOf(which) == window::ControlKind::ResultBox) {
            return form->Memo(which).text();
        }
        return utf8Text(win32::windowText(control(which)));
    }

    void type(Control field, const std::string& utf8) { win32::setWindowText(control(field), utf8); }

    // A click, and the read it started, down to its end.
    void click(Control button)
    {
        SendMessageW(control(button), BM_CLICK, 0, 0);
        settle();
    }

    // Handles messages as they come until `done`, or ten seconds have passed.
    template <typename Done> bool waitFor(Done done)
    {
        const ULONGLONG until = GetTickCount64() + 10000;
        pump();
        while (!done()) {
            if (GetTickCount64() > until) {
                return false;
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
            pump();
        }
        return true;
    }

    // Messages handled until the reads, and the look-alike search of a
    // "計算", have ended and been taken.
    void settle()
    {
        EXPECT_TRUE(waitFor([this] { return !form || !form->Working(); })) << "a read did not end";
    }

    // The names a list shows, as its rows are drawn: its view's rows over the list's names.
    std::vector<std::string> rows(Control list)
    {
        const FolderList& names = form->List(list);
        const auto count = static_cast<std::size_t>(ListView_GetItemCount(control(list)));
        std::vector<std::string> shown;
        for (std::size_t i = 0; i < count && i < names.Count(); ++i) {
            shown.emplace_back(names.item(i));
        }
        EXPECT_EQ(count, names.Count());
        return shown;
    }

    // Runs use(alt) with the modifiers held in the keyboard's state, then
    // gives the state back; alt says whether the keys are system keys (Alt
    // without Ctrl).
    template <typename Use> static void holding(std::initializer_list<UINT> held, Use use)
    {
        BYTE state[256] = {};
        GetKeyboardState(state);
        BYTE pressed[256];
        std::copy(std::begin(state), std::end(state), std::begin(pressed));
        for (const UINT modifier : held) {
            pressed[modifier] = 0x80;
            if (modifier == VK_LCONTROL || modifier == VK_RCONTROL) {
                pressed[VK_CONTROL] = 0x80;
            } else if (modifier == VK_LMENU || modifier == VK_RMENU) {
                pressed[VK_MENU] = 0x80;
            }
        }
        SetKeyboardState(pressed);
        use(pressed[VK_MENU] != 0 && pressed[VK_CONTROL] == 0);
        SetKeyboardState(state);
    }

    // The message of a key going down or up, to the control with the focus.
    static MSG keyMessage(UINT key, bool alt, bool down, bool extended = false)
    {
        LPARAM flags = 1 | (static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16);
        if (extended) {
            flags |= 1 << 24;
        }
        if (!down) {
            flags |= 3LL << 30;
        }
        const UINT message = alt ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
        return {GetFocus(), message, key, flags, 0, {}};
    }

    // A key pressed with the focus where it is, the modifiers held, through the program's loop.
    void press(UINT key, std::initializer_list<UINT> held = {}, bool extended = false)
    {
        holding(held, [&](bool alt) {
            win32::Application::handle(*form, keyMessage(key, alt, true, extended));
            pump();
            win32::Application::handle(*form, keyMessage(key, alt, false, extended));
            settle();
        });
    }

    std::string clipboardText()
    {
        std::string text;
        if (OpenClipboard(nullptr) != FALSE) {
            if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
                text = utf8Text(static_cast<const wchar_t*>(GlobalLock(data)));
                GlobalUnlock(data);
            }
            CloseClipboard();
        }
        return text;
    }

    void setClipboardText(const std::string& utf8)
    {
        const std::wstring wide = wideText(utf8);
        HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
        std::copy(wide.c_str(), wide.c_str() + wide.size() + 1, static_cast<wchar_t*>(GlobalLock(data)));
        GlobalUnlock(data);
        ASSERT_NE(OpenClipboard(nullptr), FALSE);
        EmptyClipboard();
        SetClipboardData(CF_UNICODETEXT, data);
        CloseClipboard();
    }

    WindowsDisk disk;
    WindowsPathSyntax syntax;
    test::AsciiNameOrder order;
    std::unique_ptr<TForm1> form;
};

TEST_F(Win32Window, StartsWithTheProgramsFolderInTheFieldsAndTheWorkingFolderInTheLists)
{
    EXPECT_EQ(text(Control::Edit1), "C:\\tools\\");
    EXPECT_EQ(text(Control::Edit2), "C:\\tools\\");
    const std::vector<std::string> work = {"A.txt", "b.txt", "both.txt", "only1.txt"};
    EXPECT_EQ(rows(Control::FileListBox1), work);
    EXPECT_EQ(rows(Control::FileListBox2), work);
    EXPECT_EQ(text(Control::Memo1), "両方にあるファイル\r\n");
    EXPECT_EQ(text(Control::Memo2), "フォルダ1だけにあるファイル\r\n");
    EXPECT_EQ(text(Control::Memo3), "フォルダ2だけにあるファイル\r\n");
    EXPECT_EQ(GetFocus(), control(Control::FileListBox1));
}

struct FetchCase
{
    const char* title;
    const char* before; // typed into Edit2 and fetched first, if not empty
    const char* typed;  // then typed into Edit2 and fetched
    const char* folder; // the folder list 2 then shows
    std::vector<std::string> names;

    friend void PrintTo(const FetchCase& c, std::ostream* out) { *out << c.title; }
};

class Win32WindowFetch : public Win32Window, public testing::WithParamInterface<FetchCase>
{};

TEST_P(Win32WindowFetch, ShowsTheFolderOfThePathTyped)
{
    const FetchCase& c = GetParam();
    if (*c.before != '\0') {
        type(Control::Edit2, c.before);
        click(Control::Button2);
    }
    type(Control::Edit2, c.typed);
    click(Control::Button2);
    EXPECT_EQ(form->List(Control::FileListBox2).Directory(), c.folder);
    EXPECT_EQ(rows(Control::FileListBox2), c.names);
    // The other pane stays where it was.
    EXPECT_EQ(form->List(Control::FileListBox1).Directory(), "C:\\work");
}

INSTANTIATE_TEST_SUITE_P(
    Paths, Win32WindowFetch,
    testing::Values(
        FetchCase{"DriveLetter", "", "D:\\photos\\old\\", "D:\\photos\\old", {"both.txt", "p.jpg"}},
        FetchCase{"DriveLetterFileNameDropped",
                  "",
                  "D:\\photos\\old\\p.jpg",
                  "D:\\photos\\old",
                  {"both.txt", "p.jpg"}},
        FetchCase{"DriveRoot", "", "D:\\", "D:\\", {"d.txt"}},
        // D: alone, and D:sub\, go by the folder last entered on D:.
        FetchCase{"DriveAloneIsItsCurrentFolder", "D:\\data\\", "C:\\work\\..\\empty\\", "C:\\empty", {}},
        FetchCase{"PerDriveCurrentFolder", "D:\\data\\", "D:sub\\", "D:\\data\\sub", {"in-sub.txt"}},
        FetchCase{"NetworkShare", "", "\\\\server\\share\\docs\\", "\\\\server\\share\\docs", {"doc.txt"}},
        FetchCase{"JapaneseNames", "", "D:\\ソフト\\表.txt", "D:\\ソフト", {"ソ.txt", "表.txt"}},
        FetchCase{"NoFolderPartDoesNothing",
                  "",
                  "photos",
                  "C:\\work",
                  {"A.txt", "b.txt", "both.txt", "only1.txt"}}),
    [](const testing::TestParamInfo<FetchCase>& param) { return std::string(param.param.title); });

TEST_F(Win32Window, ANewListShowsItsFirstRowWithNothingSelected)
{
    HWND list = control(Control::FileListBox2);
    ListView_SetItemState(list, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ASSERT_EQ(ListView_GetSelectedCount(list), 1U);
    type(Control::Edit2, "D:\\photos\\old\\");
    click(Control::Button2);
    EXPECT_EQ(ListView_GetItemCount(list), 2);
    EXPECT_EQ(ListView_GetSelectedCount(list), 0U);
    EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_FOCUSED), -1);
    EXPECT_EQ(ListView_GetTopIndex(list), 0);
}

TEST_F(Win32Window, DriveAloneTakesTheFolderLastEnteredOnThatDrive)
{
    type(Control::Edit1, "D:\\data\\sub\\");
    click(Control::Button1);
    type(Control::Edit2, "D:");
    // "D:" has no separator after the drive: its folder part is "D:" itself.
    click(Control::Button2);
    EXPECT_EQ(form->List(Control::FileListBox2).Directory(), "D:\\data\\sub");
}

TEST_F(Win32Window, AFolderThatCannotBeOpenedIsReportedInTheErrorBox)
{
    SetFocus(control(Control::Edit1));
    type(Control::Edit1, "D:\\missing\\");
    SeenBox seen;
    answerNextBox(seen);
    click(Control::Button1);
    ASSERT_EQ(seen.count, 1);
    EXPECT_EQ(seen.caption, "TOMBRELI");
    EXPECT_EQ(seen.text, "フォルダ「D:\\missing」を開けません.");
    EXPECT_TRUE(seen.stopIcon);
    EXPECT_EQ(seen.owner, form->Handle());
    EXPECT_TRUE(seen.ownerDisabled);
    // The list stays, and the window goes on as before.
    EXPECT_EQ(form->List(Control::FileListBox1).Directory(), "C:\\work");
    EXPECT_TRUE(IsWindowEnabled(form->Handle()));
    type(Control::Edit1, "D:\\photos\\old\\");
    click(Control::Button1);
    EXPECT_EQ(rows(Control::FileListBox1), (std::vector<std::string>{"both.txt", "p.jpg"}));
}

TEST_F(Win32Window, AFolderThatCannotBeListedIsReportedAndLeftEmpty)
{
    type(Control::Edit2, "C:\\locked\\");
    SeenBox seen;
    answerNextBox(seen);
    click(Control::Button2);
    ASSERT_EQ(seen.count, 1);
    EXPECT_EQ(seen.text, "フォルダ「C:\\locked」の内容を読めません.");
    EXPECT_TRUE(rows(Control::FileListBox2).empty());
}

TEST_F(Win32Window, AFullListIsReportedAndTheWindowGoesOn)
{
    form->List(Control::FileListBox1).setCapacity(1);
    type(Control::Edit1, "D:\\photos\\old\\");
    SeenBox seen;
    answerNextBox(seen);
    click(Control::Button1);
    ASSERT_EQ(seen.count, 1);
    EXPECT_EQ(seen.text, "行を挿入できません.");
    click(Control::Button3);
    EXPECT_EQ(seen.count, 1);
}

TEST_F(Win32Window, ANameThatIsNotValidUtf16IsShownEscapedAsTheCoreShowsNames)
{
    // A lone surrogate, as WTF-8 keeps it, and a character that draws nothing.
    disk.files.addFile("C:\\odd\\a\xED\xA0\x80.txt");
    disk.files.addFile("C:\\odd\\b\xE2\x80\x8B.txt");
    type(Control::Edit1, "C:\\odd\\");
    click(Control::Button1);
    click(Control::Button3);
    EXPECT_EQ(text(Control::Memo2), "a\\xED\\xA0\\x80.txt\r\nb\\u200B.txt\r\n");
}

TEST_F(Win32Window, CompareRightAfterStartFindsEveryNameInBoth)
{
    click(Control::Button3);
    EXPECT_EQ(text(Control::Memo1), "A.txt\r\nb.txt\r\nboth.txt\r\nonly1.txt\r\n");
    EXPECT_EQ(text(Control::Memo2), "");
    EXPECT_EQ(text(Control::Memo3), "");
}

TEST_F(Win32Window, CompareSortsTheNamesIntoTheThreeBoxesAndTwiceGivesTheSame)
{
    type(Control::Edit2, "D:\\photos\\old\\");
    click(Control::Button2);
    for (int run = 0; run < 2; ++run) {
        click(Control::Button3);
        EXPECT_EQ(text(Control::Memo1), "both.txt\r\n");
        EXPECT_EQ(text(Control::Memo2), "A.txt\r\nb.txt\r\nonly1.txt\r\n");
        EXPECT_EQ(text(Control::Memo3), "p.jpg\r\n");
    }
    // Nothing of the fill can be undone.
    for (const Control memo : {Control::Memo1, Control::Memo2, Control::Memo3}) {
        EXPECT_FALSE(form->Memo(memo).canUndo());
    }
}

// Scintilla records a failed fill (out of memory) as a status rather than
// raising it. Forced the moment Memo3 tells its parent of the text inserted,
// the failure empties the box and is reported; the boxes before it keep
// their names.
HWND failingBox = nullptr;
WNDPROC formProcedure = nullptr;

LRESULT CALLBACK failBoxFill(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        const auto& notice = *reinterpret_cast<const SCNotification*>(lParam);
        if (notice.nmhdr.hwndFrom == failingBox && notice.nmhdr.code == SCN_MODIFIED &&
            (notice.modificationType & SC_MOD_INSERTTEXT) != 0 && notice.length > 0) {
            SendMessageW(failingBox, SCI_SETSTATUS, SC_STATUS_BADALLOC, 0);
            failingBox = nullptr;
        }
    }
    return CallWindowProcW(formProcedure, window, message, wParam, lParam);
}

TEST_F(Win32Window, ABoxThatCannotTakeItsNamesIsEmptiedAndReported)
{
    type(Control::Edit2, "D:\\photos\\old\\");
    click(Control::Button2);
    failingBox = control(Control::Memo3);
    formProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(form->Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&failBoxFill)));
    SeenBox seen;
    answerNextBox(seen);
    click(Control::Button3);
    SetWindowLongPtrW(form->Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(formProcedure));
    EXPECT_EQ(failingBox, nullptr);
    ASSERT_EQ(seen.count, 1);
    EXPECT_EQ(seen.caption, "TOMBRELI");
    EXPECT_EQ(seen.text, "行を挿入できません.");
    EXPECT_EQ(text(Control::Memo3), "");
    EXPECT_EQ(form->Memo(Control::Memo3).execute(SCI_GETSTATUS), SC_STATUS_OK);
    EXPECT_EQ(text(Control::Memo1), "both.txt\r\n");
    EXPECT_EQ(text(Control::Memo2), "A.txt\r\nb.txt\r\nonly1.txt\r\n");
    // Its tip has no count to tell, and the next "計算" fills it as ever.
    EXPECT_EQ(form->TipAt(control(Control::Memo3), {20, 90}), "フォルダ2だけにあるファイル");
    click(Control::Button3);
    EXPECT_EQ(seen.count, 1);
    EXPECT_EQ(text(Control::Memo3), "p.jpg\r\n");
}

// A list measures and draws its own rows, as its parent is told to
// (WM_MEASUREITEM and WM_DRAWITEM, reflected to the list): the form's row
// height, a selected row in the highlight's colour, another in the window's.
TEST_F(Win32Window, AListMeasuresAndDrawsItsOwnRows)
{
    HWND list = control(Control::FileListBox1);
    const auto id = static_cast<UINT>(GetDlgCtrlID(list));
    RECT row{};
    ASSERT_TRUE(form->FileListBox(Control::FileListBox1).rowRect(0, row));
    EXPECT_EQ(row.bottom - row.top, 12);
    MEASUREITEMSTRUCT measure{ODT_LISTVIEW, id, 0, 0, 0, 0};
    EXPECT_EQ(SendMessageW(form->Handle(), WM_MEASUREITEM, id, reinterpret_cast<LPARAM>(&measure)), TRUE);
    EXPECT_EQ(measure.itemHeight, 12u);

    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 100, 24);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    DRAWITEMSTRUCT item{ODT_LISTVIEW, id, 0, ODA_DRAWENTIRE, ODS_SELECTED, list, memory, {0, 0, 100, 12}, 0};
    EXPECT_EQ(SendMessageW(form->Handle(), WM_DRAWITEM, id, reinterpret_cast<LPARAM>(&item)), TRUE);
    item.itemID = 1;
    item.itemState = 0;
    item.rcItem = {0, 12, 100, 24};
    EXPECT_EQ(SendMessageW(form->Handle(), WM_DRAWITEM, id, reinterpret_cast<LPARAM>(&item)), TRUE);
    // Left of the name, which begins two pixels in.
    const COLORREF selected = GetPixel(memory, 1, 6);
    const COLORREF plain = GetPixel(memory, 1, 18);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    EXPECT_EQ(selected, GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(plain, GetSysColor(COLOR_WINDOW));
    EXPECT_NE(selected, plain);
}

TEST_F(Win32Window, CompareOfTwoEmptyListsEmptiesTheBoxes)
{
    type(Control::Edit1, "C:\\empty\\");
    click(Control::Button1);
    type(Control::Edit2, "C:\\also-empty\\");
    click(Control::Button2);
    click(Control::Button3);
    for (const Control memo : {Control::Memo1, Control::Memo2, Control::Memo3}) {
        EXPECT_EQ(text(memo), "");
    }
}

TEST_F(Win32Window, TabVisitsTheControlsInTheirOrderAndShiftTabGoesBack)
{
    SetFocus(control(Control::FileListBox1));
    for (const Control expected :
         {Control::Button1, Control::Edit1, Control::FileListBox2, Control::Button2, Control::Edit2,
          Control::Memo1, Control::Button3, Control::Memo3, Control::Memo2, Control::FileListBox1}) {
        press(VK_TAB);
        EXPECT_EQ(GetFocus(), control(expected)) << window::designOf(expected).name;
    }
    press(VK_TAB, {VK_SHIFT});
    EXPECT_EQ(GetFocus(), control(Control::Memo2));
    press(VK_TAB, {VK_SHIFT});
    EXPECT_EQ(GetFocus(), control(Control::Memo3));
    // A box leaves the tab to the window: its text is unchanged, and all of it is selected on the way in.
    EXPECT_EQ(text(Control::Memo3), "フォルダ2だけにあるファイル\r\n");
    EXPECT_EQ(form->Memo(Control::Memo3).execute(SCI_GETSELECTIONEMPTY), 0);
    EXPECT_EQ(form->Memo(Control::Memo3).execute(SCI_GETSELECTIONEND),
              form->Memo(Control::Memo3).execute(SCI_GETLENGTH));
}

TEST_F(Win32Window, EnterInAPathFieldFetchesAndOnAButtonPressesIt)
{
    SetFocus(control(Control::Edit2));
    type(Control::Edit2, "D:\\photos\\old\\");
    press(VK_RETURN);
    EXPECT_EQ(form->List(Control::FileListBox2).Directory(), "D:\\photos\\old");
    SetFocus(control(Control::Button3));
    press(VK_RETURN, {}, true);
    EXPECT_EQ(text(Control::Memo3), "p.jpg\r\n");
}

TEST_F(Win32Window, EditKeysActOnTheFocusedTextControlOnly)
{
    click(Control::Button3);
    setClipboardText("untouched");
    // Ctrl+C on a list or a button copies nothing.
    for (const Control focus : {Control::FileListBox1, Control::Button3}) {
        SetFocus(control(focus));
        press('C', {VK_LCONTROL});
        EXPECT_EQ(clipboardText(), "untouched");
    }
    SetFocus(control(Control::Memo1));
    press('A', {VK_LCONTROL});
    press('C', {VK_LCONTROL});
    EXPECT_EQ(clipboardText(), "A.txt\r\nb.txt\r\nboth.txt\r\nonly1.txt\r\n");
    // Right after "計算", Ctrl+Z undoes nothing.
    press('Z', {VK_LCONTROL});
    EXPECT_EQ(text(Control::Memo1), "A.txt\r\nb.txt\r\nboth.txt\r\nonly1.txt\r\n");
    // No key held with Ctrl or Alt types into a box.
    for (const UINT key :
         {UINT('0'), UINT('1'), UINT('D'), UINT(VK_OEM_PLUS), UINT(VK_ADD), UINT(VK_RETURN)}) {
        press(key, {VK_LCONTROL});
        press(key, {VK_LCONTROL, VK_SHIFT});
        press(key, {VK_LMENU});
    }
    EXPECT_EQ(text(Control::Memo1), "A.txt\r\nb.txt\r\nboth.txt\r\nonly1.txt\r\n");
    // Pasted into a path field, a path is fetched by Enter.
    setClipboardText("D:\\photos\\old\\");
    SetFocus(control(Control::Edit1));
    press('A', {VK_LCONTROL});
    press('V', {VK_LCONTROL});
    press(VK_RETURN);
    EXPECT_EQ(form->List(Control::FileListBox1).Directory(), "D:\\photos\\old");
}

// A box answers to the keys of a plain text field (the window's table):
// the caret's movements, selecting with Shift held, and its edits.
TEST_F(Win32Window, ABoxMovesAndEditsByTheKeysOfATextField)
{
    click(Control::Button3);
    SetFocus(control(Control::Memo1));
    press(VK_END, {VK_LCONTROL}, true);
    press(VK_UP, {VK_SHIFT}, true);
    press('C', {VK_LCONTROL});
    EXPECT_EQ(clipboardText(), "only1.txt\r\n");
    press(VK_BACK);
    EXPECT_EQ(text(Control::Memo1), "A.txt\r\nb.txt\r\nboth.txt\r\n");
    press(VK_HOME, {VK_LCONTROL}, true);
    press(VK_DOWN, {}, true);
    press(VK_END, {VK_SHIFT}, true);
    press('X', {VK_LCONTROL});
    EXPECT_EQ(clipboardText(), "b.txt");
    press(VK_RETURN);
    EXPECT_EQ(text(Control::Memo1), "A.txt\r\n\r\n\r\nboth.txt\r\n");
    // The keys Scintilla has and a text field lacks do nothing: Ctrl+L
    // would cut the line, Ctrl+U lower its case.
    press('L', {VK_LCONTROL});
    press(VK_ESCAPE);
    EXPECT_EQ(text(Control::Memo1), "A.txt\r\n\r\n\r\nboth.txt\r\n");
}

// Alt+Space in a path field or a box goes on to the system, which opens the
// window's menu; Ctrl+Space is still used up. (Only the rule is asked: the
// menu itself would hold the test in its loop.)
TEST_F(Win32Window, LeavesAltSpaceInAFieldOrABoxToTheWindowsMenu)
{
    for (const Control focused : {Control::Edit1, Control::Memo2}) {
        SetFocus(control(focused));
        for (const UINT modifier : {VK_LMENU, VK_LCONTROL}) {
            holding({modifier}, [&](bool alt) {
                EXPECT_EQ(form->TranslateKey(keyMessage(VK_SPACE, alt, true)), !alt)
                    << static_cast<int>(focused);
            });
        }
    }
}

// A path field, the system's EDIT, has one level of undo, which Ctrl+Z
// toggles, and no redo: its menu offers none.
TEST_F(Win32Window, TheBoxesAndFieldsShowTheCommandListsMenuOfWhatTheyDo)
{
    click(Control::Button3);
    setClipboardText("x");
    for (const Control control : {Control::Memo1, Control::Edit2}) {
        const std::span<const window::MenuEntry> menu = window::editMenu(control != Control::Edit2);
        std::vector<std::string> shown;
        for (const window::MenuEntry& entry : menu) {
            shown.push_back(!entry.command
                                ? std::string("-")
                                : std::string(entry.words) + (entry.hint.empty() ? "" : "\t" + entry.hint));
        }
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "やり直す(&R)\tCtrl+Y"),
                  control == Control::Memo1 ? 1 : 0);
        SeenMenu seen;
        expectedMenu = &seen;
        SetTimer(nullptr, 0, 20, &readMenu);
        SendMessageW(form->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(this->control(control)),
                     MAKELPARAM(600, 500));
        pump();
        expectedMenu = nullptr;
        EXPECT_EQ(seen.entries, shown) << window::designOf(control).name;
        ASSERT_EQ(seen.enabled.size(), shown.size());
        // Nothing selected: Paste and Select All only.
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const std::optional<window::EditCommand> command = menu[i].command;
            EXPECT_EQ(seen.enabled[i],
                      command == window::EditCommand::Paste || command == window::EditCommand::SelectAll)
                << seen.entries[i];
        }
    }
}

TEST_F(Win32Window, ClientAreaIsTheDesignsAndKeepsItsSize)
{
    RECT client{};
    GetClientRect(form->Handle(), &client);
    EXPECT_EQ(client.right, 559);
    EXPECT_EQ(client.bottom, 459);
    RECT outer{};
    GetWindowRect(form->Handle(), &outer);
    MoveWindow(form->Handle(), outer.left, outer.top, 800, 700, TRUE);
    SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    GetClientRect(form->Handle(), &client);
    EXPECT_EQ(client.right, 559);
    EXPECT_EQ(client.bottom, 459);
    // Each control at its place in its frame, at 96 pixels per inch.
    RECT memo{};
    GetWindowRect(control(Control::Memo3), &memo);
    MapWindowPoints(nullptr, form->Handle(), reinterpret_cast<POINT*>(&memo), 2);
    EXPECT_EQ(memo.left, 378);
    EXPECT_EQ(memo.top, 302 + 38);
    EXPECT_EQ(memo.right - memo.left, 179);
}

TEST_F(Win32Window, ADroppedFolderGoesToItsPanesFieldAndIsFetched)
{
    // WM_DROPFILES as Explorer sends it: a DROPFILES block, the names after it.
    wchar_t windowsFolder[MAX_PATH] = {};
    GetWindowsDirectoryW(windowsFolder, MAX_PATH);
    const std::string folder = utf8Text(windowsFolder);
    disk.files.addFile(folder + "\\win.ini");
    const std::wstring names = std::wstring(windowsFolder) + L'\0' + L'\0';
    HGLOBAL drop = GlobalAlloc(GHND, sizeof(DROPFILES) + names.size() * sizeof(wchar_t));
    auto* files = static_cast<DROPFILES*>(GlobalLock(drop));
    files->pFiles = sizeof(DROPFILES);
    files->fWide = TRUE;
    RECT list{};
    GetWindowRect(control(Control::FileListBox2), &list);
    MapWindowPoints(nullptr, form->Handle(), reinterpret_cast<POINT*>(&list), 2);
    files->pt = {list.left + 20, list.top + 20};
    std::copy(names.begin(), names.end(), reinterpret_cast<wchar_t*>(files + 1));
    GlobalUnlock(drop);
    SendMessageW(form->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    settle();
    EXPECT_EQ(text(Control::Edit2), folder + "\\");
    EXPECT_EQ(form->List(Control::FileListBox2).Directory(), folder);
    EXPECT_EQ(text(Control::Edit1), "C:\\tools\\");
}

TEST_F(Win32Window, TipsNameTheFolderAndTheCountsAndSpellOutLookAlikes)
{
    // Below the last row of a list, and below the last line of a box.
    const POINT empty{20, 200};
    EXPECT_EQ(form->TipAt(control(Control::FileListBox2), empty), "C:\\work\r\nファイル: 4");
    EXPECT_EQ(form->TipAt(control(Control::Memo1), {20, 90}), "両方にあるファイル");
    click(Control::Button3);
    EXPECT_EQ(form->TipAt(control(Control::Memo1), {20, 90}), "両方にあるファイル: 4");
    EXPECT_EQ(form->TipAt(control(Control::Memo3), {20, 90}),
              "フォルダ2だけにあるファイル: 0\r\nフォルダ1に似た名前があるファイル: 0");
    // A name that could pass for another is spelled out over its row and its line.
    disk.files.addFile("C:\\look\\\xD0\xB0.txt"); // a Cyrillic "а"
    type(Control::Edit1, "C:\\look\\");
    click(Control::Button1);
    click(Control::Button3);
    RECT row{};
    ASSERT_TRUE(form->FileListBox(Control::FileListBox1).rowRect(0, row));
    EXPECT_EQ(form->TipAt(control(Control::FileListBox1), {row.left + 4, row.top + 2}), "\\u0430.txt");
    EXPECT_EQ(form->TipAt(control(Control::Memo2), {6, 3}), "\\u0430.txt");
}

// Anywhere over a row, the first ones included, the tip is the row's: a long
// name cut off at the list's edge shows whole, where the pointer rests on
// its end as on its start.
TEST_F(Win32Window, ATipOverAnyPartOfARowIsItsName)
{
    // Cut off, yet short enough for a tip that does not wrap.
    const std::string longName = std::string(56, 'n') + ".txt";
    for (const std::string& name : {std::string("a.txt"), longName, std::string("c.txt")}) {
        disk.files.addFile("C:\\long\\" + name);
    }
    type(Control::Edit1, "C:\\long\\");
    click(Control::Button1);
    const HWND list = control(Control::FileListBox1);
    RECT client{};
    GetClientRect(list, &client);
    const auto& view = form->FileListBox(Control::FileListBox1);
    for (std::size_t row = 0; row < 3; ++row) {
        RECT rect{};
        ASSERT_TRUE(view.rowRect(row, rect));
        // In name order: a.txt, c.txt, then the long one.
        const std::string expected = row == 2 ? longName : "";
        for (const LONG x : {rect.left + 2, (client.left + client.right) / 2, client.right - 3}) {
            for (const LONG y : {rect.top, (rect.top + rect.bottom) / 2, rect.bottom - 1}) {
                EXPECT_EQ(form->TipAt(list, {x, y}), expected) << "row " << row << " at " << x << "," << y;
            }
        }
    }
    // Below the last row, the list's own tip.
    RECT last{};
    ASSERT_TRUE(view.rowRect(2, last));
    EXPECT_EQ(form->TipAt(list, {20, last.bottom + 3}), "C:\\long\r\nファイル: 3");
}

// After "計算", a name only in one folder points at its look-alike only in
// the other: a wave dash typed on one machine, a full-width tilde on another.
TEST_F(Win32Window, TipsPointLookAlikesOfTheOnlyBoxesAtEachOther)
{
    disk.files.addFile("C:\\wave\\a\u301Cb.txt");
    disk.files.addFile("D:\\wave\\a\uFF5Eb.txt");
    type(Control::Edit1, "C:\\wave\\");
    click(Control::Button1);
    type(Control::Edit2, "D:\\wave\\");
    click(Control::Button2);
    click(Control::Button3);
    EXPECT_EQ(text(Control::Memo2), "a\u301Cb.txt\r\n");
    EXPECT_EQ(form->TipAt(control(Control::Memo2), {6, 3}), "フォルダ2の似た名前: a\uFF5Eb.txt");
    EXPECT_EQ(form->TipAt(control(Control::Memo3), {6, 3}), "フォルダ1の似た名前: a\u301Cb.txt");
    EXPECT_EQ(form->TipAt(control(Control::Memo2), {20, 90}),
              "フォルダ1だけにあるファイル: 1\r\nフォルダ2に似た名前があるファイル: 1");
    EXPECT_EQ(form->TipAt(control(Control::Memo1), {20, 90}), "両方にあるファイル: 0");
}

TEST(Win32Application, ClosingTheWindowEndsTheProgramWithZero)
{
    WindowsDisk disk;
    WindowsPathSyntax syntax;
    test::AsciiNameOrder order;
    TForm1 form(GetModuleHandleW(nullptr), disk.files, order, syntax);
    PostMessageW(form.Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(win32::Application::run(form, SW_SHOW), 0);
}

TEST(Win32Application, AnErrorAtTheFirstReadShowsTheLastChanceBoxAndEndsWithOne)
{
    WindowsDisk disk;
    WindowsPathSyntax syntax;
    test::AsciiNameOrder order;
    TForm1 form(GetModuleHandleW(nullptr), disk.files, order, syntax);
    form.List(Control::FileListBox1).setCapacity(2);
    SeenBox seen;
    answerNextBox(seen);
    EXPECT_EQ(win32::Application::run(form, SW_SHOW), 1);
    ASSERT_EQ(seen.count, 1);
    EXPECT_EQ(seen.caption, "アプリケーション エラー");
    EXPECT_NE(seen.text.find("がモジュール "), std::string::npos) << seen.text;
    EXPECT_NE(seen.text.find("行を挿入できません."), std::string::npos) << seen.text;
    EXPECT_TRUE(seen.stopIcon);
    expectedBox = nullptr;
}

} // namespace
} // namespace tombreli

namespace tombreli {
namespace {

// "取得" in the background: the file system holds a listing until the test
// lets it go, and the window is seen while it reads.
class Win32BackgroundReads : public Win32Window
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < 150; ++i) {
            disk.files.addFile("C:\\many\\n" + std::to_string(1000 + i));
        }
        Win32Window::SetUp();
    }

    // "取得" of a pane for a folder, left to run.
    void fetch(Control field, Control button, const std::string& folder)
    {
        type(field, folder);
        SendMessageW(control(button), BM_CLICK, 0, 0);
        pump();
    }

    // Handles the wake-ups of `count` reads that ended, as they come.
    void waitForWakeups(int count)
    {
        const ULONGLONG until = GetTickCount64() + 10000;
        MSG message{};
        while (count > 0 && GetTickCount64() < until) {
            if (PeekMessageW(&message, form->Handle(), TForm1::ReadEndedMessage, TForm1::ReadEndedMessage,
                             PM_REMOVE)) {
                win32::Application::handle(*form, message);
                --count;
            } else {
                MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_POSTMESSAGE);
            }
        }
        EXPECT_EQ(count, 0) << "reads that did not end";
        pump();
    }

    std::string progress(Control list)
    {
        HWND label = form->ReadingLabel(list);
        return IsWindowVisible(label) != FALSE ? utf8Text(win32::windowText(label)) : std::string();
    }

    const std::vector<std::string> work{"A.txt", "b.txt", "both.txt", "only1.txt"};
};

TEST_F(Win32BackgroundReads, ShowProgressAndTheWindowAnswersMeanwhile)
{
    disk.held.hold("C:\\many", 120);
    fetch(Control::Edit1, Control::Button1, "C:\\many\\");
    disk.held.waitUntilHeld();
    EXPECT_TRUE(waitFor([&] { return progress(Control::FileListBox1) == "読み込み中… 120"; }))
        << progress(Control::FileListBox1);
    EXPECT_EQ(progress(Control::FileListBox2), "");
    EXPECT_EQ(rows(Control::FileListBox1), work);
    EXPECT_FALSE(IsWindowEnabled(control(Control::Button3)));
    // The pointer over any control is the one of work in the background.
    EXPECT_EQ(SendMessageW(form->Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(control(Control::Memo1)),
                           MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              TRUE);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_APPSTARTING));
    // Keys are answered: Ctrl+A selects the other field's text.
    SetFocus(control(Control::Edit2));
    SendMessageW(control(Control::Edit2), EM_SETSEL, 0, 0);
    holding({VK_LCONTROL}, [&](bool alt) {
        win32::Application::handle(*form, keyMessage('A', alt, true));
        win32::Application::handle(*form, keyMessage('A', alt, false));
        pump();
    });
    DWORD start = 1;
    DWORD end = 0;
    SendMessageW(control(Control::Edit2), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0U);
    EXPECT_EQ(end, static_cast<DWORD>(GetWindowTextLengthW(control(Control::Edit2))));

    disk.held.release();
    settle();
    EXPECT_EQ(rows(Control::FileListBox1).size(), 150U);
    EXPECT_EQ(progress(Control::FileListBox1), "");
    EXPECT_TRUE(IsWindowEnabled(control(Control::Button3)));
    EXPECT_EQ(SendMessageW(form->Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(control(Control::Memo1)),
                           MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              FALSE);
}

TEST_F(Win32BackgroundReads, EscStopsEveryReadAndLeavesTheListsAsTheyWere)
{
    disk.held.hold("C:\\many", 120);
    disk.held.hold("D:\\photos\\old", 0);
    fetch(Control::Edit1, Control::Button1, "C:\\many\\");
    fetch(Control::Edit2, Control::Button2, "D:\\photos\\old\\");
    disk.held.waitUntilHeld(2);
    type(Control::Edit1, "as the user left it\\");
    SetFocus(control(Control::Memo1));
    press(VK_ESCAPE);
    EXPECT_FALSE(form->Reading());
    EXPECT_TRUE(IsWindowEnabled(control(Control::Button3)));
    SeenBox seen;
    answerNextBox(seen);
    disk.held.release();
    waitForWakeups(2);
    EXPECT_EQ(seen.count, 0);
    EXPECT_EQ(rows(Control::FileListBox1), work);
    EXPECT_EQ(rows(Control::FileListBox2), work);
    EXPECT_EQ(form->List(Control::FileListBox1).Directory(), "C:\\work");
    EXPECT_EQ(text(Control::Edit1), "as the user left it\\");
    EXPECT_EQ(progress(Control::FileListBox1), "");
}

TEST_F(Win32BackgroundReads, ASecondFetchReplacesTheFirstAndBothPanesReadAtOnce)
{
    disk.held.hold("C:\\many", 10);
    disk.held.hold("C:\\empty", 0);
    fetch(Control::Edit1, Control::Button1, "C:\\many\\");
    fetch(Control::Edit2, Control::Button2, "C:\\empty\\");
    disk.held.waitUntilHeld(2);
    EXPECT_TRUE(waitFor([&] { return !progress(Control::FileListBox2).empty(); }));
    fetch(Control::Edit1, Control::Button1, "D:\\photos\\old\\");
    EXPECT_TRUE(waitFor([&] { return form->List(Control::FileListBox1).Directory() == "D:\\photos\\old"; }));
    EXPECT_EQ(rows(Control::FileListBox1), (std::vector<std::string>{"both.txt", "p.jpg"}));
    EXPECT_TRUE(form->Reading());
    disk.held.release();
    settle();
    EXPECT_EQ(rows(Control::FileListBox1), (std::vector<std::string>{"both.txt", "p.jpg"}));
    EXPECT_TRUE(rows(Control::FileListBox2).empty());
}

TEST_F(Win32BackgroundReads, CompareWaitsForTheReads)
{
    disk.held.hold("C:\\empty", 0);
    fetch(Control::Edit2, Control::Button2, "C:\\empty\\");
    disk.held.waitUntilHeld();
    EXPECT_FALSE(IsWindowEnabled(control(Control::Button3)));
    // Not even as the key rules click it.
    SendMessageW(form->Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control(Control::Button3)), BN_CLICKED),
                 reinterpret_cast<LPARAM>(control(Control::Button3)));
    EXPECT_EQ(text(Control::Memo1), "両方にあるファイル\r\n");
    disk.held.release();
    settle();
    click(Control::Button3);
    EXPECT_EQ(text(Control::Memo2), "A.txt\r\nb.txt\r\nboth.txt\r\nonly1.txt\r\n");
    EXPECT_EQ(text(Control::Memo1), "");
}

TEST_F(Win32BackgroundReads, AnErrorIsReportedWhenTheReadEnds)
{
    // The missing folder leaves the list where it was, which is read again.
    disk.held.hold("C:\\work", 0);
    fetch(Control::Edit1, Control::Button1, "C:\\missing\\");
    disk.held.waitUntilHeld();
    SeenBox seen;
    answerNextBox(seen);
    pump();
    EXPECT_EQ(seen.count, 0);
    disk.held.release();
    settle();
    EXPECT_TRUE(waitFor([&] { return seen.count > 0; }));
    EXPECT_EQ(seen.text, "フォルダ「C:\\missing」を開けません.");
}

TEST_F(Win32BackgroundReads, ClosingDuringABlockedReadWaitsForNothing)
{
    disk.held.hold("C:\\many", 3);
    fetch(Control::Edit1, Control::Button1, "C:\\many\\");
    disk.held.waitUntilHeld();
    SendMessageW(form->Handle(), WM_CLOSE, 0, 0);
    // Gone while its worker is held: the worker must not touch it afterwards.
    form.reset();
    disk.held.release();
    disk.held.waitUntilIdle();
    pump();
}

} // namespace
} // namespace tombreli
