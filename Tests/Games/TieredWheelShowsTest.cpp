#include "Classes/Core/Events.h"
#include "Classes/Core/Text.h"
#include "Classes/Games/BaseBonusOut.h"
#include "Classes/Games/DazevazAdiviviv/DazevazAdiviviv.h"
#include "Classes/Games/DazevazAdiviviv/DovedezLineDrawer.h"
#include "Classes/Games/Panels/GameUI.h"
#include "Classes/Games/ViridiReDazovir/ViridiReDazovir.h"
#include "Classes/Games/ViridiReDazovir/ViridiReDazovirBonusIndicator.h"
#include "Classes/Games/Wins/BigWin.h"
#include "Classes/Widgets/BaseAnimationNode.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Rules/Machines/DazevazAdiviviv.h"
#include "Rules/Machines/ViridiReDazovir.h"
#include "Tests/Support/MachineTest.h"
#include "Tests/Support/ShowClock.h"
#include "Tests/Support/SoundTest.h"

namespace vorpa {
namespace {

using server::RoundOutcome;

/// The shows of the two machines whose round is a tiered wheel, read on the pilot's clock and from their nodes.
class TieredWheelShows : public MachineTest {
protected:
    TieredWheelSlot& machineOf() { return dynamic_cast<TieredWheelSlot&>(machine.slot()); }
    const TieredWheel& wheel() { return machineOf().wheel(); }

    template <class T = Node>
    T& node(std::string_view name) {
        auto* found = dynamic_cast<T*>(machine.slot().findChild(name));
        if (!found) pilot.fail(std::string(name) + " is not in the machine");
        return *found;
    }
    float baseY() { return machine.slot().cabinet().gameBasePositionNode->position().y; }
    bool timelineIs(std::string_view name, std::string_view timeline) {
        return node<BaseAnimationNode>(name).sequenceName() == timeline;
    }
    bool reelsTurn() { return machine.slot().reels().state() != ReelState::Idle; }

    /// Three moons or pearls, and the wheel's turns; until the first rests.
    void turnTheWheel(std::initializer_list<std::function<bool(const RoundOutcome&)>> turns) {
        for (const auto& turn : turns) {
            server.script(server::ForcedRound{turn});
        }
        machine.spin(spins::freeSpins());
        waitForRest();
    }
    void waitForRest() {
        machine.playUntil([&] { return wheel().isTurning() && wheel().isArmed(); }, "the wheel's answer");
        pilot.waitFor([&] { return !wheel().isTurning(); }, "the wheel to rest", 60);
    }

    /// What the grand jackpot's label shows at `bet`.
    Chips grandAt(Chips bet) {
        return machine.slot().getSlotKind() == SlotKind::DazevazAdiviviv
                   ? rules::dazevazAdivivivJackpotLabel(rules::kDazevazAdivivivGrandPool, bet)
                   : rules::viridiReDazovirJackpotLabel(rules::kViridiReDazovirGrandPool, bet);
    }

