// What the Windows window offers beyond its behaviour: a name for each
// control that a screen reader says, a face that draws every character a
// name holds in any locale, and a layout for each screen's density.

#include "app/win32/Unit1.h"
#include "app/win32/WideText.h"
#include "core/WindowsPathSyntax.h"
#include "tests/support/AsciiNameOrder.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/windows/TopDownBitmap.h"
#include "window/FormDesign.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include <windows.h>
// windows.h first: these need its types.
#include <commctrl.h>
#include <oleacc.h>

namespace tombreli {
namespace {

using test::MemoryFileSystem;
using win32::utf8Text;
using window::Control;

// Latin letters, digits, "_", kana, kanji and the full-width digit of the
// pane captions: what names and captions hold.
constexpr std::wstring_view Characters = L"Az09_\u3042\u30A2\u6F22\u5B57\uFF11";

class Win32WindowAccess : public testing::Test
{
protected:
    void SetUp() override
    {
        files.addFile("C:\\work\\a_" + std::string("\xE5\x86\x99\xE7\x9C\x9F") + "09.jpg"); // a_写真09.jpg
        files.setWorkingFolder("C:\\work");
        files.setProgramPath("C:\\tools\\tombreli.exe");
        form = std::make_unique<TForm1>(GetModuleHandleW(nullptr), files, order, syntax);
        form->Show(SW_SHOW);
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
    }

