/*
 * Shares numbered jobs between waiting helper threads and the caller. `run` publishes a task as a
 * new round under `_mutex` and wakes the helpers; they and the caller then draw indices from
 * `_next` until none are left, and the caller waits for those that joined.
 */
#include "Engine/Platform/WorkerPool.h"

#include <algorithm>

namespace vorpa {

namespace {
constexpr std::size_t kMostHelpers = 3;
}

WorkerPool::WorkerPool(std::size_t helpers) {
    for (std::size_t helper = 0; helper < helpers; ++helper)
        _helpers.emplace_back([this] { help(); });
}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _helpers.clear();
}

WorkerPool& WorkerPool::shared() {
    // With 8 cores this gives 3 helpers, with 2 cores 1. An unknown count reads as 0, is raised to
    // 1 and gives none, so `run` does the jobs itself.
    static WorkerPool pool(std::min<std::size_t>(kMostHelpers, std::max(1U, std::thread::hardware_concurrency()) - 1));
    return pool;
}

void WorkerPool::run(const Task& task) {
    if (task.count == 0) return;
    if (task.count == 1 || _helpers.empty()) {
        for (std::size_t index = 0; index < task.count; ++index)
            task.call(task.callable, index);
        return;
    }
    const std::lock_guard asking(_asking);
    {
        const std::lock_guard lock(_mutex);
        _task = task;
        _next = 0;
        _open = true;
        ++_round;
    }
    _wake.notify_all();
    takeJobs(task);
    // The task lives with the caller: no helper may still be reading it when this returns. A helper that has not
    // woken yet finds it closed, so a busy processor's late threads hold nothing up.
    std::unique_lock lock(_mutex);
    _open = false;
    _done.wait(lock, [this] { return _helping == 0; });
}

void WorkerPool::help() {
    std::size_t seen = 0;
    std::unique_lock lock(_mutex);
    while (true) {
        // Comparing rounds keeps a helper that has finished from joining the same round again
        // while it is still open.
        _wake.wait(lock, [&] { return _stopping || (_open && _round != seen); });
        if (_stopping) return;
        seen = _round;
        ++_helping;
        const Task task = _task;
        lock.unlock();
        takeJobs(task);
        lock.lock();
        if (--_helping == 0) _done.notify_one();
    }
}

void WorkerPool::takeJobs(const Task& task) {
    while (true) {
        std::size_t index = 0;
        {
            const std::lock_guard lock(_mutex);
            if (_next >= task.count) return;
            index = _next++;
        }
        // Called without the lock, so that jobs run side by side.
        task.call(task.callable, index);
    }
}

}  // namespace vorpa
