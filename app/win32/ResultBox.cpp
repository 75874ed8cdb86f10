#include "app/win32/ResultBox.h"

#include "app/win32/WideText.h"
#include "window/Handlers.h"
#include "window/Keys.h"

#include <algorithm>
#include <cmath>
#include <commctrl.h>
#include <stdexcept>
#include <string>

namespace tombreli::win32 {

namespace {

constexpr wchar_t ClassName[] = L"Scintilla";

// What each of a plain text field's keys (window::resultBoxKeys) does in
// Scintilla's messages: a movement, and the same selecting on the way.
struct BoxMessage
{
    window::BoxAction action;
    unsigned message;
    unsigned selecting;
};

constexpr BoxMessage BoxMessages[] = {
    {window::BoxAction::CharLeft, SCI_CHARLEFT, SCI_CHARLEFTEXTEND},
    {window::BoxAction::CharRight, SCI_CHARRIGHT, SCI_CHARRIGHTEXTEND},
    {window::BoxAction::WordLeft, SCI_WORDLEFT, SCI_WORDLEFTEXTEND},
    {window::BoxAction::WordRight, SCI_WORDRIGHT, SCI_WORDRIGHTEXTEND},
    {window::BoxAction::LineUp, SCI_LINEUP, SCI_LINEUPEXTEND},
    {window::BoxAction::LineDown, SCI_LINEDOWN, SCI_LINEDOWNEXTEND},
    {window::BoxAction::LineStart, SCI_HOME, SCI_HOMEEXTEND},
    {window::BoxAction::LineEnd, SCI_LINEEND, SCI_LINEENDEXTEND},
    {window::BoxAction::DocumentStart, SCI_DOCUMENTSTART, SCI_DOCUMENTSTARTEXTEND},
    {window::BoxAction::DocumentEnd, SCI_DOCUMENTEND, SCI_DOCUMENTENDEXTEND},
    {window::BoxAction::PageUp, SCI_PAGEUP, SCI_PAGEUPEXTEND},
    {window::BoxAction::PageDown, SCI_PAGEDOWN, SCI_PAGEDOWNEXTEND},
    {window::BoxAction::DeleteBack, SCI_DELETEBACK, SCI_DELETEBACK},
    {window::BoxAction::DeleteWordLeft, SCI_DELWORDLEFT, SCI_DELWORDLEFT},
    {window::BoxAction::DeleteWordRight, SCI_DELWORDRIGHT, SCI_DELWORDRIGHT},
    {window::BoxAction::NewLine, SCI_NEWLINE, SCI_NEWLINE},
    {window::BoxAction::Cancel, SCI_CANCEL, SCI_CANCEL},
};

// The editing commands in Scintilla's messages.
struct CommandMessage
{
    window::EditCommand command;
    unsigned message;
};

constexpr CommandMessage CommandMessages[] = {
    {window::EditCommand::Cut, SCI_CUT},     {window::EditCommand::Copy, SCI_COPY},
    {window::EditCommand::Paste, SCI_PASTE}, {window::EditCommand::SelectAll, SCI_SELECTALL},
    {window::EditCommand::Undo, SCI_UNDO},   {window::EditCommand::Delete, SCI_CLEAR},
    {window::EditCommand::Redo, SCI_REDO},
};

unsigned messageOf(window::EditCommand command)
{
    for (const CommandMessage& entry : CommandMessages) {
        if (entry.command == command) {
            return entry.message;
        }
    }
    throw std::logic_error("an editing command without its message");
}

unsigned messageOf(const window::BoxKey& key)
{
    for (const BoxMessage& entry : BoxMessages) {
        if (entry.action == key.action) {
            return key.selects ? entry.selecting : entry.message;
        }
    }
    throw std::logic_error("a result box's key without its message");
}

// A key of the window's rules as Scintilla's key map writes it: the key in
// the low word, its modifiers in the high one; 0 for a key it has none for.
uptr_t keyDefinition(const window::KeyPress& press)
{
    using window::Key;
    int key = 0;
    if (press.key >= Key::A && press.key <= Key::Z) {
        key = 'A' + (static_cast<int>(press.key) - static_cast<int>(Key::A));
    } else {
        switch (press.key) {
        case Key::Space:
            key = ' ';
            break;
        case Key::Enter:
        case Key::KeypadEnter:
            key = SCK_RETURN;
            break;
        case Key::Tab:
            key = SCK_TAB;
            break;
        case Key::Backspace:
            key = SCK_BACK;
            break;
        case Key::Delete:
        case Key::KeypadDelete:
            key = SCK_DELETE;
            break;
        case Key::Insert:
            key = SCK_INSERT;
            break;
        case Key::Escape:
            key = SCK_ESCAPE;
            break;
        case Key::Left:
            key = SCK_LEFT;
            break;
        case Key::Right:
            key = SCK_RIGHT;
            break;
        case Key::Up:
            key = SCK_UP;
            break;
        case Key::Down:
            key = SCK_DOWN;
            break;
        case Key::Home:
            key = SCK_HOME;
            break;
        case Key::End:
            key = SCK_END;
            break;
        case Key::PageUp:
            key = SCK_PRIOR;
            break;
        case Key::PageDown:
            key = SCK_NEXT;
            break;
        default:
            return 0;
        }
    }
    const window::Modifiers& held = press.modifiers;
    const int modifiers =
        (held.ctrl ? SCMOD_CTRL : 0) | (held.shift ? SCMOD_SHIFT : 0) | (held.alt ? SCMOD_ALT : 0);
    return static_cast<uptr_t>(key) | (static_cast<uptr_t>(modifiers) << 16);
}

constexpr wchar_t BoxProperty[] = L"tombreli.ResultBox";

} // namespace

void ResultBox::registerClass(HINSTANCE instance)
{
    Scintilla_RegisterClasses(instance);
}

bool ResultBox::isResultBox(HWND window)
{
    wchar_t name[16] = {};
    return window != nullptr && GetClassNameW(window, name, 16) > 0 && std::wstring_view(name) == ClassName;
}

ResultBox* ResultBox::from(HWND window)
{
    return window != nullptr ? static_cast<ResultBox*>(GetPropW(window, BoxProperty)) : nullptr;
}

LRESULT CALLBACK ResultBox::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                      DWORD_PTR data)
{
    auto& box = *reinterpret_cast<ResultBox*>(data);
    LRESULT result = 0;
    if (box.m_tip && box.m_tip->handle(message, wParam, lParam, result)) {
        return result;
    }
    switch (message) {
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        // Ctrl with the wheel zooms in Scintilla; a text field only scrolls.
        wParam &= ~static_cast<WPARAM>(MK_CONTROL);
        break;
    case WM_CHAR:
        // Scintilla types a control character whose key it has no command
        // for (Ctrl+D as U+0004); a text field types none.
        if (wParam < 0x20 || wParam == 0x7F) {
            return 0;
        }
        break;
    case WM_SETFONT:
        // Scintilla takes its font by setFont; the window's font is the tip's.
        if (box.m_tip) {
            RECT client{};
            GetClientRect(GetAncestor(window, GA_ROOT), &client);
            box.m_tip->setFont(reinterpret_cast<HFONT>(wParam), client.right);
        }
        break;
    case WM_NCDESTROY:
        RemovePropW(window, BoxProperty);
        break;
    default:
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

ResultBox::ResultBox(HWND parent, int id, const RECT& place, const LOGFONTW& font)
    : m_window(CreateWindowExW(WS_EX_CLIENTEDGE, ClassName, L"",
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | WS_CLIPSIBLINGS,
                               place.left, place.top, place.right - place.left, place.bottom - place.top,
                               parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)),
                               nullptr))
{
    if (m_window == nullptr) {
        throw std::runtime_error("Scintilla's window could not be made");
    }
    m_function = reinterpret_cast<SciFnDirect>(SendMessageW(m_window, SCI_GETDIRECTFUNCTION, 0, 0));
    m_pointer = static_cast<sptr_t>(SendMessageW(m_window, SCI_GETDIRECTPOINTER, 0, 0));
    // Every call goes through them: a window of that class that is not
    // Scintilla's, or that failed half made, answers with none.
    if (m_function == nullptr || m_pointer == 0) {
        DestroyWindow(m_window);
        throw std::runtime_error("Scintilla's direct function could not be had");
    }
    SetPropW(m_window, BoxProperty, this);
    SetWindowSubclass(m_window, &ResultBox::procedure, 0, reinterpret_cast<DWORD_PTR>(this));

    // GDI drawing: wine's DirectWrite draws no text.
    execute(SCI_SETTECHNOLOGY, SC_TECHNOLOGY_DEFAULT);
    // A document without a style byte for each character: a memo's text has one style.
    const sptr_t document = execute(SCI_CREATEDOCUMENT, 0, SC_DOCUMENTOPTION_STYLES_NONE);
    execute(SCI_SETDOCPOINTER, 0, document);
    execute(SCI_RELEASEDOCUMENT, 0, document);
    execute(SCI_SETCODEPAGE, SC_CP_UTF8);
    execute(SCI_SETEOLMODE, SC_EOL_CRLF);
    execute(SCI_SETWRAPMODE, SC_WRAP_NONE);
    for (uptr_t margin = 0; margin < static_cast<uptr_t>(execute(SCI_GETMARGINS)); ++margin) {
        execute(SCI_SETMARGINWIDTHN, margin, 0);
    }
    execute(SCI_SETMARGINLEFT, 0, 1);
    execute(SCI_SETMARGINRIGHT, 0, 1);
    execute(SCI_SETCARETLINEVISIBLE, 0);
    execute(SCI_SETINDENTATIONGUIDES, SC_IV_NONE);
    execute(SCI_SETVIEWWS, SCWS_INVISIBLE);
    execute(SCI_USEPOPUP, SC_POPUP_NEVER);
    // Both scroll bars always, as a memo has them: Scintilla hides a bar
    // whose range fits its page, so the text may scroll a page past its last
    // line, and a line as wide as the box already scrolls.
    execute(SCI_SETHSCROLLBAR, 1);
    execute(SCI_SETVSCROLLBAR, 1);
    execute(SCI_SETENDATLASTLINE, 0);
    execute(SCI_SETSCROLLWIDTH, static_cast<uptr_t>(std::max(1, static_cast<int>(place.right - place.left))));
    execute(SCI_SETSCROLLWIDTHTRACKING, 1);
    execute(SCI_SETMOUSEWHEELCAPTURES, 0);
    execute(SCI_SETMULTIPLESELECTION, 0);
    execute(SCI_SETMOUSESELECTIONRECTANGULARSWITCH, 0);
    execute(SCI_SETRECTANGULARSELECTIONMODIFIER, SCMOD_NORM);

    // Only the keys a plain multi-line text field answers to: Scintilla's own
    // map would also duplicate, cut and transpose lines, change case and
    // zoom. The editing commands' keys reach the box only when the window's
    // command list leaves them, and then do nothing a field would not.
    execute(SCI_CLEARALLCMDKEYS);
    for (const window::BoxKey& key : window::resultBoxKeys()) {
        execute(SCI_ASSIGNCMDKEY, keyDefinition(key.key), messageOf(key));
    }
    for (const window::EditCommand command : window::AllEditCommands) {
        for (const window::KeyPress& key : window::commandKeys(command)) {
            execute(SCI_ASSIGNCMDKEY, keyDefinition(key), messageOf(command));
        }
    }
    setFont(font);
}

