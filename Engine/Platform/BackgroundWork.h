#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

#include "Engine/Platform/WorkerPool.h"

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
    /// Lets go of `value` on one of the threads: for what takes a while to free, such as a document of many small
    /// pieces or the memory of large pictures.
    template <class Value>
    void letGo(Value value) {
        add([held = std::make_shared<Value>(std::move(value))] {});
    }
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

/// Runs `job(0)` to `job(count - 1)`, each once and in about that order, on the threads of the shared pool and the
/// shared threads for later, and returns when all have run: for the pictures of a new scene, wanted at once while
/// the threads for later have nothing of their own to do. Jobs must not share out work themselves.
template <class Job>
void shareOnEveryThread(std::size_t count, const Job& job) {
    if (count == 0) return;
    struct Progress {
        std::atomic<std::size_t> next = 0;
        std::atomic<std::size_t> done = 0;
    };
    const auto progress = std::make_shared<Progress>();
    // A thread for later that comes to it after the last job was taken finds nothing to do, and touches nothing else.
    const auto take = [progress, count, &job] {
        for (std::size_t index = progress->next++; index < count; index = progress->next++) {
            job(index);
            if (++progress->done == count) progress->done.notify_all();
        }
    };
    BackgroundWork& later = BackgroundWork::shared();
    for (std::size_t thread = 0; thread < later.threads(); ++thread)
        later.add(take);
    WorkerPool& pool = WorkerPool::shared();
    pool.share(pool.threads(), [&](std::size_t) { take(); });
    for (std::size_t done = progress->done; done != count; done = progress->done)
        progress->done.wait(done);
}

}  // namespace vorpa
