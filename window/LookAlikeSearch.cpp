/*
 * Runs lookAlikeTips for one search at a time on a worker thread and hands its result back to the
 * owner's thread. start waits out any earlier worker, then shares a Job with a new thread that
 * fills the Job's tips or error, sets done and calls the ended callback. Once done is seen, finish
 * joins that thread and returns the tips or rethrows the error.
 */
#include "window/LookAlikeSearch.h"

#include "window/Handlers.h"

#include <atomic>
#include <exception>
#include <utility>

namespace tombreli::window {

struct LookAlikeSearch::Job
{
    NameMatches matches;
    std::optional<LookAlikeTips> tips;
    std::exception_ptr error;
    // Stored with release only after tips or error are written, so finish's acquire load sees them
    // whole.
    std::atomic<bool> done{false};
};

LookAlikeSearch::LookAlikeSearch(std::function<void()> ended)
    : m_ended(std::move(ended))
{
}

LookAlikeSearch::~LookAlikeSearch()
{
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

void LookAlikeSearch::start(const NameList& list1, const NameList& list2, NameMatches matches)
{
    if (m_worker.joinable()) {
        m_worker.join();
    }
    m_job = nullptr;
    auto job = std::make_shared<Job>();
    job->matches = std::move(matches);
    // Made before the job is kept: a thread that cannot start leaves no
    // search behind, and its error goes to the caller.
    m_worker = std::thread([this, job, &list1, &list2] {
        try {
            job->tips = lookAlikeTips(list1, list2, job->matches);
        } catch (...) {
            job->error = std::current_exception();
        }
        // Only the search needs the matches, so dropping them here frees their memory before the
        // result is taken.
        job->matches = {};
        job->done.store(true, std::memory_order_release);
        m_ended();
    });
    m_job = std::move(job);
}

std::optional<LookAlikeTips> LookAlikeSearch::finish()
{
    if (!m_job || !m_job->done.load(std::memory_order_acquire)) {
        return std::nullopt;
    }
    if (m_worker.joinable()) {
        m_worker.join();
    }
    const std::shared_ptr<Job> job = std::exchange(m_job, nullptr);
    if (job->error) {
        std::rethrow_exception(job->error);
    }
    return std::move(job->tips);
}

std::optional<LookAlikeTips> LookAlikeSearch::wait()
{
    if (m_worker.joinable()) {
        m_worker.join();
    }
    return finish();
}

} // namespace tombreli::window