    MemoryFileSystem files;
    WindowsPathSyntax syntax;
    test::AsciiNameOrder order;
    std::unique_ptr<TForm1> form;
};

// As a screen reader asks: the control's accessible object, its name.
TEST_F(Win32WindowAccess, NamesEachControlAsAScreenReaderSaysIt)
{
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    const struct
    {
        Control control;
        const char* name;
    } cases[] = {
        {Control::Edit1, "フォルダ１"},
        {Control::FileListBox1, "フォルダ１"},
        {Control::Button1, "取得"},
        {Control::Edit2, "フォルダ２"},
        {Control::FileListBox2, "フォルダ２"},
        {Control::Button2, "取得"},
        {Control::Button3, "計算"},
        {Control::Memo2, "フォルダ1だけにあるファイル"},
        {Control::Memo1, "両方にあるファイル"},
        {Control::Memo3, "フォルダ2だけにあるファイル"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(window::designOf(c.control).name));
        IAccessible* accessible = nullptr;
        ASSERT_TRUE(SUCCEEDED(AccessibleObjectFromWindow(
            form->Window(c.control), OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&accessible))));
        VARIANT self{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR name = nullptr;
        EXPECT_EQ(accessible->get_accName(self, &name), S_OK);
        EXPECT_EQ(name != nullptr ? utf8Text(name) : std::string("(none)"), c.name);
        SysFreeString(name);
        // The rest is the system's own: a field is still text to edit, a list a list.
        VARIANT role{};
        EXPECT_EQ(accessible->get_accRole(self, &role), S_OK);
        EXPECT_EQ(role.vt, VT_I4);
        accessible->Release();
    }
    // Screen readers know Scintilla by its window class.
    for (const Control memo : {Control::Memo1, Control::Memo2, Control::Memo3}) {
        wchar_t className[32] = {};
        GetClassNameW(form->Window(memo), className, 32);
        EXPECT_STREQ(className, L"Scintilla");
    }
    CoUninitialize();
}

// Which of `text` a font draws, one character a cell: "." drawn, "B" the
// face's box for a character it lacks, " " nothing at all.
std::string drawn(const LOGFONTW& wanted, std::wstring_view text)
{
    constexpr int Side = 48;
    const HDC dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    const HBITMAP bitmap = topDownBitmap(dc, Side, Side, bits);
    const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    const HFONT font = CreateFontIndirectW(&wanted);
    const HGDIOBJ oldFont = SelectObject(dc, font);
    const auto render = [&](wchar_t c) {
        const RECT all{0, 0, Side, Side};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetBkMode(dc, TRANSPARENT);
        TextOutW(dc, 4, 4, &c, 1);
        GdiFlush();
        const auto* pixels = static_cast<const DWORD*>(bits);
        return std::vector<DWORD>(pixels, pixels + Side * Side);
    };
    // What the face draws for characters no face has.
    const std::vector<DWORD> boxes[] = {render(L'\uE000'), render(L'\uFFFF')};
    std::string result;
    for (const wchar_t c : text) {
        const std::vector<DWORD> cell = render(c);
        int inked = 0;
        for (const DWORD pixel : cell) {
            inked += (pixel & 0xFF) < 0x80 ? 1 : 0;
        }
        result += cell == boxes[0] || cell == boxes[1] ? 'B' : inked == 0 ? ' ' : '.';
    }
    SelectObject(dc, oldFont);
    DeleteObject(font);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return result;
}

LOGFONTW fontOf(HWND control)
{
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font;
}

HWND tipOf(HWND owner)
{
    struct Search
    {
        HWND owner;
        HWND tip = nullptr;
    } search{owner};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) {
            auto* s = reinterpret_cast<Search*>(data);
            wchar_t className[64] = {};
            GetClassNameW(window, className, 64);
            if (std::wstring_view(className) == TOOLTIPS_CLASSW && GetWindow(window, GW_OWNER) == s->owner) {
                s->tip = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.tip;
}

// Every character of a name drawn in a list, a path field, a result box and
// a tip, whatever faces the system has. The suite's prefix maps the
// Japanese faces to the IPA fonts; TOMBRELI_PLAIN_FONTS says the test runs
// in a prefix without them, as a fresh Windows of another locale would be.
TEST_F(Win32WindowAccess, DrawsEveryCharacterInAnyLocale)
{
    if (std::getenv("TOMBRELI_PLAIN_FONTS") != nullptr) {
        LOGFONTW design{};
        design.lfCharSet = DEFAULT_CHARSET;
        std::wstring(L"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF").copy(design.lfFaceName, LF_FACESIZE - 1);
        bool found = false;
        const HDC screen = GetDC(nullptr);
        EnumFontFamiliesExW(
            screen, &design,
            [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM data) {
                *reinterpret_cast<bool*>(data) = true;
                return 0;
            },
            reinterpret_cast<LPARAM>(&found), 0);
        ReleaseDC(nullptr, screen);
        ASSERT_FALSE(found) << "the design's face is there: the test would choose nothing";
    }
    const std::string everything(Characters.size(), '.');
    for (const Control control : {Control::FileListBox1, Control::Edit1, Control::Button1}) {
        SCOPED_TRACE(std::string(window::designOf(control).name));
        EXPECT_EQ(drawn(fontOf(form->Window(control)), Characters), everything);
    }
    const HWND tip = tipOf(form->Handle());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(drawn(fontOf(tip), Characters), everything) << "the tips";
    // Scintilla takes its face by name, in UTF-8, and its character set.
    const win32::ResultBox& box = form->Memo(Control::Memo1);
    char face[LF_FACESIZE * 3] = {};
    box.execute(SCI_STYLEGETFONT, STYLE_DEFAULT, reinterpret_cast<sptr_t>(face));
    LOGFONTW boxFont = fontOf(form->Window(Control::Edit1));
    const std::wstring wideFace = win32::wideText(face);
    std::fill(std::begin(boxFont.lfFaceName), std::end(boxFont.lfFaceName), L'\0');
    wideFace.copy(boxFont.lfFaceName, LF_FACESIZE - 1);
    boxFont.lfCharSet = static_cast<BYTE>(box.execute(SCI_STYLEGETCHARACTERSET, STYLE_DEFAULT));
    EXPECT_EQ(drawn(boxFont, Characters), everything) << "the result boxes, in " << face;
}

RECT placeIn(HWND parent, HWND control)
{
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

std::string text(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) +
           "x" + std::to_string(r.bottom - r.top);
}

// The window's outer size for a client area at a screen's density, as the
// system frames it there.
std::string framed(int width, int height, int dpi)
{
    RECT outer{0, 0, width, height};
    AdjustWindowRectExForDpi(&outer, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_ACCEPTFILES, static_cast<UINT>(dpi));
    return text(outer).substr(text(outer).find(' ') + 1);
}

// Moved to a screen of another density, the window lays itself out again by
// the rule of the load, at the place the system suggests: at 144 dpi as a
// window made there (its font 18 pixels, every place and size scaled by the
// height of the face's text at 18 pixels against 12, here 20 against 13,
// the lists' rows too), and back at 96 as designed. Under wine the system's
// own frame stays at 96 dpi, so the window's outer size is what matters.
TEST_F(Win32WindowAccess, LaysItselfOutAgainOnAScreenOfAnotherDensity)
{
    const HWND window = form->Handle();
    const auto moveTo = [&](int dpi, RECT suggested) {
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    };
    const auto outer = [&] {
        RECT place{};
        GetWindowRect(window, &place);
        return text(place);
    };
    const auto placeOf = [&](Control control) {
        return text(placeIn(window, form->Window(control)));
    };
    // The list's first row, the file of the working folder.
    const auto rowHeight = [&] {
        RECT row{};
        ListView_GetItemRect(form->Window(Control::FileListBox1), 0, &row, LVIR_BOUNDS);
        return row.bottom - row.top;
    };
    ASSERT_EQ(rowHeight(), 12);
    moveTo(144, {100, 50, 1000, 800});
    EXPECT_EQ(outer(), "100,50 " + framed(860, 707, 144));
    EXPECT_EQ(placeOf(Control::Edit1), "6,18 346x31");
    EXPECT_EQ(placeOf(Control::Button2), "800,18 51x26");
    EXPECT_EQ(placeOf(Control::Memo1), "271,527 305x177");
    EXPECT_EQ(placeOf(Control::GroupBox3), "0,465 860x242");
    EXPECT_EQ(fontOf(form->Window(Control::Edit1)).lfHeight, -18);
    EXPECT_EQ(fontOf(form->Window(Control::FileListBox2)).lfHeight, -18);
    // 12 scaled by 20 against 13.
    EXPECT_EQ(rowHeight(), 18);
    moveTo(96, {40, 30, 640, 530});
    EXPECT_EQ(outer(), "40,30 " + framed(559, 459, 96));
    EXPECT_EQ(placeOf(Control::Edit1), "4,12 225x20");
    EXPECT_EQ(placeOf(Control::Button2), "520,12 33x17");
    EXPECT_EQ(placeOf(Control::Memo1), "176,342 198x115");
    EXPECT_EQ(fontOf(form->Window(Control::Edit1)).lfHeight, -12);
    EXPECT_EQ(rowHeight(), 12);
}

} // namespace
} // namespace tombreli
