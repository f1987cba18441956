/*
 * Worker threads take jobs from the front of one queue and run them outside the lock, so adding
 * stays quick. The mutex guards the queue and the count of running jobs, which together tell when
 * all is done.
 */
#include "Engine/Platform/BackgroundWork.h"

#include <algorithm>

namespace vorpa {

BackgroundWork::BackgroundWork(std::size_t threads) {
    for (std::size_t thread = 0; thread < threads; ++thread)
        _threads.emplace_back([this](std::stop_token stop) { work(stop); });
}

BackgroundWork& BackgroundWork::shared() {
    // A core count of 0, meaning unknown, wraps around in the subtraction and gives two threads.
    static BackgroundWork work(std::min(2U, std::max(1U, std::thread::hardware_concurrency() - 1)));
    return work;
}

void BackgroundWork::add(std::function<void()> job) {
    {
        const std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

void BackgroundWork::finish() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _jobs.empty() && _running == 0; });
}

void BackgroundWork::work(std::stop_token stop) {
    std::unique_lock lock(_mutex);
    // The wait returns true on a stop if jobs are queued, so the second test is what leaves them
    // unrun.
    while (_wake.wait(lock, stop, [this] { return !_jobs.empty(); }) && !stop.stop_requested()) {
        std::function<void()> job = std::move(_jobs.front());
        _jobs.pop_front();
        // Counted before unlocking, or finish could see an empty queue and miss this job.
        ++_running;
        lock.unlock();
        job();
        // What the job holds goes before the lock is taken again, so that letting go of it holds up no one.
        job = nullptr;
        lock.lock();
        --_running;
        if (_jobs.empty() && _running == 0) _idle.notify_all();
    }
}

}  // namespace vorpa
