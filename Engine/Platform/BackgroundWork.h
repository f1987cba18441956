#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace vorpa {

/// Threads of their own that run jobs in the order given while the thread that hands them on goes on, for work that
/// is wanted later rather than now. Going, it runs no job that it has not begun, and waits for those it has.
class BackgroundWork {
public:
    explicit BackgroundWork(std::size_t threads);
    /// Two threads that the whole program shares, beside the pool that shares out frames, so that neither waits
    /// for the other; one on a processor of two cores or fewer.
    static BackgroundWork& shared();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    std::size_t threads() const { return _threads.size(); }
    void add(std::function<void()> job);
    /// Returns once every job added so far has run.
    void finish();

private:
    void work(std::stop_token stop);

    std::mutex _mutex;
    std::condition_variable_any _wake;
    std::condition_variable _idle;
    std::deque<std::function<void()>> _jobs;
    std::size_t _running = 0;
    std::vector<std::jthread> _threads;  ///< last, so that they have stopped before the rest goes
};

}  // namespace vorpa
