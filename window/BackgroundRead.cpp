#include "window/BackgroundRead.h"

#include "core/FileServices.h"
#include "window/Handlers.h"
#include "window/PathText.h"

#include <atomic>
#include <mutex>
#include <system_error>
#include <utility>

namespace tombreli::window {

// What a worker shares with the window: it may outlive the window.
struct BackgroundRead::Job
{
    FolderListRead read;
    FolderReadProgress progress;
    FolderReadResult result;
    std::atomic<bool> done{false};
};

// The window's wake-up, which a worker calls when it ends: taken away under
// the lock when the window goes, so that no worker calls it afterwards.
struct BackgroundRead::Ended
{
    std::mutex mutex;
    std::function<void()> call;

    void operator()()
    {
        const std::lock_guard lock(mutex);
        if (call) {
            call();
        }
    }
    void cancel()
    {
        const std::lock_guard lock(mutex);
        call = nullptr;
    }
};

std::string readingText(std::size_t names)
{
    // Thousands apart, as the window's other counts are not: this one moves.
    const std::string digits = std::to_string(names);
    std::string text = "読み込み中… ";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += ',';
        }
        text += digits[i];
    }
    return text;
}

BackgroundRead::BackgroundRead(FolderList& list, FileServices& files, const NameOrder& order,
                               std::function<void()> ended)
    : m_list(list)
    , m_files(files)
    , m_order(order)
    , m_ended(std::make_shared<Ended>())
{
    m_ended->call = std::move(ended);
}

BackgroundRead::~BackgroundRead()
{
    m_ended->cancel();
    stop();
    for (auto& [job, worker] : m_workers) {
        if (job->done.load(std::memory_order_acquire)) {
            worker.join();
        } else {
            // Blocked in the file system, maybe for good: the worker owns all
            // it touches from now on, and ends by itself if it ever does.
            worker.detach();
        }
    }
}

void BackgroundRead::start(const PathSyntax& syntax, std::string_view fieldText)
{
    stop();
    std::optional<FolderListRead> read = m_list.planShowFolderOfPath(fieldPath(syntax, fieldText));
    if (!read) {
        return;
    }
    auto job = std::make_shared<Job>();
    job->read = std::move(*read);
    m_syntax = &syntax;
    launch(job);
    m_current = std::move(job);
}

void BackgroundRead::launch(const std::shared_ptr<Job>& job)
{
    const auto work = [job, files = &m_files, order = &m_order, ended = m_ended] {
        job->result = readFolderNames(*files, *order, job->read.request, job->progress);
        job->done.store(true, std::memory_order_release);
        (*ended)();
    };
    reap();
    try {
        m_workers.emplace_back(job, std::thread(work));
    } catch (const std::system_error&) {
        // No thread to be had: the read is the same on this one, only longer.
        work();
    }
}

bool BackgroundRead::stop()
{
    if (!m_current) {
        return false;
    }
    m_current->progress.stopRequested.store(true, std::memory_order_relaxed);
    m_current.reset();
    return true;
}

std::optional<std::size_t> BackgroundRead::namesSoFar() const
{
    if (!m_current) {
        return std::nullopt;
    }
    return m_current->progress.names.load(std::memory_order_relaxed);
}

void BackgroundRead::reap()
{
    std::erase_if(m_workers, [](auto& worker) {
        if (!worker.first->done.load(std::memory_order_acquire)) {
            return false;
        }
        worker.second.join();
        return true;
    });
}

bool BackgroundRead::finish()
{
    if (!m_current || !m_current->done.load(std::memory_order_acquire)) {
        reap();
        return false;
    }
    const std::shared_ptr<Job> job = std::move(m_current);
    m_current.reset();
    reap();
    const ShowFolderResult result = m_list.take(std::move(job->read), std::move(job->result));
    if (std::string message = folderErrorMessage(*m_syntax, result); !message.empty()) {
        throw FolderError(message);
    }
    return true;
}

} // namespace tombreli::window
