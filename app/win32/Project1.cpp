// TOMBRELI: compares two folders by file name.

#include "app/win32/Application.h"
#include "app/win32/Unit1.h"
#include "platform/Host.h"

#include <objbase.h>
#include <windows.h>
// windows.h first: ole2.h needs its types.
#include <ole2.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    tombreli::releaseLargeBlocksWhenFreed();
    // The program takes no arguments. COM, for the controls' accessible
    // objects that screen readers ask for, and the
    // taskbar button's progress.
    const HRESULT com = OleInitialize(nullptr);
    try {
        TForm1 form(instance, tombreli::hostFileServices(), tombreli::hostNameOrder(),
                    tombreli::hostPathSyntax());
        Form1 = &form;
        const int exitCode = tombreli::win32::Application::run(form, showCommand);
        Form1 = nullptr;
        if (SUCCEEDED(com)) {
            OleUninitialize();
        }
        return exitCode;
    } catch (...) {
        // Making the window failed (out of memory, or no window could be had).
        return tombreli::win32::reportLastChance(nullptr);
    }
}
