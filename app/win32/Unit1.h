#pragma once

#include "app/win32/FolderListView.h"
#include "app/win32/ResultBox.h"
#include "window/FormDesign.h"
#include "window/Layout.h"
#include "window/WindowState.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>
#include <shobjidl.h>

namespace tombreli {
class FileServices;
class NameOrder;
class PathSyntax;
} // namespace tombreli

// The program's window: two folder panes and the results area, its controls
// made from the form's table. The window only wires its controls: what they
// do, their layout, keys, menus, tips and texts are the window library's;
// the lists, the boxes and the tips draw, measure and answer for
// themselves (their messages reflected to them); the handlers are the
// program's own behaviour. It reaches the host through the ports it is given
// (the program gives the host's own), which must outlive it; the lists start
// in the working folder of `files`.
class TForm1
{
public:
    // Each control's id is this plus its place in the form's table.
    static constexpr int FirstControlId = 100;
    static constexpr wchar_t ClassName[] = L"TForm1";
    // Posted by a read's worker when it has ended.
    static constexpr UINT ReadEndedMessage = WM_APP + 1;

    TForm1(HINSTANCE instance, tombreli::FileServices& files, const tombreli::NameOrder& order,
           const tombreli::PathSyntax& syntax);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    HWND Handle() const { return m_window; }
    HWND Window(tombreli::window::Control control) const;
    // The folder lists read their folders for the first time as the window is first shown.
    void Show(int showCommand);
    // A key message before the focused control sees it: the command list's
    // shortcuts, Tab and Shift+Tab, Enter, and the keys that must not type.
    // True when the key is used up.
    bool TranslateKey(const MSG& message);

    tombreli::win32::ResultBox& Memo(tombreli::window::Control memo) const;
    tombreli::win32::FolderListView& FileListBox(tombreli::window::Control list) const;
    tombreli::FolderList& List(tombreli::window::Control list);
    // The tip over a point of a list or a result box (its client area), its
    // lines ended with CR LF; empty for none.
    std::string TipAt(HWND control, POINT point) const;
    // Whether a pane's "取得" is still reading its folder.
    bool Reading() const;
    // Whether it reads, or looks for the look-alikes of the last "計算".
    bool Working() const;
    // The progress drawn over a list while it is read.
    HWND ReadingLabel(tombreli::window::Control list) const;

private:
    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    // Shows what a "取得" left in the pane's list, then raises its error, if any.
    void showRead(const tombreli::window::Pane& pane, const tombreli::window::PaneRead& read);

    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // The window is made in parts: its class and frame, its font and the
    // layout at load, then each control of the form's table by its kind.
    void createWindow(HINSTANCE instance);
    tombreli::window::FormLayout createFont();
    void createControls(HINSTANCE instance, const tombreli::window::FormLayout& layout);
    HWND createControl(HINSTANCE instance, const tombreli::window::ControlDesign& design, const RECT& place);
    // The font and the layout at a screen's density, and the window's outer size for it.
    tombreli::window::FormLayout layOut(int pixelsPerInch);
    static RECT placeOf(const tombreli::window::FormLayout& layout, tombreli::window::Control control);
    // WM_DPICHANGED: everything laid out again, the window at the system's suggested place.
    void relayOut(int pixelsPerInch, const RECT& suggested);
    void placeOnScreen();

    std::optional<tombreli::window::Control> controlOf(HWND window) const;
    void click(tombreli::window::Control button);
    void focusByTab(bool backwards);
    void showEditMenu(HWND control, LPARAM at);
    void dropFiles(HDROP drop);
    void setBusy(bool busy);
    // A read has ended: its names go into its list, its errors to the error report.
    void readEnded();
    // Shows the reads as they stand: the pointer, "計算", the taskbar, and
    // with `progress` (the timer's tick) each pane's progress.
    void showReads(bool progress = false);

    HWND m_window = nullptr;
    tombreli::window::WindowState m_state;
    HFONT m_font = nullptr;
    LOGFONTW m_logFont{};
    int m_listItemHeight = 0;
    SIZE m_outerSize{};
    std::array<HWND, tombreli::window::ControlCount> m_controls{};
    std::unique_ptr<tombreli::win32::FolderListView> m_fileListBox1;
    std::unique_ptr<tombreli::win32::FolderListView> m_fileListBox2;
    std::array<std::unique_ptr<tombreli::win32::ResultBox>, 3> m_memos;
    HWND m_lastFocus = nullptr;
    HCURSOR m_cursorBeforeBusy = nullptr;
    bool m_destroying = false;
    std::array<HWND, 2> m_readingLabels{};
    bool m_busyPointer = false;
    bool m_progressTimer = false;
    // The taskbar button's progress, where the system has it.
    ITaskbarList3* m_taskbar = nullptr;
};

// The main window, made by the program's entry point.
extern TForm1* Form1;
