// Times the Windows window on two big folders as a person would see it:
// from a click on "取得" until the list is painted, and from a click on
// "計算" until the three result boxes are painted; and the process's peak
// working set after "取得", "取得", "計算". Medians of several runs.
//
//   tombreli_win32_window_timings FOLDER1 FOLDER2 [RUNS]
//
// FOLDER1 and FOLDER2 as bench/make_folders.py makes them (full paths). The
// lists first show the working folder, which should be a small one.

#include "app/win32/Unit1.h"
#include "bench/windows/Measures.h"
#include "platform/Host.h"
#include "platform/windows/Wtf8.h"
#include "window/PathText.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>
#include <windows.h>

namespace {

using namespace tombreli;
using window::Control;
using Clock = std::chrono::steady_clock;

using bench::median;
using bench::peakWorkingSetMiB;

// Paints what is waiting to be painted, then handles what else is queued.
void settle(TForm1& form)
{
    RedrawWindow(form.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// A click on `button` as its own message, until the window has painted what it changed.
double click(TForm1& form, Control button)
{
    const Clock::time_point start = Clock::now();
    SendMessageW(form.Window(button), BM_CLICK, 0, 0);
    settle(form);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void type(TForm1& form, Control field, const std::string& text)
{
    SetWindowTextW(form.Window(field), wideFromWtf8Lenient(text).c_str());
}

int run(int argc, char** argv)
{
    const std::vector<std::string> args = programArguments(argc, argv);
    if (args.size() < 3) {
        std::fputs("usage: tombreli_win32_window_timings FOLDER1 FOLDER2 [RUNS]\n", stderr);
        return 2;
    }
    // Typed as the window shows a path, with a trailing separator: a path
    // field's folder part ends at the last one.
    const std::string folders[2] = {window::pathText(hostPathSyntax(), args[1] + "\\"),
                                    window::pathText(hostPathSyntax(), args[2] + "\\")};
    const int runs = args.size() > 3 ? std::max(1, std::stoi(args[3])) : 3;

    TForm1 form(GetModuleHandleW(nullptr), hostFileServices(), hostNameOrder(), hostPathSyntax());
    Form1 = &form;
    form.Show(SW_SHOWNORMAL);
    settle(form);
    const double startMiB = peakWorkingSetMiB();

    std::vector<double> get;
    std::vector<double> compare;
    // The peak after each step of the first run: which step sets it.
    std::vector<double> firstPeaksMiB;
    const auto step = [&](int run, std::vector<double>& times, Control button) {
        times.push_back(click(form, button));
        if (run == 0) {
            firstPeaksMiB.push_back(peakWorkingSetMiB());
        }
    };
    for (int run = 0; run < runs; ++run) {
        // Each run swaps the folders, so that both lists are read again.
        type(form, Control::Edit1, folders[run % 2]);
        step(run, get, Control::Button1);
        type(form, Control::Edit2, folders[(run + 1) % 2]);
        step(run, get, Control::Button2);
        step(run, compare, Control::Button3);
    }
    const std::size_t counts[2] = {form.List(Control::FileListBox1).Count(),
                                   form.List(Control::FileListBox2).Count()};
    Form1 = nullptr;

    std::printf("the window, %zu and %zu files; medians of %d runs, in seconds\n", counts[0], counts[1],
                runs);
    std::printf("  %-44s %8.3f (first %.3f)\n", "取得, until the list is painted", median(get), get[0]);
    std::printf("  %-44s %8.3f (first %.3f)\n", "計算, until the three boxes are painted", median(compare),
                compare[0]);
    std::printf(
        "  peak working set: %.0f MiB shown, %.0f MiB after 取得, 取得, 計算 (%.0f after the first 取得, "
        "%.0f after the second), %.0f MiB at the end\n",
        startMiB, firstPeaksMiB[2], firstPeaksMiB[0], firstPeaksMiB[1], peakWorkingSetMiB());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tombreli_win32_window_timings: %s\n", error.what());
        return 2;
    }
}
