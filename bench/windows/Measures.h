#pragma once

// What both Windows timing programs report: the median of a few runs, and
// the process's peak working set.

#include <algorithm>
#include <cstddef>
#include <vector>
#include <windows.h>
// psapi after windows.h, which it needs.
#include <psapi.h>

namespace tombreli::bench {

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

inline double peakWorkingSetMiB()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

} // namespace tombreli::bench
