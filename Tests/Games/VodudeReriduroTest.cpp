/*
 * Drives the pumpkin slot through a scripted machine and holds its screen, sounds and requests
 * against what the rule functions compute for the same stops. A test enters the machine, forces an
 * outcome by stops or by a predicate, lets time run in fixed steps, and then compares windows,
 * lines or a recorded show. Expected windows come from the rules and the server's last spin, not
 * from the screen, so the two sides stay independent. Outcomes for free spins are queued after the
 * spin whose scatters start the run, and are taken in the order queued. The fixture does not enter
 * the machine by itself, so enter() comes first in a test and again after a restart.
 */
#include <optional>

#include "Classes/Games/HoldingReels.h"
#include "Classes/Games/VodudeReriduro/VodudeReriduro.h"
#include "Classes/Games/Wins/BigWin.h"
#include "Engine/Nodes/Sprite.h"
#include "Rules/Machines/VodudeReriduro.h"
#include "Tests/Support/RunRecords.h"
#include "Tests/Support/SoundTest.h"

namespace vorpa {
namespace {

using rules::kVodudeReriduro;
using server::ForcedSpin;
using testing::Contains;
using testing::EndsWith;

/// A bomb in the middle row of the first, middle and last reels.
const rules::Stops kThreeBombs{21, 5, 16, 3, 7};

// The stops are fixed, so a test knows the landed window beforehand and landed() can rebuild it.
// `target` is the symbol that the bombs turn into: bombs(6) makes them 6. With an extra bonus of 1
// the tests expect the window to stay as it landed.
ForcedSpin bombs(int target, int extraBonus = 0) {
    return {.stops = kThreeBombs, .members = {{"bomb", target}, {"extraBonus", extraBonus}}};
}

/// A free spin whose rainbows lock at least twice.
ForcedSpin rainbowChain() {
    // The chain counts the free spin's own landing as its first step, so three steps are that
    // landing and two respins.
    return {
        .where = [](const server::Outcome& outcome) { return rules::rainbowRespins(outcome.stops).steps.size() >= 3; }};
}

/// A free spin on which no rainbow pumpkin lands, so that nothing respins, and that wins or not.
ForcedSpin freeSpinWithoutRainbows(bool wins) {
    // `wins` is captured by value because the predicate runs after this function has returned,
    // when a reference to the parameter would dangle.
    return {.where = [wins](const server::Outcome& outcome) {
        // A chain of one step is a landing with no respin after it. The comparison with `wins`
        // makes one predicate serve both cases: a total of 0 fits false, and a total above 0 fits
        // true.
        const rules::RespinChain chain = rules::rainbowRespins(outcome.stops);
        return chain.steps.size() == 1 && chain.steps[0].held.empty() && (outcome.whole() > 0) == wins &&
               spins::opensNoPopup(outcome);
    }};
}

/// The free spins that scatters win.
constexpr int kRun = 5;

// Handed to the shared expectations about how a run begins and ends, which get this machine's
// tunes from here.
const RunMusic kMusic{"bgm_spooky_normal", "bgm_spooky_bonus", "bgm_spooky_bonus_in", "bgm_spooky_bonus_out"};

// Holds the helpers that tie the screen to the rules. Their order matters: playUntilFreeSpin() and
// playRunUntilItsLastSpin() return with reels still turning, so a following waitForReels() or log
// covers that very spin.
class PumpkinPatch : public RunRecordTest {
protected:
    // The reference belongs to the machine just entered. After pilot.restartGame() a test calls
    // this again and goes on with the new reference.
    VodudeReriduro& enter() {
        machine.enter(SlotKind::VodudeReriduro);
        return pumpkins();
    }
    // A cast to a reference throws std::bad_cast when another slot is on, so a wrong machine ends
    // the test here instead of giving odd results later.
    VodudeReriduro& pumpkins() { return dynamic_cast<VodudeReriduro&>(machine.slot()); }

    // The window of kThreeBombs before a bomb has changed it. It is read from the normal strips,
    // so it fits spins outside the free spins that were forced with bombs().
    rules::Window landed() const {
        return {kVodudeReriduro.strips[rules::kNormalStrips], kThreeBombs, kVodudeReriduro.rows};
    }

