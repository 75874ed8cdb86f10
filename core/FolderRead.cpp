/*
 * Reads one folder's names through FileServices, keeping the matching ordinary files in a NameList
 * that it then sorts by NameOrder. The listing callback returns false to end the walk, either on a
 * stop request or when capacity is reached. While it runs, the callback publishes the running name
 * count to `progress`. A stop, a listing error or a raised exception each leaves the result with
 * no names.
 */
#include "core/FolderRead.h"

#include "core/FileServices.h"
#include "core/NameMask.h"
#include "core/NameOrder.h"

namespace tombreli {

namespace {

// An entry carrying any one of these bits is skipped before its name is tested against the mask.
constexpr std::uint8_t NotListed =
    FolderEntry::Directory | FolderEntry::Hidden | FolderEntry::System | FolderEntry::VolumeLabel;

} // namespace

FolderReadResult readFolderNames(FileServices& files, const NameOrder& order,
                                 const FolderReadRequest& request, FolderReadProgress& progress,
                                 const std::function<void()>& onBusy)
{
    FolderReadResult result;
    try {
        const std::error_code listError = files.listFolder(request.folder, [&](const FolderEntry& entry) {
            if (progress.stopRequested.load(std::memory_order_relaxed)) {
                result.stopped = true;
                return false;
            }
            if ((entry.attributes & NotListed) != 0 || !matchesMask(entry.name, request.mask)) {
                return true;
            }
            // Capacity is checked before the push, so at most `capacity` names are kept. With a
            // capacity of 0, the first matching entry sets `full` at once.
            if (result.names.size() >= request.capacity) {
                result.full = true;
                return false;
            }
            result.names.push_back(entry.name);
            progress.names.store(result.names.size(), std::memory_order_relaxed);
            // The test is equality rather than >=, so onBusy runs only once, when the 101st name
            // goes in. A folder with 100 matches never calls it.
            if (result.names.size() == BusyFromName && onBusy) {
                onBusy();
            }
            return true;
        });
        // A stop asked for during the last entry, or while the system call ran,
        // spares the sort as well.
        if (result.stopped || progress.stopRequested.load(std::memory_order_relaxed)) {
            result.stopped = true;
            result.names.clear();
            return result;
        }
        // A read that ended on capacity keeps its names even if the listing also reported an
        // error.
        if (listError && !result.full) {
            result.names.clear();
            result.listError = listError;
        }
        order.sort(result.names);
    } catch (...) {
        result.names.clear();
        result.raised = std::current_exception();
    }
    return result;
}

} // namespace tombreli
