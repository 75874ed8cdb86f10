#pragma once

#include <windows.h>

class TForm1;

namespace tombreli::win32 {

// The application object: shows the main window, runs the event loop and
// reports the errors that end a handler.
class Application
{
public:
    // Shows the window, whose folder lists then read their folders for the
    // first time, and runs the event loop until the window is closed: 0. An
    // error while the window is first shown is not caught by the error
    // report: the last-chance box tells of it, and the program ends with 1.
    static int run(TForm1& form, int showCommand);

    // One message of the loop, through the window's keys and the dialog
    // manager; false for WM_QUIT, whose exit code is then in `message`.
    static bool dispatch(TForm1& form, MSG& message);
    // A message taken from the queue, as the loop handles it.
    static void handle(TForm1& form, const MSG& message);
};

// The error report, for the error being handled: a box captioned "TOMBRELI"
// with the message, a stop icon and OK, modal to `owner`; the focus goes back
// where it was once the box is closed. An error of the silent kind shows nothing.
void reportCurrentError(HWND owner);

// The last-chance report, for the error being handled: the box "アプリケーション
// エラー", modal to the whole task. Returns the exit code the program ends with.
int reportLastChance(const void* where);

// Runs a handler; an error it raises goes to the error report. Errors must
// not unwind through the system's code that called the window procedure.
template <typename Handler> void runHandler(HWND owner, Handler&& handler)
{
    try {
        handler();
    } catch (...) {
        reportCurrentError(owner);
    }
}

} // namespace tombreli::win32
