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

}  // namespace
}  // namespace vorpa::server