    /// Seconds from the reels' stop to the result.
    Seconds timeToResult() {
        // The time is counted in whole steps and turned into seconds, so it is exact to one step;
        // this is why its callers allow a difference of kStep. It has to be called while the
        // spin's reels are still to land.
        machine.waitForReels();
        const auto stopped = director().stepCount();
        machine.waitForResultOfStoppedReels();
        return (director().stepCount() - stopped) * kStep;
    }

    /// Until the reels of the free spin that leaves `left` turn.
    void playUntilFreeSpin(int left) {
        const BaseSlot& slot = machine.slot();
        // The count alone could be met while the reels stand between two spins. Asking for reels
        // that are not idle as well makes sure that this spin is under way when the caller goes
        // on.
        machine.playUntil(
            [&] { return slot.freeSpins().spinsLeft() == left && slot.reels().state() != ReelState::Idle; },
            "a free spin");
    }

    // The count is drawn as a picture, so it is read from the image's name: four spins left show
    // age_spin_4.png.
    std::string shownCount() { return pilot.find<Sprite>("_spinCount")->image(); }

    /// A run of free spins, of which the first `wins` win and the others lose, up to the last spin's start.
    void playRunUntilItsLastSpin(int wins) {
        // With `wins` 1 and a run of five this queues one winning spin and then four losing ones;
        // with 0 the whole run wins nothing, and with kRun each spin wins.
        std::vector<ForcedSpin> run;
        for (int spin = 0; spin < kRun; ++spin) {
            run.push_back(freeSpinWithoutRainbows(spin < wins));
        }
        playRunUntilItsLastSpin(run);
    }

    /// A run of free spins as `run` has them, up to the last spin's start.
    void playRunUntilItsLastSpin(const std::vector<ForcedSpin>& run) {
        // The scatters' spin is asked for first and takes its own outcome. What is queued after it
        // goes to the free spins, the first entry to the first of them.
        machine.spin(spins::freeSpins());
        for (const ForcedSpin& spin : run) {
            machine.next(spin);
        }
        const BaseSlot& slot = machine.slot();
        machine.playUntil(
            [&] {
                // A free spin is counted off when it starts, so a count of zero with the reels
                // turning is the last spin under way, not a run that is over.
                return slot.freeSpins().isBonusMode() && slot.freeSpins().spinsLeft() == 0 &&
                       slot.reels().state() != ReelState::Idle;
            },
            "the last free spin");
    }

    /// The record of a free spin whose rainbows lock through `chain`, from the turn of its reels until the next free
    /// spin: each landing sounds its reels, each new rainbow locks with its sound 0.8 s after the last, and while one
    /// is new the reels respin a second later, the spin-stop button on again; then the win of `hits` symbols shows with
    /// every line at once, and the next spin comes four seconds later. With the time of that result.
    static std::pair<std::vector<ShowEntry>, Seconds> respinsRecord(const rules::RespinChain& chain,
                                                                    std::ptrdiff_t hits) {
        // A respin's first reel lands as a free spin's does, and the others 150 units apart.
        constexpr std::array kRespinStops{2.1, 2.767, 3.433, 4.1, 4.767};
        std::vector<ShowEntry> record{{0, "spinStop enabled"}};
        Seconds start = 0;
        Seconds result = 0;
        for (std::size_t step = 0; step < chain.steps.size(); ++step) {
            // The first step is the free spin's own landing and takes its times; the later ones
            // are respins with their wider spacing.
            const auto& stops = step == 0 ? kFreeSpinStops : kRespinStops;
            for (const Seconds stop : stops) {
                record.push_back({start + stop, "sound eff_reel_stop"});
            }
            record.push_back({start + stops.back(), "spinStop disabled"});
            // A step's result comes 0.8 s after its last reel. For a respin that is start + 4.767
            // + 0.8, and the next respin starts a second after that, so two respins in a row start
            // 6.567 s apart.
            result = start + stops.back() + 0.8;
            // One sound for each cell that this step newly holds, all at the same moment. A step
            // that holds none inserts nothing.
            record.insert(record.end(), chain.steps[step].held.size(), {result, "sound eff_rainbow_lock"});
            // The button comes on again only if another respin follows; after the last step it
            // stays off until the next free spin, four seconds after the result.
            if (step + 1 < chain.steps.size()) {
                start = result + 1;
                record.push_back({start, "spinStop enabled"});
            }
        }
        record.push_back({result, "sound eff_win"});
        for (const int line : linesOf(rules::evaluate(kVodudeReriduro, chain.window))) {
            record.push_back({result, fmt::format("payLine{} ShowEffect", line + 1)});
        }
        record.insert(record.end(), static_cast<std::size_t>(hits), {result, "_iconsNode/Node loop"});
        record.push_back({result + 4, "posts game"});
        record.push_back({result + 4, "spinStop enabled"});
        return {record, result};
    }

