#include "core/FolderList.h"

#include "core/CurrentFolders.h"
#include "core/FileServices.h"
#include "core/PathSyntax.h"

#include <new>

namespace tombreli {

namespace {

// Tells a handler `true` when started and `false` when it goes, however the read ends.
class Signal
{
public:
    explicit Signal(const std::function<void(bool)>& handler)
        : m_handler(handler)
    {
    }
    ~Signal()
    {
        if (m_started) {
            m_handler(false);
        }
    }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    void start()
    {
        if (m_handler && !m_started) {
            m_started = true;
            m_handler(true);
        }
    }

private:
    const std::function<void(bool)>& m_handler;
    bool m_started = false;
};

// Enters a folder in a copy of the current folders, noting what it entered.
std::error_code enterNoted(CurrentFolders& folders, std::string_view path, FolderListRead& read)
{
    const std::error_code error = folders.enter(path);
    if (!error) {
        read.entered.push_back(folders.current());
    }
    return error;
}

// Both halves of a read on this thread, which a busy pointer shows.
FolderReadResult readNamesHere(FileServices& files, const NameOrder& order, const FolderReadRequest& request,
                               bool open, Signal& busy)
{
    if (!open) {
        return {};
    }
    FolderReadProgress progress;
    return readFolderNames(files, order, request, progress, [&] { busy.start(); });
}

} // namespace

ListInsertError::ListInsertError()
    : std::runtime_error("行を挿入できません")
{
}

FolderList::FolderList(CurrentFolders& folders, FileServices& files, const NameOrder& order)
    : m_folders(folders)
    , m_files(files)
    , m_order(order)
    , m_directory(folders.current())
{
}

std::error_code FolderList::open()
{
    m_open = true;
    return ReadFolder();
}

std::error_code FolderList::ReadFolder()
{
    std::optional<FolderListRead> read;
    try {
        read = planReadFolder();
    } catch (const std::bad_alloc&) {
        // As when memory runs out while listing: nothing of the folder is kept.
        Signal changing(m_itemsHandler);
        changing.start();
        m_items = NameList();
        throw ListInsertError();
    }
    if (!read) {
        return {};
    }
    Signal busy(m_busyHandler);
    FolderReadResult names = readNamesHere(m_files, m_order, read->request, m_open, busy);
    const ReadErrors errors = takeNames(std::move(*read), std::move(names));
    return errors.list ? errors.list : errors.enter;
}

std::optional<FolderListRead> FolderList::planReadFolder() const
{
    if (!m_open) {
        return std::nullopt;
    }
    FolderListRead read;
    CurrentFolders folders = m_folders;
    planRead(folders, m_directory, read);
    read.shown = {ShowFolderResult::Outcome::Shown, read.request.folder, {}};
    return read;
}

std::optional<FolderListRead> FolderList::planShowFolderOfPath(std::string_view text) const
{
    const PathSyntax& syntax = m_folders.syntax();
    const std::string_view folderPart = syntax.folderPart(text);
    if (folderPart.empty()) {
        return std::nullopt;
    }
    FolderListRead read;
    CurrentFolders folders = m_folders;
    read.shown = {ShowFolderResult::Outcome::Shown, syntax.target(folderPart, folders), {}};
    std::string directory = m_directory;
    // The folder shown is read again as it is: the files may have changed
    // since, and the user asked for what is there now.
    if (!syntax.sameFolder(read.shown.target, directory)) {
        // A relative target is taken against this list's own folder, when it still exists.
        (void)enterNoted(folders, directory, read);
        read.shown.error = enterNoted(folders, read.shown.target, read);
        directory = folders.current();
    }
    if (m_open) {
        planRead(folders, std::move(directory), read);
    } else {
        // Before the list's view exists a move reads nothing: only the folder moves.
        read.request = {std::move(directory), m_mask, m_capacity};
    }
    return read;
}

void FolderList::planRead(CurrentFolders& folders, std::string directory, FolderListRead& read) const
{
    read.enterError = enterNoted(folders, directory, read);
    if (read.enterError) {
        directory = folders.current();
    }
    read.request = {std::move(directory), m_mask, m_capacity};
}

ShowFolderResult FolderList::take(FolderListRead&& read, FolderReadResult&& names)
{
    using enum ShowFolderResult::Outcome;
    ShowFolderResult result = std::move(read.shown);
    const std::error_code enterError = read.enterError;
    const ReadErrors errors = takeNames(std::move(read), std::move(names));
    if (result.error || enterError) {
        result.outcome = NotEntered;
        if (!result.error) {
            result.error = enterError;
        }
    } else if (errors.list) {
        result.outcome = NotListed;
        result.error = errors.list;
    }
    return result;
}

FolderList::ReadErrors FolderList::takeNames(FolderListRead&& read, FolderReadResult&& names)
{
    for (std::string& folder : read.entered) {
        m_folders.record(std::move(folder));
    }
    m_directory = std::move(read.request.folder);
    if (!m_open) {
        return {};
    }
    Signal changing(m_itemsHandler);
    changing.start();
    if (names.raised) {
        m_items = NameList();
        try {
            std::rethrow_exception(names.raised);
        } catch (const std::bad_alloc&) {
            // What was read cannot be kept, nor kept in order, without the memory that ran out.
            throw ListInsertError();
        }
    }
    m_items = std::move(names.names);
    if (names.full) {
        throw ListInsertError();
    }
    return {read.enterError, names.listError};
}

ShowFolderResult FolderList::ShowFolderOfPath(std::string_view text)
{
    std::optional<FolderListRead> read = planShowFolderOfPath(text);
    if (!read) {
        return {};
    }
    Signal busy(m_busyHandler);
    FolderReadResult names = readNamesHere(m_files, m_order, read->request, m_open, busy);
    return take(std::move(*read), std::move(names));
}

} // namespace tombreli
