/*
 * Runs the main window's message loop and shows the program's two error boxes. The ordinary report
 * is for an error that ends a handler. The last-chance box also names the program's file and the
 * code address, and returns a fixed exit code.
 */
#include "app/win32/Application.h"

#include "app/win32/Unit1.h"
#include "app/win32/WideText.h"
#include "platform/CompilerSupport.h"
#include "window/ErrorReport.h"

#include <exception>
#include <string>

namespace tombreli::win32 {

namespace {

std::string moduleFileName()
{
    // GetModuleFileNameW returns the buffer size when it truncates, so a result shorter than the
    // buffer is the whole path. For example, a 300-character path fills a 260-character buffer, so
    // the buffer is doubled to 520 and the path then fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    // Only the file name after the last slash or backslash is kept, converted to UTF-8.
    const std::size_t slash = path.find_last_of(L"\\/");
    return utf8Text(slash == std::wstring::npos ? path : path.substr(slash + 1));
}

} // namespace

int Application::run(TForm1& form, int showCommand)
{
    try {
        form.Show(showCommand);
    } catch (...) {
        // C++ keeps no record of where an error was raised; the box names the
        // code that showed the window.
        return reportLastChance(returnAddress());
    }
    MSG message{};
    // The loop ends on WM_QUIT or on a GetMessageW error. For WM_QUIT, wParam holds the code given
    // to PostQuitMessage.
    while (dispatch(form, message)) {
    }
    return static_cast<int>(message.wParam);
}

bool Application::dispatch(TForm1& form, MSG& message)
{
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    // -1 is GetMessageW's error result; the loop stops instead of spinning on it.
    if (got == 0 || got == -1) {
        return false;
    }
    handle(form, message);
    return true;
}

void Application::handle(TForm1& form, const MSG& message)
{
    MSG copy = message;
    // The window's own keys come first, then the dialog manager's Tab and Enter handling. Only a
    // message neither uses is translated and dispatched.
    if (form.TranslateKey(copy) || IsDialogMessageW(form.Handle(), &copy)) {
        return;
    }
    TranslateMessage(&copy);
    DispatchMessageW(&copy);
}

void reportCurrentError(HWND owner)
{
    const std::optional<std::string> text = window::errorBoxText(std::current_exception());
    // An error of the silent kind has no text, and no box is shown.
    if (!text) {
        return;
    }
    // The box takes the focus; give it back to where it was, as the user left it.
    HWND focus = GetFocus();
    MessageBoxW(owner, wideText(*text).c_str(), wideText(window::ErrorCaption).c_str(),
                MB_OK | MB_ICONSTOP | MB_APPLMODAL);
    // The owner is made active again before the focus is restored inside it.
    if (owner != nullptr) {
        SetActiveWindow(owner);
    }
    if (focus != nullptr && IsWindow(focus)) {
        SetFocus(focus);
    }
}

int reportLastChance(const void* where)
{
    const std::exception_ptr error = std::current_exception();
    const std::string text =
        window::lastChanceText(currentExceptionType(), moduleFileName(), where, window::errorMessage(error));
    MessageBoxW(nullptr, wideText(text).c_str(), wideText(window::LastChanceCaption).c_str(),
                MB_OK | MB_ICONSTOP | MB_TASKMODAL);
    return window::LastChanceExitCode;
}

} // namespace tombreli::win32
