#pragma once

#include "core/NameList.h"

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <system_error>

namespace tombreli {

class FileServices;
class NameOrder;

// The listing half of a folder list's read, which may run on a thread of its
// own: it lists one folder by its full path into a fresh NameList, sorts it,
// and touches nothing but its arguments. Its caller resolves the folder
// beforehand and puts the result into the list afterwards (FolderList).

// What the read needs, by value, so that it owns all it reads.
struct FolderReadRequest
{
    std::string folder; // a full path, as the file services resolved it
    std::string mask;   // the list's name patterns
    std::size_t capacity = 0;
};

// Shared with the thread that watches a read: how many names it has taken so
// far, and a request to stop, which it heeds at the next entry.
struct FolderReadProgress
{
    std::atomic<std::size_t> names{0};
    std::atomic<bool> stopRequested{false};
};

// How a read ended. Nothing is thrown out of it: an error raised inside
// (memory that ran out, above all) is carried in `raised`, for the thread that
// takes the result to raise.
struct FolderReadResult
{
    NameList names;            // sorted; for a full read, the names read until then
    std::error_code listError; // the folder could not be listed: no names
    bool full = false;         // the capacity was reached
    bool stopped = false;      // stopped on request: nothing in it counts
    std::exception_ptr raised; // an error raised while reading or sorting
};

// The number of names from which a read shows a busy pointer.
inline constexpr std::size_t BusyFromName = 101;

// Lists the ordinary files of `request.folder` that match the mask (hidden,
// system and volume-label entries and folders left out) and sorts them by
// `order`. `onBusy`, if given, is called once, on the reading thread, when the
// 101st name is taken.
FolderReadResult readFolderNames(FileServices& files, const NameOrder& order,
                                 const FolderReadRequest& request, FolderReadProgress& progress,
                                 const std::function<void()>& onBusy = {});

} // namespace tombreli
