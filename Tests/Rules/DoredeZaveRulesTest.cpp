#include <gtest/gtest.h>

#include "Rules/Machines/DoredeZave.h"

namespace vorpa::rules {
namespace {

TEST(DoredeZaveRules, AJarPaysItsShareOfThePoolThatTheBetPlaysForAndItsBets) {
    // 15,625 over 16,000,000 is a power of two, so the pool's part is exact in single precision.
    EXPECT_EQ(zeusJackpotPrize(ZeusJackpot::Grand, 8'192'000'000, 15'625), 6'000'000 + 7'812'500);
    EXPECT_EQ(zeusJackpotPrize(ZeusJackpot::Mini, 8'192'000'000, 15'625), 80'000 + 78'125);
    // A part below one chip is cut away before the share is taken.
    EXPECT_EQ(zeusJackpotPrize(ZeusJackpot::Grand, 1'023, 15'625), 7'812'500);
    EXPECT_EQ(zeusJackpotPrize(ZeusJackpot::Grand, 8'192'000'000, 0), 0);
}

TEST(DoredeZaveRules, StormCloudsCountOnTheReelsInARowFromTheFirst) {
    struct Case {
        Window window;
        int clouds;
    };
    const Case cases[]{
        // The clouds after the first reel without one do not count.
        {Window::fromRows({{9, 9, 1, 9, 9}, {9, 2, 1, 9, 9}, {9, 3, 1, 9, 9}}), 4},
        {Window::fromRows({{1, 9, 9, 9, 9}, {2, 9, 9, 9, 9}, {3, 9, 9, 9, 9}}), 0},
        {Window::fromRows({{9, 9, 9, 9, 9}, {1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}}), 5},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(cloudsFromFirstReel(test.window), test.clouds);
    }
}

}  // namespace
}  // namespace vorpa::rules
