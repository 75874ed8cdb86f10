#pragma once

#include "core/CompareFileNames.h"
#include "core/NameList.h"
#include "window/LookAlikeTips.h"

#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace tombreli::window {

// The look-alike search that follows "計算" (FindLookAlikes, then
// LookAlikeTips), on a thread of its own: on long lists it costs a third of
// "計算", and the boxes need not wait for tips that are read later.
//
// The lists are read where they lie: they must not change until the search
// has been taken (finish, wait). A search that fails (memory) raises its
// error where it is taken. The worker always ends by itself and is joined.
class LookAlikeSearch
{
public:
    // `ended` is called on the worker's thread when a search has ended: it
    // must only wake the window's thread, which then calls finish(). It is
    // never called once this object has gone.
    explicit LookAlikeSearch(std::function<void()> ended);
    ~LookAlikeSearch();
    LookAlikeSearch(const LookAlikeSearch&) = delete;
    LookAlikeSearch& operator=(const LookAlikeSearch&) = delete;

    // Starts the search of the names `matches` leaves only in one list, once
    // a search that still runs has ended (its result is dropped).
    void start(const NameList& list1, const NameList& list2, NameMatches matches);
    // Once the search has ended: joins it and returns its tips, or raises
    // its error. None while it runs, or when it has been taken.
    std::optional<LookAlikeTips> finish();
    // As finish(), after waiting for the search to end.
    std::optional<LookAlikeTips> wait();
    // Whether a search has been started and not yet taken.
    bool pending() const { return m_job != nullptr; }

private:
    struct Job;

    std::function<void()> m_ended;
    std::shared_ptr<Job> m_job;
    std::thread m_worker;
};

} // namespace tombreli::window
