// Times the Windows window on two big folders as a person would see it:
// from a click on "取得" until the list is painted, and from a click on
// "計算" until the three result boxes are painted; and the process's peak
// working set after "取得", "取得", "計算". Medians of several runs. During
// each "取得", the longest time the window's thread left a message waiting:
// what a person feels as the window not answering.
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
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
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

// Sends the window an empty message from a thread of its own, again and
// again, while it runs: a message is answered only when the window's thread
// looks at its messages, so the longest wait for an answer is the longest
// time that thread went without doing so.
class StallProbe
{
public:
    explicit StallProbe(HWND window)
        : m_thread([this, window] {
            while (!m_stop.load()) {
                const Clock::time_point sent = Clock::now();
                DWORD_PTR answer = 0;
                SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &answer);
                m_longest = std::max(m_longest, std::chrono::duration<double>(Clock::now() - sent).count());
                Sleep(1);
            }
            m_ended.store(true);
        })
    {
    }
    StallProbe(const StallProbe&) = delete;
    StallProbe& operator=(const StallProbe&) = delete;
    ~StallProbe() { stop(); }

    // Stops the probe; the longest wait in seconds. Called on the window's
    // thread, which answers the probe's last message meanwhile.
    double stop()
    {
        m_stop.store(true);
        while (!m_ended.load()) {
            MSG message;
            PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
            Sleep(0);
        }
        if (m_thread.joinable()) {
            m_thread.join();
        }
        return m_longest;
    }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_ended{false};
    double m_longest = 0;
    std::thread m_thread;
};

struct Fetch
{
    double seconds;
    double longestStall;
};

// "取得", which reads on a worker: a click on `button`, then the window's
// messages handled as its own loop would until the list has taken the
// folder read, and painted.
Fetch fetch(TForm1& form, Control button)
{
    settle(form);
    // The probe's thread is running before the clock starts.
    StallProbe probe(form.Handle());
    Sleep(5);
    const Clock::time_point start = Clock::now();
    SendMessageW(form.Window(button), BM_CLICK, 0, 0);
    MSG message;
    while (form.Reading() && GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    settle(form);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return {seconds, probe.stop()};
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

    // As the program does.
    releaseLargeBlocksWhenFreed();
    TForm1 form(GetModuleHandleW(nullptr), hostFileServices(), hostNameOrder(), hostPathSyntax());
    Form1 = &form;
    form.Show(SW_SHOWNORMAL);
    settle(form);
    const double startMiB = peakWorkingSetMiB();

    std::vector<double> get;
    std::vector<double> stalls;
    std::vector<double> compare;
    // The peak after each step of the first run: which step sets it.
    std::vector<double> firstPeaksMiB;
    const auto notePeak = [&](int run) {
        if (run == 0) {
            firstPeaksMiB.push_back(peakWorkingSetMiB());
        }
    };
    const auto get1 = [&](int run, Control button) {
        const Fetch fetched = fetch(form, button);
        get.push_back(fetched.seconds);
        stalls.push_back(fetched.longestStall);
        notePeak(run);
    };
    for (int run = 0; run < runs; ++run) {
        // Each run swaps the folders, so that both lists are read again.
        type(form, Control::Edit1, folders[run % 2]);
        get1(run, Control::Button1);
        type(form, Control::Edit2, folders[(run + 1) % 2]);
        get1(run, Control::Button2);
        compare.push_back(click(form, Control::Button3));
        notePeak(run);
    }
    const std::size_t counts[2] = {form.List(Control::FileListBox1).Count(),
                                   form.List(Control::FileListBox2).Count()};
    Form1 = nullptr;

    std::printf("the window, %zu and %zu files; medians of %d runs, in seconds\n", counts[0], counts[1],
                runs);
    std::printf("  %-44s %8.3f (first %.3f)\n", "取得, until the list is painted", median(get), get[0]);
    std::printf("  %-44s %8.3f (longest %.3f)\n", "longest stall of the window's thread in a 取得",
                median(stalls), *std::max_element(stalls.begin(), stalls.end()));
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
