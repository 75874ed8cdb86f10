/*
 * Runs the program's main window: it makes a top-level window and its children from the form
 * design, sizes them for the screen's density, and passes clicks, keys, drops and menu choices to
 * the window state held in m_state. The constructor's order matters: the window first, so that its
 * handle exists for the read-ended handler and the density query; then the font and layout; then
 * the controls; then the place on screen. "取得" starts a read on a worker that posts
 * ReadEndedMessage when it ends, while a timer redraws progress labels laid over each list.
 * showReads is the one place that brings labels, pointer, compare button, timer and taskbar
 * progress into line with the state.
 */
#include "app/win32/Unit1.h"

#include "app/win32/AccessibleName.h"
#include "app/win32/Application.h"
#include "app/win32/EditCommands.h"
#include "app/win32/GroupFrame.h"
#include "app/win32/KeyMessages.h"
#include "app/win32/Reflect.h"
#include "app/win32/WideText.h"
#include "app/win32/WindowFont.h"
#include "core/FileServices.h"
#include "core/PathSyntax.h"
#include "platform/windows/WindowsFileServices.h"
#include "window/Drop.h"
#include "window/Handlers.h"
#include "window/Keys.h"

#include <algorithm>
#include <commctrl.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Starts null; nothing in this file assigns it.
TForm1* Form1 = nullptr;

namespace {

namespace window = tombreli::window;
using tombreli::WindowsFileServices;
using tombreli::win32::chooseWindowFont;
using tombreli::win32::FolderListView;
using tombreli::win32::giveAccessibleName;
using tombreli::win32::keepCaptionAbove;
using tombreli::win32::pixelsPerInchOf;
using tombreli::win32::ResultBox;
using tombreli::win32::setWindowText;
using tombreli::win32::utf8Text;
using tombreli::win32::wideText;
using tombreli::win32::windowText;
using window::Control;
using window::ControlKind;

// Not WS_CLIPCHILDREN: the group frames draw no background, and the window
// paints the face colour beneath them.
constexpr DWORD WindowStyle = WS_OVERLAPPEDWINDOW;
// The timer that redraws the progress of the reads.
constexpr UINT_PTR ProgressTimerId = 1;

// A control's enumerator value is its slot in m_controls, and also its child id less
// FirstControlId; controlOf turns a slot back into a control.
std::size_t indexOf(Control control)
{
    return static_cast<std::size_t>(control);
}

// Memo1 gives 0 and Memo2 gives 1; every other control gives 2, so slot 2 stands for the third
// result box.
std::size_t memoIndex(Control memo)
{
    return memo == Control::Memo1 ? 0 : memo == Control::Memo2 ? 1 : 2;
}

// The frame around a client area at a screen's density (AdjustWindowRectExForDpi
// came with Windows 10, version 1607).
void adjustWindowRect(RECT& rect, int pixelsPerInch)
{
    using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    // Looked up once, at run time, so the program still starts where user32 lacks the function;
    // the cast through a plain function pointer keeps the conversion between pointer types
    // explicit.
    static const auto adjustForDpi = reinterpret_cast<AdjustForDpi>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    // Style and extended style must match those that CreateWindowExW uses, or the outer size would
    // not fit the client area; where the function is missing or fails, the frame is measured at
    // the system's density instead.
    if (adjustForDpi == nullptr || adjustForDpi(&rect, WindowStyle, FALSE, WS_EX_ACCEPTFILES,
                                                static_cast<UINT>(pixelsPerInch)) == FALSE) {
        AdjustWindowRectEx(&rect, WindowStyle, FALSE, WS_EX_ACCEPTFILES);
    }
}

// The top of a frame's first row of controls, in the frame.
int firstRowTop(const window::FormLayout& layout, Control frame)
{
    // Starts from the frame's own height, so a frame with no children gives its height; with
    // children at tops 20 and 52 in a frame 100 high, the result is 20.
    int top = layout[frame].height;
    for (const window::ControlDesign& design : window::formDesign()) {
        if (design.parent == frame) {
            top = std::min(top, layout[design.control].top);
        }
    }
    return top;
}

// Each frame's caption above its first row of controls.
void keepCaptionsAbove(const TForm1& form, const window::FormLayout& layout)
{
    for (const window::ControlDesign& design : window::formDesign()) {
        if (design.kind == ControlKind::GroupFrame) {
            // The caption's place depends on the rows below it, so it is set again after every
            // layout.
            keepCaptionAbove(form.Window(design.control), firstRowTop(layout, design.control));
        }
    }
}

// A result box's text on Windows: its lines end with CR LF.
std::string windowsLines(std::string_view text)
{
    // Each LF becomes CR LF and a missing final break stays missing: "a\nb" gives "a\r\nb", "a\n"
    // gives "a\r\n", and an empty text gives an empty one.
    std::string lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.append(text.substr(start));
            break;
        }
        lines.append(text.substr(start, end - start));
        lines.append("\r\n");
        start = end + 1;
    }
    return lines;
}

