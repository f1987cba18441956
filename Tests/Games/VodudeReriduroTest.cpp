#include "Classes/Games/HoldingReels.h"
#include "Classes/Games/VodudeReriduro/VodudeReriduro.h"
#include "Engine/Nodes/Sprite.h"
#include "Rules/Machines/VodudeReriduro.h"
#include "Tests/Support/MachineTest.h"
#include "Tests/Support/SoundTest.h"

namespace vorpa {
namespace {

using rules::kVodudeReriduro;
using server::ForcedSpin;
using testing::Contains;
using testing::EndsWith;

/// A bomb in the middle row of the first, middle and last reels.
const rules::Stops kThreeBombs{21, 5, 16, 3, 7};

ForcedSpin bombs(int target, int extraBonus = 0) {
    return {.stops = kThreeBombs, .members = {{"bomb", target}, {"extraBonus", extraBonus}}};
}

/// A free spin whose rainbows lock at least twice.
ForcedSpin rainbowChain() {
    return {
        .where = [](const server::Outcome& outcome) { return rules::rainbowRespins(outcome.stops).steps.size() >= 3; }};
}

class PumpkinPatch : public MachineTest {
protected:
    VodudeReriduro& enter() {
        machine.enter(SlotKind::VodudeReriduro);
        return pumpkins();
    }
    VodudeReriduro& pumpkins() { return dynamic_cast<VodudeReriduro&>(machine.slot()); }

    rules::Window landed() const {
        return {kVodudeReriduro.strips[rules::kNormalStrips], kThreeBombs, kVodudeReriduro.rows};
    }

    /// Seconds from the reels' stop to the result.
    Seconds timeToResult() {
        machine.waitForReels();
        const auto stopped = director().stepCount();
        machine.waitForResultOfStoppedReels();
        return (director().stepCount() - stopped) * kStep;
    }

    /// Until the reels of the free spin that leaves `left` turn.
    void playUntilFreeSpin(int left) {
        const BaseSlot& slot = machine.slot();
        machine.playUntil(
            [&] { return slot.freeSpins().spinsLeft() == left && slot.reels().state() != ReelState::Idle; },
            "a free spin");
    }

    std::string shownCount() { return pilot.find<Sprite>("_spinCount")->image(); }