    static bool paysJackpot(const RoundOutcome& turn) { return turn.credits("jackpot_money"); }
    static int enterBonus(const RoundOutcome& turn) { return turn.members.value("enter_bonus", 0); }
};

/// When a jackpot's show comes after the wheel rests, in seconds: the result check, then the effect, the figure
/// counting up, its fall into the TOTAL WIN field and the next step.
struct JackpotTimes {
    SlotKind kind;
    Seconds result;
    Seconds landed;
    Seconds ends;
    std::string_view sound;
};

class TieredJackpot : public TieredWheelShows, public testing::WithParamInterface<JackpotTimes> {};

TEST_P(TieredJackpot, ComesStepByStepAfterTheWheelRests) {
    const JackpotTimes& times = GetParam();
    machine.enter(times.kind);
    machine.waitUntilIdle();
    turnTheWheel({paysJackpot});
    const Chips jackpot = seat().lastRound.members.at("jackpot_money").get<Chips>();
    const auto& effect = node("jackpotEffect");
    const auto& figure = node<BaseBMLabel>("jackpotWinLabel");
    auto& total = pilot.waitFor<BasePayoutMoney>("_labelTotalWinMoney");
    const Chips before = total.targetValue();
    const Seconds result = times.result;
    bool hasShown = false;
    bool hasFallen = false;
    std::vector<ShowMoment> moments{
        {"the effect", result + 2, [&] { return hasShown = effect.isVisible(); }},
        {"the figure", result + 4, [&] { return figure.isVisible(); }},
        {"the figure counted up", result + 10, [&] { return figure.isVisible() && figure.currentValue() == jackpot; }},
        {"the figure falls", result + 11, [&] { return hasFallen = figure.isVisible() && figure.position().y < 160; }},
        {"the figure at home again", result + times.landed,
         [&] { return hasFallen && !figure.isVisible() && figure.position().y == 160; }},
        {"the field takes the jackpot", result + times.landed, [&] { return total.targetValue() == before + jackpot; }},
        {"the effect gone", result + times.ends, [&] { return hasShown && !effect.isVisible(); }},
    };
    if (!times.sound.empty()) {
        moments.push_back({"the jackpot's sound", result, [&] {
                               return std::ranges::any_of(soundsUnderWay(), [&](const std::string& path) {
                                   return path.ends_with(times.sound);
                               });
                           }});
    }
    expectShowTimes(pilot, moments);
    shot(fmt::format("{}-jackpot-landed", rules::machineEntry(times.kind).className));
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

INSTANTIATE_TEST_SUITE_P(, TieredJackpot,
                         testing::Values(JackpotTimes{SlotKind::DazevazAdiviviv, 0.8, 12.5, 13, ""},
                                         JackpotTimes{SlotKind::ViridiReDazovir, 1.6, 12.3, 13.15,
                                                      "ZOD_eff_jackpot_other.mp3"}),
                         [](const auto& row) { return std::string(rules::machineEntry(row.param.kind).className); });

/// How a machine shows a plain win from its result check, in seconds: the figure counts up, waits, fades and pays
/// into the balance; Crimson Manor draws its winning lines one after another meanwhile.
struct WinTimes {
    SlotKind kind;
    Seconds countUp;
    Seconds fades;
    Seconds paid;
    /// How long each line stays drawn; 0 for a machine that draws none.
    Seconds linePeriod;
};

class TieredWin : public TieredWheelShows, public testing::WithParamInterface<WinTimes> {};

TEST_P(TieredWin, CountsUpFadesAndReachesTheBalanceInItsTime) {
    const WinTimes& times = GetParam();
    machine.enter(times.kind);
    machine.waitUntilIdle();
    machine.spin(spins::win(2));
    machine.waitForResult();
    const Chips win = seat().lastSpin.win;
    bool isPaid = false;
    const Subscription paying = subscribe(events::kIncreaseMoney, [&] { isPaid = true; });
    const auto& figure = node<BasePayoutMoney>("winCounter");
    std::vector<int> firstLines;
    ShowTable table{
        {"the figure", 0, [&] { return figure.isVisible(); }},
        {"the figure counted up", times.countUp, [&] { return figure.currentValue() == win; }},
        {"the figure fades", times.fades, [&] { return figure.isVisible() && figure.opacity() < 255; }},
        {"the win sent to the balance", times.paid, [&] { return isPaid; }},
    };
    if (times.linePeriod > 0) {
        // Drawn whole at once.
        table.push_back({"the first line", 0, [&] {
                             firstLines = machine.shownLines();
                             const auto* drawer = pilot.find<DovedezLineDrawer>();
                             return firstLines.size() == 1 && drawer->children().at(firstLines[0])->opacity() == 255;
                         }});
        table.push_back({"the next line", times.linePeriod, [&] {
                             const std::vector<int> lines = machine.shownLines();
                             return lines.size() == 1 && !firstLines.empty() && lines != firstLines;
                         }});
    }
    expectShow(table);
    if (times.linePeriod <= 0) {
        EXPECT_THAT(machine.shownLines(), testing::IsEmpty());
    }
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

INSTANTIATE_TEST_SUITE_P(, TieredWin,
                         testing::Values(WinTimes{SlotKind::DazevazAdiviviv, 0.3, 1.3, 1.6, 1.5},
                                         WinTimes{SlotKind::ViridiReDazovir, 0.3, 1.3, 1.6, 0}),
                         [](const auto& row) { return std::string(rules::machineEntry(row.param.kind).className); });

/// At super-fast pace a turn's coins go straight into the round's TOTAL WIN field with its result, where no figure
/// counts them.
struct SuperFastCoins {
    SlotKind kind;
    /// From the wheel's rest.
    Seconds result;
};

class TieredSuperFastCoins : public TieredWheelShows, public testing::WithParamInterface<SuperFastCoins> {};

TEST_P(TieredSuperFastCoins, GoStraightIntoTheTotal) {
    machine.enter(GetParam().kind);
    machine.waitUntilIdle();
    machine.chooseSpeed(SpinSpeed::SuperFast);
    turnTheWheel({[](const RoundOutcome& turn) { return turn.win > 0 && enterBonus(turn) == 0; }});
    ShowLog log(pilot);
    log.recordWhole();
    log.run(GetParam().result + 1);
    EXPECT_NEAR(log.timeOf("_labelTotalWinMoney counts"), GetParam().result, kShowLeeway) << log.print();
    EXPECT_EQ(log.countOf("shows winCounter"), 0);
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

INSTANTIATE_TEST_SUITE_P(, TieredSuperFastCoins,
                         testing::Values(SuperFastCoins{SlotKind::DazevazAdiviviv, 0.8},
                                         SuperFastCoins{SlotKind::ViridiReDazovir, 1.6}),
                         [](const auto& row) { return std::string(rules::machineEntry(row.param.kind).className); });

/// The grand jackpot's label rolls from what it shows to the jackpot of a new bet in three seconds.
class TieredGrandLabel : public TieredWheelShows, public testing::WithParamInterface<SlotKind> {};

TEST_P(TieredGrandLabel, RollsToTheNewBetsJackpot) {
    // A tier whose bets reach higher than the first.
    machine.enter(GetParam(), 2);
    machine.waitUntilIdle();
    const BaseBMLabel& label = machineOf().grandLabel();
    pilot.waitFor([&] { return !label.isCounting(); }, "the label's first roll");
    EXPECT_EQ(label.text(), moneyString(grandAt(machine.slot().totalBet())));
    const Chips before = label.currentValue();
    GameUI& chooser = *machine.slot().cabinet().gameUI;
    chooser.setTotalBet(chooser.enableMaxTotalBet());
    const Chips after = grandAt(machine.slot().totalBet());
    ASSERT_GT(after, before);
    expectShow({
        {"the label rolls", 0, [&] { return label.currentValue() > before; }},
        {"halfway", 1.5, [&] { return label.currentValue() >= before + (after - before) / 2; }},
        {"the new jackpot", 3, [&] { return label.text() == moneyString(after); }},
    });
}

INSTANTIATE_TEST_SUITE_P(, TieredGrandLabel, testing::Values(SlotKind::DazevazAdiviviv, SlotKind::ViridiReDazovir),
                         [](const auto& row) { return std::string(rules::machineEntry(row.param).className); });

/// The wheel's entry counts the round's free spins in a moment after the entry starts: none so far, and the count
/// of the auto spins makes way.
struct CountedSpinsTimes {
    SlotKind kind;
    Seconds at;
};

class TieredEntry : public TieredWheelShows, public testing::WithParamInterface<CountedSpinsTimes> {};

TEST_P(TieredEntry, CountsTheRoundsFreeSpinsIn) {
    machine.enter(GetParam().kind);
    machine.waitUntilIdle();
    machine.spin(spins::freeSpins());
    const auto& entry = pilot.waitFor<Node>("_bonusIn", 30);
    ASSERT_TRUE(entry.isVisible());
    // The scatters that opened the wheel play on through the announcement.
    const rules::MachineRules& rules = machine.slot().playedRules();
    for (const BaseIcon* icon : machine.slot().reels().visibleIcons()) {
        if (rules.scatters.contains(icon->value)) {
            EXPECT_TRUE(icon->isPlayAnimate()) << icon->value;
        }
    }
    expectShow({{"the free spins counted in", GetParam().at,
                 [&] { return machine.slot().freeSpins().isBonusMode() && node("_bonusIndicator").isVisible(); }}});
    EXPECT_EQ(machine.slot().freeSpins().spinsLeft(), 0);
    shot(fmt::format("{}-wheel-entry", rules::machineEntry(GetParam().kind).className));
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

INSTANTIATE_TEST_SUITE_P(, TieredEntry,
                         testing::Values(CountedSpinsTimes{SlotKind::DazevazAdiviviv, 2},
                                         CountedSpinsTimes{SlotKind::ViridiReDazovir, 0.333}),
                         [](const auto& row) { return std::string(rules::machineEntry(row.param.kind).className); });

/// From the wheel to the free spins: the doors close, the frame comes back, the scene goes down to the bonus
/// reels, the curtains open and the first free spin comes.
TEST_F(TieredWheelShows, CrimsonManorGoesFromTheWheelToItsFreeSpinsInItsTime) {
    machine.enter(SlotKind::DazevazAdiviviv);
    turnTheWheel({[](const RoundOutcome& turn) { return enterBonus(turn) == 2; }});
    expectShowTimes(pilot, {
                               {"the doors close", 2.8, [&] { return timelineIs("wheelDoors", "mini_close"); }},
                               {"the frame comes back", 3.8, [&] { return node("curtains").isVisible(); }},
                               {"the scene goes down", 4.8, [&] { return baseY() > -1280; }},
                               {"the bonus reels in view", 8.8, [&] { return baseY() == -640; }},
                               {"the curtains open", 10.8, [&] { return timelineIs("curtains", "curtain_1"); }},
                               {"the first free spin", 13.8, [&] { return reelsTurn(); }},
                           });
    shot("DazevazAdiviviv-curtains-open");
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

/// Coins end the round: the doors close and the scene comes all the way down before the round's total is paid.
TEST_F(TieredWheelShows, CrimsonManorComesDownFromTheWheelBeforeItPaysTheRound) {
    machine.enter(SlotKind::DazevazAdiviviv);
    turnTheWheel({[](const RoundOutcome& turn) { return turn.win > 0 && enterBonus(turn) == 0; }});
    // The round goes on from the result while the coins count into its total.
    const Seconds counted = 0.8;
    const Chips coins = seat().lastRound.win;
    const auto& figure = node<BasePayoutMoney>("winCounter");
    expectShowTimes(pilot,
                    {
                        {"the coins counted up", counted + 0.3, [&] { return figure.currentValue() == coins; }},
                        {"the coins fall into the total", counted + 1, [&] { return figure.scale().x < 1; }},
                        {"the doors close", counted + 1, [&] { return timelineIs("wheelDoors", "mini_close"); }},
                        {"the frame comes back", counted + 2, [&] { return node("curtains").isVisible(); }},
                        {"the scene goes down", counted + 6, [&] { return baseY() > -1280; }},
                        {"the normal reels in view", counted + 13, [&] { return baseY() == 0; }},
                        {"the round's total", counted + 15, [&] { return pilot.find<BaseBonusOut>() != nullptr; }},
                    });
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

/// A jackpot's chips are not the turn's win: once its show is over, the round ends as after a turn without coins.
TEST_F(TieredWheelShows, CrimsonManorEndsTheRoundAfterAJackpotAsAfterNothing) {
    machine.enter(SlotKind::DazevazAdiviviv);
    turnTheWheel({[](const RoundOutcome& turn) { return paysJackpot(turn) && enterBonus(turn) == 0; }});
    ASSERT_EQ(seat().lastRound.win, 0);
    ShowLog log(pilot);
    log.recordWhole();
    // From the rest: the result, the jackpot's show, the way down to the normal reels and the pause after nothing;
    // then the round's end celebrates its total.
    log.run(25);
    log.expectRecord(0, {{0.8 + 13 + 9 + 0.5, "opens BigWin"}}, {ShowKind::Popup});
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

/// Taken up at the entry, the free spins of level n rise from the normal reels, closing on level n - 1 first.
TEST_F(TieredWheelShows, CrimsonManorTakesUpItsFreeSpinsBehindTheCurtainsOfTheLevelBelow) {
    machine.enter(SlotKind::DazevazAdiviviv);
    turnTheWheel({[](const RoundOutcome& turn) { return enterBonus(turn) == 2; }});
    machine.playUntil([&] { return reelsTurn(); }, "the first free spin");
    machine.waitForResult();

    pilot.restartGame();
    machine.enter(SlotKind::DazevazAdiviviv);
    expectShowTimes(
        pilot, {
                   {"the curtains of the level below", 0, [&] { return timelineIs("curtains", "close_curtain_0"); }},
                   {"the scene rises", 1, [&] { return baseY() < 0; }},
                   {"the bonus reels in view", 4, [&] { return baseY() == -640; }},
                   {"the curtains open", 4, [&] { return timelineIs("curtains", "curtain_1"); }},
                   {"the next free spin", 6, [&] { return reelsTurn(); }},
               });
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

/// Taken up at the entry, Crimson Manor's wheel rises from the normal reels and opens its doors on the tier it had.
TEST_F(TieredWheelShows, CrimsonManorTakesUpItsWheelAboveTheNormalReels) {
    machine.enter(SlotKind::DazevazAdiviviv);
    turnTheWheel({[](const RoundOutcome& turn) { return enterBonus(turn) == 1; }});

    pilot.restartGame();
    machine.enter(SlotKind::DazevazAdiviviv);
    expectShow({
        {"the spins left", 0, [&] { return node("_bonusIndicator").isVisible(); }},
        {"the scene rises", 1, [&] { return baseY() < 0; }},
        {"the wheel in view", 8, [&] { return baseY() == -1280; }},
        {"the doors open", 8, [&] { return timelineIs("wheelDoors", "minor_open"); }},
        {"the wheel turns", 12, [&] { return wheel().isTurning(); }},
    });
    waitForRest();
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

/// Taken up at the entry, Jade Wyrm stays on its wheel behind shut doors, checks the result it had again, and turns
/// on as after a tier's rise, without closing its doors first.
TEST_F(TieredWheelShows, JadeWyrmTakesUpItsWheelBehindItsShutDoors) {
    machine.enter(SlotKind::ViridiReDazovir);
    machine.waitUntilIdle();
    turnTheWheel({paysJackpot});

    pilot.restartGame();
    machine.enter(SlotKind::ViridiReDazovir);
    bool hasChecked = false;
    const Subscription check = subscribe(events::kRefreshGameTournamentUi, [&] { hasChecked = true; });
    expectShow({
        {"the doors shut", 0, [&] { return timelineIs("wheelDoors", "minor_none") && baseY() == -640; }},
        {"the spins left", 0, [&] { return node("_bonusIndicator").isVisible(); }},
        {"the result checked again", 3.8, [&] { return hasChecked; }},
        {"the doors open", 10.3, [&] { return timelineIs("wheelDoors", "minor_open"); }},
        {"the wheel turns", 10.3, [&] { return wheel().isTurning() && baseY() == -640; }},
    });
    waitForRest();
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

/// Jade Wyrm's way down after coins: the doors close, the scene comes down and the reels' doors open the first time,
/// and the round goes on four seconds after.
TEST_F(TieredWheelShows, JadeWyrmComesDownFromTheWheelInItsTime) {
    machine.enter(SlotKind::ViridiReDazovir);
    machine.waitUntilIdle();
    // The machine's doors opened as it came down to the reels on entry; a round that follows finds them open.
    turnTheWheel(
        {[](const RoundOutcome& turn) { return turn.win > 0 && enterBonus(turn) == 0 && !paysJackpot(turn); }});
    const Seconds counted = 1.6;
    expectShowTimes(pilot, {
                               {"the doors close", counted + 4, [&] { return timelineIs("wheelDoors", "mini_close"); }},
                               {"the scene goes down", counted + 7, [&] { return baseY() > -640; }},
                               {"the reels in view", counted + 10, [&] { return baseY() == 0; }},
                               {"the wheel hidden", counted + 14, [&] { return !node("wheelDoors").isVisible(); }},
                           });
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

/// Jade Wyrm opens on its wheel and comes down to the reels at an even pace; their doors open and play begins.
TEST_F(TieredWheelShows, JadeWyrmComesDownToItsReelsOnEntry) {
    machine.enter(SlotKind::ViridiReDazovir);
    expectShow({
        {"on the wheel", 0, [&] { return baseY() == -640 && machine.slot().isSpinning(); }},
        {"the scene goes down", 2, [&] { return baseY() > -640; }},
        {"a quarter of the way", 2.75, [&] { return baseY() >= -480; }},
        {"halfway", 3.5, [&] { return baseY() >= -320; }},
    });
    shot("ViridiReDazovir-entry-halfway");
    expectShow({
        {"the reels in view", 1.5, [&] { return baseY() == 0; }},
        {"the reels' doors open", 2.5, [&] { return timelineIs("reelDoors", "door_open"); }},
        {"the doors' sound", 3.5, [&] { return isUnderWay("ViridiReDazovir/sound/ZOD_eff_door_open.mp3"); }},
        {"play may begin", 3.5, [&] { return !machine.slot().isSpinning(); }},
    });
}

/// Jade Wyrm's wheel awards free spins: its sign, the count coming up as it swells, and the way down to the first.
TEST_F(TieredWheelShows, JadeWyrmAwardsItsFreeSpinsInItsTime) {
    machine.enter(SlotKind::ViridiReDazovir);
    machine.waitUntilIdle();
    server.script(server::ForcedRound{[](const RoundOutcome& turn) { return enterBonus(turn) == 1; }});
    machine.spin(spins::freeSpins());
    const auto& sign = node("spinStart");
    machine.playUntil([&] { return sign.isVisible(); }, "the award's sign");
    auto& counter = dynamic_cast<ViridiReDazovirBonusIndicator&>(*machine.slot().cabinet().bonusIndicator);
    const BaseBMLabel& count = counter.countLabel();
    const int spins = seat().lastRound.members.value("left_bonus_spin", 0);
    ASSERT_GT(spins, 1);
    bool hasSwollen = false;
    expectShowTimes(pilot, {
                               {"the sign goes", 3, [&] { return !sign.isVisible(); }},
                               {"the count from nothing", 3, [&] { return count.isCounting() && count.text() == "1"; }},
                               // A spin a frame: the count takes its 1.5 s only for a count of ninety.
                               {"counted", 3 + (spins - 1) * kStep,
                                [&] { return !count.isCounting() && count.text() == std::to_string(spins); }},
                               {"swollen", 3.5, [&] { return hasSwollen = count.scale().x == 2.5F; }},
                               {"back", 4, [&] { return hasSwollen && count.scale().x == 1.25F; }},
                               {"the doors close", 7, [&] { return timelineIs("wheelDoors", "mini_close"); }},
                               {"the scene goes down", 11, [&] { return baseY() > -640; }},
                               {"the reels in view", 14, [&] { return baseY() == 0; }},
                               {"the first free spin", 18, [&] { return reelsTurn(); }},
                           });
    shot("ViridiReDazovir-free-spins-award");
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

/// Until the free spins of the wheel have begun, whose answers say that each wins `win`; the server pays what it drew.
void playFreeSpinsWinning(MachinePilot& machine, server::PracticeServer& server, Chips win) {
    machine.playUntil([&] { return machine.slot().freeSpins().spinsLeft() > 0; }, "the free spins");
    server.rewriteAnswers([win](Json& answer) { answer["response"]["win_money"] = std::to_string(win); },
                          {"game", "", machine.slot().freeSpins().spinsLeft()});
}

/// Crimson Manor's free spins that win nothing: each next one a second after the last's result, which comes a second
/// after the bonus reels land; after the last the scene goes down at once, and the run's end shows its total of 0.
TEST_F(TieredWheelShows, CrimsonManorsLosingFreeSpinsComeDownToAnEmptyTotal) {
    machine.enter(SlotKind::DazevazAdiviviv);
    turnTheWheel({[](const RoundOutcome& turn) { return enterBonus(turn) == 2; }});
    playFreeSpinsWinning(machine, server, 0);
    const FreeSpinRun& run = machine.slot().freeSpins();
    machine.playUntil([&] { return reelsTurn(); }, "the first free spin");
    machine.waitForResult();
    expectShow({{"the next free spin", 1, [&] { return reelsTurn(); }}});

    machine.playUntil([&] { return run.spinsLeft() == 0 && reelsTurn(); }, "the last free spin");
    machine.waitForResult();
    const auto& end = node("_bonusOut");
    expectShow({
        {"the curtains close", 4, [&] { return timelineIs("curtains", "close_curtain_1"); }},
        {"the scene goes down", 6, [&] { return baseY() > -640; }},
        {"the normal reels in view", 9, [&] { return baseY() == 0; }},
        {"the run's end", 11.5, [&] { return end.isVisible(); }},
        {"its music", 11.5, [&] { return isUnderWay("DazevazAdiviviv/sound/VC_bgm_bonus_out.mp3"); }},
    });
    // Its total pops in.
    pilot.wait(1);
    shot("DazevazAdiviviv-empty-run-end");
    expectShow({
        {"play goes on", 4, [&] { return !end.isVisible() && !machine.slot().isSpinning(); }},
        {"the normal music", 4, [&] { return isUnderWay("DazevazAdiviviv/sound/VC_bgm_normal.mp3"); }},
    });
    EXPECT_EQ(run.totalWin(), 0);
}

/// Jade Wyrm's free spins that win nothing end with their total of 0 and the run's music on, and play goes on 5 s
/// after the end screen comes, to the normal music.
TEST_F(TieredWheelShows, JadeWyrmsEmptyFreeSpinsEndToTheRunsMusic) {
    machine.enter(SlotKind::ViridiReDazovir);
    machine.waitUntilIdle();
    server.script(server::ForcedRound{[](const RoundOutcome& turn) { return enterBonus(turn) == 1; }});
    machine.spin(spins::freeSpins());
    playFreeSpinsWinning(machine, server, 0);
    const FreeSpinRun& run = machine.slot().freeSpins();
    machine.playUntil([&] { return run.spinsLeft() == 0 && reelsTurn(); }, "the last free spin");
    machine.waitForResult();
    const auto& end = node("_bonusOut");
    expectShow({
        {"the run's end", 2.5, [&] { return end.isVisible(); }},
        {"the run's music plays on", 2.5,
         [&] {
             return end.isVisible() && isUnderWay("ViridiReDazovir/sound/zod_bgm_bonus.mp3") &&
                    !isUnderWay("ViridiReDazovir/sound/zod_bonus_out.mp3");
         }},
    });
    // Its total pops in.
    pilot.wait(1);
    shot("ViridiReDazovir-empty-run-end");
    expectShow({
        {"play goes on", 4, [&] { return !end.isVisible() && !machine.slot().isSpinning(); }},
        {"the normal music", 4, [&] { return isUnderWay("ViridiReDazovir/sound/zod_bgm_normal.mp3"); }},
    });
}

/// The last free spin wins: the scene goes down at once, the total is paid after the pause of a win, and a run that
/// won 300 line bets of its own 60 lines is a big win.
TEST_F(TieredWheelShows, CrimsonManorsWinningLastFreeSpinComesDownToABigWinOfItsLines) {
    machine.enter(SlotKind::DazevazAdiviviv);
    turnTheWheel({[](const RoundOutcome& turn) { return enterBonus(turn) == 2; }});
    machine.playUntil([&] { return machine.slot().freeSpins().spinsLeft() > 0; }, "the free spins");
    const FreeSpinRun& run = machine.slot().freeSpins();
    const int spins = run.spinsLeft();
    // Five times the bet is 300 line bets of 60 lines, and 200 of the normal reels' 40.
    playFreeSpinsWinning(machine, server, (5 * machine.slot().totalBet() + spins - 1) / spins);
    machine.playUntil([&] { return run.spinsLeft() == 0 && reelsTurn(); }, "the last free spin");
    machine.waitForResult();
    bool sawBigWin = false;
    expectShowTimes(pilot, {
                               {"the scene goes down", 6, [&] { return baseY() > -640; }},
                               {"the normal reels in view", 9, [&] { return baseY() == 0; }},
                               {"the run's big win", 13, [&] { return sawBigWin = pilot.find<BigWin>(); }},
                           });
    EXPECT_TRUE(sawBigWin);
    shot("DazevazAdiviviv-run-big-win");
    machine.waitUntilIdle();
}

}  // namespace
}  // namespace vorpa