// window::Rect keeps left, top and a size; a RECT keeps four edges.
RECT toRect(const window::Rect& rect)
{
    return {rect.left, rect.top, rect.right(), rect.bottom()};
}

} // namespace

TForm1::TForm1(HINSTANCE instance, tombreli::FileServices& files, const tombreli::NameOrder& order,
               const tombreli::PathSyntax& syntax)
    : m_state(files, order, syntax)
{
    // Must come first: the handler below captures m_window by value, and createFont reads the
    // density of this window's screen.
    createWindow(instance);
    m_state.setBusyHandler([this](bool busy) { setBusy(busy); });
    // "取得" reads on a worker, which wakes the window when it ends; the
    // window looks at the progress on a timer of its own.
    m_state.setReadEndedHandler([window = m_window] { PostMessageW(window, ReadEndedMessage, 0, 0); });
    if (FAILED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3,
                                reinterpret_cast<void**>(&m_taskbar))) ||
        FAILED(m_taskbar->HrInit())) {
        // HrInit can fail after the object was made; it is released then, and a null m_taskbar
        // means no taskbar progress, as every use checks.
        if (m_taskbar != nullptr) {
            m_taskbar->Release();
        }
        m_taskbar = nullptr;
    }
    // The layout made with the font is what places the controls; placeOnScreen then reads the
    // window's final outer size.
    createControls(instance, createFont());
    placeOnScreen();
    FormCreate();
}

// A read that never ends (a share that stopped answering) is left to itself.
TForm1::~TForm1()
{
    // Set before DestroyWindow so that WM_DESTROY tells this teardown from a close by the user and
    // posts no quit message.
    m_destroying = true;
    if (m_taskbar != nullptr) {
        m_taskbar->Release();
    }
    // WM_CLOSE may already have destroyed the window.
    if (IsWindow(m_window) != FALSE) {
        DestroyWindow(m_window);
    }
    // Deleted only after the window and its controls are gone, since they were all given this
    // font.
    if (m_font != nullptr) {
        DeleteObject(m_font);
    }
}

void TForm1::createWindow(HINSTANCE instance)
{
    // List views, the standard controls, and the tab and tooltip classes must be registered before
    // any control of theirs is made.
    INITCOMMONCONTROLSEX controls{sizeof(controls),
                                  ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);
    ResultBox::registerClass(instance);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    // The class is registered once per instance; a later form reuses it.
    if (GetClassInfoExW(instance, ClassName, &windowClass) == FALSE) {
        windowClass = {};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = &TForm1::windowProcedure;
        windowClass.hInstance = instance;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // A system colour index plus one is taken as that colour's brush, so the background
        // follows the face colour.
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
        windowClass.lpszClassName = ClassName;
        windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
        if (RegisterClassExW(&windowClass) == 0) {
            throw std::runtime_error("the window class could not be registered");
        }
    }
    // `this` travels as the creation parameter, which windowProcedure stores at WM_NCCREATE; the
    // default size is replaced in createControls.
    m_window = CreateWindowExW(WS_EX_ACCEPTFILES, ClassName, wideText(window::WindowCaption).c_str(),
                               WindowStyle, window::WindowPosition.x, window::WindowPosition.y, CW_USEDEFAULT,
                               CW_USEDEFAULT, nullptr, nullptr, instance, this);
    if (m_window == nullptr) {
        throw std::runtime_error("the window could not be made");
    }
}

window::FormLayout TForm1::createFont()
{
    // A face the system has, at the density of the window's own screen.
    m_logFont = chooseWindowFont();
    // layOut needs m_logFont set, and the window's handle for the density.
    return layOut(pixelsPerInchOf(m_window));
}

