#pragma once

#include "core/FolderRead.h"
#include "core/NameList.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tombreli {

class CurrentFolders;
class FileServices;
class NameOrder;

// Raised when a list refuses another name: it is full, or memory ran out.
class ListInsertError : public std::runtime_error
{
public:
    ListInsertError();
};

// The kinds of entry a list can show; this program lists ordinary files only.
enum class FileKind : unsigned
{
    Normal = 1,
};

// How a ShowFolderOfPath ended, for a caller that tells the user of a folder
// it could not show. The list itself ends as the move's rules leave it.
struct ShowFolderResult
{
    enum class Outcome
    {
        NoFolderPart, // the text names no folder: nothing happened
        Shown,        // the target is shown, read again
        NotEntered,   // the target could not be entered: the list was read where it stood
        NotListed,    // the target was entered but could not be listed: the list is empty
    };

    Outcome outcome = Outcome::NoFolderPart;
    std::string target;    // the folder the text names, as it names it (relative, maybe)
    std::error_code error; // why, for NotEntered and NotListed
};

// A read of a folder list, planned on the list's own thread: the folder it
// lists and the moves of the current folders that taking it makes. Planning
// moves nothing; a plan that is never taken leaves the list as it was.
struct FolderListRead
{
    FolderReadRequest request;        // what to list (request.folder is the Directory it leads to)
    std::vector<std::string> entered; // the folders entered on the way, in order, to record when taken
    ShowFolderResult shown;           // for ShowFolderOfPath: the outcome, unless the list cannot be listed
    std::error_code enterError;       // Directory could not be entered: the current folder is read
};

// One folder pane's list: the ordinary files of one folder, by name, in the
// locale's case-ignoring order. Hidden, system and volume-label entries and
// folders are never listed. Both lists of the window share one CurrentFolders,
// and reading a list leaves its Directory current there.
class FolderList
{
public:
    // The most names a list view can hold.
    static constexpr std::size_t DefaultCapacity = 2147483647;

    // Directory starts as the folder current now; Items start empty.
    FolderList(CurrentFolders& folders, FileServices& files, const NameOrder& order);

    const std::string& Directory() const { return m_directory; }
    const std::string& Mask() const { return m_mask; }
    FileKind FileType() const { return FileKind::Normal; }
    const NameList& Items() const { return m_items; }
    std::size_t Count() const { return m_items.size(); }
    std::string_view item(std::size_t i) const { return m_items.at(i); }

    // The list's view now exists: reads the folder for the first time, as
    // ReadFolder does. Until then ReadFolder does nothing.
    std::error_code open();

    // Re-reads Items from Directory. A Directory that can no longer be entered
    // gives way to the current folder, which is then read, so that Directory
    // always names what the list shows; a folder that cannot be read leaves
    // the list empty. Both are silent for the window; the error is returned for
    // callers that report it. Throws ListInsertError when the capacity is
    // exceeded, with Items holding what was read so far, and when memory runs
    // out, with Items empty.
    std::error_code ReadFolder();

    // Moves the list to the folder that a typed path names (its folder part)
    // and reads it again, also when it names the folder already shown (whose
    // Directory then keeps its spelling); nothing happens when the text has no
    // folder part. A folder that cannot be entered leaves the list where it
    // was, read again. What happened is returned, not thrown. Memory that runs
    // out before the read throws std::bad_alloc with the list as it was;
    // during the read, as ReadFolder does.
    ShowFolderResult ShowFolderOfPath(std::string_view text);

    // The two halves of ReadFolder and ShowFolderOfPath, for a read that lists
    // on another thread (readFolderNames) while this one goes on. Planning
    // resolves the folders and changes nothing; nothing to read gives none.
    // take() then puts the names in and moves Directory and the current
    // folders, all at once, so that the list never shows a half-read folder:
    // it reports and raises as the one-step calls do (for ReadFolder, the
    // error is in the result's `error`). A stopped read's result is not taken.
    std::optional<FolderListRead> planReadFolder() const;
    std::optional<FolderListRead> planShowFolderOfPath(std::string_view text) const;
    ShowFolderResult take(FolderListRead&& read, FolderReadResult&& names);

    // The most names the list accepts (tests set a small one).
    void setCapacity(std::size_t capacity) { m_capacity = capacity; }

    // Told `true` when a read has taken its 101st name, so that a busy pointer
    // can appear, and `false` when that read has ended, also by an error.
    void setBusyHandler(std::function<void(bool busy)> handler) { m_busyHandler = std::move(handler); }

    // Told `true` just before a read empties Items, and `false` once Items hold
    // what was read, also when the read ends in an error, so that a view can
    // drop and take up the names. A text without a folder part tells nothing.
    void setItemsHandler(std::function<void(bool changing)> handler) { m_itemsHandler = std::move(handler); }

private:
    struct ReadErrors
    {
        std::error_code enter; // Directory could not be entered; the current folder was read
        std::error_code list;  // the folder could not be listed; Items are empty
    };
    // Plans the read of `directory` through `folders`, a copy that records what it enters.
    void planRead(CurrentFolders& folders, std::string directory, FolderListRead& read) const;
    ReadErrors takeNames(FolderListRead&& read, FolderReadResult&& names);

    CurrentFolders& m_folders;
    FileServices& m_files;
    const NameOrder& m_order;
    std::string m_directory;
    std::string m_mask = "*.*";
    NameList m_items;
    std::size_t m_capacity = DefaultCapacity;
    std::function<void(bool)> m_busyHandler;
    std::function<void(bool)> m_itemsHandler;
    bool m_open = false;
};

} // namespace tombreli
