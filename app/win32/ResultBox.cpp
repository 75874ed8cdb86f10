#include "app/win32/ResultBox.h"

#include "app/win32/WideText.h"

#include <algorithm>
#include <cmath>
#include <commctrl.h>
#include <stdexcept>
#include <string>

namespace tombreli::win32 {

namespace {

constexpr wchar_t ClassName[] = L"Scintilla";

// A caret movement, and the same with Shift held, which selects on the way.
struct Movement
{
    int key;
    int modifiers;
    unsigned move;
    unsigned select;
};

constexpr Movement CaretMovements[] = {
    {SCK_LEFT, 0, SCI_CHARLEFT, SCI_CHARLEFTEXTEND},
    {SCK_RIGHT, 0, SCI_CHARRIGHT, SCI_CHARRIGHTEXTEND},
    {SCK_LEFT, SCMOD_CTRL, SCI_WORDLEFT, SCI_WORDLEFTEXTEND},
    {SCK_RIGHT, SCMOD_CTRL, SCI_WORDRIGHT, SCI_WORDRIGHTEXTEND},
    {SCK_UP, 0, SCI_LINEUP, SCI_LINEUPEXTEND},
    {SCK_DOWN, 0, SCI_LINEDOWN, SCI_LINEDOWNEXTEND},
    {SCK_HOME, 0, SCI_HOME, SCI_HOMEEXTEND},
    {SCK_END, 0, SCI_LINEEND, SCI_LINEENDEXTEND},
    {SCK_HOME, SCMOD_CTRL, SCI_DOCUMENTSTART, SCI_DOCUMENTSTARTEXTEND},
    {SCK_END, SCMOD_CTRL, SCI_DOCUMENTEND, SCI_DOCUMENTENDEXTEND},
    {SCK_PRIOR, 0, SCI_PAGEUP, SCI_PAGEUPEXTEND},
    {SCK_NEXT, 0, SCI_PAGEDOWN, SCI_PAGEDOWNEXTEND},
};

struct Binding
{
    int key;
    int modifiers;
    unsigned command;
};

// The keys a plain multi-line text field answers to, and nothing more:
// Scintilla's own map would also duplicate, cut and transpose lines, change
// case and zoom. The edit commands' keys reach the box only when the
// window's command list leaves them, and then do nothing a field would not.
constexpr Binding EditingKeys[] = {
    {SCK_DELETE, 0, SCI_CLEAR},
    {SCK_BACK, 0, SCI_DELETEBACK},
    {SCK_BACK, SCMOD_SHIFT, SCI_DELETEBACK},
    {SCK_BACK, SCMOD_CTRL, SCI_DELWORDLEFT},
    {SCK_DELETE, SCMOD_CTRL, SCI_DELWORDRIGHT},
    {SCK_RETURN, 0, SCI_NEWLINE},
    {SCK_RETURN, SCMOD_SHIFT, SCI_NEWLINE},
    {'A', SCMOD_CTRL, SCI_SELECTALL},
    {'X', SCMOD_CTRL, SCI_CUT},
    {SCK_DELETE, SCMOD_SHIFT, SCI_CUT},
    {'C', SCMOD_CTRL, SCI_COPY},
    {SCK_INSERT, SCMOD_CTRL, SCI_COPY},
    {'V', SCMOD_CTRL, SCI_PASTE},
    {SCK_INSERT, SCMOD_SHIFT, SCI_PASTE},
    {'Z', SCMOD_CTRL, SCI_UNDO},
    {'Y', SCMOD_CTRL, SCI_REDO},
    {'Z', SCMOD_CTRL | SCMOD_SHIFT, SCI_REDO},
    {SCK_ESCAPE, 0, SCI_CANCEL},
};

constexpr uptr_t keyDefinition(int key, int modifiers)
{
    return static_cast<uptr_t>(key) | (static_cast<uptr_t>(modifiers) << 16);
}

LRESULT CALLBACK boxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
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
    default:
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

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
    SetWindowSubclass(m_window, &boxProcedure, 0, 0);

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

    execute(SCI_CLEARALLCMDKEYS);
    for (const Movement& movement : CaretMovements) {
        execute(SCI_ASSIGNCMDKEY, keyDefinition(movement.key, movement.modifiers), movement.move);
        execute(SCI_ASSIGNCMDKEY, keyDefinition(movement.key, movement.modifiers | SCMOD_SHIFT),
                movement.select);
    }
    for (const Binding& binding : EditingKeys) {
        execute(SCI_ASSIGNCMDKEY, keyDefinition(binding.key, binding.modifiers), binding.command);
    }
    setFont(font);
}

sptr_t ResultBox::execute(unsigned message, uptr_t wParam, sptr_t lParam) const
{
    return m_function(m_pointer, message, wParam, lParam);
}

void ResultBox::fill(std::string_view utf8)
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
