#pragma once

#include "core/FileServices.h"

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tombreli::test {

// File services over others, whose listings a test can hold where it wants
// them, without a sleep: the next listing of a folder named to hold() passes
// its first entries, then waits until release(), while the test waits until
// it is held. Any number of listings can be held at once. Safe to call from
// several threads.
class HeldFileServices final : public FileServices
{
public:
    explicit HeldFileServices(FileServices& inner)
        : m_inner(inner)
    {
    }

    // The next listing of `fullPath` waits after passing `entries` entries
    // (after its end, or its error, when it has fewer).
    void hold(std::string fullPath, std::size_t entries);
    // Waits until `count` listings are held at once.
    void waitUntilHeld(std::size_t count = 1);
    // Lets every held listing go on, and forgets the holds no listing reached yet.
    void release();
    // Waits until no listing runs.
    void waitUntilIdle();

    std::string workingFolder() override { return m_inner.workingFolder(); }
    std::error_code resolveFolder(std::string_view absolutePath, std::string& fullPath) override
    {
        return m_inner.resolveFolder(absolutePath, fullPath);
    }
    std::error_code listFolder(std::string_view fullPath,
                               const std::function<bool(const FolderEntry&)>& take) override;
    std::string programPath() override { return m_inner.programPath(); }

private:
    struct Hold
    {
        std::string folder;
        std::size_t entries = 0;
    };
    void wait();

    FileServices& m_inner;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Hold> m_holds;
    std::size_t m_held = 0;
    std::size_t m_releases = 0;
    std::size_t m_running = 0;
};

} // namespace tombreli::test
