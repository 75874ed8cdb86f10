// Times "取得" of a big folder under Windows (or wine), split into what the
// system spends enumerating the folder and what is the program's own (names
// made UTF-8, the mask, the name order and the list), and the comparison of
// two lists; medians of several runs in the same process.
//
//   tombreli_windows_timings FOLDER1 FOLDER2 [RUNS [STEP]]
//
// FOLDER1 and FOLDER2 as bench/make_folders.py makes them (full paths). With
// STEP ("enumeration", "list" or "order"), only that step of FOLDER1, to
// profile it.

#include "bench/windows/Measures.h"
#include "core/CompareFileNames.h"
#include "core/CurrentFolders.h"
#include "core/FolderList.h"
#include "platform/Host.h"
#include "platform/windows/Wtf8.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include <windows.h>

namespace {

using namespace tombreli;
using Clock = std::chrono::steady_clock;

double seconds(const std::function<void()>& step)
{
    const Clock::time_point start = Clock::now();
    step();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The processor time of the whole process, all its threads, in seconds: on a
// busy machine the figure that waiting for a processor does not swell.
double processorSeconds()
{
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto value = [](const FILETIME& time) {
        return static_cast<double>((static_cast<unsigned long long>(time.dwHighDateTime) << 32) |
                                   time.dwLowDateTime) /
               1e7;
    };
    return value(kernel) + value(user);
}

// Each step's times, wall clock and processor, over the runs.
struct Times
{
    std::vector<double> wall;
    std::vector<double> processor;
};

void measure(Times& times, const std::function<void()>& step)
{
    const double before = processorSeconds();
    times.wall.push_back(seconds(step));
    times.processor.push_back(processorSeconds() - before);
}

using bench::median;
using bench::peakWorkingSetMiB;

// The system's enumeration alone, as the file services ask for it or with
// the full information of a plain FindFirstFileW; the names are only counted.
std::size_t enumerate(const std::string& folder, bool basic)
{
    const std::wstring pattern = wideFromWtf8Lenient(folder) + L"\\*";
    WIN32_FIND_DATAW data;
    const HANDLE find = basic ? FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data,
                                                 FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH)
                              : FindFirstFileW(pattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) {
        return 0;
    }
    std::size_t count = 0;
    do {
        ++count;
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return count;
}

int run(int argc, char** argv)
{
    const std::vector<std::string> args = programArguments(argc, argv);
    if (args.size() < 3) {
        std::fputs("usage: tombreli_windows_timings FOLDER1 FOLDER2 [RUNS]\n", stderr);
        return 2;
    }
    const std::string folder1 = args[1];
    const std::string folder2 = args[2];
    const int runs = args.size() > 3 ? std::max(1, std::stoi(args[3])) : 3;
    if (args.size() > 4) {
        NameList names;
        if (args[4] == "enumeration") {
            std::printf("enumeration: %.3f s\n", seconds([&] { enumerate(folder1, true); }));
            return 0;
        }
        const double listing = seconds([&] {
            hostFileServices().listFolder(folder1, [&](const FolderEntry& entry) {
                names.push_back(entry.name);
                return true;
            });
        });
        if (args[4] == "list") {
            std::printf("list: %.3f s\n", listing);
            return 0;
        }
        for (int run = 0; run < runs; ++run) {
            NameList copy = names;
            std::printf("order: %.3f s\n", seconds([&] { hostNameOrder().sort(copy); }));
        }
        return 0;
    }

    std::map<std::string, Times> times;
    std::size_t listed = 0;
    NameList asListed;
    for (int run = 0; run < runs; ++run) {
        measure(times["enumeration"], [&] { listed = enumerate(folder1, true); });
        measure(times["enumeration, full information"], [&] { enumerate(folder1, false); });
        measure(times["enumeration and UTF-8 (file services)"], [&] {
            asListed = NameList();
            hostFileServices().listFolder(folder1, [&](const FolderEntry& entry) {
                asListed.push_back(entry.name);
                return true;
            });
        });
        NameList names = asListed;
        measure(times["name order (the names as listed)"], [&] { hostNameOrder().sort(names); });
        CurrentFolders folders(hostPathSyntax(), hostFileServices(), folder1);
        measure(times["取得 (the folder list, whole)"], [&] {
            FolderList list(folders, hostFileServices(), hostNameOrder());
            list.open();
        });
    }
    // The comparison of two whole lists, as "計算" runs it before the boxes.
    CurrentFolders folders(hostPathSyntax(), hostFileServices(), folder1);
    FolderList list1(folders, hostFileServices(), hostNameOrder());
    list1.open();
    folders.enter(folder2);
    FolderList list2(folders, hostFileServices(), hostNameOrder());
    list2.open();
    for (int run = 0; run < runs; ++run) {
        measure(times["計算 (the comparison alone)"], [&] { matchFileNames(list1.Items(), list2.Items()); });
    }

    std::printf("%zu entries in %s, %zu and %zu files listed; medians of %d runs, in seconds\n", listed,
                folder1.c_str(), list1.Count(), list2.Count(), runs);
    std::printf("  %-44s %8s %10s\n", "", "wall", "processor");
    const auto line = [](const char* name, double wall, double processor) {
        // Padded by the UTF-8 bytes; a Japanese character is three of them and two columns wide.
        std::printf("  %-44s %8.3f %10.3f\n", name, wall, processor);
    };
    for (const char* name : {"enumeration", "enumeration, full information",
                             "enumeration and UTF-8 (file services)", "name order (the names as listed)",
                             "取得 (the folder list, whole)", "計算 (the comparison alone)"}) {
        line(name, median(times[name].wall), median(times[name].processor));
    }
    const Times& whole = times["取得 (the folder list, whole)"];
    const Times& enumeration = times["enumeration"];
    line("取得, the program's own part (whole - enum.)", median(whole.wall) - median(enumeration.wall),
         median(whole.processor) - median(enumeration.processor));
    std::printf("  peak working set: %.0f MiB\n", peakWorkingSetMiB());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tombreli_windows_timings: %s\n", error.what());
        return 2;
    }
}