ResultBox::~ResultBox()
{
    if (IsWindow(m_window) != FALSE) {
        RemoveWindowSubclass(m_window, &ResultBox::procedure, 0);
        RemovePropW(m_window, BoxProperty);
    }
}

void ResultBox::showTips(TipLinesOf linesOf)
{
    // A line is told from another by its text; "-" where there is none.
    m_tip = std::make_unique<ControlTip>(
        m_window,
        [this](POINT point) {
            std::string line;
            return lineAt(point, line) ? line : std::string("-");
        },
        [this, linesOf = std::move(linesOf)](POINT point) {
            std::string line;
            return lineAt(point, line) ? linesOf(std::string_view(line)) : linesOf(std::nullopt);
        });
}

std::string ResultBox::tipAt(POINT point) const
{
    return m_tip ? m_tip->textAt(point) : std::string();
}

void ResultBox::run(window::EditCommand command)
{
    execute(messageOf(command));
}

sptr_t ResultBox::execute(unsigned message, uptr_t wParam, sptr_t lParam) const
{
    return m_function(m_pointer, message, wParam, lParam);
}

void ResultBox::fill(std::string_view utf8)
{
    // Scintilla records a failure, memory that ran out above all, instead of
    // raising it: read after the fill, from a status cleared before it.
    execute(SCI_SETSTATUS, SC_STATUS_OK);
    setWholeText(utf8);
    const sptr_t status = execute(SCI_GETSTATUS);
    if (status > SC_STATUS_OK && status < SC_STATUS_WARN_START) {
        // Never left short: a box that holds only part of its names would pass for a right result.
        setWholeText({});
        execute(SCI_SETSTATUS, SC_STATUS_OK);
        throw window::BoxFillError();
    }
}

