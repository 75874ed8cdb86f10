/*
 * Wraps another FileServices so that a test can stop a listing partway through. hold() records a
 * folder and an entry count. listFolder claims the first matching record, passes that many entries
 * through, then parks in wait() until release(). All counters sit under one mutex and one
 * condition variable, and every change notifies it, so waitUntilHeld and waitUntilIdle wake at
 * each step.
 */
#include "tests/support/HeldFileServices.h"

#include <algorithm>

namespace tombreli::test {

void HeldFileServices::hold(std::string fullPath, std::size_t entries)
{
    const std::lock_guard lock(m_mutex);
    m_holds.push_back({std::move(fullPath), entries});
}

void HeldFileServices::waitUntilHeld(std::size_t count)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_held >= count; });
}

void HeldFileServices::release()
{
    const std::lock_guard lock(m_mutex);
    ++m_releases;
    m_holds.clear();
    m_changed.notify_all();
}

void HeldFileServices::waitUntilIdle()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_running == 0; });
}

void HeldFileServices::wait()
{
    std::unique_lock lock(m_mutex);
    // Taking the release count before waiting means only a release that comes later ends this
    // wait.
    const std::size_t releases = m_releases;
    ++m_held;
    m_changed.notify_all();
    m_changed.wait(lock, [&] { return m_releases != releases; });
    --m_held;
}

std::error_code HeldFileServices::listFolder(std::string_view fullPath,
                                             const std::function<bool(const FolderEntry&)>& take)
{
    std::optional<std::size_t> holdAfter;
    {
        const std::lock_guard lock(m_mutex);
        ++m_running;
        const auto found = std::find_if(m_holds.begin(), m_holds.end(),
                                        [&](const Hold& hold) { return hold.folder == fullPath; });
        if (found != m_holds.end()) {
            holdAfter = found->entries;
            m_holds.erase(found);
        }
    }
    // Counted out however the listing ends.
    struct Running
    {
        HeldFileServices& files;
        ~Running()
        {
            const std::lock_guard lock(files.m_mutex);
            --files.m_running;
            files.m_changed.notify_all();
        }
    } running{*this};
    std::size_t passed = 0;
    const std::error_code error = m_inner.listFolder(fullPath, [&](const FolderEntry& entry) {
        // With a hold of 2, entries 0 and 1 pass and the wait comes before the third; reset()
        // keeps it from coming twice.
        if (holdAfter && passed == *holdAfter) {
            holdAfter.reset();
            wait();
        }
        ++passed;
        return take(entry);
    });
    // The listing ended or failed before reaching the count, so it is held at its end instead.
    if (holdAfter) {
        wait();
    }
    return error;
}

} // namespace tombreli::test
