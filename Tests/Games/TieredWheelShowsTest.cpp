#include "Classes/Core/Events.h"
#include "Classes/Core/Text.h"
#include "Classes/Games/BaseBonusOut.h"
#include "Classes/Games/DazevazAdiviviv/DazevazAdiviviv.h"
#include "Classes/Games/DazevazAdiviviv/DovedezLineDrawer.h"
#include "Classes/Games/Panels/GameUI.h"
#include "Classes/Games/ViridiReDazovir/ViridiReDazovir.h"
#include "Classes/Games/ViridiReDazovir/ViridiReDazovirBonusIndicator.h"
#include "Classes/Games/Wins/BigWin.h"
#include "Classes/Lobby/LobbyScene.h"
#include "Classes/Social/ShareGetTicket.h"
#include "Classes/Widgets/BaseAnimationNode.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/MessageBox.h"
#include "Rules/Machines/DazevazAdiviviv.h"
#include "Rules/Machines/ViridiReDazovir.h"
#include "Rules/Tickets.h"
#include "Tests/Support/MachineTest.h"
#include "Tests/Support/ShowClock.h"
#include "Tests/Support/SoundTest.h"

namespace vorpa {
namespace {

using server::RoundOutcome;

void playFreeSpinsWinning(MachinePilot& machine, server::PracticeServer& server, Chips win);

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

    /// The top bar's own coins as it counts the balance up, within 2 s of `from`: a part of a record that is not the
    /// machine's, at its times from the record's start.
    static std::vector<ShowEntry> balanceCoins(const ShowLog& log, Seconds from) {
        std::vector<ShowEntry> coins;
        for (Seconds coin = log.timeOf("sound eff_coin_short", from); coin >= 0 && coin <= from + 2;
             coin = log.timeOf("sound eff_coin_short", coin + kStep)) {
            coins.push_back({coin, "sound eff_coin_short"});
        }
        return coins;
    }

    /// The coins of a total that fly from the TOTAL WIN field at `from`, and the top bar's as it counts them in.
    static std::vector<ShowEntry> totalsFlight(const ShowLog& log, Seconds from) {
        std::vector<ShowEntry> flight = balanceCoins(log, from);
        for (const ShowEntry& coin : log.momentsWith(" coin_spin"))
            flight.push_back({from, coin.what});
        return flight;
    }

    /// Crimson Manor's free spins from its wheel up to the last one's answer, each played by the server until it
    /// `fits` (the spin from 1, of so many, and what it pays in line bets); none of them bites, so that no bite's end
    /// comes into a record that starts there.
    void toTheLastOfCrimsonManorsFreeSpins(const std::function<bool(int spin, int spins, rules::Pay lineBets)>& fits) {
        machine.enter(SlotKind::DazevazAdiviviv);
        turnTheWheel({[](const RoundOutcome& turn) { return enterBonus(turn) == 2; }});
        machine.playUntil([&] { return machine.slot().freeSpins().spinsLeft() > 0; }, "the free spins");
        const FreeSpinRun& run = machine.slot().freeSpins();
        const int spins = run.spinsLeft();
        for (int spin = 1; spin <= spins; ++spin) {
            server.script(server::ForcedSpin{.where = [=](const server::Outcome& outcome) {
                const bool bites = std::ranges::count(outcome.window.symbols(), rules::kDazevazAdivivivBonusWild) > 0;
                return !bites && outcome.freeSpinsWon == 0 && fits(spin, spins, outcome.lines.total);
            }});
        }
        machine.playUntil([&] { return run.spinsLeft() == 0 && reelsTurn(); }, "the last free spin");
        machine.waitForResult();
    }

