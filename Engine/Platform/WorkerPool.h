#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <span>
#include <thread>
#include <type_traits>
#include <vector>

namespace vorpa {

/// Threads kept waiting to share out numbered jobs with the thread that asks, which takes jobs too and returns when
/// all are done. Sharing allocates nothing, so a frame may share out its drawing.
class WorkerPool {
public:
    /// A pool of `helpers` threads beside the one that asks.
    explicit WorkerPool(std::size_t helpers);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    /// The pool that the whole program shares: up to three helpers, fewer on a processor with fewer cores.
    static WorkerPool& shared();

    std::size_t threads() const { return _helpers.size() + 1; }

    /// Runs `job(0)` to `job(count - 1)`, each once, in any order and on any of the threads, and returns when all
    /// have run. Jobs must not share out work themselves.
    template <class Job>
    void share(std::size_t count, Job&& job) {
        run({&job, [](void* callable, std::size_t index) { (*static_cast<Job*>(callable))(index); }, count});
    }

    /// `make(item)` for each of `items`, shared out as `share` does, the results in the items' order: the slow part of
    /// reading many files, whose results the asking thread then keeps.
    template <class Item, class Make>
    auto makeEach(std::span<const Item> items, Make&& make) {
        std::vector<std::invoke_result_t<Make&, const Item&>> made(items.size());
        share(items.size(), [&](std::size_t index) { made[index] = make(items[index]); });
        return made;
    }

private:
    struct Task {
        void* callable = nullptr;
        void (*call)(void*, std::size_t) = nullptr;
        std::size_t count = 0;
    };

    void run(const Task& task);
    void help();
    /// Takes jobs of the task until none are left.
    void takeJobs(const Task& task);

    std::mutex _asking;  ///< one task at a time
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _done;
    Task _task;
    std::size_t _next = 0;
    std::size_t _round = 0;
    std::size_t _helping = 0;  ///< helpers that have joined the round and are not done with it
    bool _open = false;        ///< whether helpers may still join the round
    bool _stopping = false;
    std::vector<std::jthread> _helpers;
};

}  // namespace vorpa
