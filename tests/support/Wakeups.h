#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace tombreli::test {

// The wake-ups that workers send the window, counted, and waited for.
class Wakeups
{
public:
    void operator()()
    {
        const std::lock_guard lock(m_mutex);
        ++m_count;
        m_changed.notify_all();
    }
    void waitFor(std::size_t count)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_count >= count; });
    }
    std::size_t count()
    {
        const std::lock_guard lock(m_mutex);
        return m_count;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::size_t m_count = 0;
};

} // namespace tombreli::test