    /// Won to 300 line bets of the free spins' 60 lines, and so to 200 of the normal reels' 40.
    void toTheLastOfCrimsonManorsFreeSpinsWinningFiveBets() {
        toTheLastOfCrimsonManorsFreeSpins([](int, int spins, rules::Pay lineBets) {
            return lineBets >= (300 + spins - 1) / spins && lineBets < 300;
        });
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
/// counts them; Jade Wyrm sounds its super-fast win with them, Crimson Manor nothing.
struct SuperFastCoins {
    SlotKind kind;
    /// From the wheel's rest.
    Seconds result;
    std::vector<ShowEntry> sounds;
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
    log.expectRecord(0, GetParam().sounds, {ShowKind::Sound, ShowKind::Music});
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

INSTANTIATE_TEST_SUITE_P(
    , TieredSuperFastCoins,
    testing::Values(SuperFastCoins{SlotKind::DazevazAdiviviv, 0.8, {{0.8 + 1, "sound VC_effect_stone_door"}}},
                    SuperFastCoins{SlotKind::ViridiReDazovir, 1.6, {{1.6, "sound ZOD_eff_superfastWin2"}}}),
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
    toTheLastOfCrimsonManorsFreeSpinsWinningFiveBets();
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

// Whole records: every sound, music change, timeline and request of a branch, from its start.

constexpr std::initializer_list<ShowKind> kHeardAndPlayed{ShowKind::Sound, ShowKind::Music, ShowKind::Timeline,
                                                          ShowKind::Request};

/// Crimson Manor's run whose total is 300 line bets or more: the curtains close 4 s after the last result and the
/// scene is down at 9 s; the big win of the total comes at 13 s and turns the music down. As it goes the music is up
/// again and the total's coins fly; 2 s later the guard finds the exit waiting, and 2 s after that the end screen
/// comes to the end's music, with no second flight; 5 s on, the normal music.
TEST_F(TieredWheelShows, CrimsonManorsBigRunTotalWaitsForItsPopupInItsWholeRecord) {
    toTheLastOfCrimsonManorsFreeSpinsWinningFiveBets();
    const int level = dynamic_cast<DazevazAdiviviv&>(machine.slot()).freeSpinLevel();
    {
        ShowLog log(pilot);
        log.recordWhole();
        log.ignoreBelow(*machine.slot().cabinet().iconsNode);
        log.runUntil("opens BigWin", 20);
        log.run(0.5);
        log.expectRecord(0,
                         {{4, "curtains close_curtain_" + std::to_string(level)},
                          {13, "opens BigWin"},
                          {13, "music VC_bgm_bonus volume 0"},
                          // The popup's own.
                          {13, "sound VorpaWin"},
                          {13, "DazevazAdivivivSlot/BigWin start"},
                          {13, "DazevazAdivivivSlot/Node loop"},
                          {13, "DazevazAdivivivSlot/Node loop"},
                          {13, "DazevazAdivivivSlot/Node loop"}},
                         {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request, ShowKind::Popup});
    }
    ShowLog log(pilot);
    log.recordWhole();
    log.ignoreBelow(*machine.slot().cabinet().iconsNode);
    Seconds closed = -1;
    while (log.timeOf("closes BigWin") < 0) {
        auto* popup = director().runningScene()->childOfType<BigWin>();
        if (popup && !popup->isClosing() && log.now() > 1) {
            closed = log.now();
            popup->close();
        }
        log.run(kStep);
        ASSERT_LT(log.now(), 60);
    }
    log.run(4 + 5.5);
    // The popup leaves as its closing scale ends; the round goes on from the tap.
    std::vector<ShowEntry> record{{closed, "sound eff_btn"},
                                  {closed + 0.25, "closes BigWin"},
                                  {closed, "music VC_bgm_bonus volume 1"},
                                  {closed + 4, "music VC_bgm_bonus stops"},
                                  {closed + 4, "music VC_bgm_bonus_out"},
                                  {closed + 4, "_bonusOut once"},
                                  {closed + 4, "wheelDoors mini_none"},
                                  {closed + 4 + 5, "music VC_bgm_bonus_out stops"},
                                  {closed + 4 + 5, "music VC_bgm_normal"}};
    std::ranges::copy(totalsFlight(log, closed), std::back_inserter(record));
    log.expectRecord(0, record,
                     {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request, ShowKind::Popup});
    EXPECT_NEAR(log.timeOf("hides _bonusOut"), closed + 4 + 5, kShowLeeway);
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

/// Crimson Manor's run whose total stays below 300 line bets: the curtains close 4 s after the last result and the
/// scene is down at 9 s; the guard comes 4 s later after a winning last spin, or half a second later after a losing
/// one, and pays a total at once; 2 s after it the end screen comes to the end's music, and 5 s on, the normal music.
struct SmallRunEnd {
    std::string_view name;
    /// The free spin that wins a little, counted from 1; the others win nothing.
    enum class Winner { None, First, Last } winner;
    Seconds guard;
};

class CrimsonManorsSmallRunEnd : public TieredWheelShows, public testing::WithParamInterface<SmallRunEnd> {};

TEST_P(CrimsonManorsSmallRunEnd, HasItsWholeRecord) {
    using enum SmallRunEnd::Winner;
    const SmallRunEnd& end = GetParam();
    // A win far below the run's 300 line bets.
    toTheLastOfCrimsonManorsFreeSpins([&end](int spin, int spins, rules::Pay lineBets) {
        const bool wins = (end.winner == First && spin == 1) || (end.winner == Last && spin == spins);
        return wins ? lineBets > 0 && lineBets < 100 : lineBets == 0;
    });
    const FreeSpinRun& run = machine.slot().freeSpins();
    const std::string level = std::to_string(dynamic_cast<DazevazAdiviviv&>(machine.slot()).freeSpinLevel());

    ShowLog log(pilot);
    log.recordWhole();
    log.ignoreBelow(*machine.slot().cabinet().iconsNode);
    log.run(end.guard + 2 + 5.5);
    std::vector<ShowEntry> record{
        {4, "curtains close_curtain_" + level},    {end.guard + 2, "music VC_bgm_bonus stops"},
        {end.guard + 2, "music VC_bgm_bonus_out"}, {end.guard + 2, "_bonusOut once"},
        {end.guard + 2, "wheelDoors mini_none"},   {end.guard + 2 + 5, "music VC_bgm_bonus_out stops"},
        {end.guard + 2 + 5, "music VC_bgm_normal"}};
    // The guard finds the run over and pays its total at once.
    if (end.winner != None) std::ranges::copy(totalsFlight(log, end.guard), std::back_inserter(record));
    log.expectRecord(0, record, kHeardAndPlayed);
    EXPECT_EQ(run.endedTotal() > 0, end.winner != None);
    EXPECT_LT(run.endedTotal(), 300 * (machine.slot().totalBet() / 60));
    EXPECT_TRUE(restsOnTheServersBalance());
}

INSTANTIATE_TEST_SUITE_P(, CrimsonManorsSmallRunEnd,
                         testing::Values(SmallRunEnd{"LastSpinWins", SmallRunEnd::Winner::Last, 9 + 4},
                                         SmallRunEnd{"LastSpinLoses", SmallRunEnd::Winner::First, 9 + 0.5},
                                         SmallRunEnd{"NothingWon", SmallRunEnd::Winner::None, 9 + 0.5}),
                         [](const auto& row) { return std::string(row.param.name); });

/// A fresh entry, recorded from the lobby: Jade Wyrm sounds its gong with its normal music and comes down to its
/// reels, whose doors open at 6 s with their sound a second later, as their frame begins its loop; Crimson Manor
/// starts its normal music once, and nothing more.
struct FreshEntry {
    SlotKind kind;
    std::vector<ShowEntry> record;
};

class TieredFreshEntry : public TieredWheelShows, public testing::WithParamInterface<FreshEntry> {};

TEST_P(TieredFreshEntry, HasItsWholeRecord) {
    ShowLog log(pilot);
    log.recordWhole();
    machine.enter(GetParam().kind);
    log.run(8);
    // The player logs in as a guest, and the machine is asked for.
    std::vector<ShowEntry> record{
        {0, "sound eff_btn"}, {0, "posts login"}, {0, "posts user_info loading"}, {0, "posts enter_game"}};
    std::ranges::copy(GetParam().record, std::back_inserter(record));
    log.expectRecord(0, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Request});
    EXPECT_NEAR(log.timeOf("reelDoors door_open"), GetParam().kind == SlotKind::ViridiReDazovir ? 6 : -1, kShowLeeway);
}

INSTANTIATE_TEST_SUITE_P(, TieredFreshEntry,
                         testing::Values(FreshEntry{SlotKind::DazevazAdiviviv, {{0, "music VC_bgm_normal"}}},
                                         FreshEntry{SlotKind::ViridiReDazovir,
                                                    {{0, "sound zod_game_start"},
                                                     {0, "music zod_bgm_normal"},
                                                     {7, "sound ZOD_eff_door_open"}}}),
                         [](const auto& row) { return std::string(rules::machineEntry(row.param.kind).className); });

/// Taken up at the entry, Jade Wyrm's wheel stays behind its shut doors without a gong, checks its last result again
/// 3.8 s on and turns on 6.5 s after that, opening its doors without closing them first: no tier's rise.
TEST_F(TieredWheelShows, JadeWyrmsResumedWheelHasItsWholeRecord) {
    machine.enter(SlotKind::ViridiReDazovir);
    machine.waitUntilIdle();
    turnTheWheel({paysJackpot});
    pilot.restartGame();
    machine.enter(SlotKind::ViridiReDazovir);
    ShowLog log(pilot);
    log.recordWhole();
    log.run(13.5);
    constexpr Seconds kTurn = 3.8 + 6.5;
    log.expectRecord(
        0, {{kTurn, "wheelDoors minor_open"}, {kTurn, "posts game"}, {kTurn + 2.5, "sound ZOD_eff_door_open"}},
        kHeardAndPlayed);
    waitForRest();
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

/// Taken up in its free spins, Jade Wyrm comes down to its reels as on any entry, to the run's music and without a
/// gong, and the first free spin comes 9 s after the entry.
TEST_F(TieredWheelShows, JadeWyrmsResumedFreeSpinsHaveTheirWholeRecord) {
    machine.enter(SlotKind::ViridiReDazovir);
    machine.waitUntilIdle();
    server.script(server::ForcedRound{[](const RoundOutcome& turn) { return enterBonus(turn) == 1; }});
    machine.spin(spins::freeSpins());
    machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode() && reelsTurn(); }, "the free spins");
    machine.waitForResult();
    pilot.restartGame();
    machine.enter(SlotKind::ViridiReDazovir);
    ShowLog log(pilot);
    log.recordWhole();
    log.runUntil("posts game", 12);
    log.expectRecord(
        0, {{6, "reelDoors door_open"}, {7, "sound ZOD_eff_door_open"}, {7, "reelDoors loop"}, {9, "posts game"}},
        kHeardAndPlayed);
    EXPECT_TRUE(isUnderWay("ViridiReDazovir/sound/zod_bgm_bonus.mp3"));
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

/// Taken up in its wheel, Crimson Manor goes up to it to the wheel's music: a second's wait and 7 s of scroll, then
/// the doors of the tier open with their stone's sound, and the turn is asked for 4 s later.
TEST_F(TieredWheelShows, CrimsonManorsResumedWheelHasItsWholeRecord) {
    machine.enter(SlotKind::DazevazAdiviviv);
    turnTheWheel({[](const RoundOutcome& turn) { return enterBonus(turn) == 1; }});
    pilot.restartGame();
    int balanceRedraws = 0;
    const Subscription redraws = subscribe(events::kIncreaseMoney, [&] { ++balanceRedraws; });
    machine.enter(SlotKind::DazevazAdiviviv);
    EXPECT_EQ(balanceRedraws, 0) << "the entry leaves the balance to the top bar";
    ShowLog log(pilot);
    log.recordWhole();
    log.runUntil("posts game", 14);
    log.expectRecord(0, {{8, "wheelDoors minor_open"}, {8, "sound VC_effect_stone_door"}, {12, "posts game"}},
                     kHeardAndPlayed);
    EXPECT_TRUE(isUnderWay("DazevazAdiviviv/sound/VC_bgm_bonus_wheel.mp3"));
    waitForRest();
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

/// Taken up in its free spins, Crimson Manor goes up to the bonus reels to the normal music behind the curtains of the
/// level below; at 4 s the level's own open to the run's music, and the first free spin comes at 6 s.
TEST_F(TieredWheelShows, CrimsonManorsResumedFreeSpinsHaveTheirWholeRecord) {
    machine.enter(SlotKind::DazevazAdiviviv);
    turnTheWheel({[](const RoundOutcome& turn) { return enterBonus(turn) == 2; }});
    machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode() && reelsTurn(); }, "the free spins");
    machine.waitForResult();
    pilot.restartGame();
    machine.enter(SlotKind::DazevazAdiviviv);
    ASSERT_EQ(dynamic_cast<DazevazAdiviviv&>(machine.slot()).freeSpinLevel(), 1);
    EXPECT_TRUE(timelineIs("curtains", "close_curtain_0"));
    ShowLog log(pilot);
    log.recordWhole();
    log.runUntil("posts game", 8);
    log.expectRecord(
        0, {{4, "curtains curtain_1"}, {4, "music VC_bgm_normal stops"}, {4, "music VC_bgm_bonus"}, {6, "posts game"}},
        kHeardAndPlayed);
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

/// Jade Wyrm's jackpot raises the wheel a tier: its sound with the result, the show, then the doors of the tier that
/// turned close, the tier rises and the wheel turns again on the next.
TEST_F(TieredWheelShows, JadeWyrmsJackpotRaisesTheTierWithItsWholeRecord) {
    machine.enter(SlotKind::ViridiReDazovir);
    machine.waitUntilIdle();
    turnTheWheel({paysJackpot});
    ShowLog log(pilot);
    log.recordWhole();
    log.ignoreBelow(*machine.slot().cabinet().iconsNode);
    constexpr Seconds kResult = 1.6;
    constexpr Seconds kShowEnds = kResult + 13.15;
    log.run(kShowEnds + 9.5);
    log.expectRecord(0,
                     {{kResult, "sound ZOD_eff_jackpot_other"},
                      {kResult + 2, "jackpotEffect mini"},
                      {kShowEnds + 2.5, "wheelDoors mini_close"},
                      {kShowEnds + 3.5, "sound ZOD_eff_door_close"},
                      {kShowEnds + 4, "bonusEffect once"},
                      {kShowEnds + 4, "sound ZOD_eff_wheel_upgrade"},
                      {kShowEnds + 6.5, "wheelDoors minor_open"},
                      {kShowEnds + 6.5, "posts game"},
                      {kShowEnds + 9, "sound ZOD_eff_door_open"}},
                     kHeardAndPlayed);
    waitForRest();
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

/// Crimson Manor's step to the next tier: the win effect of the cell, then the doors close on the tier that turned
/// and open on the next, whose turn is asked for 4 s later.
TEST_F(TieredWheelShows, CrimsonManorsStepCellClosesAndReopensTheDoors) {
    machine.enter(SlotKind::DazevazAdiviviv);
    turnTheWheel({[](const RoundOutcome& turn) { return enterBonus(turn) == 1; }});
    ShowLog log(pilot);
    log.recordWhole();
    log.ignoreBelow(*machine.slot().cabinet().iconsNode);
    log.run(10.5);
    constexpr Seconds kResult = 0.8;
    log.expectRecord(0,
                     {{0.5, "wheelWinEffect eff_mini_unique"},
                      {kResult + 2, "wheelDoors mini_close"},
                      {kResult + 2, "sound VC_effect_stone_door"},
                      {kResult + 2.7, "sound VC_effect_stone_door_close"},
                      {kResult + 5, "wheelDoors minor_open"},
                      {kResult + 5, "sound VC_effect_stone_door"},
                      {kResult + 9, "posts game"}},
                     kHeardAndPlayed);
    waitForRest();
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

/// A win at super-fast pace: the reels land together, each with its stop, and the result 0.8 s later counts no
/// figure; Jade Wyrm sounds its super-fast win, without lowering its music, and Crimson Manor nothing.
struct SuperFastWin {
    SlotKind kind;
    std::vector<ShowEntry> afterLanding;
};

class TieredSuperFastWin : public TieredWheelShows, public testing::WithParamInterface<SuperFastWin> {};

TEST_P(TieredSuperFastWin, HasItsWholeRecord) {
    machine.enter(GetParam().kind);
    machine.waitUntilIdle();
    machine.chooseSpeed(SpinSpeed::SuperFast);
    ShowLog log(pilot);
    log.recordWhole();
    server::ForcedSpin win = spins::win();
    // No scatter, whose step would sound some stops otherwise.
    win.where = [fits = win.where, &rules = machine.slot().playedRules()](const server::Outcome& outcome) {
        return fits(outcome) && outcome.window.count(rules.scatters) == 0;
    };
    machine.spin(win);
    log.run(6);
    const Seconds landed = log.timeOf("sound eff_reel_stop");
    ASSERT_GE(landed, 0) << log.print();
    // With the result the top bar draws the balance again, as the server has it, counting with its coins.
    std::vector<ShowEntry> record = GetParam().afterLanding;
    for (const Seconds coin : {0.87, 0.98, 1.1, 1.22}) {
        record.push_back({coin, "sound eff_coin_short"});
    }
    log.expectRecord(landed, record, {ShowKind::Sound, ShowKind::Music});
    EXPECT_EQ(log.countOf("shows winCounter"), 0);
    EXPECT_TRUE(restsOnTheServersBalance());
}

INSTANTIATE_TEST_SUITE_P(, TieredSuperFastWin,
                         testing::Values(SuperFastWin{SlotKind::ViridiReDazovir,
                                                      {{0, "sound eff_reel_stop"},
                                                       {0, "sound eff_reel_stop"},
                                                       {0, "sound eff_reel_stop"},
                                                       {0.8, "sound ZOD_eff_superfastWin2"}}},
                                         SuperFastWin{SlotKind::DazevazAdiviviv,
                                                      {{0, "sound eff_reel_stop"},
                                                       {0, "sound eff_reel_stop"},
                                                       {0, "sound eff_reel_stop"},
                                                       {0, "sound eff_reel_stop"},
                                                       {0, "sound eff_reel_stop"}}}),
                         [](const auto& row) { return std::string(rules::machineEntry(row.param.kind).className); });

/// Jade Wyrm's own win sound leaves its music as it plays: only a big win's popup silences it.
TEST_F(TieredWheelShows, JadeWyrmsWinSoundsItsHitOverTheMusic) {
    machine.enter(SlotKind::ViridiReDazovir);
    machine.waitUntilIdle();
    ShowLog log(pilot);
    log.recordWhole();
    machine.spin(spins::win());
    log.run(8);
    const Seconds result = log.timeOf("sound ZOD_eff_hit");
    ASSERT_GE(result, 0) << log.print();
    log.expectRecord(result, {{0, "sound ZOD_eff_hit"}}, {ShowKind::Music});
}

/// Three scatters open the wheel: from the last reel's landing, the result 0.8 s later, the entry's music and layout
/// 3 s after that; at the layout's end the wheel's music, and the doors open on the mini tier, whose first turn is
/// asked for.
struct WheelTrigger {
    SlotKind kind;
    /// The sound of the last reel's landing, and how many times it has come by then.
    std::string lastLanding;
    int scatterSounds;
    /// From the landing.
    std::vector<ShowEntry> toTheEntry;
    /// What ends the entry's layout, and what follows from it.
    std::string entryEnds;
    std::vector<ShowEntry> toTheFirstTurn;
};

class TieredWheelTrigger : public TieredWheelShows, public testing::WithParamInterface<WheelTrigger> {};

TEST_P(TieredWheelTrigger, HasItsWholeRecord) {
    const WheelTrigger& trigger = GetParam();
    machine.enter(trigger.kind);
    machine.waitUntilIdle();
    ShowLog log(pilot);
    log.recordWhole();
    log.ignoreBelow(*machine.slot().cabinet().iconsNode);
    // Until `what` has come `count` times; when it came last.
    const auto runUntil = [&log](const std::string& what, int count) {
        for (Seconds passed = 0; log.countOf(what) < count; passed += kStep) {
            if (passed > 40) {
                ADD_FAILURE() << what << " did not come " << count << " times\n" << log.print();
                return log.now();
            }
            log.run(kStep);
        }
        Seconds at = log.timeOf(what);
        for (int time = 1; time < count; ++time) {
            at = log.timeOf(what, at + kStep);
        }
        return at;
    };
    machine.spin(spins::freeSpins());
    const Seconds landed = runUntil(trigger.lastLanding, trigger.scatterSounds);
    const Seconds ended = runUntil(trigger.entryEnds, 1);
    runUntil("posts game", 2);
    log.run(2.6);
    std::vector<ShowEntry> record = trigger.toTheEntry;
    for (const ShowEntry& entry : trigger.toTheFirstTurn) {
        record.push_back({ended - landed + entry.at, entry.what});
    }
    record.push_back({0, trigger.lastLanding});
    log.expectRecord(landed, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Request});
    waitForRest();
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

INSTANTIATE_TEST_SUITE_P(
    , TieredWheelTrigger,
    testing::Values(WheelTrigger{SlotKind::DazevazAdiviviv,
                                 "sound VC_effect_scatter_stop",
                                 3,
                                 {{0.8 + 3, "music VC_bgm_normal stops"}, {0.8 + 3, "music VC_bgm_bonus_in"}},
                                 "music VC_bgm_bonus_wheel",
                                 {{0, "music VC_bgm_bonus_in stops"},
                                  {0, "music VC_bgm_bonus_wheel"},
                                  {9.5, "sound VC_effect_stone_door"},
                                  {9.5 + 4, "posts game"}}},
                    WheelTrigger{SlotKind::ViridiReDazovir,
                                 "sound ZOD_eff_scatter_03",
                                 1,
                                 {{0.8 + 3, "music zod_bgm_normal stops"}, {0.8 + 3, "music zod_bonus_in"}},
                                 "hides _bonusIn",
                                 // The entry's jingle is over by itself a little after its layout.
                                 {{0.6, "music zod_bonus_in stops"},
                                  {4, "music zod_bgm_bonus"},
                                  {4, "posts game"},
                                  {4 + 2.5, "sound ZOD_eff_door_open"}}}),
    [](const auto& row) { return std::string(rules::machineEntry(row.param.kind).className); });

/// Crimson Manor's wheel awards free spins: from the rest, the cell's effect and the result; the doors close on the
/// tier, the frame of the free spins comes back, the scene goes up to it, the curtains of the level open to the run's
/// music, and the first free spin comes 12 s after the result, with a second's pause.
TEST_F(TieredWheelShows, CrimsonManorsWheelToItsFreeSpinsHasItsWholeRecord) {
    machine.enter(SlotKind::DazevazAdiviviv);
    turnTheWheel({[](const RoundOutcome& turn) { return enterBonus(turn) == 2 && turn.win == 0; }});
    ShowLog log(pilot);
    log.recordWhole();
    log.ignoreBelow(*machine.slot().cabinet().iconsNode);
    constexpr Seconds kResult = 0.8;
    log.run(kResult + 13.1);
    log.expectRecord(0,
                     {{0.5, "wheelWinEffect eff_mini_unique"},
                      {kResult + 2, "wheelDoors mini_close"},
                      {kResult + 2, "sound VC_effect_stone_door"},
                      {kResult + 2.7, "sound VC_effect_stone_door_close"},
                      {kResult + 10, "curtains curtain_1"},
                      {kResult + 10, "music VC_bgm_bonus_wheel stops"},
                      {kResult + 10, "music VC_bgm_bonus"},
                      {kResult + 13, "posts game"}},
                     kHeardAndPlayed);
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

/// Jade Wyrm's wheel awards free spins: from the rest, the result and the award's sign; the doors close at 7 s, the
/// scene comes down from 11 s to the reels, whose doors are open already, and the first free spin comes 4 s later.
TEST_F(TieredWheelShows, JadeWyrmsWheelToItsFreeSpinsHasItsWholeRecord) {
    machine.enter(SlotKind::ViridiReDazovir);
    machine.waitUntilIdle();
    turnTheWheel({[](const RoundOutcome& turn) { return enterBonus(turn) == 1; }});
    ShowLog log(pilot);
    log.recordWhole();
    log.ignoreBelow(*machine.slot().cabinet().iconsNode);
    constexpr Seconds kResult = 1.6;
    log.run(kResult + 18.1);
    log.expectRecord(0,
                     {{kResult, "spinStart spin_5"},
                      {kResult + 7, "wheelDoors mini_close"},
                      {kResult + 8, "sound ZOD_eff_door_close"},
                      {kResult + 18, "posts game"}},
                     kHeardAndPlayed);
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

/// Crimson Manor's wheel ends its round with coins: the doors close a second after the result, the scene goes down to
/// the normal reels, and 4 s after that the round's total flies to the balance; 2 s later its end, to the end's music,
/// and 5 s after that play goes on to the normal music.
TEST_F(TieredWheelShows, CrimsonManorsWheelEndsWithItsCoinsInItsWholeRecord) {
    machine.enter(SlotKind::DazevazAdiviviv);
    turnTheWheel(
        {[](const RoundOutcome& turn) { return turn.win > 0 && enterBonus(turn) == 0 && !paysJackpot(turn); }});
    const int code = wheel().middle().code();
    ShowLog log(pilot);
    log.recordWhole();
    log.ignoreBelow(*machine.slot().cabinet().iconsNode);
    constexpr Seconds kResult = 0.8;
    constexpr Seconds kPaid = kResult + 9 + 4;
    log.run(kPaid + 2 + 5.5);
    std::vector<ShowEntry> record{
        {kResult + 1, "sound VC_effect_stone_door"},     {kResult + 1.7, "sound VC_effect_stone_door_close"},
        {kPaid + 2, "music VC_bgm_bonus_wheel stops"},   {kPaid + 2, "music VC_bgm_bonus_out"},
        {kPaid + 2 + 5, "music VC_bgm_bonus_out stops"}, {kPaid + 2 + 5, "music VC_bgm_normal"}};
    // The coins of the total reach the balance.
    std::ranges::copy(balanceCoins(log, kPaid), std::back_inserter(record));
    log.expectRecord(0, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Request});
    const std::vector<ShowEntry> timelines{
        {0.5, code <= 1 ? "wheelWinEffect eff_mini_basic" : "wheelWinEffect eff_mini_unique"},
        {kResult + 1, "wheelDoors mini_close"},
        {kPaid + 2, "_bonusOut once"},
        {kPaid + 2, "wheelDoors mini_none"}};
    for (const ShowEntry& timeline : timelines) {
        EXPECT_NEAR(log.timeOf(timeline.what), timeline.at, kShowLeeway) << timeline.what;
    }
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

/// Jade Wyrm's wheel ends its round with coins: their hit with the result, the doors close 4 s later, the scene comes
/// down from 7 s, and 4 s after it has landed the round's total flies to the balance; 2 s later its end, to the end's
/// music, and 5 s after that play goes on to the normal music.
TEST_F(TieredWheelShows, JadeWyrmsWheelEndsWithItsCoinsInItsWholeRecord) {
    machine.enter(SlotKind::ViridiReDazovir);
    machine.waitUntilIdle();
    turnTheWheel(
        {[](const RoundOutcome& turn) { return turn.win > 0 && enterBonus(turn) == 0 && !paysJackpot(turn); }});
    ShowLog log(pilot);
    log.recordWhole();
    log.ignoreBelow(*machine.slot().cabinet().iconsNode);
    constexpr Seconds kResult = 1.6;
    constexpr Seconds kPaid = kResult + 14;
    log.run(kPaid + 2 + 5.5);
    std::vector<ShowEntry> record{{kResult, "sound ZOD_eff_hit"},
                                  {kResult + 5, "sound ZOD_eff_door_close"},
                                  {kPaid + 2, "music zod_bgm_bonus stops"},
                                  {kPaid + 2, "music zod_bonus_out"},
                                  {kPaid + 2 + 5, "music zod_bonus_out stops"},
                                  {kPaid + 2 + 5, "music zod_bgm_normal"}};
    // The coins of the total reach the balance.
    std::ranges::copy(balanceCoins(log, kPaid), std::back_inserter(record));
    log.expectRecord(0, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Request});
    const std::vector<ShowEntry> timelines{
        {kResult + 4, "wheelDoors mini_close"}, {kPaid + 2, "_bonusOut once"}, {kPaid, "hides wheelDoors"}};
    for (const ShowEntry& timeline : timelines) {
        EXPECT_NEAR(log.timeOf(timeline.what), timeline.at, kShowLeeway) << timeline.what << "\n" << log.print();
    }
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

/// At the fast pace the reels of a trigger land together: the first scatter sounds a plain stop and the second
/// nothing, so that only the third sounds as a scatter, with no wait for the last reel.
struct FastTrigger {
    SlotKind kind;
    std::vector<ShowEntry> landing;
};

class TieredFastTrigger : public TieredWheelShows, public testing::WithParamInterface<FastTrigger> {};

TEST_P(TieredFastTrigger, SoundsOnlyItsThirdScatter) {
    machine.enter(GetParam().kind);
    machine.waitUntilIdle();
    machine.chooseSpeed(SpinSpeed::Fast);
    ShowLog log(pilot);
    log.recordWhole();
    log.ignoreBelow(*machine.slot().cabinet().iconsNode);
    machine.spin(spins::freeSpins());
    log.runUntil("sound eff_reel_stop", 10);
    const Seconds landed = log.now();
    log.run(0.7);
    log.expectRecord(landed, GetParam().landing, {ShowKind::Sound, ShowKind::Music});
    waitForRest();
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

INSTANTIATE_TEST_SUITE_P(, TieredFastTrigger,
                         testing::Values(FastTrigger{SlotKind::DazevazAdiviviv,
                                                     {{0, "sound eff_reel_stop"},
                                                      {0, "sound eff_reel_stop"},
                                                      {0, "sound eff_reel_stop"},
                                                      {0, "sound VC_effect_scatter_stop"}}},
                                         FastTrigger{SlotKind::ViridiReDazovir,
                                                     {{0, "sound eff_reel_stop"}, {0, "sound ZOD_eff_scatter_03"}}}),
                         [](const auto& row) { return std::string(rules::machineEntry(row.param.kind).className); });

/// A turn's answer that brings a ticket opens its popup with the turn's result, and the round goes on only once the
/// popup has gone: the doors close as long after it as they do after the result of a turn without one.
struct TurnsTicket {
    SlotKind kind;
    /// From the wheel's rest.
    Seconds result;
    /// From the end of the popups to the doors' closing, after coins that end the round.
    Seconds doorsClose;
};

class TieredTurnsTicket : public TieredWheelShows, public testing::WithParamInterface<TurnsTicket> {};

TEST_P(TieredTurnsTicket, OpensBeforeTheRoundGoesOn) {
    const TurnsTicket& times = GetParam();
    machine.enter(times.kind);
    machine.waitUntilIdle();
    server.script(server::ForcedRound{[](const RoundOutcome& turn) { return turn.win > 0 && enterBonus(turn) == 0; }});
    machine.spin(spins::freeSpins());
    machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the wheel's round");
    server.rewriteAnswers([](Json& answer) { answer["response"]["ticket"] = std::string(rules::kTicketTiers[0].name); },
                          {.action = "game"});
    waitForRest();
    ShowLog log(pilot);
    log.recordWhole();
    // The popup takes itself away 4 s after it opens, in a quarter of a second.
    const Seconds closing = times.result + 4;
    log.run(times.result + 1);
    shot(fmt::format("{}-turns-ticket", rules::machineEntry(times.kind).className));
    log.run(closing + times.doorsClose + 0.5 - log.now());
    log.expectRecord(0, {{times.result, "opens ShareGetTicket"}, {closing + 0.25, "closes ShareGetTicket"}},
                     {ShowKind::Popup});
    EXPECT_NEAR(log.timeOf("wheelDoors mini_close"), closing + times.doorsClose, kShowLeeway) << log.print();
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

INSTANTIATE_TEST_SUITE_P(, TieredTurnsTicket,
                         testing::Values(TurnsTicket{SlotKind::DazevazAdiviviv, 0.8, 1},
                                         TurnsTicket{SlotKind::ViridiReDazovir, 1.6, 4}),
                         [](const auto& row) { return std::string(rules::machineEntry(row.param.kind).className); });

/// A turn whose requests are lost is posted three times, and then the player is asked, whose answer posts it once
/// more; the wheel turns on meanwhile, and rests on the cell that the server tells.
class TieredLostTurn : public TieredWheelShows, public testing::WithParamInterface<SlotKind> {};
class TieredTurn : public TieredLostTurn {};

TEST_P(TieredLostTurn, IsAskedForAgainWhileTheWheelTurns) {
    machine.enter(GetParam());
    machine.waitUntilIdle();
    machine.spin(spins::freeSpins());
    machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the wheel's round");
    server.dropRequests({.action = "game", .count = 3});
    ShowLog log(pilot);
    log.recordWhole();
    log.ignoreBelow(*machine.slot().cabinet().iconsNode);
    log.runUntil("posts game", 40);
    const Seconds posted = log.now();
    pilot.waitToSee(messages::kCheckConnection, 40);
    EXPECT_TRUE(wheel().isTurning());
    EXPECT_FALSE(wheel().isArmed());
    shot(fmt::format("{}-lost-turn", rules::machineEntry(GetParam()).className));
    const Seconds tapped = log.now();
    pilot.tap("yes");
    log.run(0.5);
    // Three posts in all, the box, and the tap that closes it posts once more; the wheel's music plays on, and Jade
    // Wyrm's starts with the turn.
    const Seconds tap = tapped - posted;
    std::vector<ShowEntry> record{
        {0, "posts game"},      {0, "posts game"},      {0, "posts game"},   {0, "opens MiniPopup"},
        {tap, "sound eff_btn"}, {tap, "sound eff_btn"}, {tap, "posts game"}, {tap + 0.22, "closes MiniPopup"}};
    if (GetParam() == SlotKind::ViridiReDazovir) record.push_back({0, "music zod_bgm_bonus"});
    log.expectRecord(posted, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Request, ShowKind::Popup});
    waitForRest();
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

/// The stop button of a wheel's turn: Crimson Manor's comes on with the turn's answer, a tap on it hurrying the wheel
/// to its cell, and goes off as the wheel rests; Jade Wyrm's answer switches it off as it enables it, so the player
/// has no stop to tap while its wheel turns. The only sounds are the wheel's own.
TEST_P(TieredTurn, OffersAStopOnlyWhereItHurriesTheWheel) {
    const bool offersStop = GetParam() == SlotKind::DazevazAdiviviv;
    machine.enter(GetParam());
    machine.waitUntilIdle();
    machine.spin(spins::freeSpins());
    machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the wheel's round");
    ShowLog log(pilot);
    log.recordWhole();
    log.ignoreBelow(*machine.slot().cabinet().iconsNode);
    log.watchWhen("the answer", [&] { return wheel().isTurning() && wheel().isArmed(); });
    log.watchWhen("the rest", [&] { return wheel().isArmed() && !wheel().isTurning(); });
    log.runUntil("the rest", 60);
    const Seconds posted = log.timeOf("posts game");
    std::vector<ShowEntry> record{{0, "posts game"}};
    if (offersStop) {
        record.push_back({log.timeOf("the answer") - posted, "spinStop enabled"});
        record.push_back({log.timeOf("the rest") - posted, "spinStop disabled"});
    }
    log.expectRecord(posted, record, {ShowKind::Button, ShowKind::Request});
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

INSTANTIATE_TEST_SUITE_P(, TieredLostTurn, testing::Values(SlotKind::DazevazAdiviviv, SlotKind::ViridiReDazovir),
                         [](const auto& row) { return std::string(rules::machineEntry(row.param).className); });
INSTANTIATE_TEST_SUITE_P(, TieredTurn, testing::Values(SlotKind::DazevazAdiviviv, SlotKind::ViridiReDazovir),
                         [](const auto& row) { return std::string(rules::machineEntry(row.param).className); });

/// A request of a tiered machine that the server refuses: a spin of the reels, or a turn of the wheel.
struct Refusal {
    std::string_view name;
    SlotKind kind;
    bool isATurn;
    /// The music that plays on under the box, and stops as the player leaves.
    std::string music;
    /// What else comes from the refused post on, besides the box and the way out.
    std::vector<ShowEntry> show;
};

class TieredRefusal : public MachineRecordTest, public testing::WithParamInterface<Refusal> {};

/// The server's box tells why over the reels or the wheel, which turn on; the request is not asked again, and once
/// the player has read the box the machine gives way to the lobby, whose balance is the server's.
TEST_P(TieredRefusal, ShowsTheReasonThenLeavesForTheLobby) {
    constexpr const char* kReason = "Your account is on hold.";
    const Refusal& refusal = GetParam();
    const std::string_view machineName = rules::machineEntry(refusal.kind).className;
    machine.enter(refusal.kind);
    machine.waitUntilIdle();
    if (refusal.isATurn) {
        machine.spin(spins::freeSpins());
        machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the wheel's round");
    }
    const Chips before = server.balance();
    server.refuseRequests(kReason, 1, {.action = "game"});
    withoutLevelUps();
    log.recordWhole();
    log.ignoreBelow(*machine.slot().cabinet().iconsNode);
    log.watchWhen("the machine is gone", [&] { return !pilot.find<BaseSlot>(); });
    if (!refusal.isATurn) pilot.tap("spin");
    log.runUntil("posts game", 40);
    const Seconds posted = log.now();
    log.run(kBoxTap);
    EXPECT_EQ(pilot.text("_messageLabel"), kReason);
    EXPECT_TRUE(refusal.isATurn ? dynamic_cast<TieredWheelSlot&>(machine.slot()).wheel().isTurning()
                                : machine.slot().reels().state() != ReelState::Idle)
        << "it turns on under the box";
    shot(fmt::format("{}-{}-refused", machineName, refusal.isATurn ? "turn" : "spin"));
    pilot.tap("yes");
    log.runUntil("the machine is gone", 2);

    const Seconds gone = kBoxTap + 0.25;
    std::vector<ShowEntry> record{{0, "posts game"},
                                  {kStep, "sound eff_popup_open"},
                                  {kStep, "opens MiniPopup"},
                                  {kStep, fmt::format("{}Slot/MiniPopup idle", machineName)},
                                  {kBoxTap + kStep, "sound eff_btn"},
                                  {kBoxTap + kStep, "sound eff_btn"},
                                  {gone, "closes MiniPopup"},
                                  {gone, "the machine is gone"}};
    std::ranges::copy(theWayOutsFrame(gone, refusal.music), std::back_inserter(record));
    std::ranges::copy(refusal.show, std::back_inserter(record));
    log.expectRecord(posted, record,
                     {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Button, ShowKind::Request,
                      ShowKind::Popup, ShowKind::Mark});

    log.runUntil("music bgm_lobby", 1);
    EXPECT_NEAR(log.timeOf("music bgm_lobby") - posted, gone + kStep, kShowLeeway) << "the lobby's music";
    ASSERT_TRUE(LobbyScene::live());
    EXPECT_EQ(server.balance(), before);
    EXPECT_EQ(machine.shownBalance(), before);
}

INSTANTIATE_TEST_SUITE_P(
    , TieredRefusal,
    testing::Values(
        // The tap's click, and the stop that the tap puts out of reach.
        Refusal{"CrimsonManorsSpin",
                SlotKind::DazevazAdiviviv,
                false,
                "VC_bgm_normal",
                {{0, "sound eff_btn"}, {0, "spinStop disabled"}}},
        Refusal{"JadeWyrmsSpin", SlotKind::ViridiReDazovir, false, "zod_bgm_normal", {{0, "sound eff_btn"}}},
        Refusal{"CrimsonManorsTurn", SlotKind::DazevazAdiviviv, true, "VC_bgm_bonus_wheel", {}},
        // The turn is asked for as the doors open to the round's music, whose sound comes 2.5 s on.
        Refusal{"JadeWyrmsTurn",
                SlotKind::ViridiReDazovir,
                true,
                "zod_bgm_bonus",
                {{0, "music zod_bgm_bonus"}, {0, "wheelDoors mini_open"}, {2.5, "sound ZOD_eff_door_open"}}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vorpa
