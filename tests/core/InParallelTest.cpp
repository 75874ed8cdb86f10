#include "core/InParallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace tombreli {
namespace {

// Each half may throw; whatever they do, both run to their end before the
// caller goes on, and what was raised reaches the caller.
TEST(InParallel, JoinsBothHalvesAndHandsOnWhatEitherRaised)
{
    struct Case
    {
        bool firstThrows;
        bool secondThrows;
    };
    for (const bool parallel : {false, true}) {
        for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
            SCOPED_TRACE(std::to_string(parallel) + std::to_string(c.firstThrows) +
                         std::to_string(c.secondThrows));
            std::atomic<int> ended{0};
            std::thread::id secondThread;
            const auto half = [&](bool throws, const char* what) {
                ++ended;
                if (throws) {
                    throw std::runtime_error(what);
                }
            };
            try {
                inParallel(
                    parallel, [&] { half(c.firstThrows, "first"); },
                    [&] {
                        secondThread = std::this_thread::get_id();
                        half(c.secondThrows, "second");
                    });
                EXPECT_FALSE(c.firstThrows || c.secondThrows);
            } catch (const std::runtime_error& error) {
                const std::string what = error.what();
                EXPECT_TRUE((what == "first" && c.firstThrows) || (what == "second" && c.secondThrows))
                    << what;
            }
            EXPECT_EQ(ended, 2);
            if (!parallel) {
                EXPECT_EQ(secondThread, std::this_thread::get_id());
            }
        }
    }
}

// Each half waits until both have begun, which only two threads at once can
// do: run one after the other, the first half would wait in vain. The wait
// is bounded, so that such a fault fails the test instead of hanging it.
TEST(InParallel, RunsTheHalvesAtOnceOnTwoThreads)
{
    if (std::thread::hardware_concurrency() == 1) {
        GTEST_SKIP() << "one processor: the halves are meant to run in turn";
    }
    std::mutex mutex;
    std::condition_variable changed;
    int begun = 0;
    const auto meet = [&] {
        std::unique_lock lock(mutex);
        ++begun;
        changed.notify_all();
        return changed.wait_for(lock, std::chrono::seconds(20), [&] { return begun == 2; });
    };
    bool firstMet = false;
    bool secondMet = false;
    std::thread::id secondThread;
    inParallel(
        true, [&] { firstMet = meet(); },
        [&] {
            secondThread = std::this_thread::get_id();
            secondMet = meet();
        });
    EXPECT_TRUE(firstMet);
    EXPECT_TRUE(secondMet);
    EXPECT_NE(secondThread, std::this_thread::get_id());
}

} // namespace
} // namespace tombreli
