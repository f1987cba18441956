/*
 * Runs counting jobs on a pool of the test's own and on the shared one, then compares the counters
 * with what should have run. Jobs and test thread signal each other through atomics, and a job
 * that spins until released holds a thread busy for as long as a check needs. Jobs refer to locals
 * of the test, so the scopes decide what is still alive when a pool goes or a late job begins.
 */
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Platform/BackgroundWork.h"

namespace vorpa {
namespace {

TEST(BackgroundWork, FinishesEveryJobAndGoingRunsNoneNotBegun) {
    std::vector<std::atomic<int>> runs(200);
    {
        BackgroundWork work(2);
        for (std::size_t job = 0; job < runs.size(); ++job)
            work.add([&runs, job] { ++runs[job]; });
        work.finish();
        for (std::size_t job = 0; job < runs.size(); ++job)
            ASSERT_EQ(runs[job], 1) << "job " << job;
    }

    std::atomic<bool> begun = false, released = false;
    std::atomic<int> later = 0;
    {
        // Declared ahead of the pool so that it is destroyed after it. The other way round, its
        // join would set released before the pool began to go, and the waiting jobs could run.
        std::jthread release;
        BackgroundWork work(1);
        work.add([&] {
            begun = true;
            while (!released)
                std::this_thread::yield();
        });
        for (int job = 0; job < 10; ++job)
            work.add([&] { ++later; });
        // The pool's one thread is now inside the first job, so none of the ten behind it can
        // begin until released is set.
        while (!begun)
            std::this_thread::yield();
        release = std::jthread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            released = true;
        });
    }  // the work goes first: it waits for the job begun, which ends once let go, and drops the others
    EXPECT_TRUE(released);
    EXPECT_EQ(later, 0);
}

TEST(BackgroundWork, SharedOnEveryThreadEachJobRunsOnceEvenWhileTheThreadsForLaterAreBusy) {
    BackgroundWork& later = BackgroundWork::shared();
    for (const bool busy : {false, true}) {
        std::atomic<bool> released = false;
        if (busy) {
            // One spinning job for each thread leaves none of them free, so the 500 jobs below
            // must get done without them.
            for (std::size_t thread = 0; thread < later.threads(); ++thread) {
                later.add([&released] {
                    while (!released)
                        std::this_thread::yield();
                });
            }
        }
        {
            std::vector<std::atomic<int>> runs(500);
            shareOnEveryThread(runs.size(), [&runs](std::size_t job) { ++runs[job]; });
            for (std::size_t job = 0; job < runs.size(); ++job)
                ASSERT_EQ(runs[job], 1) << "job " << job << (busy ? ", the threads for later busy" : "");
        }  // gone before a busy thread for later comes to its share, which must find nothing left to touch
        released = true;
        later.finish();
    }
}

}  // namespace
}  // namespace vorpa