window::FormLayout TForm1::layOut(int pixelsPerInch)
{
    // The window's font at the screen's density; then the layout, scaled by
    // the height of its text against the same face at the designed size.
    HDC screen = GetDC(nullptr);
    // Makes a throwaway font at a pixel height, reads its cell height from the screen DC and
    // deletes it; the negative lfHeight asks for character height, not cell height.
    const auto textHeightAt = [&](int pixels) {
        LOGFONTW font = m_logFont;
        font.lfHeight = -pixels;
        HFONT measured = CreateFontIndirectW(&font);
        HGDIOBJ old = SelectObject(screen, measured);
        TEXTMETRICW metrics{};
        GetTextMetricsW(screen, &metrics);
        SelectObject(screen, old);
        DeleteObject(measured);
        return static_cast<int>(metrics.tmHeight);
    };
    const int fontPixels = window::fontPixelsAt(pixelsPerInch);
    // Two measures of one face, at the wanted size and at the designed size, so the layout scales
    // by what the face really draws: heights of 20 and 16 scale it by 20/16.
    const window::FormLayout layout =
        window::layoutAtLoad(textHeightAt(fontPixels), textHeightAt(window::FontPixels));
    ReleaseDC(nullptr, screen);
    m_logFont.lfHeight = -fontPixels;
    // Replaces m_font without deleting the old one; relayOut keeps and deletes it after the
    // controls have moved on.
    m_font = CreateFontIndirectW(&m_logFont);
    m_listItemHeight = layout.listItemHeight;

    RECT outer{0, 0, layout.client.width, layout.client.height};
    adjustWindowRect(outer, pixelsPerInch);
    // The client area plus the frame: a 400 by 300 client with 16 pixels of side borders and 39 of
    // caption and bottom gives 416 by 339.
    m_outerSize = {outer.right - outer.left, outer.bottom - outer.top};
    return layout;
}

RECT TForm1::placeOf(const window::FormLayout& layout, Control control)
{
    // Every control is a child of the window, at its place in its frame.
    RECT place = toRect(layout[control]);
    for (std::optional<Control> parent = window::designOf(control).parent; parent;
         parent = window::designOf(*parent).parent) {
        OffsetRect(&place, layout[*parent].left, layout[*parent].top);
    }
    return place;
}

