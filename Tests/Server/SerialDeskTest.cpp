#include <functional>
#include <optional>
#include <semaphore>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Server/SerialDesk.h"

namespace vorpa::server {
namespace {

TEST(SerialDesk, CarriesOutOneJobAtATimeAndHandsBackWhatItReturnsOrThrows) {
    constexpr int kAskers = 4;
    constexpr int kJobsEach = 50;
    SerialDesk desk;
    int inside = 0;
    int mostInside = 0;
    int carriedOut = 0;
    {
        std::vector<std::jthread> askers;
        for (int asker = 0; asker < kAskers; ++asker) {
            askers.emplace_back([&] {
                for (int job = 0; job < kJobsEach; ++job) {
                    desk.run([&] {
                        mostInside = std::max(mostInside, ++inside);
                        std::this_thread::yield();
                        --inside;
                        ++carriedOut;
                    });
                }
            });
        }
    }
    EXPECT_EQ(desk.run([&] { return carriedOut; }), kAskers * kJobsEach);
    EXPECT_EQ(mostInside, 1);

    EXPECT_THROW(desk.run([]() -> int { throw std::runtime_error("refused"); }), std::runtime_error);
    EXPECT_EQ(desk.run([] { return 7; }), 7);
}

/// A desk whose rounds are counted, and the one after `failAt` fails once its jobs have run.
struct CountedRounds {
    int begun = 0;
    int ended = 0;
    int failAt = -1;
    SerialDesk desk{[this](const std::function<void()>& jobs) {
        ++begun;
        jobs();
        if (begun == failAt) throw std::runtime_error("the round could not end");
        ++ended;
    }};

    /// Hands in each job from a thread of its own, in this order, while the desk is held, and lets them go together.
    /// What each caller got back, none for a throw, and how many rounds had ended when it got it.
    std::vector<std::pair<std::optional<int>, int>> handInTogether(const std::vector<std::function<int()>>& jobs) {
        std::binary_semaphore held{0};
        std::binary_semaphore going{0};
        std::jthread holder([&] {
            desk.run([&] {
                held.release();
                going.acquire();
            });
        });
        held.acquire();
        std::vector<std::pair<std::optional<int>, int>> answers(jobs.size());
        {
            std::vector<std::jthread> askers;
            for (std::size_t job = 0; job < jobs.size(); ++job) {
                askers.emplace_back([&, job] {
                    try {
                        answers[job].first = desk.run(jobs[job]);
                    } catch (const std::runtime_error&) {
                    }
                    answers[job].second = ended;
                });
                while (desk.waiting() != job + 1)
                    std::this_thread::yield();
            }
            going.release();
        }
        return answers;
    }
};

TEST(SerialDesk, JobsWaitingTogetherAreOneRoundWhoseCallersHearOfItOnlyOnceItHasEnded) {
    CountedRounds rounds;
    std::vector<int> carriedOut;
    const auto job = [&](int number) {
        return std::function<int()>([&carriedOut, number] {
            carriedOut.push_back(number);
            if (number == 1) throw std::runtime_error("refused");
            return number * 10;
        });
    };
    using Answers = std::vector<std::pair<std::optional<int>, int>>;
    // The job that holds the desk was alone, and so is no round.
    EXPECT_EQ(rounds.handInTogether({job(0), job(1), job(2)}), (Answers{{0, 1}, {std::nullopt, 1}, {20, 1}}));
    EXPECT_EQ(rounds.begun, 1);
    EXPECT_EQ(carriedOut, (std::vector{0, 1, 2}));

    // A round that fails as a whole is carried out again job by job, and its callers hear of the second time alone.
    carriedOut.clear();
    rounds.failAt = 2;
    EXPECT_EQ(rounds.handInTogether({job(0), job(1), job(2)}), (Answers{{0, 1}, {std::nullopt, 1}, {20, 1}}));
    EXPECT_EQ(rounds.begun, 2);
    EXPECT_EQ(carriedOut, (std::vector{0, 1, 2, 0, 1, 2}));
}

}  // namespace
}  // namespace vorpa::server