    // The change is captured by copy, since it runs when the server answers and the caller's
    // function object may be gone by then. The filter keeps answers to other actions than a spin
    // as they are.
    void rewriteNextSpin(const std::function<void(Json&)>& change) {
        server.rewriteAnswers([=](Json& answer) { change(answer["response"]); }, {.action = "game"});
    }
};

TEST_F(PumpkinPatch, BombsTurnFirstAndTheirCrossesAfterAndTheLitLinesPayWhatTheyMade) {
    enter();
    machine.spin(bombs(6));
    machine.waitForReels();
    // The bombs turn 0.8 s after the reels rest and their crosses 1.5 s later, at 2.3 s. One
    // second in is therefore between the two, and the wait of 1.5 s below ends at 2.5 s, just past
    // the second.
    pilot.wait(0.8 + 0.2);
    EXPECT_THAT(soundsUnderWay(), Contains(EndsWith("eff_bomb1.mp3")));
    EXPECT_EQ(machine.shownSymbols()[(rules::Cell{1, 0})], 6) << "the bomb itself turns at once";
    EXPECT_EQ(machine.shownSymbols()[(rules::Cell{1, 1})], landed()[(rules::Cell{1, 1})]);
    pilot.wait(1.5);
    EXPECT_THAT(soundsUnderWay(), Contains(EndsWith("eff_bomb2.mp3")));
    shot("vodudereriduro-bombs");

    rules::Window turned = landed();
    // The rules turn a copy of the landed window, which gives the end state that the screen must
    // reach by the result.
    rules::applyPumpkinBombs(turned, 6);
    machine.waitForResultOfStoppedReels();
    EXPECT_EQ(machine.shownSymbols(), turned);
    pilot.wait(0.1);
    // At the normal pace the lines take turns, so shortly after the result the first of the
    // winning lines stands alone.
    EXPECT_EQ(machine.shownLines(), std::vector{linesOf(rules::evaluate(kVodudeReriduro, turned)).at(0)});
    pilot.wait(1);
    shot("vodudereriduro-bomb-win");
    EXPECT_TRUE(restsOnTheServersBalance());

    machine.chooseSpeed(SpinSpeed::SuperFast);
    machine.spin(bombs(4));
    // The usual 0.8 s from rest to result, and the three seconds that the bombs hold it back, make
    // 3.8 s even at the quickest pace.
    EXPECT_NEAR(timeToResult(), 0.8 + 3, kStep) << "fast or not, the bombs take their time";
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(PumpkinPatch, EachBombTurnsWithItsSoundAndItsNeighboursASecondAndAHalfLaterWithOneSoundABomb) {
    enter();
    withoutLevelUps();
    machine.spin(bombs(6));
    machine.waitForReels();
    ShowLog log(pilot);
    log.recordWhole();
    // Until just before the result, which the bombs hold back three seconds.
    log.run(0.8 + 3 - 0.1);

    // The three bombs turn blue 0.8 s after the reels rest, each with its sound; 1.5 s later every neighbour that is
    // not yet of that colour turns too, with one sound a bomb.
    rules::Window turned = landed();
    rules::applyPumpkinBombs(turned, 6);
    // Counts the cells whose symbol differs after the bombs, the bombs' own cells among them.
    // Neighbours that already had the target symbol are not counted, as they do not turn.
    int changed = 0;
    for (int row = 0; row < kVodudeReriduro.rows; ++row) {
        for (int column = 0; column < 5; ++column) {
            changed += turned[(rules::Cell{row, column})] != landed()[(rules::Cell{row, column})] ? 1 : 0;
        }
    }
    constexpr int kBombs = 3;
    std::vector<ShowEntry> record;
    for (int bomb = 0; bomb < kBombs; ++bomb) {
        record.push_back({0.8, "sound eff_bomb1"});
        record.push_back({0.8, "_iconsNode/Node blue"});
        record.push_back({0.8 + 1.5, "sound eff_bomb2"});
    }
    // The bombs have their entries at 0.8 s already, so they are taken off here. If 11 cells
    // changed, 8 neighbours would turn at 2.3 s. A cell beside two bombs counts once, since the
    // windows are compared cell by cell.
    record.insert(record.end(), changed - kBombs, {0.8 + 1.5, "_iconsNode/Node blue"});
    log.expectRecord(0, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(PumpkinPatch, AnExtraBonusLeavesTheBombsAndEverySymbolDancesAtEitherPaceWhileTheLinesTakeTurns) {
    enter();
    // An extra bonus comes with bombs only.
    const ForcedSpin linesWithExtraBonus{.where =
                                             [](const server::Outcome& outcome) {
                                                 // At least two winning lines are needed for them to
                                                 // take turns, and a popup would cover the cycle that
                                                 // is looked at below.
                                                 return outcome.hasFeature && outcome.lines.wins.size() >= 2 &&
                                                        spins::opensNoPopup(outcome);
                                             },
                                         .members = {{"extraBonus", 1}}};
    for (const SpinSpeed speed : {SpinSpeed::Normal, SpinSpeed::SuperFast}) {
        machine.chooseSpeed(speed);
        machine.spin(bombs(5, 1));
        // The result comes without the bombs' three seconds: with an extra bonus they stay as they
        // landed and hold nothing back.
        EXPECT_NEAR(timeToResult(), 0.8, kStep);
        EXPECT_EQ(machine.shownSymbols(), landed());
        machine.waitUntilIdle();

        machine.spin(linesWithExtraBonus);
        machine.waitForResult();
        // A line's turn lasts 1.1 s, so each wait of that length moves on to the next turn, and
        // three of them go past a full round of two lines.
        for (int turn = 0; turn < 3; ++turn) {
            pilot.wait(1.1);
            ASSERT_EQ(machine.shownLines().size(), 1u);
            // Fifteen is the whole window, three rows of five columns.
            EXPECT_EQ(std::ssize(machine.litCells()), 15) << "the lines take turns without dimming";
            for (const BaseIcon* icon : machine.slot().reels().visibleIcons()) {
                // A dancing symbol is its animation; its own still picture stays in place but
                // fully transparent, which an opacity of 0 shows.
                EXPECT_TRUE(icon->animation() && icon->animation()->isVisible() && icon->opacity() == 0)
                    << static_cast<int>(speed) << ", turn " << turn;
            }
        }
        if (speed == SpinSpeed::Normal) shot("vodudereriduro-extra-bonus");
        EXPECT_TRUE(restsOnTheServersBalance());
    }
}

TEST_F(PumpkinPatch, AnExtraBonusAtTheSuperFastPaceDancesEverySymbolWhileItsLinesTakeTurnsAndSoundsItsWinOnce) {
    enter();
    withoutLevelUps();
    machine.chooseSpeed(SpinSpeed::SuperFast);
    ShowLog show(pilot);
    show.recordWhole();
    markTheReelsTurn(show);
    machine.spin({.where =
                      [](const server::Outcome& outcome) {
                          return outcome.hasFeature && outcome.lines.wins.size() >= 2 && spins::opensNoPopup(outcome);
                      },
                  .members = {{"extraBonus", 1}}});
    show.runUntil("the reels turn");
    const Seconds turn = show.timeOf("the reels turn");
    // Every symbol dances as the win comes, and the line cycle that follows leaves them as they are.
    const Seconds result = kNormalStops.front() + 0.8;
    // Long enough for two lines' turns and too short for a third: they start 0.017 s and 1.117 s
    // after the result, and the next would start at about 2.217 s.
    show.run(result + 2);
    std::vector<ShowEntry> record{{0, "sound eff_btn"}, {0, "posts game"}, {result, "sound eff_superfastWin2"}};
    record.insert(record.end(), 5, {kNormalStops.front(), "sound eff_reel_stop"});
    record.insert(record.end(), 15, {result, "_iconsNode/Node loop"});
    const Reels& reels = machine.slot().reels();
    const std::vector<int> lines = linesOf(rules::evaluate(kVodudeReriduro, reels.window()));
    record.push_back({result + 0.017, fmt::format("payLine{} SuperFast", lines[0] + 1)});
    record.push_back({result + 1.117, fmt::format("payLine{} SuperFast", lines[1] + 1)});
    // The top bar ticks as the win reaches the balance; its own tests hold when.
    addRecorded(show, turn, result, "sound eff_coin_short", record);
    show.expectRecord(turn, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
    for (const BaseIcon* icon : reels.visibleIcons()) {
        EXPECT_EQ(icon->opacity(), 0) << "the cycle lights or dims no symbol";
    }
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(PumpkinPatch, ABombWithoutATargetMakesTheLowestPumpkinAndOneBeyondTheSymbolsChangesNothing) {
    enter();
    // The server has still reckoned the spin with 7 and pays for that, while the client finds no
    // target and turns the bombs into symbol 0. So the window follows the client's fallback and
    // the balance follows the server.
    rewriteNextSpin([](Json& response) { response.erase("bomb"); });
    machine.spin(bombs(7));
    machine.waitForResult();
    rules::Window lowest = landed();
    rules::applyPumpkinBombs(lowest, 0);
    EXPECT_EQ(machine.shownSymbols(), lowest);
    EXPECT_TRUE(restsOnTheServersBalance()) << "the win shown is the server's";

    // A target beyond the symbols leaves the bombs alone, and the result comes after the plain 0.8
    // s, without their three seconds.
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
    // The run has five spins and counts one off as it starts, so the first free spin, the one with
    // the forced rainbows, shows four left.
    playUntilFreeSpin(4);
    EXPECT_EQ(shownCount(), "VodudeReriduro_v2/age_spin_4.png");
    machine.waitForReels();
    // Noted while the free spin's reels have landed and before a respin starts, so that an
    // unchanged number at the result proves that the respins sent nothing.
    const int posted = spinsPosted();
    // The rules work the whole chain out from the stops that the server gave; the steps, locks and
    // final window below are all checked against it.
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
    // The next free spin has started, so a cell that was locked in the last chain must have no
    // holder left over it.
    EXPECT_FALSE(slot.holdingReels().holderAt(chain.steps[0].held.front())) << "the locks go with their spin";
}

TEST_F(PumpkinPatch, EachNewRainbowLocksWithItsSoundAndTheReelsRespinASecondLaterUntilNoneIsNew) {
    enter();
    withoutLevelUps();
    machine.spin(spins::freeSpins());
    // Exactly three steps: the landing, a respin after its locks, and a second respin after the
    // new ones. The win is needed for the sound, lines and counter at the end of the record.
    machine.next({.where = [](const server::Outcome& outcome) {
        return rules::rainbowRespins(outcome.stops).steps.size() == 3 && outcome.whole() > 0 &&
               spins::opensNoPopup(outcome);
    }});
    machine.next(freeSpinWithoutRainbows(false));
    playUntilFreeSpin(kRun - 1);
    ShowLog show(pilot);
    show.recordWhole();
    const Reels& reels = machine.slot().reels();
    // Taken at the first rest and kept, because the seat's last spin becomes another one as soon
    // as the next free spin is answered, before the record is compared.
    std::optional<rules::RespinChain> chain;
    std::ptrdiff_t hits = 0;
    show.watchWhen("the reels rest", [&] {
        if (!chain && reels.state() == ReelState::Idle) chain = rules::rainbowRespins(seat().lastSpin.stops);
        return chain.has_value();
    });
    show.watchWhen("the win is marked", [&] {
        // The marks are counted at the first step on which a symbol is hit and then kept; the next
        // spin may have cleared them by the time the record is built.
        if (hits == 0) {
            hits = std::ranges::count_if(reels.visibleIcons(), [](const BaseIcon* icon) { return icon->isHit; });
        }
        return hits > 0;
    });
    show.watchWhen("the next spin", [&] { return machine.slot().freeSpins().spinsLeft() == kRun - 2; });
    show.runUntil("the next spin", 60);
    show.run(0.1);
    ASSERT_TRUE(chain);

    const auto [record, result] = respinsRecord(*chain, hits);
    show.expectRecord(0, record,
                      {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request, ShowKind::Button});
    show.expectTable(0, {{result, "winCounter counts"}, {result + 1 + 0.8, "hides winCounter"}});
    // Three posts in all, although the reels turned five times by then: the scatters' spin, the
    // free spin with its two respins, and the next free spin.
    EXPECT_EQ(spinsPosted(), 2 + 1) << "the scatters' spin, the free spin and the next: no respin asks the server";
    machine.playUntil([&] { return !machine.slot().freeSpins().inBonusRun(); }, "the end of the run");
}

TEST_F(PumpkinPatch, AtTheNormalPaceARespinLandsItsReelsFurtherApartThanASpin) {
    enter();
    // Turns the step at which each reel stops into the distance from the reel before it: {40, 50,
    // 65} gives {10, 15}. The start drops out, so a spin and a respin can be compared.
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
    // The reels have just come to rest with their locks. Waiting until they turn again makes
    // stepsToStop() measure the respin and not the landing before it.
    machine.playUntil([&] { return machine.slot().reels().state() != ReelState::Idle; }, "the respin");
    const std::vector<int> respin = gapsOf(stepsToStop());
    // A spin's reels head for their stops 100 units apart and a respin's 150, ten units a step.
    for (std::size_t gap = 0; gap < spin.size(); ++gap) {
        // The spacing differs by 150 - 100 = 50 units, which is five steps at ten units a step.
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
    // Without a lock in place at this moment the check after the restart would prove nothing, so
    // the test stops here if there is none.
    ASSERT_TRUE(slot.holdingReels().held().isHeld(rules::rainbowRespins(seat().lastSpin.stops).steps[0].held.at(0)));

    pilot.restartGame();
    VodudeReriduro& again = enter();
    EXPECT_TRUE(again.freeSpins().isBonusMode());
    // The seat is the server's side of the game. What the client shows after the restart has to
    // come from there, the count and the bet alike.
    EXPECT_EQ(again.freeSpins().spinsLeft(), seat().freeSpins);
    EXPECT_EQ(again.totalBet(), seat().totalBet);
    EXPECT_FALSE(again.holdingReels().held().isHeld({0, 0}));
    machine.playUntil([&] { return !again.freeSpins().inBonusRun() && !again.isSpinning(); }, "the end of the run");
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(PumpkinPatch, ALineWinSoundsEachReelOnceThenItsWinAndTakesItsLinesInTurnAtEitherPace) {
    enter();
    // Two lines are needed for a cycle. Bombs or a popup would add sounds and time of their own to
    // the record.
    expectLineWinAtEitherPace({.where = [](const server::Outcome& outcome) {
        return !outcome.hasFeature && outcome.lines.wins.size() >= 2 && spins::opensNoPopup(outcome);
    }});
}

TEST_F(PumpkinPatch, ThreeScattersWithoutAWinAreSoundedAsTheyLandAndTheRunComesInThreeSecondsAfterTheyPlay) {
    enter();
    expectScattersLeadIntoTheRun("eff_classic_scatter_0", "eff_pum_scatter", kMusic,
                                 {"hides _normalBackground", "shows _bonusBackground"});
}

TEST_F(PumpkinPatch, ScattersSoundOneStopAReelAndOnlyTheNormalPaceBuildsSuspenseForTheLastReel) {
    enter();
    withoutLevelUps();
    // One way in which the reels can come down. The times in `stops` count from the turn of the
    // reels, one for each reel, and the record below is built from them.
    struct Landing {
        const char* name;
        SpinSpeed speed;
        bool tapsStop;
        /// When the reels land, and whether the second scatter sounds and turns the last reel on.
        std::vector<Seconds> stops;
        bool suspense;
    };
    const std::vector<Landing> landings{
        {"normal", SpinSpeed::Normal, false, {kNormalStops.begin(), kNormalStops.end()}, true},
        {"stopped", SpinSpeed::Normal, true, std::vector<Seconds>(5, 0.333), false},
        {"fast", SpinSpeed::Fast, false, std::vector<Seconds>(5, kNormalStops.front()), false},
    };
    for (const Landing& landing : landings) {
        SCOPED_TRACE(landing.name);
        machine.chooseSpeed(landing.speed);
        // The last run's total has counted into the balance.
        pilot.wait(6);
        ShowLog show(pilot);
        show.recordWhole();
        markTheReelsTurn(show);
        // Scatters alone, without a win or bombs, so that the sounds and animations recorded
        // belong to the scatters and the reels.
        machine.spin({.outcomeClass = server::OutcomeClass::FreeSpins, .where = [](const server::Outcome& outcome) {
                          return outcome.whole() == 0 && !outcome.hasFeature;
                      }});
        show.runUntil("the reels turn");
        if (landing.tapsStop) pilot.tap("spinStop");
        markTheReelsRest(show);
        show.runUntil("the reels rest");
        const Seconds turn = show.timeOf("the reels turn");
        const Seconds rest = show.timeOf("the reels rest") - turn;
        // The scatters' animation ends 2.3 s after the rest, so 2.5 s takes in its end.
        show.run(2.5);

        std::vector<ShowEntry> record;
        if (landing.suspense) {
            record = threeScattersRecord("eff_classic_scatter_0", "eff_pum_scatter", rest);
        } else {
            // Without suspense the third reel has no entry, so a sound as it lands would break the
            // record. The first scatter rings only when the stop was tapped, and otherwise its
            // reel gives the plain stop sound; the scatter on the last reel rings in both cases.
            record = {{0, "sound eff_btn"},
                      {0, "posts game"},
                      {landing.stops[0], landing.tapsStop ? "sound eff_classic_scatter_01" : "sound eff_reel_stop"},
                      {landing.stops[1], "sound eff_reel_stop"},
                      {landing.stops[3], "sound eff_reel_stop"},
                      {landing.stops[4], "sound eff_classic_scatter_03"}};
            if (landing.tapsStop) record.push_back({kStep, "sound eff_btn"});
            for (int nth = 0; nth < 3; ++nth) {
                record.push_back({rest + 0.8, "_iconsNode/Node once"});
                record.push_back({rest + 2.3, "_iconsNode/Node none"});
            }
        }
        // The bar counts the bet off with a coin on every seventh frame of its own, so the tap may sound one.
        record.insert(record.end(), static_cast<std::size_t>(show.countOf("sound eff_coin_short")),
                      {0, "sound eff_coin_short"});
        show.expectRecord(turn, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
        machine.waitUntilIdle();
    }
}

TEST_F(PumpkinPatch, AWinningFreeSpinDrawsAllItsLinesAtOnce) {
    enter();
    withoutLevelUps();
    playRunUntilItsLastSpin(kRun);
    ShowLog log(pilot);
    log.recordWhole();
    // The log starts as the last free spin's reels turn, so the free spins' stop times apply as
    // they are and the result is 0.8 s after the last of them.
    const Seconds result = kFreeSpinStops.back() + 0.8;
    log.run(result + 0.9);

    std::vector<ShowEntry> record;
    for (const Seconds stop : kFreeSpinStops) {
        record.push_back({stop, "sound eff_reel_stop"});
    }
    record.push_back({result, "sound eff_win"});
    const Reels& reels = machine.slot().reels();
    for (const int line : linesOf(rules::evaluate(kVodudeReriduro, reels.window()))) {
        record.push_back({result, fmt::format("payLine{} ShowEffect", line + 1)});
    }
    // The marked symbols are read from the screen, while the lines above come from the rules for
    // the window that the reels show.
    for (const BaseIcon* icon : reels.visibleIcons()) {
        if (icon->isHit) record.push_back({result, "_iconsNode/Node loop"});
    }
    log.expectRecord(0, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
    machine.playUntil([&] { return !machine.slot().freeSpins().inBonusRun(); }, "the end of the run");
}

TEST_F(PumpkinPatch, AtTheQuickPacesAFreeSpinDrawsItsLinesAtOnceAndTheNextWaitsByPaceAndWin) {
    enter();
    expectAWinAndALossInFreeSpinsAtTheQuickPaces({.win = freeSpinWithoutRainbows(true),
                                                  .loss = freeSpinWithoutRainbows(false),
                                                  .spins = kRun,
                                                  .counterShows = [&](int left) {
                                                      // The shared expectation does not know how this
                                                      // machine shows its count, so it asks here whether
                                                      // the picture for `left` is up.
                                                      return shownCount() ==
                                                             fmt::format("VodudeReriduro_v2/age_spin_{}.png", left);
                                                  }});
}

TEST_F(PumpkinPatch, ARunThatWonNothingGoesBackToTheNormalSceneryAndMusicWithoutItsEndScreen) {
    enter();
    withoutLevelUps();
    playRunUntilItsLastSpin(0);
    expectTheEmptyRunsEnd(kMusic);
}

TEST_F(PumpkinPatch, ASmallRunTotalFliesToTheBalanceAndItsEndScreenComesTwoSecondsLater) {
    enter();
    withoutLevelUps();
    playRunUntilItsLastSpin(1);
    expectTheSmallRunTotalsEnd(kMusic);
}

TEST_F(PumpkinPatch, ARunTotalOfABigWinIsCelebratedFirstAndItsEndScreenComesFourSecondsAfterThePopup) {
    enter();
    withoutLevelUps();
    std::vector<ForcedSpin> run{{.outcomeClass = server::OutcomeClass::BigWin}};
    // Starts at 1 because the big win is already the first of the five; four losing spins fill up
    // the run, and the total is that one win.
    for (int spin = 1; spin < kRun; ++spin) {
        run.push_back(freeSpinWithoutRainbows(false));
    }
    playRunUntilItsLastSpin(run);
    expectTheBigRunTotalsEnd(kMusic);
}

TEST_F(PumpkinPatch, AResumedRunPlaysItsMusicAtOnceAndSpinsThreeSecondsAfterTheEntry) {
    enter();
    machine.spin(spins::freeSpins());
    // The first free spin is played to its result before the game is left, so three of the five
    // remain when the run is resumed, less the one that then starts: the picture at the end is
    // age_spin_3.png.
    playUntilFreeSpin(4);
    machine.waitForResult();
    pilot.restartGame();
    enter();
    machine.next(freeSpinWithoutRainbows(false));
    ShowLog log(pilot);
    log.recordWhole();
    EXPECT_TRUE(isUnderWay("VodudeReriduro_v2/sound/bgm_spooky_bonus.mp3"));
    EXPECT_FALSE(isUnderWay("VodudeReriduro_v2/sound/bgm_spooky_normal.mp3"));
    // The resumed run waits three seconds, then spins. The record ends half a second after the
    // last reel, before the result at 0.8 s could add to it.
    log.run(3 + kFreeSpinStops.back() + 0.5);

    std::vector<ShowEntry> record{{3, "posts game"}};
    for (const Seconds stop : kFreeSpinStops) {
        record.push_back({3 + stop, "sound eff_reel_stop"});
    }
    log.expectRecord(0, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Request});
    EXPECT_EQ(shownCount(), "VodudeReriduro_v2/age_spin_3.png");
}

TEST_F(PumpkinPatch, ASpinWhoseRequestFailsIsPostedAgainTwiceThenFromTheBoxAndLandsFromItsAnswer) {
    enter();
    // Scatters are ruled out so that the landing gives the plain sounds of a spin that lost.
    expectAFailedSpinIsAskedAgainAndThenFromTheBox(lossWithout(rules::kVodudeReriduroScatter));
}

}  // namespace
}  // namespace vorpa