void ResultBox::setWholeText(std::string_view utf8)
{
    // Emptied, then the text appended by its length: no copy of it is made
    // to end it with a NUL, as SCI_SETTEXT would need.
    execute(SCI_SETUNDOCOLLECTION, 0);
    execute(SCI_CLEARALL);
    execute(SCI_APPENDTEXT, utf8.size(), reinterpret_cast<sptr_t>(utf8.data()));
    execute(SCI_SETUNDOCOLLECTION, 1);
    execute(SCI_EMPTYUNDOBUFFER);
    execute(SCI_GOTOPOS, 0);
}

std::string ResultBox::text() const
{
    const auto length = static_cast<std::size_t>(execute(SCI_GETLENGTH));
    // Scintilla writes the asked length and a NUL after it.
    std::string text(length + 1, '\0');
    execute(SCI_GETTEXT, length, reinterpret_cast<sptr_t>(text.data()));
    text.resize(length);
    return text;
}

bool ResultBox::lineAt(POINT point, std::string& line) const
{
    const sptr_t position = execute(SCI_POSITIONFROMPOINTCLOSE, static_cast<uptr_t>(point.x), point.y);
    if (position < 0) {
        return false;
    }
    const sptr_t number = execute(SCI_LINEFROMPOSITION, static_cast<uptr_t>(position));
    const sptr_t start = execute(SCI_POSITIONFROMLINE, static_cast<uptr_t>(number));
    const sptr_t end = execute(SCI_GETLINEENDPOSITION, static_cast<uptr_t>(number));
    line.assign(static_cast<std::size_t>(end - start) + 1, '\0');
    Sci_TextRangeFull range{{start, end}, line.data()};
    execute(SCI_GETTEXTRANGEFULL, 0, reinterpret_cast<sptr_t>(&range));
    line.resize(static_cast<std::size_t>(end - start));
    return true;
}

