#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "Engine/Platform/Files.h"
#include "Tools/Pilot/Soak.h"

namespace vorpa {
namespace {

/// Short, for the sanitizers' sake; `vorpa-pilot soak` plays the long ones.
constexpr double kMinutes = 4;
/// Long enough to play two machines to their features.
constexpr double kMinutesForTwoMachines = 15;
/// The paid spins by which a newcomer has been shown a machine's free spins and its feature.
constexpr int kSpinsToFeature = 55;

testing::AssertionResult lasted(const SoakReport& report) {
    if (report.failure.empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << report.failure << "\nThe last steps:\n"
                                       << fmt::format("{}", fmt::join(report.lastSteps, "\n"));
}

TEST(Soak, APlayerWhoTapsAnythingGetsAroundAndKeepsTheServersBalance) {
    const SoakReport report = soak({.seed = 1, .minutes = kMinutesForTwoMachines});
    EXPECT_TRUE(lasted(report));
    EXPECT_GE(report.reloads, 1);
    for (const char* screen : {"LoginScene", "LobbyScene"}) {
        EXPECT_TRUE(report.visits.contains(screen)) << screen;
    }
    // It plays one machine after another, through a feature that waits for a tap, as this seed's wheel does.
    int played = 0;
    for (const auto& [machine, spins] : report.paidSpins) {
        if (spins < kSpinsToFeature) continue;
        ++played;
        EXPECT_THAT(report.reached.at(machine), testing::Contains(testing::AnyOf("free spins", "a round", "a pick",
                                                                                 "a deal", "a chain", "a jackpot")))
            << machine;
    }
    EXPECT_GE(played, 2);
}

TEST(Soak, LastsThroughBrokenRequestsAndKillsAndPlaysTheSameForTheSameSeed) {
    const SoakOptions options{
        .seed = 5, .minutes = kMinutes, .faults = true, .program = installedShareFolder().parent_path() / "bin/vorpa"};
    const SoakReport first = soak(options);
    EXPECT_TRUE(lasted(first));
    EXPECT_GT(first.faults, 5);
    EXPECT_GE(first.killsInside, 1) << "killed inside free spins or a round, and taken up again";
    const SoakReport second = soak(options);
    EXPECT_EQ(second.lastSteps, first.lastSteps);
    EXPECT_EQ(second.visits, first.visits);
}

}  // namespace
}  // namespace vorpa
