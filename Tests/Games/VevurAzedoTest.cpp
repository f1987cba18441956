#include <ranges>

#include "Classes/Core/ZvAudioEngine.h"
#include "Classes/Games/FreeSpinRun.h"
#include "Classes/Games/VevurAzedo/VevurAzedo.h"
#include "Classes/Games/Wins/BigWin.h"
#include "Engine/Nodes/ClipNode.h"
#include "Rules/Machines/VevurAzedo.h"
#include "Tests/Support/MachineTest.h"
#include "Tests/Support/ShowClock.h"
#include "Tests/Support/SoundTest.h"

namespace vorpa {
namespace {

using server::ForcedSpin;

constexpr Chips kBet = 25'000;

class SevenSparks : public MachineTest {
protected:
    SevenSparks() { machine.enter(SlotKind::VevurAzedo); }

    VevurAzedo& sevens() { return dynamic_cast<VevurAzedo&>(machine.slot()); }
};

TEST_F(SevenSparks, TheLineButtonPlaysTwiceAndThriceTheBetAndComesRoundAgain) {
    for (const int lines : {2, 3, 1, 2}) {
        pilot.tap("lineMenu");
        EXPECT_EQ(sevens().lineCount(), lines);
        EXPECT_EQ(machine.slot().totalBet(), lines * kBet);
    }
    EXPECT_TRUE(pilot.find("_line2Sprite"));
    EXPECT_FALSE(pilot.find("_line3Sprite"));

    const Chips before = server.balance();
    machine.spin(spins::loss());
    EXPECT_TRUE(restsOnTheServersBalance());
    EXPECT_EQ(server.balance(), before - 2 * kBet);
    shot("two-lines");

    // A win is paid in bets of all that is played.
    machine.spin({.stops = {15, 16, 17}});
    machine.waitForResult();
    EXPECT_EQ(seat().lastSpin.win, 111 * 2 * kBet) << "three sevens in the middle row";
    // They play, and nothing is dimmed or drawn over them.
    EXPECT_EQ(machine.litCells().size(), 9u);
    EXPECT_THAT(machine.shownLines(), testing::IsEmpty());
    for (int column = 0; column < 3; ++column) {
        EXPECT_TRUE(machine.slot().reels().at({1, column}).isPlayAnimate());
    }
    EXPECT_EQ(pilot.waitFor<BigWin>().bigWinKind, BigWinKind::Vorpa);
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(SevenSparks, ReelsLandOnTheServersStopsOneAfterAnotherOrTogetherWhenHurried) {
    machine.spin({.stops = {24, 0, 12}});
    dispatch(events::kTouchSpin);
    const std::vector<int> steps = stepsToStop();
    EXPECT_GT(steps[1], steps[0]);
    EXPECT_GT(steps[2], steps[1]);
    EXPECT_EQ(machine.shownSymbols(), serversWindow());
    EXPECT_EQ(machine.shownSymbols(), rules::Window::fromRows({{0, 0, 4}, {0, 0, 4}, {10, 0, 3}}));
    EXPECT_TRUE(restsOnTheServersBalance());

    machine.spin({.stops = {3, 9, 21}});
    machine.playUntil([&] { return machine.slot().reels().state() == ReelState::Stopping; }, "the answer");
    pilot.tap("spinStop");
    const std::vector<int> hurried = stepsToStop();
    EXPECT_EQ(hurried[0], hurried[2]);
    EXPECT_LE(hurried[2], 20);
    EXPECT_EQ(machine.shownSymbols(), serversWindow());
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(SevenSparks, ASymbolPlaysItsOwnAnimationInAClipWiderThanItsCellAndOnlyOneAtATime) {
    BaseIcon& icon = machine.slot().reels().at({1, 0});
    for (const rules::Symbol symbol : {2, 6, 9, 10}) {
        icon.changeIcon(symbol);
        EXPECT_EQ(icon.image(), VevurAzedo::kDescription.symbols.at(symbol).picture) << symbol;
        icon.animate();
        icon.animate();
        ASSERT_TRUE(icon.animation()) << symbol;
        const auto& clip = dynamic_cast<const ClipNode&>(*icon.animation()->parent());
        EXPECT_EQ(clip.children().size(), 1u) << symbol;
        EXPECT_EQ(clip.clipRect(), (Rect{{}, {200, 200}})) << symbol;
        EXPECT_EQ(icon.animation()->position(), icon.contentSize().center()) << symbol;
        icon.stopAnimate();
    }
}

/// What each reel did, in steps from the answer: when it headed for its stop and when it landed, how deep its lowest
/// icon dipped under its rest and when, and when it was back; and when the result came.
struct LandingLog {
    static constexpr std::array<int, 3> kNever{-1, -1, -1};
    std::array<int, 3> headsForStop = kNever, lands = kNever, dipStep = kNever, backStep = kNever;
    std::array<float, 3> dip{};
    int result = -1;
    /// Of the landings, in their order.
    std::vector<std::string> sounds;
    /// The widest that the window showed uncovered above or below a reel's icons.
    float widestGap = 0;
};

TEST_F(SevenSparks, EachReelHeadsForItsStopAtItsTimeLandsFiveSymbolsOnAndDipsTwiceAsDeep) {
    constexpr int kAny = -1;
    struct Case {
        std::string_view what;
        SpinSpeed speed;
        rules::Stops stops;
        /// In steps: the first reel's from the answer, each other's from the landing before it (from the answer
        /// when `together`).
        std::array<int, 3> waits;
        bool together = false;
        /// The stop button is pressed as the first reel lands.
        bool hurried;
        /// The first reel sounds only in the scatter step, the others also as they land.
        std::vector<std::string> sounds;
    };
    const std::string stop = "eff_reel_stop";
    const Case cases[]{
        {"one after another", SpinSpeed::Normal, {24, 0, 12}, {100, 10, 10}, false, false, {5, stop}},
        {"the last reel turns on for the scatters",
         SpinSpeed::Normal,
         {19, 19, 0},
         {100, 10, 200},
         false,
         false,
         {"eff_seven_scatter_01", stop, "eff_seven_scatter_02", "eff_scatter_particle", stop, stop}},
        {"together at the fast pace", SpinSpeed::Fast, {3, 9, 21}, {100, 100, 100}, true, false, {5, stop}},
        {"together at the fastest pace", SpinSpeed::SuperFast, {19, 19, 0}, {100, 100, 100}, true, false, {4, stop}},
        {"hurried after the first", SpinSpeed::Normal, {5, 6, 7}, {100, kAny, kAny}, false, true, {5, stop}},
    };
    const Reels& reels = machine.slot().reels();
    for (const Case& spin : cases) {
        SCOPED_TRACE(spin.what);
        machine.chooseSpeed(spin.speed);
        machine.spin({.stops = spin.stops});
        machine.playUntil([&] { return reels.state() == ReelState::Stopping; }, "the answer");

        LandingLog log;
        int lastSound = 0;
        for (const Audio::Playback& playback : audio().playbacks()) {
            lastSound = std::max(lastSound, playback.id);
        }
        const Subscription result = subscribe(events::kRefreshGameTournamentUi, [&] { log.result = 0; });
        for (int step = 0; log.result < 0 && step < 1200; ++step) {
            for (int column = 0; column < 3; ++column) {
                const Reel& reel = reels[column];
                const auto [lowest, highest] = std::ranges::minmax(
                    reel.icons | std::views::transform([](const BaseIcon* icon) { return icon->position().y; }));
                log.widestGap = std::max(
                    {log.widestGap, lowest - reels.homeOf({0, column}).y, reels.homeOf({2, column}).y - highest});
                if (log.headsForStop[column] < 0 && reel.motion.stopIndexFixed) log.headsForStop[column] = step;
                if (log.lands[column] < 0 && reel.motion.stopped) log.lands[column] = step;
                if (log.lands[column] < 0 || log.backStep[column] >= 0) continue;
                const float below = reel.homes.front().y - reel.icons.front()->position().y;
                if (below > log.dip[column] + 0.01f) {
                    log.dip[column] = below;
                    log.dipStep[column] = step - log.lands[column];
                }
                if (log.dip[column] > 0 && below <= 0) log.backStep[column] = step - log.lands[column];
            }
            if (spin.hurried && log.lands[0] == step) dispatch(events::kTouchSpinStop);
            pilot.step();
            if (log.result == 0) log.result = step + 1;
            for (const Audio::Playback& playback : audio().playbacks()) {
                if (playback.id <= lastSound) continue;
                lastSound = playback.id;
                const std::string sound = std::filesystem::path(playback.path).stem().string();
                if (log.result < 0 && !sound.starts_with("bgm")) log.sounds.push_back(sound);
            }
        }

        for (int column = 0; column < 3; ++column) {
            SCOPED_TRACE(column);
            const int from = column == 0 || spin.together ? 0 : log.lands[column - 1];
            if (spin.waits[column] != kAny) {
                EXPECT_NEAR(log.headsForStop[column] - from, spin.waits[column], 1);
            }
            // Five symbols come in at 64 px a step, or at 80 once hurried.
            const int landing = log.lands[column] - log.headsForStop[column];
            EXPECT_THAT(landing, spin.hurried && column > 0 ? testing::AllOf(testing::Ge(9), testing::Le(11))
                                                            : testing::AllOf(testing::Ge(12), testing::Le(15)));
            // The two bounces of each icon add up: 80 px down in 0.1 s, and home again 0.4 s later.
            EXPECT_NEAR(log.dip[column], 80, 0.5);
            EXPECT_NEAR(log.dipStep[column], 6, 1);
            EXPECT_NEAR(log.backStep[column], 30, 1);
        }
        if (spin.hurried) {
            EXPECT_EQ(log.lands[1], log.lands[2]);
            EXPECT_LT(log.lands[0], log.lands[1]) << "the first reel stands";
        }
        if (spin.together) {
            EXPECT_THAT(log.lands, testing::Each(log.lands[0]));
        }
        EXPECT_EQ(log.sounds, spin.sounds);
        EXPECT_LE(log.widestGap, 0) << "icons cover the window as the reels turn and dip";
        EXPECT_NEAR(log.result - log.lands[2], 48, 1) << "the result comes 0.8 s after the last landing";
        EXPECT_EQ(machine.shownSymbols(), serversWindow());
        machine.waitUntilIdle();
    }
}

TEST_F(SevenSparks, ARunThatWonNothingPlaysItsEndUnseenAndGoesOnWhenItEnds) {
    machine.spin(spins::freeSpins());
    for (int spin = 0; spin < 10; ++spin) {
        machine.next(spins::loss());
    }
    const FreeSpinRun& run = machine.slot().freeSpins();
    machine.playUntil(
        [&] { return run.isBonusMode() && run.spinsLeft() == 0 && machine.slot().reels().state() == ReelState::Idle; },
        "the last free spin");
    machine.waitForResultOfStoppedReels();
    // From the last free spin's result, which a loss leaves for half a second.
    expectShow({
        {"the normal frame", 0.8333, plays("_uiFrame", "normal")},
        {"the end screen's timeline, unseen", 2.5,
         [&] { return plays("_bonusOut", "once")() && !pilot.find("_bonusOut"); }},
    });
    EXPECT_FALSE(machine.slot().freeSpins().isBonusMode());
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(SevenSparks, FreeSpinsBeginWithTheirSoundOverTheMusicWhichPlaysOnAtItsFullVolume) {
    constexpr std::string_view kMusic = "VevurAzedo_v2/sound/bgm_seven.mp3";
    const ZvAudioEngine& sound = ZvAudioEngine::getInstance();
    ShowLog log(pilot);
    log.watch({"_uiFrame"});
    log.watchWhen("the free-spin counter shows", [&] { return machine.slot().cabinet().bonusIndicator->isVisible(); });
    const auto isQuiet = [&] { return sound.getBackgroundMusicVolume() < 1 || !isUnderWay(kMusic); };
    log.watchWhen("the music is lowered or stops", isQuiet);
    machine.next(spins::freeSpins());
    pilot.tap("spin");
    log.runUntil("sound bonus_seven");
    const Seconds entry = log.timeOf("sound bonus_seven");
    log.watchWhen("the first free spin turns", [&] { return machine.slot().reels().state() != ReelState::Idle; });
    log.run(1);
    shot("free-spins-entry");
    log.run(1.5);
    log.expectTable(entry, {
                               {0, "_uiFrame bonus"},
                               {0.3333, "the free-spin counter shows"},
                               {2, "the first free spin turns"},
                           });
    EXPECT_FALSE(sound.isBgmPlaying("VevurAzedo_v2/sound/bonus_seven.mp3")) << "the entry's sound is an effect";
    EXPECT_EQ(log.timeOf("the music is lowered or stops"), -1);
    int quietSteps = 0;
    const FreeSpinRun& run = machine.slot().freeSpins();
    machine.playUntil(
        [&] {
            quietSteps += isQuiet() ? 1 : 0;
            return !machine.slot().isSpinning() && !run.isUnderWay();
        },
        "the end of the free spins");
    EXPECT_EQ(quietSteps, 0) << "through the free spins and their end";
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(SevenSparks, TwoScattersInTheMiddleRowKeepTheLastReelTurning) {
    machine.spin({.stops = {19, 19, 0}});
    pilot.waitFor<Node>("_scatterEffect1");
    shot("expectation");
    const std::vector<int> steps = stepsToStop();
    EXPECT_GT(steps[2] - steps[1], 150);
    EXPECT_TRUE(restsOnTheServersBalance());
}

}  // namespace
}  // namespace vorpa
