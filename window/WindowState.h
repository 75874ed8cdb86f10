#pragma once

#include "core/CurrentFolders.h"
#include "core/FolderList.h"
#include "window/BackgroundRead.h"
#include "window/FormDesign.h"
#include "window/Handlers.h"
#include "window/LookAlikeSearch.h"
#include "window/LookAlikeTips.h"
#include "window/Tips.h"

#include <array>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tombreli {
class FileServices;
class NameOrder;
class PathSyntax;
} // namespace tombreli

namespace tombreli::window {

// What a read of a pane leaves for the window to show.
struct PaneRead
{
    // The list's names were read again (also in part, when the read failed):
    // its view shows them anew. False when the text named no folder.
    bool namesChanged = false;
    // For the application's error report, once the names are shown: a folder
    // that could not be shown (FolderError), a list that refused a name
    // (ListInsertError), memory that ran out. None when the read went well.
    std::exception_ptr error;
};

// A read in the background that has ended, and what it left.
struct EndedRead
{
    const Pane* pane = nullptr;
    PaneRead read;
};

// The window's state, the same in every window: the two panes' folder lists
// and the current folders they share, their first reads, "取得" (in the
// background) and "計算", and how many names each result box received. A
// window owns one, shows what its calls report, and asks it for the texts of
// its tips; it is never called back from here except to show that a read is
// busy and to be woken when a read in the background has ended.
class WindowState
{
public:
    // The lists start in the working folder of `files`. The ports must
    // outlive the state.
    WindowState(FileServices& files, const NameOrder& order, const PathSyntax& syntax);
    WindowState(const WindowState&) = delete;
    WindowState& operator=(const WindowState&) = delete;

    const PathSyntax& syntax() const { return m_syntax; }

    // The folder list that a list control (FileListBox1 or FileListBox2) shows.
    const FolderList& list(Control list) const;
    // The same, for a test that sets its capacity.
    FolderList& list(Control list);

    // FormCreate: the text of both path fields, the program's own folder.
    std::string programFolderText() const;

    // The window is being shown for the first time: both lists read their
    // folders, silently, and their views then show them; later calls do
    // nothing. An error of the read passes through: the program cannot go on.
    void open();
    bool isOpen() const { return m_open; }

    // Button1Click, Button2Click ("取得"): the pane's list moves to the folder
    // of its path field's text and reads it again (showFolderOfField).
    PaneRead readPane(const Pane& pane, std::string_view fieldText);

    // Told `true` when a read has gone on long enough for a busy pointer,
    // and `false` when it has ended.
    void setBusyHandler(std::function<void(bool busy)> handler);

    // "取得" in the background (BackgroundRead): a pane's read runs on a
    // worker while the window goes on; its names go into its list only once
    // whole. `ended` is called on a worker's thread when a read has ended, or
    // the look-alike search that follows "計算": it must only wake the
    // window's thread (a queued call, a posted message), which then calls
    // finishRead(). Set once, before the first read and the first "計算".
    void setReadEndedHandler(std::function<void()> ended);
    // Button1Click, Button2Click: stops the pane's read and starts one of the
    // folder of its path field's text.
    void startRead(const Pane& pane, std::string_view fieldText);
    // Esc: stops every read, which leaves its list as it was and reports
    // nothing. Whether one ran.
    bool stopReads();
    bool reading() const;
    // How many names the read of a list (FileListBox1 or FileListBox2) has
    // taken so far; none when none runs.
    std::optional<std::size_t> namesSoFar(Control list) const;
    // What a list's progress label shows now: hidden when no read runs; on a
    // progress tick, or while already shown, the text of the names so far;
    // otherwise as it is, so that a quick read does not flash it.
    struct ReadProgress
    {
        enum class Show
        {
            Hidden,
            AsItIs,
            Text,
        };
        Show show = Show::Hidden;
        std::string text;
    };
    ReadProgress readProgress(Control list, bool tick, bool shownNow) const;
    // Whether the pointer shows work in the background: a read has taken its 101st name.
    bool busyPointer() const;
    // On the window's thread, when woken: takes one read that has ended into
    // its list, and says what it left (as readPane does); none when no read
    // had ended. Or takes the look-alike search's tips, raising its error
    // (memory). Each wake-up is answered by one call.
    std::optional<EndedRead> finishRead();
    // Whether a read runs, or the look-alike search of the last "計算", or
    // either has ended and not yet been taken.
    bool working() const;
    // "計算" never compares a list that is being read: it waits until the reads end.
    bool canCompare() const { return !reading(); }

    // Puts a text in a result box (Memo1, Memo2 or Memo3), whose lines end
    // as the box wants them; it may take the text's memory. An error it
    // raises (BoxFillError) leaves the box empty.
    using BoxFill = std::function<void(Control memo, std::string& text)>;

    // Button3Click ("計算", while canCompare()): empties Memo1, Memo2 and Memo3, compares the
    // lists as they stand, and fills each box with its names, each line ended
    // with `lineEnd`, in that order. Each box that took its text keeps its
    // count for its tip; an error ends the sequence where it is raised.
    // Then the look-alikes for the tips are looked for: on a worker (a
    // LookAlikeSearch, taken by finishRead) once a read-ended handler is
    // set, here otherwise. Until then the tips speak of none.
    void compare(std::string_view lineEnd, const BoxFill& fill);
    // How many names a result box received from the last "計算"; none before.
    std::optional<std::size_t> resultCount(Control memo) const;

    // The tip over a list: of the name in `row` (cut off or not, as the view
    // draws it, cutsOffInList), or of the list where no row is.
    TipLines listTip(Control list, std::optional<std::size_t> row, bool cutOff) const;
    // The tip over a result box: of its line under the pointer, as shown
    // (boxLineTip), or of the box where no line is; in an "only" box, after
    // "計算", what LookAlikeTips says of the line or of the box.
    TipLines boxTip(Control memo, std::optional<std::string_view> shownLine) const;

private:
    static std::size_t paneIndex(Control list);
    // Takes the look-alike search's tips once it has ended, with `wait` after
    // waiting for it (before a list it reads changes); keeps its error for
    // the search's own wake-up. Whether it took tips.
    bool takeLookAlikes(bool wait);

    FileServices& m_files;
    const PathSyntax& m_syntax;
    CurrentFolders m_folders;
    std::array<FolderList, 2> m_lists;
    std::array<bool, 2> m_namesChanged{};
    std::array<std::optional<std::size_t>, 3> m_resultCounts{};
    LookAlikeTips m_lookAlikes;
    std::exception_ptr m_lookAlikeError;
    bool m_open = false;
    std::function<void()> m_readEnded;
    // Last, so that they go first: a read still running is left behind
    // before the lists it would have read into, and the look-alike search,
    // which always ends, is waited for before the lists it reads go.
    std::array<std::unique_ptr<BackgroundRead>, 2> m_reads;
    std::unique_ptr<LookAlikeSearch> m_lookAlikeSearch;
};

} // namespace tombreli::window
