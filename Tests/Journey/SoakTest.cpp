#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "Engine/Platform/Files.h"
#include "Tools/Pilot/Soak.h"

namespace vorpa {
namespace {

/// Short, for the sanitizers' sake; `vorpa-pilot soak` plays the long ones.
constexpr double kMinutes = 4;

testing::AssertionResult lasted(const SoakReport& report) {
    if (report.failure.empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << report.failure << "\nThe last steps:\n"
                                       << fmt::format("{}", fmt::join(report.lastSteps, "\n"));
}

TEST(Soak, APlayerWhoTapsAnythingGetsAroundAndKeepsTheServersBalance) {
    const SoakReport report = soak({.seed = 1, .minutes = kMinutes});
    EXPECT_TRUE(lasted(report));
    EXPECT_GE(report.reloads, 1);
    EXPECT_GT(report.spins, 0);
    for (const char* screen : {"LoginScene", "LobbyScene"}) {
        EXPECT_TRUE(report.visits.contains(screen)) << screen;
    }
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
