#pragma once

#include "core/FolderList.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tombreli {
class FileServices;
class NameOrder;
class PathSyntax;
} // namespace tombreli

namespace tombreli::window {

// How often a window redraws a read's progress.
inline constexpr std::chrono::milliseconds ProgressInterval{100};

// What a pane shows over its list while the list is read: "読み込み中… 123,456".
std::string readingText(std::size_t names);

// One pane's "取得" on a thread of its own, so that the window goes on while
// a folder is listed. The folders are resolved on the window's thread when a
// read starts; the names go into the list, with its new folder, only when
// the read has ended whole (finish), so that a list never shows a half-read
// folder, and a read that is stopped leaves the list as it was.
//
// A worker touches only what it owns with this object (its request, its
// progress, its result) and the file services and name order, which must
// outlive it (the host's last as long as the process). A worker that has ended
// is joined; one that does not end (a system call that never returns) is left
// to itself when this object goes, and never touches the window.
class BackgroundRead
{
public:
    // `ended` is called on the worker's thread when a read has ended, stopped
    // ones included: it must only wake the window's thread (a queued call, a
    // posted message), which then calls finish(). It is never called once
    // this object has gone.
    BackgroundRead(FolderList& list, FileServices& files, const NameOrder& order,
                   std::function<void()> ended);
    ~BackgroundRead();
    BackgroundRead(const BackgroundRead&) = delete;
    BackgroundRead& operator=(const BackgroundRead&) = delete;

    // "取得": stops the read that runs, then starts one of the folder of the
    // field's text (the path it stands for, fieldPath), as showFolderOfField
    // would read it. Text without a folder part starts nothing.
    void start(const PathSyntax& syntax, std::string_view fieldText);
    // Stops the read that runs: its names are never taken and nothing of it is
    // reported. Returns whether one ran.
    bool stop();
    bool running() const { return m_current != nullptr; }
    // How many names the running read has taken so far; none when none runs.
    std::optional<std::size_t> namesSoFar() const;

    // On the window's thread, whenever `ended` was called (a call too many does
    // no harm): joins the workers that have ended, and puts the result of the
    // running read, once it has ended, into the list, as showFolderOfField
    // does, raising FolderError for a folder not shown and the list's own
    // errors (ListInsertError) as it raises them. Returns whether it took one.
    bool finish();

private:
    struct Job;
    struct Ended;

    void launch(const std::shared_ptr<Job>& job);
    void reap();

    FolderList& m_list;
    FileServices& m_files;
    const NameOrder& m_order;
    std::shared_ptr<Ended> m_ended;
    const PathSyntax* m_syntax = nullptr;
    std::shared_ptr<Job> m_current;
    // Workers not yet joined, the running one's included.
    std::vector<std::pair<std::shared_ptr<Job>, std::thread>> m_workers;
};

} // namespace tombreli::window
