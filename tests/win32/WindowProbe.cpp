// Tells the end-to-end test what the running window shows that neither its
// keys nor its clipboard can: which control has the focus, the size of the
// client area, and an open message box. Run beside the window, in its wine
// session:
//   tombreli_window_probe focus   the focused control's name ("Edit1")
//   tombreli_window_probe client  the client area, "WIDTHxHEIGHT"
//   tombreli_window_probe box     a message box of the window: its caption, a
//                                 line "--", then its text; status 1 when none
//   tombreli_window_probe clipboard  the text on the clipboard as the
//                                 programs of the wine session see it
//   tombreli_window_probe shot    the client area's pixels as the screen
//                                 shows them, a binary PPM (P6)
//   tombreli_window_probe place NAME  where the control NAME ("Edit1") lies
//                                 in the client area: "LEFT TOP WIDTH HEIGHT"
//   tombreli_window_probe reading  what each list shows over itself while it
//                                 is read: a line "FileListBox1 TEXT" for each
//                                 that shows something
// Status 2 when the window is not there.

#include "app/win32/Unit1.h"
#include "app/win32/WideText.h"
#include "tests/windows/TopDownBitmap.h"
#include "window/FormDesign.h"

#include <commctrl.h>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <optional>
#include <string>
#include <string_view>

namespace {

HWND theWindow()
{
    return FindWindowW(TForm1::ClassName, nullptr);
}

void print(const std::string& utf8)
{
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fputc('\n', stdout);
}

struct BoxSearch
{
    HWND owner;
    HWND box = nullptr;
};

BOOL CALLBACK findBox(HWND candidate, LPARAM search)
{
    auto& found = *reinterpret_cast<BoxSearch*>(search);
    wchar_t name[16] = {};
    GetClassNameW(candidate, name, 16);
    if (std::wstring_view(name) == L"#32770" && IsWindowVisible(candidate) != FALSE &&
        GetWindow(candidate, GW_OWNER) == found.owner) {
        found.box = candidate;
        return FALSE;
    }
    return TRUE;
}

} // namespace

int main(int argc, char** argv)
{
    // Bytes as they are: no CR before each line feed.
    _setmode(_fileno(stdout), _O_BINARY);
    if (argc != 2 && !(argc == 3 && std::string_view(argv[1]) == "place")) {
        std::fputs("usage: tombreli_window_probe focus|client|box|clipboard|shot|reading|place NAME\n",
                   stderr);
        return 2;
    }
    const std::string_view what = argv[1];
    if (what == "clipboard") {
        // wine takes the X clipboard over a moment after another X program sets it.
        std::string text;
        if (OpenClipboard(nullptr) != FALSE) {
            if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
                text = tombreli::win32::utf8Text(static_cast<const wchar_t*>(GlobalLock(data)));
                GlobalUnlock(data);
            }
            CloseClipboard();
        }
        std::fwrite(text.data(), 1, text.size(), stdout);
        return 0;
    }
    HWND window = theWindow();
    if (window == nullptr) {
        return 2;
    }
    if (what == "client") {
        RECT client{};
        GetClientRect(window, &client);
        print(std::to_string(client.right) + "x" + std::to_string(client.bottom));
        return 0;
    }
    if (what == "place") {
        const std::optional<tombreli::window::Control> control = tombreli::window::controlNamed(argv[2]);
        if (!control) {
            return 2;
        }
        const HWND found = GetDlgItem(window, TForm1::FirstControlId + static_cast<int>(*control));
        RECT place{};
        GetWindowRect(found, &place);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
        print(std::to_string(place.left) + " " + std::to_string(place.top) + " " +
              std::to_string(place.right - place.left) + " " + std::to_string(place.bottom - place.top));
        return 0;
    }
    if (what == "shot") {
        RECT client{};
        GetClientRect(window, &client);
        const int width = client.right;
        const int height = client.bottom;
        const HDC screen = GetDC(window);
        const HDC copy = CreateCompatibleDC(screen);
        void* bits = nullptr;
        const HBITMAP bitmap = tombreli::topDownBitmap(copy, width, height, bits);
        const HGDIOBJ old = SelectObject(copy, bitmap);
        BitBlt(copy, 0, 0, width, height, screen, 0, 0, SRCCOPY);
        GdiFlush();
        std::string ppm = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
        const auto* pixels = static_cast<const unsigned char*>(bits);
        for (int i = 0; i < width * height; ++i) {
            ppm += static_cast<char>(pixels[4 * i + 2]);
            ppm += static_cast<char>(pixels[4 * i + 1]);
            ppm += static_cast<char>(pixels[4 * i]);
        }
        std::fwrite(ppm.data(), 1, ppm.size(), stdout);
        SelectObject(copy, old);
        DeleteObject(bitmap);
        DeleteDC(copy);
        ReleaseDC(window, screen);
        return 0;
    }
    if (what == "reading") {
        for (const tombreli::window::Control list :
             {tombreli::window::Control::FileListBox1, tombreli::window::Control::FileListBox2}) {
            const HWND view = GetDlgItem(window, TForm1::FirstControlId + static_cast<int>(list));
            const HWND label = FindWindowExW(view, nullptr, WC_STATICW, nullptr);
            if (label != nullptr && IsWindowVisible(label) != FALSE) {
                print(std::string(tombreli::window::designOf(list).name) + " " +
                      tombreli::win32::utf8Text(tombreli::win32::windowText(label)));
            }
        }
        return 0;
    }
    if (what == "focus") {
        GUITHREADINFO thread{};
        thread.cbSize = sizeof(thread);
        if (GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread) == FALSE ||
            thread.hwndFocus == nullptr) {
            print("");
            return 0;
        }
        const int index = GetDlgCtrlID(thread.hwndFocus) - TForm1::FirstControlId;
        const auto& design = tombreli::window::formDesign();
        if (GetParent(thread.hwndFocus) != window || index < 0 ||
            static_cast<std::size_t>(index) >= design.size()) {
            print("?");
            return 0;
        }
        print(std::string(design[static_cast<std::size_t>(index)].name));
        return 0;
    }
    if (what == "box") {
        BoxSearch search{window};
        EnumWindows(&findBox, reinterpret_cast<LPARAM>(&search));
        if (search.box == nullptr) {
            return 1;
        }
        print(tombreli::win32::utf8Text(tombreli::win32::windowText(search.box)));
        print("--");
        print(tombreli::win32::utf8Text(tombreli::win32::windowText(GetDlgItem(search.box, 0xFFFF))));
        return 0;
    }
    return 2;
}