    void rewriteNextSpin(const std::function<void(Json&)>& change) {
        server.rewriteAnswers([=](Json& answer) { change(answer["response"]); }, {.action = "game"});
    }
};

TEST_F(PumpkinPatch, BombsTurnFirstAndTheirCrossesAfterAndTheLitLinesPayWhatTheyMade) {
    enter();
    machine.spin(bombs(6));
    machine.waitForReels();
    pilot.wait(0.8 + 0.2);
    EXPECT_THAT(soundsUnderWay(), Contains(EndsWith("eff_bomb1.mp3")));
    EXPECT_EQ(machine.shownSymbols()[(rules::Cell{1, 0})], 6) << "the bomb itself turns at once";
    EXPECT_EQ(machine.shownSymbols()[(rules::Cell{1, 1})], landed()[(rules::Cell{1, 1})]);
    pilot.wait(1.5);
    EXPECT_THAT(soundsUnderWay(), Contains(EndsWith("eff_bomb2.mp3")));
    shot("vodudereriduro-bombs");

    rules::Window turned = landed();
    rules::applyPumpkinBombs(turned, 6);
    machine.waitForResultOfStoppedReels();
    EXPECT_EQ(machine.shownSymbols(), turned);
    pilot.wait(0.1);
    EXPECT_EQ(machine.shownLines(), std::vector{linesOf(rules::evaluate(kVodudeReriduro, turned)).at(0)});
    pilot.wait(1);
    shot("vodudereriduro-bomb-win");
    EXPECT_TRUE(restsOnTheServersBalance());

    machine.chooseSpeed(SpinSpeed::SuperFast);
    machine.spin(bombs(4));
    EXPECT_NEAR(timeToResult(), 0.8 + 3, kStep) << "fast or not, the bombs take their time";
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(PumpkinPatch, AnExtraBonusLeavesTheBombsAndEverySymbolDancesAtEitherPaceWhileTheLinesTakeTurns) {
    enter();
    // An extra bonus comes with bombs only.
    const ForcedSpin linesWithExtraBonus{.where =
                                             [](const server::Outcome& outcome) {
                                                 return outcome.hasFeature && outcome.lines.wins.size() >= 2 &&
                                                        spins::opensNoPopup(outcome);
                                             },
                                         .members = {{"extraBonus", 1}}};
    for (const SpinSpeed speed : {SpinSpeed::Normal, SpinSpeed::SuperFast}) {
        machine.chooseSpeed(speed);
        machine.spin(bombs(5, 1));
        EXPECT_NEAR(timeToResult(), 0.8, kStep);
        EXPECT_EQ(machine.shownSymbols(), landed());
        machine.waitUntilIdle();

        machine.spin(linesWithExtraBonus);
        machine.waitForResult();
        for (int turn = 0; turn < 3; ++turn) {
            pilot.wait(1.1);
            ASSERT_EQ(machine.shownLines().size(), 1u);
            EXPECT_EQ(std::ssize(machine.litCells()), 15) << "the lines take turns without dimming";
            for (const BaseIcon* icon : machine.slot().reels().visibleIcons()) {
                EXPECT_TRUE(icon->animation() && icon->animation()->isVisible() && icon->opacity() == 0)
                    << static_cast<int>(speed) << ", turn " << turn;
            }
        }
        if (speed == SpinSpeed::Normal) shot("vodudereriduro-extra-bonus");
        EXPECT_TRUE(restsOnTheServersBalance());
    }
}

TEST_F(PumpkinPatch, ABombWithoutATargetMakesTheLowestPumpkinAndOneBeyondTheSymbolsChangesNothing) {
    enter();
    rewriteNextSpin([](Json& response) { response.erase("bomb"); });
    machine.spin(bombs(7));
    machine.waitForResult();
    rules::Window lowest = landed();
    rules::applyPumpkinBombs(lowest, 0);
    EXPECT_EQ(machine.shownSymbols(), lowest);
    EXPECT_TRUE(restsOnTheServersBalance()) << "the win shown is the server's";

    rewriteNextSpin([](Json& response) { response["bomb"] = "12"; });
    machine.spin(bombs(7));
    EXPECT_NEAR(timeToResult(), 0.8, kStep);
    EXPECT_EQ(machine.shownSymbols(), landed());
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(PumpkinPatch, RainbowsLockAndTheReelsRespinWithoutARequestUntilNoneIsNew) {
    VodudeReriduro& slot = enter();
    machine.spin(spins::freeSpins());
    machine.next(rainbowChain());
    playUntilFreeSpin(4);
    EXPECT_EQ(shownCount(), "VodudeReriduro_v2/age_spin_4.png");
    machine.waitForReels();
    const int posted = spinsPosted();
    const rules::RespinChain chain = rules::rainbowRespins(seat().lastSpin.stops);
    pilot.wait(0.8 + 0.1);
    EXPECT_THAT(soundsUnderWay(), Contains(EndsWith("eff_rainbow_lock.mp3")));
    for (const rules::Cell cell : chain.steps[0].held) {
        EXPECT_TRUE(slot.holdingReels().held().isHeld(cell)) << testing::PrintToString(cell);
        EXPECT_EQ(slot.holdingReels().holderAt(cell)->image(), "VodudeReriduro_v2/icon_pum_rainbow.png");
    }
    machine.waitForReels();
    for (int column = 0; column < 5; ++column) {
        EXPECT_EQ(slot.reels()[column].targetIndex, chain.steps[1].stops[column]) << "two cells on";
    }
    pilot.wait(0.9);
    shot("vodudereriduro-locks");

    machine.waitForResultOfStoppedReels();
    EXPECT_EQ(machine.shownSymbols(), chain.window);
    EXPECT_EQ(spinsPosted(), posted) << "no respin asks the server";
    EXPECT_EQ(machine.shownLines(), linesOf(rules::evaluate(kVodudeReriduro, chain.window)));
    pilot.wait(1);
    shot("vodudereriduro-rainbow-win");

    playUntilFreeSpin(3);
    EXPECT_EQ(shownCount(), "VodudeReriduro_v2/age_spin_3.png");
    EXPECT_FALSE(slot.holdingReels().holderAt(chain.steps[0].held.front())) << "the locks go with their spin";
}

TEST_F(PumpkinPatch, AtTheNormalPaceARespinLandsItsReelsFurtherApartThanASpin) {
    enter();
    const auto gapsOf = [](const std::vector<int>& steps) {
        std::vector<int> gaps;
        for (std::size_t column = 1; column < steps.size(); ++column) {
            gaps.push_back(steps[column] - steps[column - 1]);
        }
        return gaps;
    };
    machine.spin(spins::loss());
    const std::vector<int> spin = gapsOf(stepsToStop());
    machine.waitUntilIdle();
    machine.spin(spins::freeSpins());
    machine.next(rainbowChain());
    playUntilFreeSpin(4);
    machine.waitForReels();
    machine.playUntil([&] { return machine.slot().reels().state() != ReelState::Idle; }, "the respin");
    const std::vector<int> respin = gapsOf(stepsToStop());
    // A spin's reels head for their stops 100 units apart and a respin's 150, ten units a step.
    for (std::size_t gap = 0; gap < spin.size(); ++gap) {
        EXPECT_EQ(respin[gap], spin[gap] + 5) << "reel " << gap + 1;
    }
}

TEST_F(PumpkinPatch, LeavingInTheMiddleOfAChainComesBackToTheRunWithoutItsLocks) {
    VodudeReriduro& slot = enter();
    machine.spin(spins::freeSpins());
    machine.next(rainbowChain());
    playUntilFreeSpin(4);
    machine.waitForReels();
    pilot.wait(0.8 + 0.1);
    ASSERT_TRUE(slot.holdingReels().held().isHeld(rules::rainbowRespins(seat().lastSpin.stops).steps[0].held.at(0)));

    pilot.restartGame();
    VodudeReriduro& again = enter();
    EXPECT_TRUE(again.freeSpins().isBonusMode());
    EXPECT_EQ(again.freeSpins().spinsLeft(), seat().freeSpins);
    EXPECT_EQ(again.totalBet(), seat().totalBet);
    EXPECT_FALSE(again.holdingReels().held().isHeld({0, 0}));
    machine.playUntil([&] { return !again.freeSpins().inBonusRun() && !again.isSpinning(); }, "the end of the run");
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(PumpkinPatch, ALineWinSoundsEachReelOnceThenItsWinAndTakesItsLinesInTurnAtEitherPace) {
    enter();
    withoutLevelUps();
    struct Pace {
        SpinSpeed speed;
        std::vector<Seconds> stops;
        std::string win, lineShow;
        /// What follows the result in the record: the normal pace's counter, or the bar's chips at once.
        Seconds recorded;
        std::vector<Seconds> chips;
    };
    const std::vector<Pace> paces{
        {SpinSpeed::Normal, {2.067, 2.65, 3.233, 3.817, 4.4}, "eff_win", "ShowEffect", 1.5, {}},
        {SpinSpeed::SuperFast,
         {2.067, 2.067, 2.067, 2.067, 2.067},
         "eff_superfastWin2",
         "SuperFast",
         0.5,
         {0.1, 0.217, 0.333, 0.45}},
    };
    for (const Pace& pace : paces) {
        machine.chooseSpeed(pace.speed);
        ShowLog log(pilot);
        log.recordWhole();
        const Reels& reels = machine.slot().reels();
        log.watchWhen("the reels turn", [&] { return reels.state() != ReelState::Idle; });
        machine.spin({.where = [](const server::Outcome& outcome) {
            return !outcome.hasFeature && outcome.lines.wins.size() >= 2 && spins::opensNoPopup(outcome);
        }});
        log.runUntil("the reels turn");
        const Seconds turn = log.timeOf("the reels turn");
        const Seconds result = pace.stops.back() + 0.8;
        log.run(result + pace.recorded);

        std::vector<ShowEntry> record{{0, "sound eff_btn"}};
        for (const Seconds stop : pace.stops) {
            record.push_back({stop, "sound eff_reel_stop"});
        }
        record.push_back({result, "sound " + pace.win});
        const std::vector<int> lines = linesOf(rules::evaluate(kVodudeReriduro, reels.window()));
        record.push_back({result + 0.017, fmt::format("payLine{} {}", lines[0] + 1, pace.lineShow)});
        if (pace.speed == SpinSpeed::Normal) {
            record.push_back({result + 1.117, fmt::format("payLine{} {}", lines[1] + 1, pace.lineShow)});
            // Outside super-fast pace the winners play their loops.
            for (const BaseIcon* icon : reels.visibleIcons()) {
                if (icon->isHit) record.push_back({result, "_iconsNode/Node loop"});
            }
        }
        for (const Seconds chip : pace.chips) {
            record.push_back({result + chip, "sound eff_coin_short"});
        }
        log.expectRecord(turn, record, {ShowKind::Sound, ShowKind::Timeline});
        machine.waitUntilIdle();
    }
}

}  // namespace
}  // namespace vorpa