bool ResultBox::hasSelectedText() const
{
    return execute(SCI_GETSELECTIONEMPTY) == 0;
}

bool ResultBox::holdsText() const
{
    return execute(SCI_GETLENGTH) > 0;
}

bool ResultBox::canUndo() const
{
    return execute(SCI_CANUNDO) != 0;
}

bool ResultBox::canRedo() const
{
    return execute(SCI_CANREDO) != 0;
}

void ResultBox::setFont(const LOGFONTW& font)
{
    // Scintilla takes its font by name, in UTF-8, and its size in points.
    const std::string face = utf8Text(font.lfFaceName);
    HDC screen = GetDC(nullptr);
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    const double points = std::abs(font.lfHeight) * 72.0 / pixelsPerInch;
    execute(SCI_STYLESETFONT, STYLE_DEFAULT, reinterpret_cast<sptr_t>(face.c_str()));
    execute(SCI_STYLESETSIZEFRACTIONAL, STYLE_DEFAULT, std::lround(points * SC_FONT_SIZE_MULTIPLIER));
    execute(SCI_STYLESETCHARACTERSET, STYLE_DEFAULT, font.lfCharSet);
    execute(SCI_STYLESETFORE, STYLE_DEFAULT, static_cast<sptr_t>(GetSysColor(COLOR_WINDOWTEXT)));
    execute(SCI_STYLESETBACK, STYLE_DEFAULT, static_cast<sptr_t>(GetSysColor(COLOR_WINDOW)));
    execute(SCI_STYLECLEARALL);
    execute(SCI_SETCARETFORE, static_cast<uptr_t>(GetSysColor(COLOR_WINDOWTEXT)));
    execute(SCI_SETSELFORE, 1, static_cast<sptr_t>(GetSysColor(COLOR_HIGHLIGHTTEXT)));
    execute(SCI_SETSELBACK, 1, static_cast<sptr_t>(GetSysColor(COLOR_HIGHLIGHT)));
}

} // namespace tombreli::win32
