/*
 * Plays the two machines with a tiered wheel, Crimson Manor and Jade Wyrm, and holds what the
 * player sees and hears against tables of times. Where a test needs a certain outcome, a predicate
 * on the round or spin tells the server what to draw, and this has to be in place before the reels
 * are spun. The test then waits for one visible moment, which is zero for the table that follows,
 * and the table's conditions read the live nodes as the pilot's clock runs. An extra wait between
 * that moment and its table would therefore shift the times in it. Waiting for the machine to be
 * idle lets a round settle before the balance is compared or the next machine is entered.
 */
#include "Classes/Core/GameInfo.h"
#include "Classes/Games/DazevazAdiviviv/DazevazAdiviviv.h"
#include "Classes/Games/DazevazAdiviviv/DazevazAdivivivBonusIndicator.h"
#include "Classes/Games/Panels/GameUI.h"
#include "Classes/Games/ViridiReDazovir/ViridiReDazovir.h"
#include "Classes/Games/ViridiReDazovir/ViridiReDazovirBonusIndicator.h"
#include "Classes/Widgets/BaseAnimationNode.h"
#include "Tests/Support/MachineTest.h"
#include "Tests/Support/ShowClock.h"
#include "Tests/Support/SoundTest.h"

namespace vorpa {
namespace {

using server::RoundOutcome;

// An answer without this member reads as 0, the same as a turn that leads to no further tier and
// no free spins.
int enterBonus(const RoundOutcome& turn) {
    return turn.members.value("enter_bonus", 0);
}
// Coins and nothing else: a turn that also leads on, or that credits a jackpot, would bring other
// shows into the times measured after the rest.
bool paysCoins(const RoundOutcome& turn) {
    return turn.win > 0 && enterBonus(turn) == 0 && !turn.credits("jackpot_money");
}

// Compares the end of the path, so a table can name a sound file without its machine's folder.
bool sounds(std::string_view name) {
    return std::ranges::any_of(soundsUnderWay(), [&](const std::string& path) { return path.ends_with(name); });
}

/// How a machine's wheel opens, turns and rests, in seconds: from the doors' opening, and from the rest.
struct WheelTimes {
    SlotKind kind;
    std::string_view doorSound;
    Seconds doorSoundAt;
    // Counted from the step in which the doors begin "mini_open", like the other times up to the
    // fall.
    Seconds turnsAt;
    /// Jade Wyrm's panels rise before they fall; 0 for a wheel that turns at once.
    Seconds risesAt;
    // When the lowest panel is first below the place it had before the turn, not when it begins to
    // move down.
    Seconds fallsAt;
    // Expected in the step of the rest itself; left empty, it is not checked.
    std::string_view restSound;
    // The start of the timeline's name, since the rest of it depends on the cell: "eff_mini_" fits
    // both "eff_mini_basic" and "eff_mini_unique". Left empty, it is not checked.
    std::string_view winEffect;
    Seconds resultAt;
    /// The lowest panel's place at rest, in its holder.
    Vec2 lowest;
};

class TieredWheelMotion : public MachineTest {
protected:
    // The cast throws on a machine without a tiered wheel, so one of the two must have been
    // entered first.
    TieredWheelSlot& machineOf() { return dynamic_cast<TieredWheelSlot&>(machine.slot()); }
    const TieredWheel& wheel() { return machineOf().wheel(); }
    // False while the doors are not in the machine, so it can be polled from before they appear.
    bool doorsPlay(std::string_view timeline) {
        const auto* doors = dynamic_cast<BaseAnimationNode*>(machine.slot().findChild("wheelDoors"));
        return doors && doors->sequenceName() == timeline;
    }
};

class TieredWheelTurn : public TieredWheelMotion, public testing::WithParamInterface<WheelTimes> {};

TEST_P(TieredWheelTurn, OpensTurnsAndRestsOnItsCellInItsTime) {
    const WheelTimes& times = GetParam();
    machine.enter(times.kind);
    machine.waitUntilIdle();
    // Scripted ahead of the spin because the wheel's first turn follows from the scatters without
    // another tap.
    server.script(server::ForcedRound{paysCoins});
    machine.spin(spins::freeSpins());
    machine.playUntil([&] { return doorsPlay("mini_open"); }, "the wheel's doors to open");

    const WheelPanel& lowest = wheel().panel(0);
    // A copy, because the panel itself moves: the rise and the fall are measured against where it
    // stood before the turn.
    const Vec2 rest = lowest.position();
    std::vector<ShowMoment> opening{
        {"the door sound", times.doorSoundAt, [&] { return sounds(times.doorSound); }},
        {"the turn", times.turnsAt, [&] { return wheel().isTurning(); }},
        {"the panels fall", times.fallsAt, [&] { return wheel().panel(0).position().y < rest.y; }},
    };
    if (times.risesAt > 0) {
        opening.push_back({"the panels rise", times.risesAt, [&] { return lowest.position().y > rest.y; }});
        // Jade Wyrm's lowest panel leaves its place at 4 s, stands 40 above it at 4.5 s and has
        // dropped below it by 5 s. The tolerance allows for rounding in a movement made of many
        // small steps.
        opening.push_back({"risen by forty", times.risesAt + 0.5,
                           [&] { return std::abs(lowest.position().y - (rest.y + 40)) < 0.01F; }});
    }
    expectShowTimes(pilot, opening);

    // Armed means that the server's answer has come; a wheel standing still without one has not
    // come to rest on its cell.
    pilot.waitFor([&] { return wheel().isArmed() && !wheel().isTurning(); }, "the wheel to rest", 60);
    EXPECT_EQ(wheel().panel(0).position(), times.lowest);
    // The middle panel stands two places above the lowest, 130 apart: 60 + 260 = 320 at Crimson
    // Manor, -67 + 260 = 193 at Jade Wyrm.
    EXPECT_EQ(wheel().middle().position().y, times.lowest.y + 2 * 130);
    std::vector<ShowMoment> atRest{
        {"the coins counted", times.resultAt, [&] { return pilot.find("winCounter") != nullptr; }}};
    if (!times.restSound.empty()) atRest.push_back({"the rest's sound", 0, [&] { return sounds(times.restSound); }});
    if (!times.winEffect.empty()) {
        const auto& effect = dynamic_cast<const BaseAnimationNode&>(*machine.slot().findChild("wheelWinEffect"));
        atRest.push_back({"the win effect", 0.5, [&] { return effect.sequenceName().starts_with(times.winEffect); }});
    }
    expectShowTimes(pilot, atRest);
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

// What a row leaves out stays zero or empty and drops its check: Crimson Manor has no rise and no
// sound at rest, Jade Wyrm no win effect.
INSTANTIATE_TEST_SUITE_P(, TieredWheelTurn,
                         testing::Values(WheelTimes{.kind = SlotKind::DazevazAdiviviv,
                                                    .doorSound = "VC_effect_stone_door.mp3",
                                                    .doorSoundAt = 0,
                                                    .turnsAt = 4,
                                                    .fallsAt = 4,
                                                    .winEffect = "eff_mini_",
                                                    .resultAt = 0.8,
                                                    .lowest = {250, 60}},
                                         WheelTimes{.kind = SlotKind::ViridiReDazovir,
                                                    .doorSound = "ZOD_eff_door_open.mp3",
                                                    .doorSoundAt = 2.5,
                                                    .turnsAt = 0,
                                                    .risesAt = 4,
                                                    .fallsAt = 5,
                                                    .restSound = "ZOD_eff_scatter_03.mp3",
                                                    .resultAt = 1.6,
                                                    .lowest = {12, -67}}),
                         [](const auto& row) { return std::string(rules::machineEntry(row.param.kind).className); });

/// Of a spin without a scatter, each reel sounds its stop once.
TEST_F(TieredWheelMotion, EachReelSoundsItsStopOnce) {
    for (const SlotKind kind : {SlotKind::DazevazAdiviviv, SlotKind::ViridiReDazovir}) {
        machine.enter(kind);
        machine.waitUntilIdle();
        const rules::MachineRules& rules = machine.slot().description().rules;
        server::ForcedSpin noScatter = spins::loss();
        // A scatter can land with a sound of its own in place of the plain stop, which would leave
        // the count short. The rules are held by reference, so the machine must still be there
        // when the server draws the spin.
        noScatter.where = [&rules](const server::Outcome& outcome) {
            return rules::countScatters(rules, outcome.window) == 0;
        };
        ShowLog log(pilot);
        machine.spin(noScatter);
        log.run(5);
        // One stop for each column: five at Crimson Manor, three at Jade Wyrm.
        EXPECT_EQ(log.countOf("sound eff_reel_stop"), machine.slot().reels().columns()) << toInt(kind);
        machine.waitUntilIdle();
    }
}

/// Jade Wyrm's wins sound its hit, and in super-fast mode its own quick win; Crimson Manor's make no sound of their
/// own.
TEST_F(TieredWheelMotion, AWinSoundsTheMachinesOwnHitOrNothing) {
    struct Case {
        SlotKind kind;
        SpinSpeed speed;
        std::string_view sound;
        // 0 demands that the sound stays away, as the common super-fast win must where Jade Wyrm
        // plays its own.
        int times;
    };
    for (const auto& [kind, speed, sound, times] :
         {Case{SlotKind::ViridiReDazovir, SpinSpeed::Normal, "sound ZOD_eff_hit", 1},
          Case{SlotKind::ViridiReDazovir, SpinSpeed::SuperFast, "sound ZOD_eff_superfastWin2", 1},
          Case{SlotKind::ViridiReDazovir, SpinSpeed::SuperFast, "sound eff_superfastWin2", 0},
          Case{SlotKind::DazevazAdiviviv, SpinSpeed::Normal, "sound eff_win", 0},
          Case{SlotKind::DazevazAdiviviv, SpinSpeed::SuperFast, "sound eff_superfastWin2", 0}}) {
        machine.enter(kind);
        machine.waitUntilIdle();
        machine.chooseSpeed(speed);
        // Opened before the spin and run on for a second past the result, so that a sound coming
        // with the result is counted.
        ShowLog log(pilot);
        machine.spin(spins::win(1));
        machine.waitForResult();
        log.run(1);
        EXPECT_EQ(log.countOf(sound), times) << toInt(kind) << " " << sound;
        machine.waitUntilIdle();
    }
}

/// Short of chips, a rookie who puts off buying them has the bet lowered to what the balance affords at Crimson Manor;
/// Jade Wyrm leaves the bet as it is.
TEST_F(TieredWheelMotion, ShortOfChipsARookiesBetIsLoweredOnlyAtCrimsonManor) {
    for (const auto& [kind, lowers] :
         {std::pair{SlotKind::DazevazAdiviviv, true}, {SlotKind::ViridiReDazovir, false}}) {
        machine.enter(kind, -1);
        machine.waitUntilIdle();
        GameUI& panels = *machine.slot().cabinet().gameUI;
        const Chips lowest = machine.slot().totalBet();
        panels.setTotalBet(panels.enableMaxTotalBet());
        const Chips bet = machine.slot().totalBet();
        // With no gap between the two bets, a lowered bet could not be told from one left alone.
        ASSERT_GT(bet, lowest);
        // Both the server and the game's own copy get exactly the entry bet: too little for the
        // raised bet, and just enough for the one that Crimson Manor should fall back to.
        server.setBalance(lowest);
        GameInfo::setBalance(lowest);
        pilot.tap("spin");
        pilot.waitToSee("You do not have enough chips for this spin.");
        pilot.tap("no");
        EXPECT_EQ(machine.slot().totalBet(), lowers ? lowest : bet) << toInt(kind);
        // Gives the next machine in the loop plenty of chips to start from.
        server.setBalance(100'000'000);
        GameInfo::setBalance(100'000'000);
    }
}

/// Jade Wyrm's symbols land in two jolts at once: 80 below their rest, 20 above it, and back.
TEST_F(TieredWheelMotion, JadeWyrmsSymbolsLandInTwoJoltsAtOnce) {
    machine.enter(SlotKind::ViridiReDazovir);
    machine.waitUntilIdle();
    machine.spin(spins::loss());
    const Reel& first = machine.slot().reels()[0];
    pilot.waitFor([&] { return first.motion.stopped; }, "the first reel to land");
    const BaseIcon& icon = *first.icons[2];
    // Icon and home share the index 2, so the heights below are offsets from this symbol's own
    // place.
    const float home = first.homes[2].y;
    std::vector<ShowMoment> landing{
        {"80 below", 0.05, [&] { return icon.position().y == home - 80; }},
        {"20 above", 0.1, [&] { return icon.position().y == home + 20; }},
        {"at rest", 0.12, [&] { return icon.position().y == home && !icon.hasActions(); }},
    };
    expectShowTimes(pilot, landing);
    machine.waitUntilIdle();
}

/// Crimson Manor's counter fades through black to its number, left of the caption and further left for two figures;
/// a count that comes while it fades returns to the colour of that moment.
TEST_F(TieredWheelMotion, CrimsonManorsCounterFadesThroughBlackToItsNumber) {
    machine.enter(SlotKind::DazevazAdiviviv);
    auto& counter = dynamic_cast<DazevazAdivivivBonusIndicator&>(*machine.slot().cabinet().bonusIndicator);
    const BaseBMLabel& count = counter.countLabel();
    const Color start = count.color();
    for (const auto& [spins, at] : {std::pair{12, Vec2{-120, 0}}, std::pair{7, Vec2{-90, 0}}}) {
        counter.setSpinCount(spins);
        // The label has its usual colour before the fade too, so "back to its colour" counts only
        // once black has been seen.
        bool wasBlack = false;
        expectShowTimes(pilot, {
                                   {"fading", kStep, [&] { return count.color() != start; }},
                                   {"black, with its number", 0.5,
                                    [&] {
                                        // Assigns and returns in one: colour, number and place
                                        // must all be right in the same step, as the number
                                        // changes while the label is black. Two figures stand at
                                        // -120, one at -90.
                                        return wasBlack = count.color() == kBlack &&
                                                          count.text() == std::to_string(spins) &&
                                                          count.position() == at;
                                    }},
                                   {"back to its colour", 1, [&] { return wasBlack && count.color() == start; }},
                               });
        pilot.wait(0.5);
    }
    counter.setSpinCount(6);
    // A quarter of a second is halfway to black, which comes at 0.5 s. The second count starts
    // from that darker colour and returns to it, so even 2 s later, well past a fade of 1 s, the
    // first colour is not back.
    pilot.wait(0.25);
    counter.setSpinCount(5);
    pilot.wait(2);
    EXPECT_NE(count.color(), start);
    EXPECT_EQ(count.text(), "5");
}

/// Jade Wyrm's wheel gives free spins: as the count comes, it swells to twice its size and back.
TEST_F(TieredWheelMotion, JadeWyrmsCountSwellsAsTheWheelsSpinsComeDown) {
    machine.enter(SlotKind::ViridiReDazovir);
    machine.waitUntilIdle();
    server.script(server::ForcedRound{[](const RoundOutcome& turn) { return enterBonus(turn) == 1; }});
    machine.spin(spins::freeSpins());
    auto& counter = dynamic_cast<ViridiReDazovirBonusIndicator&>(*machine.slot().cabinet().bonusIndicator);
    const FreeSpinRun& run = machine.slot().freeSpins();
    // The run is in bonus mode from the wheel's entry on, with no spins left yet; a count above
    // zero is what marks the award.
    machine.playUntil([&] { return counter.isVisible() && run.isBonusMode() && run.spinsLeft() > 0; },
                      "the count of free spins");
    const Node& count = counter.countLabel();
    // The label has the scale 1.25 before it swells to 2.5 as well, so "back" needs the swelling
    // to have been seen first.
    bool hasSwollen = false;
    expectShowTimes(pilot, {
                               {"swollen", 0.5, [&] { return hasSwollen = count.scale().x == 2.5F; }},
                               {"back", 1, [&] { return hasSwollen && count.scale().x == 1.25F; }},
                           });
    shot("ViridiReDazovir-free-spins-counted");
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

}  // namespace
}  // namespace vorpa