void TForm1::createControls(HINSTANCE instance, const window::FormLayout& layout)
{
    // The outer size is set before any control is made, so the controls go into a client area of
    // their final size.
    SetWindowPos(m_window, nullptr, 0, 0, m_outerSize.cx, m_outerSize.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    // The focus moves in the order the controls are made, which is the tab
    // cycle's; the frames come last, beneath the others.
    std::vector<Control> order(window::tabCycle().begin(), window::tabCycle().end());
    for (const window::ControlDesign& design : window::formDesign()) {
        if (design.kind == ControlKind::GroupFrame) {
            order.push_back(design.control);
        }
    }
    for (const Control control : order) {
        HWND made = createControl(instance, window::designOf(control), placeOf(layout, control));
        // No redraw yet: the window has not been shown.
        SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
        giveAccessibleName(made, wideText(window::accessibleName(control)));
        m_controls[indexOf(control)] = made;
    }
    // Each view measures its rows when it takes its font.
    for (const Control list : {Control::FileListBox1, Control::FileListBox2}) {
        SendMessageW(Window(list), WM_SETFONT, reinterpret_cast<WPARAM>(m_font), TRUE);
    }
    // A read's progress, drawn over its list: the list leaves it out when it paints.
    for (const Control list : {Control::FileListBox1, Control::FileListBox2}) {
        HWND view = Window(list);
        SetWindowLongPtrW(view, GWL_STYLE, GetWindowLongPtrW(view, GWL_STYLE) | WS_CLIPCHILDREN);
        // Made without WS_VISIBLE and at no size; showReads sizes, places and shows it.
        HWND label = CreateWindowExW(0, WC_STATICW, L"", WS_CHILD | WS_BORDER | SS_CENTER | SS_CENTERIMAGE, 0,
                                     0, 0, 0, view, nullptr, instance, nullptr);
        SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
        // Slot 0 is the first list's label, slot 1 the second's.
        m_readingLabels[list == Control::FileListBox1 ? 0 : 1] = label;
    }
    keepCaptionsAbove(*this, layout);
}

HWND TForm1::createControl(HINSTANCE instance, const window::ControlDesign& design, const RECT& place)
{
    // Ids follow the enumeration; controlOf finds controls by handle, not by id.
    const int id = FirstControlId + static_cast<int>(indexOf(design.control));
    const auto create = [&](const wchar_t* className, DWORD style, DWORD extendedStyle) {
        HWND made = CreateWindowExW(extendedStyle, className, wideText(design.text).c_str(),
                                    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, place.left, place.top,
                                    place.right - place.left, place.bottom - place.top, m_window,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        if (made == nullptr) {
            throw std::runtime_error("a control could not be made");
        }
        return made;
    };
    switch (design.kind) {
    case ControlKind::GroupFrame:
        return create(WC_BUTTONW, BS_GROUPBOX, 0);
    case ControlKind::PushButton:
        return create(WC_BUTTONW, WS_TABSTOP | BS_PUSHBUTTON, 0);
    case ControlKind::PathField: {
        // The context menu is passed to the parent, where WM_CONTEXTMENU opens the program's own
        // edit menu.
        HWND field = create(WC_EDITW, WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
        tombreli::win32::passContextMenuToParent(field);
        return field;
    }
    case ControlKind::FolderList: {
        // The view owns its window and is kept in the matching member; the handle goes back to
        // createControls for m_controls.
        auto view =
            std::make_unique<FolderListView>(m_window, id, place, m_state, design.control, m_listItemHeight);
        HWND made = view->handle();
        (design.control == Control::FileListBox1 ? m_fileListBox1 : m_fileListBox2) = std::move(view);
        return made;
    }
    case ControlKind::ResultBox: {
        auto memo = std::make_unique<ResultBox>(m_window, id, place, m_logFont);
        // The design's text uses LF; the box shows CR LF lines, as the compare output does.
        memo->fill(windowsLines(window::initialText(design.control)));
        // Tip lines come from the state, keyed by this box's control.
        memo->showTips([this, box = design.control](std::optional<std::string_view> line) {
            return m_state.boxTip(box, line);
        });
        HWND made = memo->handle();
        m_memos[memoIndex(design.control)] = std::move(memo);
        return made;
    }
    }
    // Reached only by a kind outside the enumeration.
    throw std::logic_error("a control of no kind");
}

void TForm1::relayOut(int pixelsPerInch, const RECT& suggested)
{
    // By the rule of the load, at the new screen's density, so that the
    // system need not stretch the window's pixels. The window takes its new
    // size first: the tips grow as wide as its client area.
    const HFONT previous = m_font;
    const window::FormLayout layout = layOut(pixelsPerInch);
    // The suggested position comes from WM_DPICHANGED, but the size is the one just computed.
    SetWindowPos(m_window, nullptr, suggested.left, suggested.top, m_outerSize.cx, m_outerSize.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    for (const Control list : {Control::FileListBox1, Control::FileListBox2}) {
        // Row heights are set before the lists take the new font.
        FileListBox(list).setRowHeight(m_listItemHeight);
    }
    for (const window::ControlDesign& design : window::formDesign()) {
        const RECT place = placeOf(layout, design.control);
        HWND control = Window(design.control);
        SetWindowPos(control, nullptr, place.left, place.top, place.right - place.left,
                     place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
        if (design.kind == ControlKind::ResultBox) {
            // The result box takes the logical font, not the HFONT alone.
            Memo(design.control).setFont(m_logFont);
        }
        // A list view measures its rows again as it takes a font.
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), TRUE);
    }
    for (HWND label : m_readingLabels) {
        SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
    }
    keepCaptionsAbove(*this, layout);
    DeleteObject(previous);
    // Erases the whole client area, since the face colour under the frames is painted by the
    // window.
    InvalidateRect(m_window, nullptr, TRUE);
}

// Keeps the designed position where the window fits the work area of the monitor holding that
// point, or of the primary monitor; fitOnScreen moves it in where it does not. If monitor info
// fails, the window stays where it was made.
void TForm1::placeOnScreen()
{
    RECT outer{};
    GetWindowRect(m_window, &outer);
    const POINT designed{window::WindowPosition.x, window::WindowPosition.y};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (GetMonitorInfoW(MonitorFromPoint(designed, MONITOR_DEFAULTTOPRIMARY), &monitor) == FALSE) {
        return;
    }
    const RECT& work = monitor.rcWork;
    const window::Point place =
        window::fitOnScreen({designed.x, designed.y, outer.right - outer.left, outer.bottom - outer.top},
                            {work.left, work.top, work.right - work.left, work.bottom - work.top});
    SetWindowPos(m_window, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND TForm1::Window(window::Control control) const
{
    // Null for a control not yet made.
    return m_controls[indexOf(control)];
}

ResultBox& TForm1::Memo(window::Control memo) const
{
    // A control that is not a result box reads slot 2.
    return *m_memos[memoIndex(memo)];
}

FolderListView& TForm1::FileListBox(window::Control list) const
{
    return list == Control::FileListBox1 ? *m_fileListBox1 : *m_fileListBox2;
}

tombreli::FolderList& TForm1::List(window::Control list)
{
    return m_state.list(list);
}

// Only lists and result boxes give tips; other controls, and windows that are no control, give
// none.
std::string TForm1::TipAt(HWND control, POINT point) const
{
    const std::optional<Control> which = controlOf(control);
    if (!which) {
        return {};
    }
    switch (window::kindOf(*which)) {
    case ControlKind::FolderList:
        return FileListBox(*which).tipAt(point);
    case ControlKind::ResultBox:
        return Memo(*which).tipAt(point);
    default:
        return {};
    }
}

void TForm1::Show(int showCommand)
{
    // Opened only on the first show; each pane's opening read is reported with its names changed,
    // so both counts are drawn, and a read error is rethrown.
    if (!m_state.isOpen()) {
        m_state.open();
        for (const window::Pane& pane : {window::Pane1, window::Pane2}) {
            showRead(pane, {true, nullptr});
        }
    }
    ShowWindow(m_window, showCommand);
    UpdateWindow(m_window);
}

void TForm1::FormCreate()
{
    // Both path fields start with the program's folder.
    const std::string folder = m_state.programFolderText();
    setWindowText(Window(Control::Edit1), folder);
    setWindowText(Window(Control::Edit2), folder);
}

void TForm1::Button1Click()
{
    // The field's UTF-16 text goes to the state as UTF-8; showReads then starts the progress timer
    // and labels.
    m_state.startRead(window::Pane1, utf8Text(windowText(Window(Control::Edit1))));
    showReads();
}

void TForm1::Button2Click()
{
    m_state.startRead(window::Pane2, utf8Text(windowText(Window(Control::Edit2))));
    showReads();
}

void TForm1::Button3Click()
{
    // The button can still send a click while disabled by a key or a drop, so the state is asked
    // again.
    if (!m_state.canCompare()) {
        return;
    }
    // Each box's text is replaced whole; a failed fill throws out of this handler.
    m_state.compare("\r\n", [this](Control memo, std::string& text) { Memo(memo).fill(text); });
}

void TForm1::showRead(const window::Pane& pane, const window::PaneRead& read)
{
    // The count is redrawn before an error is rethrown, so the list shows what was read.
    if (read.namesChanged) {
        FileListBox(pane.list).showCount();
    }
    if (read.error) {
        std::rethrow_exception(read.error);
    }
}

bool TForm1::Reading() const
{
    return m_state.reading();
}

bool TForm1::Working() const
{
    return m_state.working();
}

HWND TForm1::ReadingLabel(window::Control list) const
{
    return m_readingLabels[list == Control::FileListBox1 ? 0 : 1];
}

void TForm1::readEnded()
{
    // May give no read to report; the labels, pointer and button are brought up to date either
    // way.
    const std::optional<window::EndedRead> ended = m_state.finishRead();
    showReads();
    if (ended) {
        showRead(*ended->pane, ended->read);
    }
}

// progress is true only from the timer. For each list, the state decides from the label's
// visibility whether to hide it, leave it, or show new text.
void TForm1::showReads(bool progress)
{
    for (std::size_t pane = 0; pane < m_readingLabels.size(); ++pane) {
        HWND label = m_readingLabels[pane];
        if (label == nullptr) {
            continue;
        }
        using Show = window::WindowState::ReadProgress::Show;
        const window::WindowState::ReadProgress shown =
            m_state.readProgress(pane == 0 ? Control::FileListBox1 : Control::FileListBox2, progress,
                                 IsWindowVisible(label) != FALSE);
        if (shown.show == Show::Hidden) {
            ShowWindow(label, SW_HIDE);
            continue;
        }
        if (shown.show == Show::AsItIs) {
            continue;
        }
        const std::wstring text = wideText(shown.text);
        SetWindowTextW(label, text.c_str());
        // Centred over the list, as wide as its text.
        RECT area{};
        GetClientRect(GetParent(label), &area);
        HDC dc = GetDC(label);
        HGDIOBJ old = SelectObject(dc, m_font);
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        SelectObject(dc, old);
        ReleaseDC(label, dc);
        // The text plus 16 pixels across and 6 down, no larger than the list's client area,
        // centred in it: a 120 by 15 text in a 300 by 200 list gives a 136 by 21 label at (82,
        // 89).
        const int width = std::min<int>(extent.cx + 16, area.right);
        const int height = std::min<int>(extent.cy + 6, area.bottom);
        // HWND_TOP and SWP_SHOWWINDOW bring the label above the list's contents.
        SetWindowPos(label, HWND_TOP, (area.right - width) / 2, (area.bottom - height) / 2, width, height,
                     SWP_NOACTIVATE | SWP_SHOWWINDOW);
        InvalidateRect(label, nullptr, TRUE);
    }
    // Changes the pointer at once only where it lies over this window or a control of it;
    // elsewhere WM_SETCURSOR sets it when the pointer comes back.
    if (const bool busy = m_state.busyPointer(); busy != m_busyPointer) {
        m_busyPointer = busy;
        POINT at{};
        if (GetCursorPos(&at) != FALSE && WindowFromPoint(at) != nullptr &&
            (WindowFromPoint(at) == m_window || IsChild(m_window, WindowFromPoint(at)) != FALSE)) {
            SetCursor(LoadCursorW(nullptr, busy ? IDC_APPSTARTING : IDC_ARROW));
        }
    }
    const bool running = m_state.reading();
    HWND compare = Window(Control::Button3);
    // Acts only when the enabled state differs from the state's answer.
    if (const bool enabled = m_state.canCompare(); (IsWindowEnabled(compare) != FALSE) != enabled) {
        // As Qt does: the focus leaves a button that can no longer be pressed.
        if (!enabled && GetFocus() == compare) {
            // Focus moves on before the button is disabled, so focus never stays on a disabled
            // window.
            focusByTab(false);
        }
        EnableWindow(compare, enabled ? TRUE : FALSE);
    }
    // The timer and taskbar progress change only when reading starts or stops.
    if (running != m_progressTimer) {
        m_progressTimer = running;
        if (running) {
            SetTimer(m_window, ProgressTimerId, static_cast<UINT>(window::ProgressInterval.count()), nullptr);
        } else {
            KillTimer(m_window, ProgressTimerId);
        }
        if (m_taskbar != nullptr) {
            m_taskbar->SetProgressState(m_window, running ? TBPF_INDETERMINATE : TBPF_NOPROGRESS);
        }
    }
}

std::optional<window::Control> TForm1::controlOf(HWND control) const
{
    // A null handle would match a slot not yet filled, so null finds no control.
    const auto found = std::find(m_controls.begin(), m_controls.end(), control);
    if (control == nullptr || found == m_controls.end()) {
        return std::nullopt;
    }
    return static_cast<window::Control>(found - m_controls.begin());
}

void TForm1::click(window::Control button)
{
    // As the button tells of a click; the focus stays where it is (Enter in a
    // path field leaves the user in the field).
    HWND handle = Window(button);
    // Sent, not posted, so the button's handler runs before this returns, through the same path as
    // a real click.
    SendMessageW(m_window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(handle), BN_CLICKED),
                 reinterpret_cast<LPARAM>(handle));
}

void TForm1::focusByTab(bool backwards)
{
    // Follows WS_TABSTOP and creation order, which createControls made the tab cycle, and wraps at
    // either end.
    HWND next = GetNextDlgTabItem(m_window, GetFocus(), backwards ? TRUE : FALSE);
    if (next == nullptr) {
        return;
    }
    SetFocus(next);
    // As the dialog manager does for a text control, but over the whole
    // text: wine selects a Scintilla box's text only as far as its length in UTF-16.
    if (ResultBox* memo = ResultBox::from(next)) {
        memo->run(window::EditCommand::SelectAll);
    } else if (const std::optional<window::Control> control = controlOf(next);
               control && window::kindOf(*control) == ControlKind::PathField) {
        // 0 to -1 selects the whole text of an edit control.
        SendMessageW(next, EM_SETSEL, 0, -1);
    }
}

// Returns true where the key was handled here. Only key-down messages for this window or its
// controls are looked at; anything else is passed on.
bool TForm1::TranslateKey(const MSG& message)
{
    if ((message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) ||
        (message.hwnd != m_window && !IsChild(m_window, message.hwnd))) {
        return false;
    }
    const window::KeyPress key = tombreli::win32::keyPressOf(message);
    // While a read runs, the stop key is taken before any other meaning it has.
    if (window::stopsReads(key) && m_state.reading()) {
        m_state.stopReads();
        showReads();
        return true;
    }
    HWND focus = GetFocus();
    // Ctrl+Tab and Alt+Tab are left to the control or the system; Tab and Shift+Tab move the
    // focus.
    if (key.key == window::Key::Tab && !key.modifiers.ctrl && !key.modifiers.alt) {
        focusByTab(key.modifiers.shift);
        return true;
    }
    const std::optional<window::Control> control = controlOf(focus);
    // The outcome depends on the key, on the focused control and on whether the clipboard holds
    // text.
    const window::KeyOutcome outcome = window::keyOutcome(
        key, tombreli::win32::describeControl(focus, control), tombreli::win32::clipboardHoldsText());
    switch (outcome.action) {
    case window::KeyAction::PassOn:
        return false;
    case window::KeyAction::RunCommand:
        tombreli::win32::runHandler(
            m_window, [&] { tombreli::win32::runEditCommand(*outcome.command, focus, control); });
        return true;
    case window::KeyAction::Swallow:
        return true;
    case window::KeyAction::WindowMenu:
        // The control passes Alt+Space on, and the system opens the window's menu.
        return false;
    case window::KeyAction::ContextMenu:
        // The control passes Shift+F10 on, and the system sends it WM_CONTEXTMENU.
        return false;
    case window::KeyAction::ClickButton:
        click(*outcome.button);
        return true;
    }
    return false;
}

void TForm1::showEditMenu(HWND control, LPARAM at)
{
    const std::optional<window::Control> which = controlOf(control);
    // at is WM_CONTEXTMENU's position, screen coordinates or -1 for the keyboard; no command comes
    // back when the menu is dismissed.
    if (const std::optional<window::EditCommand> chosen =
            tombreli::win32::chooseFromEditMenu(control, which, at, m_window)) {
        tombreli::win32::runHandler(m_window,
                                    [&] { tombreli::win32::runEditCommand(*chosen, control, which); });
    }
}

void TForm1::dropFiles(HDROP drop)
{
    POINT point{};
    DragQueryPoint(drop, &point);
    // Room for the first name and its terminator; the resize keeps only the characters copied, and
    // a drop of no files leaves the path empty.
    std::wstring path(DragQueryFileW(drop, 0, nullptr, 0) + 1, L'\0');
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    path.resize(count > 0 ? DragQueryFileW(drop, 0, path.data(), static_cast<UINT>(path.size())) : 0);
    // Releases the drop's memory; only the first file, copied above, and the client point are used
    // after.
    DragFinish(drop);

    const std::optional<window::Control> target =
        controlOf(ChildWindowFromPointEx(m_window, point, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT));
    const std::optional<window::Pane> pane = target ? window::dropPane(*target) : std::nullopt;
    if (!pane || path.empty()) {
        return;
    }
    window::DroppedItem item;
    item.local = true;
    item.path = utf8Text(path);
    // The extended-length form lets the attribute query reach paths longer than the usual limit; a
    // path that cannot be queried counts as no folder.
    const DWORD attributes = GetFileAttributesW(WindowsFileServices::extendedLengthPath(path).c_str());
    item.isFolder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // No text comes back for an item that cannot be shown as a folder, and the drop does nothing.
    const std::optional<std::string> text = window::droppedFolderText(item, m_state.syntax(), '\\');
    if (!text) {
        return;
    }
    setWindowText(Window(pane->field), *text);
    // As if the pane's button were pressed after the path was typed.
    tombreli::win32::runHandler(m_window, [&] {
        if (pane->list == Control::FileListBox1) {
            Button1Click();
        } else {
            Button2Click();
        }
    });
}

void TForm1::setBusy(bool busy)
{
    if (busy) {
        // Remembers the pointer that the wait pointer replaced and puts it back when busy ends.
        m_cursorBeforeBusy = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    } else {
        SetCursor(m_cursorBeforeBusy);
    }
}

LRESULT CALLBACK TForm1::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NCCREATE is the first message carrying the creation parameter; messages before it go to
    // DefWindowProcW. m_window is set here, before CreateWindowExW returns.
    if (message == WM_NCCREATE) {
        auto* form = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->m_window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    } else if (message == WM_NCDESTROY) {
        // Cleared so that WM_NCDESTROY and later messages go to DefWindowProcW, not to a form
        // being torn down.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    }
    auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (form == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return form->handleMessage(message, wParam, lParam);
}

LRESULT TForm1::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        // lParam is zero for menus and accelerators, so only clicks from controls reach the
        // handlers.
        if (HIWORD(wParam) == BN_CLICKED && lParam != 0) {
            const std::optional<window::Control> button = controlOf(reinterpret_cast<HWND>(lParam));
            if (button == Control::Button1) {
                tombreli::win32::runHandler(m_window, [this] { Button1Click(); });
            } else if (button == Control::Button2) {
                tombreli::win32::runHandler(m_window, [this] { Button2Click(); });
            } else if (button == Control::Button3) {
                tombreli::win32::runHandler(m_window, [this] { Button3Click(); });
            }
        }
        return 0;
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
    case WM_NOTIFY: {
        // Each control draws, measures and answers for itself.
        LRESULT result = 0;
        // Messages a control sends its parent are passed back to that control; those it does not
        // answer go to DefWindowProcW.
        if (tombreli::win32::reflectToControl(m_window, message, wParam, lParam, result)) {
            return result;
        }
        break;
    }
    case ReadEndedMessage:
        tombreli::win32::runHandler(m_window, [this] { readEnded(); });
        return 0;
    case WM_TIMER:
        if (wParam == ProgressTimerId) {
            showReads(true);
            return 0;
        }
        break;
    case WM_SETCURSOR:
        // Over every control: the controls ask their parent first.
        if (m_busyPointer && LOWORD(lParam) == HTCLIENT) {
            SetCursor(LoadCursorW(nullptr, IDC_APPSTARTING));
            return TRUE;
        }
        break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        // Statics and group boxes get the face colour as background, matching the window beneath
        // them.
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_CONTEXTMENU:
        showEditMenu(reinterpret_cast<HWND>(wParam), lParam);
        return 0;
    case WM_DROPFILES:
        dropFiles(reinterpret_cast<HDROP>(wParam));
        return 0;
    case WM_ACTIVATE:
        // The focus goes back to the control that had it, as in a dialog;
        // the first time, to the first control of the tab cycle.
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus != nullptr && IsChild(m_window, focus)) {
                m_lastFocus = focus;
            }
        } else if (HIWORD(wParam) == 0) {
            SetFocus(m_lastFocus != nullptr && IsWindow(m_lastFocus) ? m_lastFocus
                                                                     : Window(window::FirstFocus));
        }
        return 0;
    case WM_DPICHANGED:
        // HIWORD is the new vertical density, equal to the horizontal one; lParam is the suggested
        // window rectangle.
        relayOut(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_GETMINMAXINFO: {
        // Fixed size: neither a border nor maximising changes it.
        if (m_outerSize.cx > 0) {
            RECT outer{};
            GetWindowRect(m_window, &outer);
            auto& limits = *reinterpret_cast<MINMAXINFO*>(lParam);
            limits.ptMinTrackSize = limits.ptMaxTrackSize = {m_outerSize.cx, m_outerSize.cy};
            limits.ptMaxSize = limits.ptMinTrackSize;
            // A maximised window keeps its place and size.
            limits.ptMaxPosition = {outer.left, outer.top};
        }
        return 0;
    }
    case WM_SYSCOMMAND:
        // The low four bits of a system command are used by the system, so they are masked off
        // before comparing.
        if ((wParam & 0xFFF0) == SC_MAXIMIZE || (wParam & 0xFFF0) == SC_SIZE) {
            return 0;
        }
        break;
    case WM_CLOSE:
        // Destroying the window leads to WM_DESTROY below.
        DestroyWindow(m_window);
        return 0;
    case WM_DESTROY:
        // Closed by the user: the program ends, with 0.
        if (!m_destroying) {
            PostQuitMessage(0);
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}
