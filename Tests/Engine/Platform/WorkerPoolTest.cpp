#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Platform/WorkerPool.h"

namespace vorpa {
namespace {

TEST(WorkerPool, RunsEveryJobOnceAndReturnsWhenAllAreDone) {
    for (const std::size_t helpers : {0, 1, 3}) {
        WorkerPool pool(helpers);
        EXPECT_EQ(pool.threads(), helpers + 1);
        // Many short rounds, so that a helper still busy with one round when the next begins would show.
        for (const std::size_t count : {0, 1, 2, 7, 100}) {
            for (int round = 0; round < 50; ++round) {
                std::vector<std::atomic<int>> runs(count);
                pool.share(count, [&](std::size_t job) { ++runs[job]; });
                for (std::size_t job = 0; job < count; ++job)
                    ASSERT_EQ(runs[job], 1) << helpers << " helpers, job " << job << " of " << count;
            }
        }
    }
}

TEST(WorkerPool, SharesJobsAmongItsThreads) {
    WorkerPool pool(3);
    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::atomic<int> waiting = 4;
    // Each job waits for the others, so that one thread cannot take them all; a pool that ran them one after the
    // other would give up waiting.
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    pool.share(4, [&](std::size_t) {
        {
            const std::lock_guard lock(mutex);
            threads.insert(std::this_thread::get_id());
        }
        --waiting;
        while (waiting > 0 && std::chrono::steady_clock::now() < patience)
            std::this_thread::yield();
    });
    EXPECT_EQ(threads.size(), 4U);
}

}  // namespace
}  // namespace vorpa
