#include <algorithm>
#include <ranges>

#include "Classes/Core/Events.h"
#include "Classes/Core/ZvAudioEngine.h"
#include "Classes/Games/BasePayTable.h"
#include "Classes/Games/VezavizorOzozovev/VezavizorOzozovev.h"
#include "Classes/Games/Wins/BigWin.h"
#include "Classes/Games/ZurazivudUdErorori/ZurazivudUdErorori.h"
#include "Classes/Widgets/CollectPotBonusChipEffect.h"
#include "Engine/Nodes/Particles.h"
#include "Engine/Nodes/Sprite.h"
#include "Host/Screen.h"
#include "Rules/Machines/VezavizorOzozovev.h"
#include "Rules/Machines/ZurazivudUdErorori.h"
#include "Server/Machines/MachineRegistry.h"
#include "Server/Machines/SharedPools.h"
#include "Tests/Support/MachineTest.h"
#include "Tests/Support/SoundTest.h"
#include "Tools/Pilot/Journeys.h"

namespace vorpa {
namespace {

using server::ForcedSpin;

constexpr SlotKind kCove = SlotKind::VezavizorOzozovev;
/// The pot is kept in thousandths of a line bet, and each paid spin adds 20 of them a line.
constexpr rules::Pay kPotPerTotalBet = 40'000;
constexpr rules::Pay kPotFeed = 800;

ForcedSpin doubloons(int count, int potState = 0) {
    return {.where =
                [count](const server::Outcome& outcome) {
                    return std::ranges::count(outcome.window.symbols(), rules::kVezavizorOzozovevJackpot) == count;
                },
            .members = {{"pot_state", potState}}};
}

ForcedSpin pot(int potState) {
    return {.outcomeClass = server::OutcomeClass::Loss, .members = {{"pot_state", potState}}};
}

/// Adds to `table` the coins that the top bar sounds from `anchor` on as it counts the balance, which its own tests
/// hold, so that a record holds the machine to the rest of what it sounds.
void addTheBarsCoins(const ShowLog& log, Seconds anchor, std::vector<ShowEntry>& table) {
    addRecorded(log, anchor, 0, "sound eff_coin_short", table);
}

/// Records the machine's show, its symbols left out, from now until the player may spin again and half a second on.
void recordUntilPlayAgain(ShowLog& log, const MachinePilot& machine) {
    log.recordWhole();
    log.ignoreBelow(*machine.slot().cabinet().iconsNode);
    log.watchWhen("play again", [&machine] { return !machine.slot().isSpinning(); });
    log.runUntil("play again");
    log.run(0.5);
}

/// The same for the coins that fly a win from `from` s on.
void addTheCoinsFlight(const ShowLog& log, Seconds anchor, Seconds from, std::vector<ShowEntry>& table) {
    for (const char* coin : {"Node coin_spin", "Node coin_spin_v"}) {
        addRecorded(log, anchor, from, coin, table);
    }
}

class DoubloonCove : public MachineTest {
protected:
    VezavizorOzozovev& cove() { return dynamic_cast<VezavizorOzozovev&>(machine.slot()); }

    /// Enters, and the server's pot holds `thousandths` of a line bet from the next spin on.
    void enterWithPot(rules::Pay thousandths) {
        machine.enter(kCove);
        server.edit([=](server::Player& player) { player.state<server::Seat>(kCove).kept["pot"] = thousandths; });
    }

    void rewriteNextSpin(const std::function<void(Json&)>& change) {
        server.rewriteAnswers([=](Json& answer) { change(answer["response"]); }, {.action = "game"});
    }

    const Node* light(const std::string& name) { return machine.slot().findChild(name); }

    /// From the answer of a pot's spin, whose reels rest 1.25 s later and whose result comes 0.8 s after that.
    static constexpr Seconds kPotShow = 1.25 + 0.8 + 1;

    /// A pot's spin, from its answer to its result: the sign that silences the music, each column's hit, and the show
    /// a second after the spin's result: brought in, opened 4 s on, well or badly, and won or lost 3 s on.
    static std::vector<ShowEntry> potsShow(PotState state) {
        const bool isWon = state == PotState::Won;
        return {
            {0, "sound eff_btn"},
            {0, "sound eff_reravezud_pot_stack_light"},
            {0, "sound eff_reravezud_sign_pot"},
            {0, "music bgm_reravezud_normal volume 0"},
            {0.42, "sound eff_reravezud_hit_pot"},
            {0.83, "sound eff_reravezud_hit_pot"},
            {1.25, "sound eff_reravezud_hit_pot"},
            {kPotShow, "sound eff_reravezud_pot_appear_narr"},
            {kPotShow + 4, isWon ? "sound eff_reravezud_open_pot_good" : "sound eff_reravezud_open_pot_bad"},
            {kPotShow + 7, isWon ? "sound eff_reravezud_win_pot" : "sound eff_reravezud_lose_pot"},
        };
    }

    bool anyCellLit() {
        for (int index = 0; index < 9; ++index) {
            if (cove().isCellLit({index / 3, index % 3})) return true;
        }
        return false;
    }
};

TEST_F(DoubloonCove, OnEntryEachLabelCountsUpToItsJackpotWithThePoolThatTheServerHolds) {
    // After a machine without a pool, whose entry the game still holds as the player comes in.
    machine.enter(SlotKind::VadozOrave);
    journeys::revisitLobby(pilot);
    machine.enter(kCove);
    const Chips totalBet = machine.slot().totalBet();
    const Chips pool = cove().pool();
    EXPECT_GT(pool, 0);
    const auto label = [&](int count) {
        return dynamic_cast<const BasePayoutMoney*>(light(fmt::format("_jackpotLabel{}", count)));
    };
    const auto worth = [&](int count) { return rules::kVezavizorOzozovevJackpots.label(count, totalBet, pool); };
    const auto allAt = [&](auto shows) {
        return [&, shows] {
            for (int count = 4; count <= 9; ++count) {
                if (!label(count) || !shows(label(count)->currentValue(), worth(count))) return false;
            }
            return true;
        };
    };
    // From nothing to the jackpots over three seconds, and nothing that began before the entry counts them away.
    expectShowTimes(
        pilot,
        {
            {"the labels on their way up", 0, allAt([](Chips shown, Chips jackpot) { return shown < jackpot / 10; })},
            {"the labels past half their jackpots", 1.5,
             allAt([](Chips shown, Chips jackpot) { return 2 * shown >= jackpot; })},
            {"the labels at their jackpots", 3, allAt([](Chips shown, Chips jackpot) { return shown == jackpot; })},
        });
    pilot.wait(1);
    EXPECT_TRUE(allAt([](Chips shown, Chips jackpot) { return shown == jackpot; })());
}

TEST_F(DoubloonCove, FiveDoubloonsLightTheirLabelPlayTheCounterAndPayItsAmount) {
    machine.enter(kCove);
    const Chips totalBet = machine.slot().totalBet();
    const Chips poolBefore = cove().pool();
    machine.spin(doubloons(5));
    machine.waitForReels();
    bool wasCounted = false;
    machine.playUntil([&] {
        wasCounted = wasCounted || cove().isCounterShown();
        return wasCounted && !cove().isCounterShown() && anyCellLit();
    });
    ASSERT_EQ(cove().jackpotCount(), 5);
    // The win counts up to what the count paid.
    const server::ToldSpin& told = seat().lastSpin;
    const Chips paid = told.members.at("bonus_money") + told.members.at("jackpot_money");
    const BasePayoutMoney& figure = *machine.slot().cabinet().winMoneyBigDrawer;
    machine.playUntil([&] { return figure.currentValue() == paid; }, "the win's count");
    shot("cove-jackpot");
    EXPECT_TRUE(light("_jackpotLight5")->isVisible());
    EXPECT_FALSE(light("_jackpotLight4")->isVisible());

    // Each doubloon's cell is lit by the light over it.
    const rules::Window shown = machine.shownSymbols();
    int lit = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const rules::Cell cell{row, column};
            if (shown[cell] != rules::kVezavizorOzozovevJackpot) continue;
            ++lit;
            EXPECT_TRUE(cove().isCellLit(cell)) << row << "," << column;
            const Node* cellLight = light(fmt::format("_reelLight{}", 3 * row + column + 1));
            const BaseIcon& icon = machine.slot().reels().at(cell);
            const Vec2 lightCentre = screen::centerOf(*cellLight);
            const Vec2 iconCentre = screen::centerOf(icon);
            EXPECT_NEAR(lightCentre.x, iconCentre.x, 1) << row << "," << column;
            EXPECT_NEAR(lightCentre.y, iconCentre.y, 1) << row << "," << column;
        }
    }
    EXPECT_EQ(lit, 5);

    // What the label promised, with the pool that the spin's own bet has fed.
    EXPECT_EQ(paid, rules::kVezavizorOzozovevJackpots.label(5, totalBet, poolBefore + totalBet / 100));
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(DoubloonCove, ThreeDoubloonsShowNoCounterAndAWinDrawsNoLine) {
    machine.enter(kCove);
    machine.spin(doubloons(3));
    machine.waitForResult();
    EXPECT_FALSE(cove().isCounterShown());
    EXPECT_FALSE(light("_jackpotLight4")->isVisible());

    machine.spin(spins::win(2));
    machine.waitForResult();
    EXPECT_FALSE(machine.litCells().empty());
    EXPECT_TRUE(machine.shownLines().empty());
    for (const rules::Cell cell : machine.litCells()) {
        EXPECT_TRUE(cove().isCellLit(cell));
    }
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(DoubloonCove, ThePotRisesAStageAsItFills) {
    enterWithPot(6 * kPotPerTotalBet - 2 * kPotFeed);
    machine.spin(pot(0));
    machine.waitForResult();
    EXPECT_EQ(cove().potStage(), 1);
    machine.spin(pot(0));
    machine.waitForResult();
    EXPECT_EQ(cove().potStage(), 2);
    EXPECT_EQ(cove().potMoney(), 6 * machine.slot().totalBet());
    shot("cove-pot-stage");
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(DoubloonCove, ALostPotStaysAndAWonOneIsPaidWholeAndStartsAfresh) {
    // Three total bets are 120 line bets; each paid spin adds 0.8 of one, and the pot is told in whole line bets.
    enterWithPot(3 * kPotPerTotalBet);
    const Chips lineBet = machine.slot().lineBet();
    machine.spin(pot(1));
    machine.playUntil([&] { return cove().isPotShowing(); });
    machine.playUntil([&] { return !cove().isPotShowing(); }, "the pot's show");
    EXPECT_EQ(cove().potMoney(), 120 * lineBet);
    EXPECT_TRUE(restsOnTheServersBalance());

    const Chips balance = server.balance();
    machine.spin(pot(2));
    machine.playUntil([&] { return !cove().isPotShowing(); }, "the pot's show");
    EXPECT_EQ(seat().lastSpin.members.at("get_pot_money"), 121 * lineBet);
    EXPECT_EQ(server.balance(), balance - machine.slot().totalBet() + seat().lastSpin.win + 121 * lineBet);
    EXPECT_EQ(cove().potMoney(), 0);
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(DoubloonCove, ALargeWonPotIsPaidAfterItsBigWin) {
    enterWithPot(12 * kPotPerTotalBet);
    machine.spin(pot(2));
    bool sawBigWin = false;
    machine.playUntil([&] {
        if (pilot.find<BigWin>() && !sawBigWin) {
            sawBigWin = true;
            shot("cove-pot-big-win");
            // The pot is paid once the popup has been seen.
            EXPECT_GT(cove().potMoney(), 0);
        }
        return sawBigWin && !cove().isPotShowing();
    });
    EXPECT_EQ(cove().potMoney(), 0);
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(DoubloonCove, ABetChangeRedrawsThePotOnlyWhereTheEntryToldIt) {
    // Seven total bets fill the pot to its third stage, and the next bet up takes it back to the second.
    for (const bool isToldAtEntry : {true, false}) {
        SCOPED_TRACE(isToldAtEntry ? "told at the entry" : "left out at the entry");
        if (!isToldAtEntry) {
            server.rewriteAnswers([](Json& answer) { answer["response"]["game_info"].erase("pot_money"); },
                                  {.action = "enter_game"});
        }
        enterWithPot(7 * kPotPerTotalBet);
        machine.spin(spins::loss());
        machine.waitUntilIdle();
        ASSERT_EQ(cove().potStage(), 2);
        pilot.tap("bet");
        pilot.tap("betUp");
        pilot.tap("betDone");
        EXPECT_EQ(cove().potStage(), isToldAtEntry ? 1 : 2);
        journeys::revisitLobby(pilot);
    }
}

TEST_F(DoubloonCove, AnEntryShowsThePotAtItsStageAndSoundsOnlyARiseIntoIt) {
    struct Case {
        const char* name;
        rules::Pay thousandths;
        std::vector<ShowEntry> pot;
    };
    // The pot that the entry tells stands at its stage, and one above the first rises into it with that stage's sound.
    const std::vector<Case> cases{
        {"an empty pot", 0, {{0, "_potAnimation pot1"}}},
        {"a pot of one total bet", kPotPerTotalBet, {{0, "_potAnimation pot1"}}},
        {"a pot of seven total bets",
         7 * kPotPerTotalBet,
         {{0, "_potAnimation pot2_up"}, {0, "sound eff_reravezud_sign_lv2to3"}}},
        {"a pot of twelve total bets",
         12 * kPotPerTotalBet,
         {{0, "_potAnimation pot3_up"}, {0, "sound eff_reravezud_sign_lv3to4"}}},
    };
    // The entry tells the pot at the bet of the last paid spin.
    machine.enter(kCove);
    machine.spin(spins::loss());
    machine.waitUntilIdle();
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        journeys::revisitLobby(pilot);
        server.edit([&](server::Player& player) { player.state<server::Seat>(kCove).kept["pot"] = entry.thousandths; });
        ShowLog log(pilot);
        const Seconds entered = enterRecorded(log, kCove, 4);
        // Besides the pot, only the normal music, at half its volume; the rest is the lobby giving way and the
        // frame's own.
        std::vector<ShowEntry> table = theEntrysFrame("VezavizorOzozovev", "bgm_reravezud_normal");
        table.insert(table.end(), entry.pot.begin(), entry.pot.end());
        addTheBarsCoins(log, entered, table);
        log.expectRecord(entered, table, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline});
        EXPECT_FLOAT_EQ(ZvAudioEngine::getInstance().getBackgroundMusicVolume(), 0.5F);
        shot(fmt::format("cove-entry-pot-{}", entry.thousandths / kPotPerTotalBet));
    }
}

TEST_F(DoubloonCove, AnswersThatTheServerNeverSendsEndAtRest) {
    machine.enter(kCove);
    // A count, a pot and its amounts that an answer leaves out are none, not the last spin's.
    machine.spin(doubloons(4, 1));
    machine.waitUntilIdle();
    rewriteNextSpin([](Json& response) {
        for (const char* key : {"bonus_count", "bonus_money", "jackpot_money", "get_pot_money", "pot_state"}) {
            response.erase(key);
        }
    });
    machine.spin(spins::loss());
    machine.waitForResult();
    EXPECT_EQ(cove().jackpotCount(), 0);
    EXPECT_FALSE(cove().isCounterShown());
    EXPECT_EQ(cove().potState(), PotState::None);
    EXPECT_TRUE(restsOnTheServersBalance());

    // A pot state past those known is no pot, and a count past the grid's cells shows no counter.
    rewriteNextSpin([](Json& response) {
        response["pot_state"] = "3";
        response["bonus_count"] = "10";
    });
    machine.spin(spins::loss());
    machine.waitForResult();
    EXPECT_EQ(cove().potState(), PotState::None);
    EXPECT_FALSE(cove().isCounterShown());
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(DoubloonCove, ACountLightsItsCellsAtOnceAndCountsTheWinOnceTheCounterHasBeenSeen) {
    machine.enter(kCove);
    machine.spin(doubloons(5));
    machine.waitForReels();
    const BasePayoutMoney& figure = *machine.slot().cabinet().winMoneyBigDrawer;
    const Chips paid = [&] {
        const server::ToldSpin& told = seat().lastSpin;
        return told.win + told.members.at("bonus_money") + told.members.at("jackpot_money");
    }();
    // From the moment the reels rest; the result comes 0.8 s later.
    expectShowTimes(
        pilot,
        {
            {"the doubloons' cells", 0.8, [&] { return anyCellLit(); }},
            {"the win's sound", 0.8, [] { return isUnderWay("VezavizorOzozovev/sound/eff_reravezud_win_normal.mp3"); }},
            {"the counter", 0.8, [&] { return cove().isCounterShown(); }},
            {"the fifth jackpot's light", 0.8, [&] { return light("_jackpotLight5")->isVisible(); }},
            {"the jackpot's sound", 1.8,
             [] { return isUnderWay("VezavizorOzozovev/sound/eff_reravezud_win_jackpot.mp3"); }},
            {"the win counting up", 3.8, [&] { return figure.isVisible() && figure.currentValue() > 0; }},
            {"the win counted", 4.1, [&] { return figure.currentValue() == paid; }},
        });
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(DoubloonCove, ACountOfFiveSoundsItsJackpotASecondIntoItsCounterAndItsWinCountsThreeSecondsOn) {
    machine.enter(kCove);
    machine.spin(doubloons(5));
    machine.waitForReels();
    ShowLog log(pilot);
    recordUntilPlayAgain(log, machine);
    // From the rest: the result 0.8 s on lights the count's label and plays its counter, whose sound comes a second
    // into it, and the hit; the win counts 3 s on and play goes on 4 s after that, a big win's popup aside.
    std::vector<ShowEntry> table{
        {0.8, "sound eff_reravezud_win_normal"},
        {0.8, "Node 5_jackpot"},
        {1.8, "sound eff_reravezud_win_jackpot"},
        {3.8 + 4, "play again"},
    };
    addTheBarsCoins(log, 0, table);
    ASSERT_GT(log.timeOf("Node coin_spin"), 3.8);
    addTheCoinsFlight(log, 0, 3.8, table);
    log.expectRecord(0, table, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline});
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(DoubloonCove, ThePotsShowKeepsItsTimes) {
    enterWithPot(3 * kPotPerTotalBet);
    machine.spin(pot(2));
    machine.playUntil([&] { return machine.slot().reels().state() == ReelState::Stopping; }, "the answer");
    const Node& dark = *light("_iconDarkLayer");
    const auto& amount = dynamic_cast<const BasePayoutMoney&>(*light("_potMoneyLabel"));
    const auto shown = [&](const char* name) { return [this, name] { return light(name)->isVisible(); }; };
    bool wasDark = false;
    // From the answer: the grid darkens under the sign and brightens three seconds later. The reels rest at the
    // normal pace 1.25 s after the answer, and the spin's result comes 0.8 s later; then the pot's show.
    constexpr Seconds kRest = 1.25;
    expectShowTimes(
        pilot,
        {
            {"the sign's sound", 0, [] { return isUnderWay("VezavizorOzozovev/sound/eff_reravezud_sign_pot.mp3"); }},
            {"the grid dark", 0.3, [&] { return wasDark = wasDark || dark.opacity() == 160; }},
            {"the reels at rest", kRest, [&] { return machine.slot().reels().state() == ReelState::Idle; }},
            {"the grid bright again", 3.5, [&] { return wasDark && dark.opacity() == 0; }},
            {"the pot brought in", kRest + 1.8, shown("_freeSpinAnimationNode")},
            {"the pot opening", kRest + 5.8, shown("_potOpenEffect")},
            {"its result", kRest + 8.8, shown("_potResultEffect")},
            {"its amount counting", kRest + 9.44, [&] { return amount.currentValue() > 0; }},
            {"its coins", kRest + 11.8, [&] { return pilot.find<CollectPotBonusChipEffect>() != nullptr; }},
            {"the show's end", kRest + 13.8, [&] { return !cove().isPotShowing(); }},
        });
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(DoubloonCove, AutoPlaySpinsOnFourSecondsAfterAWinsResult) {
    machine.enter(kCove);
    machine.next(spins::win());
    machine.next(spins::loss());
    ShowLog log(pilot);
    log.recordWhole();
    log.ignoreBelow(*machine.slot().cabinet().iconsNode);
    pilot.tap("auto");
    pilot.tap("auto10");
    log.runUntil("posts game");
    const Seconds answer = log.timeOf("posts game");
    while (log.countOf("posts game") < 2 && log.now() < answer + 10) {
        log.run(kStep);
    }
    // The reels rest 1.25 s after the answer and the result comes 0.8 s later; the next spin 4 s after that, without
    // a tap.
    constexpr Seconds kResult = 1.25 + 0.8;
    std::vector<ShowEntry> table{
        {0, "sound eff_btn"},
        {0, "posts game"},
        {0, "sound eff_reravezud_pot_stack_light"},
        {0.42, "sound eff_reel_stop"},
        {0.83, "sound eff_reel_stop"},
        {1.25, "sound eff_reel_stop"},
        {kResult, "sound eff_reravezud_win_normal"},
        {kResult + 4, "posts game"},
        {kResult + 4, "sound eff_reravezud_pot_stack_light"},
    };
    addTheBarsCoins(log, answer, table);
    log.expectRecord(answer, table, {ShowKind::Sound, ShowKind::Music, ShowKind::Request});
    dispatch(events::kTouchStop);
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(DoubloonCove, ALostPotsSpinSoundsItsSignEachColumnsHitAndEachStepOfItsShow) {
    machine.enter(kCove);
    ShowLog log(pilot);
    log.recordWhole();
    machine.spin(pot(1));
    log.run(14);
    // The answer comes as the spin is asked for, and the top bar's balance counts the bet off. The reels rest 1.25 s
    // later, the result comes 0.8 s after that, and the pot's show a second later: brought in, opened 4 s on, lost
    // 3 s on, and over 3 s on.
    std::vector<ShowEntry> table = potsShow(PotState::Lost);
    table.insert(table.end(), {
                                  {0, "sound eff_coin_short"},
                                  {0, "sound eff_coin_short"},
                                  {kPotShow + 10, "music bgm_reravezud_normal volume 0.5"},
                              });
    log.expectRecord(log.timeOf("posts game"), table, {ShowKind::Sound, ShowKind::Music});
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(DoubloonCove, APotsSignDarkensTheGridAndThreeSecondsOnLiftsItAndOffersTheStopAgain) {
    machine.enter(kCove);
    machine.waitUntilIdle();
    const Node& dark = *cove().findChild("_iconDarkLayer");
    ShowLog log(pilot);
    log.recordWhole();
    log.watchWhen("the grid darkened", [&] { return dark.opacity() == 160; });
    log.watchWhen("the grid clear again", [&] { return dark.opacity() == 0; });
    machine.spin(pot(1));
    log.run(3.7);
    shot("cove-pot-sign-lifted");
    // The grid darkens over 0.3 s as the pot plays its sign; the stop goes out as the reels rest 1.25 s on, and comes
    // back 3 s after the answer, as the grid clears over 0.5 s and the pot goes back to its idle look. The pot's show
    // has begun meanwhile.
    log.expectRecord(log.timeOf("posts game"),
                     {
                         {0, "_potAnimation pot1_2"},
                         {0, "_reelEffect pot1"},
                         {0.3, "the grid darkened"},
                         {1.25, "spinStop disabled"},
                         {kPotShow, "_freeSpinAnimationNode once"},
                         {3, "spinStop enabled"},
                         {3.5, "the grid clear again"},
                         {3.5, "_potAnimation pot1"},
                     },
                     {ShowKind::Timeline, ShowKind::Button, ShowKind::Mark});
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(DoubloonCove, AWonPotsSpinSoundsItsSignItsOpeningAndItsCoinsAndRaisesTheMusicTwoSecondsAfterThem) {
    machine.enter(kCove);
    ShowLog log(pilot);
    log.recordWhole();
    machine.spin(pot(2));
    log.run(16);
    // As a lost pot's until it opens well 4 s into its show; won 3 s on, its coins fly 3 s after that, below a big
    // win, and the show is over 2 s later.
    const Seconds answer = log.timeOf("posts game");
    std::vector<ShowEntry> table = potsShow(PotState::Won);
    table.push_back({kPotShow + 10, "sound eff_reravezud_pot_coins"});
    table.push_back({kPotShow + 12, "music bgm_reravezud_normal volume 0.5"});
    addTheBarsCoins(log, answer, table);
    log.expectRecord(answer, table, {ShowKind::Sound, ShowKind::Music});
    EXPECT_EQ(cove().potMoney(), 0);
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(DoubloonCove, ALargeWonPotsCoinsFlyAsItsBigWinClosesAndTheMusicComesBackTwoSecondsLater) {
    enterWithPot(12 * kPotPerTotalBet);
    ShowLog log(pilot);
    log.recordWhole();
    machine.spin(pot(2));
    Seconds tapped = -1;
    while (log.timeOf("closes BigWin") < 0) {
        auto* popup = director().runningScene()->childOfType<BigWin>();
        if (popup && !popup->isClosing() && log.now() > log.timeOf("opens BigWin") + 1) {
            tapped = log.now();
            popup->close();
        }
        log.run(kStep);
        ASSERT_LT(log.now(), 60);
    }
    const Seconds closed = log.timeOf("closes BigWin");
    log.run(3);
    // The answer raises the pot to its top stage, and its sign silences the music. Won 3 s after its opening, the pot
    // raises its big win 3 s after that; its coins fly as the popup is closed, and the show is over 2 s later.
    const Seconds answer = log.timeOf("posts game");
    std::vector<ShowEntry> table = potsShow(PotState::Won);
    table.insert(table.end(), {
                                  {0, "sound eff_reravezud_sign_lv3to4"},
                                  {kPotShow + 10, "opens BigWin"},
                                  {kPotShow + 10, "sound BigWin"},
                                  {tapped - answer, "sound eff_btn"},
                                  {tapped - answer, "sound eff_reravezud_pot_coins"},
                                  {closed - answer, "closes BigWin"},
                                  {tapped - answer + 2, "music bgm_reravezud_normal volume 0.5"},
                              });
    addTheBarsCoins(log, answer, table);
    log.expectRecord(answer, table, {ShowKind::Sound, ShowKind::Music, ShowKind::Popup});
    EXPECT_EQ(cove().potMoney(), 0);
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(DoubloonCove, APotSpinsWinKeepsTheMusicSilentUntilThePotsShowIsOver) {
    enterWithPot(3 * kPotPerTotalBet);
    // The pot makes it a spin of the feature's class.
    machine.spin({.outcomeClass = server::OutcomeClass::Feature,
                  .where = [](const server::Outcome& outcome) { return !outcome.lines.wins.empty(); },
                  .members = {{"pot_state", 1}}});
    machine.playUntil([&] { return cove().isPotShowing(); }, "the pot's sign");
    const ZvAudioEngine& audio = ZvAudioEngine::getInstance();
    float loudest = 0;
    machine.playUntil(
        [&] {
            if (!cove().isPotShowing()) return true;
            loudest = std::max(loudest, audio.getBackgroundMusicVolume());
            return false;
        },
        "the pot's show");
    EXPECT_GT(seat().lastSpin.win, 0);
    EXPECT_EQ(loudest, 0);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.5f);
    EXPECT_TRUE(restsOnTheServersBalance());
}

constexpr SlotKind kRiches = SlotKind::ZurazivudUdErorori;
constexpr rules::Cell kCentre = rules::kZurazivudUdErororiCentre;

/// A free spin whose ring round the centre shows `jewels` crown jewels, those held before included.
ForcedSpin ringOf(int jewels) {
    return {.where = [=](const server::Outcome& outcome) {
        rules::Window ring = outcome.window;
        ring[kCentre] = rules::kNoSymbol;
        return ring.count({rules::kZurazivudUdErororiJackpot}) == jewels;
    }};
}

/// A free spin whose ring shows `jewels` crown jewels, those held before included, and whose centre shows one or not.
ForcedSpin ringAndCentreOf(int jewels, bool centreJewel) {
    return {.where = [=](const server::Outcome& outcome) {
        return ringOf(jewels).where(outcome) &&
               (outcome.window[kCentre] == rules::kZurazivudUdErororiJackpot) == centreJewel;
    }};
}

class NinefoldRiches : public MachineTest {
protected:
    ZurazivudUdErorori& riches() { return dynamic_cast<ZurazivudUdErorori&>(machine.slot()); }

    int heldCells() {
        int held = 0;
        for (int index = 0; index < 9; ++index) {
            held += riches().held().isHeld({index / 3, index % 3}) ? 1 : 0;
        }
        return held;
    }

    /// The medallion opens free spins, the first of them holds `jewels` round it, and the next `more` hold no more.
    void openFreeSpinsHolding(int jewels, int more = 0) {
        machine.enter(kRiches);
        machine.spin(spins::freeSpins());
        for (int spin = 0; spin <= more; ++spin) {
            machine.next(ringOf(jewels));
        }
        machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
        machine.playUntil([&] { return machine.slot().freeSpins().spinsLeft() == 4; }, "the first free spin");
        machine.waitForResult();
    }

    /// A free spin's count of `count`, from its result at `result`: the medallion grows with its sound beside the
    /// hit, the counter comes half a second later with its jackpot; the run's end at `end`, its sound in place of its
    /// music, and normal play with its music 2 s later.
    static std::vector<ShowEntry> theCountAndTheRunsEnd(Seconds result, int count, Seconds end) {
        return {
            {result, "sound eff_doroviz_bonus_symbol_scale_up"},
            {result, "sound eff_doroviz_normal_hit"},
            {result + 0.5, fmt::format("Node {}_jackpot", count)},
            {result + 0.5, "sound eff_doroviz_jackpot"},
            {end, "music bgm_doroviz_bonus stops"},
            {end, "sound bgm_doroviz_bonus_out"},
            {end + 2, "music bgm_doroviz_normal"},
            {end + 2, "play again"},
        };
    }

    void playUntilTheLastFreeSpinRests() {
        machine.playUntil(
            [&] {
                return machine.slot().freeSpins().spinsLeft() == 0 && machine.slot().reels().state() != ReelState::Idle;
            },
            "the last free spin");
        machine.playUntil([&] { return machine.slot().reels().state() == ReelState::Idle; }, "the reels to stop");
    }
};

TEST_F(NinefoldRiches, HeldJewelsFlyIntoTheMedallionAndTheLastFreeSpinPaysTheirCount) {
    openFreeSpinsHolding(4, 4);
    EXPECT_EQ(heldCells(), 4);
    machine.playUntil([&] { return !riches().hasJewelsInFlight(); }, "the jewels' flights");
    EXPECT_EQ(riches().jewelsInMedallion(), 4);
    shot("riches-held");
    bool wasCounted = false;
    machine.playUntil(
        [&] {
            if (riches().isCounterShown() && !std::exchange(wasCounted, true)) {
                pilot.wait(1);
                shot("riches-count");
            }
            return !machine.slot().freeSpins().isUnderWay() && !machine.slot().isSpinning();
        },
        "the run's end");
    EXPECT_TRUE(wasCounted);
    EXPECT_GE(riches().jackpotCount(), 4);
    EXPECT_GT(seat().lastSpin.members.at("bonus_money"), 0);
    // The jewels stay on the grid round the medallion until the next spin.
    EXPECT_EQ(riches().medallion(), nullptr);
    EXPECT_EQ(machine.shownSymbols()[kCentre], rules::kZurazivudUdErororiScatter);
    EXPECT_EQ(std::ranges::count(machine.shownSymbols().symbols(), rules::kZurazivudUdErororiJackpot), 4);
    EXPECT_TRUE(restsOnTheServersBalance());

    machine.spin(spins::loss());
    EXPECT_TRUE(restsOnTheServersBalance());
}

// The pool that the answer tells has paid the jackpot already; the row of the count shows what was paid.
TEST_F(NinefoldRiches, TheRowOfTheJackpotThatPaysShowsWhatItPays) {
    // Other players have raised the pool well above its seed, which a jackpot cannot take it below.
    server.editShared([](server::StateBag& shared) {
        server::feedPool(shared, kRiches, *server::findMachine(kRiches)->sharedPool(), 300'000'000);
    });
    openFreeSpinsHolding(4, 4);
    playUntilTheLastFreeSpinRests();
    machine.playUntil([&] { return riches().isCounterShown(); }, "the count");
    const int count = riches().jackpotCount();
    ASSERT_GE(count, 4);
    const auto& told = seat().lastSpin.members;
    const Chips paid = told.at("bonus_money") + told.at("jackpot_money");
    pilot.wait(3);
    const auto& row = pilot.waitFor<BasePayoutMoney>(fmt::format("_jackpotLabel{}", count));
    EXPECT_EQ(row.currentValue(), paid);
    shot("riches-row-paid");
    // The next spin's rows follow the pool again.
    machine.waitUntilIdle();
    machine.spin(spins::loss());
    machine.waitForResult();
    pilot.wait(3.1);
    EXPECT_EQ(row.currentValue(),
              rules::kZurazivudUdErororiJackpots.label(count, machine.slot().totalBet(), riches().pool()));
}

TEST_F(NinefoldRiches, ACountPlaysItsSoundAtOnceAndInFreeSpinsWaitsForTheMedallionToGrow) {
    constexpr const char* kJackpotSound = "ZurazivudUdErorori/sound/eff_doroviz_jackpot.mp3";
    machine.enter(kRiches);
    const auto counting = [&] {
        const BasePayoutMoney& figure = *machine.slot().cabinet().winMoneyBigDrawer;
        return figure.isVisible() && figure.currentValue() > 0;
    };
    const auto cellsLit = [&] {
        return std::ranges::any_of(std::views::iota(0, 9), [&](int index) {
            return riches().isCellLit({index / 3, index % 3});
        });
    };
    machine.spin({.where = [](const server::Outcome& outcome) {
        return std::ranges::count(outcome.window.symbols(), rules::kZurazivudUdErororiJackpot) == 5;
    }});
    machine.waitForReels();
    // From the moment the reels rest.
    expectShowTimes(pilot, {
                               {"the crown jewels' cells", 0.8, cellsLit},
                               {"the counter", 0.8, [&] { return riches().isCounterShown(); }},
                               {"the jackpot's sound", 0.8, [] { return isUnderWay(kJackpotSound); }},
                               {"the win counting up", 3.8, counting},
                           });
    machine.waitUntilIdle();

    // The last free spin counts the jewels held with those that land. The machine is entered afresh.
    openFreeSpinsHolding(4, 3);
    playUntilTheLastFreeSpinRests();
    const BaseIcon& medallion = *riches().medallion();
    const Vec2 centre = machine.slot().reels().homeOf(kCentre) + Vec2{81, 81};
    EXPECT_NEAR(medallion.position().x, centre.x, 1);
    EXPECT_NEAR(medallion.position().y, centre.y, 1);
    expectShowTimes(pilot, {
                               {"the crown jewels' cells", 0.8, cellsLit},
                               {"the medallion grown to twice its size", 1.3, [&] { return medallion.scale().x == 2; }},
                               {"the counter", 1.3, [&] { return riches().isCounterShown(); }},
                               {"the jackpot's sound", 1.3, [] { return isUnderWay(kJackpotSound); }},
                               {"the win counting up", 5.3, counting},
                           });
    shot("riches-count-grown");
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(NinefoldRiches, TheMedallionShinesAndOpensFreeSpinsASecondLater) {
    machine.enter(kRiches);
    EXPECT_EQ(machine.shownSymbols().count({rules::kZurazivudUdErororiJackpot}), 8) << "round the medallion";
    machine.spin(spins::freeSpins());
    machine.waitForReels();
    const int posted = spinsPosted();
    const auto shown = [this](const char* name) {
        return [this, name] {
            const Node* node = machine.slot().findChild(name);
            return node && node->isVisible();
        };
    };
    const auto inFreeSpinMode = [&] {
        return machine.slot().freeSpins().isBonusMode() && machine.slot().cabinet().bonusIndicator->isVisible();
    };
    bool showedTotalWin = false;
    const auto totalWinShown = [&] { return showedTotalWin = showedTotalWin || pilot.find("_labelTotalWinMoney"); };
    // From the moment the reels rest: the result at 0.8 s, and with no popup the medallion's shine at once.
    expectShowTimes(
        pilot,
        {
            {"the shine", 0.8,
             [] { return isUnderWay("ZurazivudUdErorori/sound/eff_doroviz_bonus_symbol_shine.mp3"); }},
            {"the stars", 0.8, [&] { return pilot.find<Particles>() != nullptr; }},
            {"the entry", 1.8, shown("_bonusIn")},
            {"its sound", 1.8, [] { return isUnderWay("ZurazivudUdErorori/sound/bgm_doroviz_bonus_in.mp3"); }},
            {"the medallion over the centre", 1.8, [&] { return riches().medallion() != nullptr; }},
            {"free-spin mode, its counter and scenery", 3.8, inFreeSpinMode},
            {"the first free spin", 4.8, [&] { return spinsPosted() > posted; }},
            {"the free spins' music", 4.8, [] { return isUnderWay("ZurazivudUdErorori/sound/bgm_doroviz_bonus.mp3"); }},
        });
    // Free spins started in play keep no total: the panel's field stays WIN.
    EXPECT_FALSE(totalWinShown());
    EXPECT_FALSE(machine.slot().freeSpins().inBonusRun());
}

TEST_F(NinefoldRiches, FreeSpinsOpenWithTheMedallionsShineTheirEntryAndTheirMusicAndNothingElse) {
    machine.enter(kRiches);
    machine.spin({.outcomeClass = server::OutcomeClass::FreeSpins,
                  .where = [](const server::Outcome& outcome) { return outcome.lines.wins.empty(); }});
    machine.waitForReels();
    ShowLog log(pilot);
    log.recordWhole();
    log.ignoreBelow(*machine.slot().cabinet().iconsNode);
    log.runUntil("posts game");
    log.run(0.5);
    // From the rest: the result 0.8 s on and the medallion's shine with it; the entry a second later, which stops the
    // music for its own sound; the first free spin 3 s after that, with the free spins' music.
    std::vector<ShowEntry> table{
        {0.8, "sound eff_doroviz_bonus_symbol_shine"},
        {1.8, "music bgm_doroviz_normal stops"},
        {1.8, "sound bgm_doroviz_bonus_in"},
        {1.8, "_bonusIn once"},
        {4.8, "posts game"},
        {4.8, "music bgm_doroviz_bonus"},
    };
    addTheBarsCoins(log, 0, table);
    log.expectRecord(0, table, {ShowKind::Sound, ShowKind::Music, ShowKind::Request, ShowKind::Timeline});
    machine.waitUntilIdle();
}

TEST_F(NinefoldRiches, TheLastFreeSpinsJackpotIsPaidAsItLandsWithItsOwnBigWin) {
    // A ring of crown jewels, whose jackpot is a big win.
    openFreeSpinsHolding(8, 4);
    bool sawBigWin = false;
    machine.playUntil(
        [&] {
            if (pilot.find<BigWin>() && !std::exchange(sawBigWin, true)) {
                EXPECT_TRUE(machine.slot().freeSpins().isBonusMode());
                shot("riches-free-spin-big-win");
            }
            return sawBigWin && !pilot.find<BigWin>();
        },
        "the big win");
    EXPECT_GE(riches().jackpotCount(), 6);
    // Paid into the balance before the run ends, with nothing left for a total.
    const auto& balance = pilot.waitFor<BasePayoutMoney>("_balance");
    machine.playUntil([&] { return balance.currentValue() == server.balance(); }, "the jackpot in the balance");
    EXPECT_TRUE(machine.slot().freeSpins().isBonusMode());
    EXPECT_EQ(machine.slot().freeSpins().totalWin(), 0);
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(NinefoldRiches, TheRunEndsWithItsSoundAndGoesBackToPlayWithoutATotal) {
    openFreeSpinsHolding(4, 4);
    playUntilTheLastFreeSpinRests();
    bool showedEndScreen = false;
    const auto endScreenShown = [&] { return showedEndScreen = showedEndScreen || pilot.find("_bonusOut"); };
    // From the last free spin's rest: its count is shown for 4.5 s and its win for 4 s more.
    expectShowTimes(
        pilot,
        {
            {"the free spins' end sound", 9.3,
             [] { return isUnderWay("ZurazivudUdErorori/sound/bgm_doroviz_bonus_out.mp3"); }},
            {"the held cells back on the grid", 10.3,
             [&] {
                 endScreenShown();
                 return riches().medallion() == nullptr && heldCells() == 0;
             }},
            {"the normal scenery", 10.3, [&] { return !machine.slot().cabinet().bonusIndicator->isVisible(); }},
            {"play again", 11.3, [&] { return !machine.slot().isSpinning(); }},
            {"the normal music", 11.3, [] { return isUnderWay("ZurazivudUdErorori/sound/bgm_doroviz_normal.mp3"); }},
        });
    shot("riches-run-end");
    EXPECT_FALSE(showedEndScreen);
    EXPECT_EQ(machine.shownSymbols()[kCentre], rules::kZurazivudUdErororiScatter);
    EXPECT_EQ(std::ranges::count(machine.shownSymbols().symbols(), rules::kZurazivudUdErororiJackpot), 4);
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(NinefoldRiches, AJewelHeldOnWhatWouldBeTheLastFreeSpinGivesOneMore) {
    openFreeSpinsHolding(0, 3);
    machine.next(ringOf(1));
    machine.next(ringOf(1));
    machine.playUntil([&] { return !machine.slot().freeSpins().isUnderWay() && !machine.slot().isSpinning(); },
                      "the run's end");
    const auto isFree = [](const server::ReceivedRequest& request) {
        return request.parameters.at("is_bonus_mode") == "1";
    };
    EXPECT_EQ(std::ranges::count_if(server.requests("game"), isFree), 6);
    EXPECT_EQ(seat().freeSpins, 0);
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(NinefoldRiches, ARunLeftMidwayComesBackWithItsHeldJewelsAndPaysAtItsEnd) {
    openFreeSpinsHolding(3, 1);
    pilot.restartGame();
    machine.enter(kRiches);
    EXPECT_EQ(heldCells(), 3);
    EXPECT_EQ(riches().jewelsInMedallion(), 3);
    EXPECT_FALSE(riches().held().isHeld(kCentre));
    shot("riches-resumed");

    const Chips before = server.balance();
    machine.next(ringOf(3));
    machine.next(ringOf(4));
    machine.playUntil([&] { return !machine.slot().freeSpins().isUnderWay() && !machine.slot().isSpinning(); },
                      "the run's end");
    EXPECT_GT(server.balance(), before);
    EXPECT_TRUE(restsOnTheServersBalance());
    // The run's total is paid and cleared, and its counter gives way to the spin's win.
    EXPECT_FALSE(machine.slot().cabinet().bonusIndicator->isVisible());
    EXPECT_EQ(machine.slot().freeSpins().totalWin(), 0);
    EXPECT_EQ(seat().freeSpins, 0);
}

TEST_F(NinefoldRiches, NewlyHeldJewelsTurnAndFlyIntoTheMedallionTogetherAsTheNextFreeSpinStarts) {
    machine.enter(kRiches);
    machine.spin(spins::freeSpins());
    machine.next(ringOf(2));
    machine.playUntil([&] { return machine.slot().freeSpins().spinsLeft() == 4; }, "the first free spin");
    machine.playUntil([&] { return machine.slot().reels().state() == ReelState::Idle; }, "its reels to stop");
    ShowLog log(pilot);
    log.recordWhole();
    log.ignoreBelow(*machine.slot().cabinet().iconsNode);
    log.runUntil("posts game");
    log.run(0.5);
    // From the rest: the result 0.8 s on turns each new jewel with its sound and sends it flying with another; the
    // spin pays nothing, so the next comes half a second later, and the flights land together as it turns.
    const Seconds landed = log.timeOf("sound eff_doroviz_gem_hit");
    ASSERT_GT(landed, 0.8);
    std::vector<ShowEntry> table{{1.3, "posts game"}};
    for (int jewel = 0; jewel < 2; ++jewel) {
        table.insert(table.end(), {{0.8, "sound eff_doroviz_symbol_transform"},
                                   {0.8, "sound eff_doroviz_gem_move"},
                                   {landed, "sound eff_doroviz_gem_hit"}});
    }
    log.expectRecord(0, table,
                     {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Popup, ShowKind::Request});
    EXPECT_EQ(riches().jewelsInMedallion(), 2);
    EXPECT_EQ(heldCells(), 2);
    machine.waitUntilIdle();
}

TEST_F(NinefoldRiches, ACountOfFourHeldJewelsGrowsTheMedallionSoundsItsJackpotAndEndsTheRun) {
    // Four jewels held on the first free spin, none more, and the last shows only them.
    openFreeSpinsHolding(4, 3);
    machine.next(ringAndCentreOf(4, false));
    playUntilTheLastFreeSpinRests();
    std::vector<std::string> lights;
    for (int index = 0; index < 9; ++index) {
        if (riches().held().isHeld({index / 3, index % 3}))
            lights.push_back(fmt::format("shows _reelLight{}", index + 1));
    }
    ASSERT_EQ(lights.size(), 4);
    ShowLog log(pilot);
    recordUntilPlayAgain(log, machine);
    // From the last free spin's rest: its result 0.8 s on lights the held jewels' cells and grows the medallion with
    // its sound and sounds the hit; the counter half a second later with its jackpot; the win counts 4.5 s after the
    // result and flies a second later; play goes on 4 s after the count, which ends the run: its end sound, and normal
    // play with its music 2 s on.
    std::vector<ShowEntry> table = theCountAndTheRunsEnd(0.8, 4, 9.3);
    table.push_back({1.3, "shows _jackpotLight4"});
    for (const std::string& light : lights) {
        table.push_back({0.8, light});
    }
    // The win's coins fly 1.6 s after it starts counting.
    ASSERT_NEAR(log.timeOf("Node coin_spin"), 6.9, kShowLeeway);
    addTheCoinsFlight(log, 0, 6.9, table);
    addTheBarsCoins(log, 0, table);
    log.expectRecord(0, table,
                     {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Popup, ShowKind::Request});
    EXPECT_EQ(riches().jackpotCount(), 4);
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(NinefoldRiches, ARunTakenUpOnEntryAtTheFastestPaceGathersItsCountIntoItsTotal) {
    openFreeSpinsHolding(3);
    pilot.restartGame();
    machine.enter(kRiches);
    machine.chooseSpeed(SpinSpeed::SuperFast);
    // Three spins that hold nothing more, and a last whose count is the three held jewels and one in the centre.
    for (int spin = 0; spin < 3; ++spin) {
        machine.next(ringOf(3));
    }
    machine.next(ringAndCentreOf(3, true));
    ShowLog log(pilot);
    log.recordWhole();
    log.ignoreBelow(*machine.slot().cabinet().iconsNode);
    bool ended = false;
    log.watchWhen("play again", [&] {
        ended = ended || !machine.slot().freeSpins().isBonusMode();
        return ended && !machine.slot().isSpinning();
    });
    log.runUntil("play again");
    log.run(0.5);
    // From the first free spin's request, 3 s after the entry: each spin's reels land together 2.13 s after its answer
    // and its result comes 0.8 s later; a loss spins on 0.3 s after it. The last spin's count grows the medallion and
    // shows its counter half a second on, as at every pace, but its win is neither animated nor counted: it goes
    // into the run's total 4.5 s after the result, and the run ends half a second later.
    constexpr Seconds kLanding = 128 * kStep;
    // The next spin is asked for in the step after the pause.
    constexpr Seconds kSpinEvery = kLanding + 0.8 + 0.3 + kStep;
    constexpr Seconds kResult = 3 * kSpinEvery + kLanding + 0.8;
    std::vector<ShowEntry> table = theCountAndTheRunsEnd(kResult, 4, kResult + 5);
    table.push_back({kResult + 4.5, "_labelTotalWinMoney counts"});
    for (int spin = 0; spin < 4; ++spin) {
        table.push_back({spin * kSpinEvery, "posts game"});
        for (int column = 0; column < 3; ++column) {
            table.push_back({spin * kSpinEvery + kLanding, "sound eff_doroviz_reel_stop"});
        }
    }
    const Seconds first = log.timeOf("posts game");
    // The total flies into the balance as the run ends.
    addTheCoinsFlight(log, first, kResult + 5, table);
    addTheBarsCoins(log, first, table);
    log.expectRecord(first, table,
                     {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Popup, ShowKind::Request});
    EXPECT_EQ(log.countOf("shows winCounter"), 0);
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(NinefoldRiches, ARunStartedInPlayRaisesTheBigWinOfItsLastCountAndEndsAsItCloses) {
    openFreeSpinsHolding(5, 3);
    machine.next(ringAndCentreOf(5, true));
    playUntilTheLastFreeSpinRests();
    ShowLog log(pilot);
    log.recordWhole();
    log.ignoreBelow(*machine.slot().cabinet().iconsNode);
    log.watchWhen("play again", [&] { return !machine.slot().isSpinning(); });
    log.runUntil("opens BigWin", 10);
    shot("riches-run-big-win");
    log.run(2);
    const Seconds tap = log.now();
    director().runningScene()->childOfType<BigWin>()->close();
    log.runUntil("play again");
    log.run(0.5);
    // From the last free spin's rest: its count of six, whose win counts 4.5 s after the result and is a big win: its
    // popup turns the music down as it opens, and the win flies 1.6 s after it started counting. The player closes
    // the popup 2 s on, which brings the music up and goes on: the run ends 4 s later.
    std::vector<ShowEntry> table = theCountAndTheRunsEnd(0.8, 6, tap + 4);
    table.insert(table.end(), {{5.3, "opens BigWin"},
                               {5.3, "sound BigWin"},
                               {5.3, "music bgm_doroviz_bonus volume 0"},
                               {5.3, "BigWin start"},
                               {5.3, "Node loop"},
                               {5.3, "Node loop"},
                               {tap, "sound eff_btn"},
                               {tap, "music bgm_doroviz_bonus volume 1"},
                               {tap + 0.23, "closes BigWin"}});
    addTheCoinsFlight(log, 0, 6.9, table);
    ASSERT_NEAR(log.timeOf("Node coin_spin"), 6.9, kShowLeeway);
    addTheBarsCoins(log, 0, table);
    log.expectRecord(0, table,
                     {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Popup, ShowKind::Request});
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(NinefoldRiches, ARunTakenUpOnEntryGathersABigCountIntoItsTotalWithoutABigWin) {
    openFreeSpinsHolding(5);
    pilot.restartGame();
    machine.enter(kRiches);
    // Three spins that hold nothing more, and a last that counts six: the five held and one in the centre.
    for (int spin = 0; spin < 3; ++spin) {
        machine.next(ringOf(5));
    }
    machine.next(ringAndCentreOf(5, true));
    playUntilTheLastFreeSpinRests();
    ShowLog log(pilot);
    recordUntilPlayAgain(log, machine);
    // From the last free spin's rest: its count as in a run started in play, but the win, which would be a big win
    // there, counts and a second later moves into the run's total, in 0.8 s; the run pays its total as it ends 4 s
    // after the count.
    std::vector<ShowEntry> table = theCountAndTheRunsEnd(0.8, 6, 9.3);
    table.push_back({5.3, "winCounter counts"});
    table.push_back({5.3 + 1 + 0.8, "_labelTotalWinMoney counts"});
    addTheCoinsFlight(log, 0, 9.3, table);
    addTheBarsCoins(log, 0, table);
    log.expectRecord(0, table,
                     {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Popup, ShowKind::Request});
    const Chips lineBet = machine.slot().lineBet();
    EXPECT_GE(seat().lastSpin.members.at("bonus_money") + seat().lastSpin.members.at("jackpot_money"), 300 * lineBet);
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(NinefoldRiches, AFreshEntryPlaysTheNormalMusicAtTheVolumeItHasAndLeavesTheBetFree) {
    machine.enter(kRiches);
    journeys::revisitLobby(pilot);
    ZvAudioEngine::getInstance().setBackgroundMusicVolume(0.8F);
    ShowLog log(pilot);
    const Seconds entered = enterRecorded(log, kRiches, 4);
    // The normal music, nothing of a run or its medallion; the rest is the lobby giving way and the frame's own.
    std::vector<ShowEntry> table = theEntrysFrame("ZurazivudUdErorori", "bgm_doroviz_normal");
    addTheBarsCoins(log, entered, table);
    log.expectRecord(entered, table, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline});
    EXPECT_FLOAT_EQ(ZvAudioEngine::getInstance().getBackgroundMusicVolume(), 0.8F);
    EXPECT_FALSE(machine.slot().cabinet().bonusIndicator->isVisible());
    const Chips before = machine.slot().totalBet();
    pilot.tap("bet");
    pilot.tap("betUp");
    pilot.tap("betDone");
    EXPECT_NE(machine.slot().totalBet(), before);
}

TEST_F(NinefoldRiches, ARunTakenUpOnEntryPlaysItsMusicAtOnceAndSpinsOnThreeSecondsLater) {
    openFreeSpinsHolding(3, 1);
    pilot.restartGame();
    machine.enter(kRiches);
    // No entry is played again: the run's music, its counter and the held jewels are there as the machine opens.
    EXPECT_TRUE(isUnderWay("ZurazivudUdErorori/sound/bgm_doroviz_bonus.mp3"));
    EXPECT_FALSE(isUnderWay("ZurazivudUdErorori/sound/bgm_doroviz_normal.mp3"));
    EXPECT_TRUE(machine.slot().cabinet().bonusIndicator->isVisible());
    EXPECT_EQ(heldCells(), 3);
    ShowLog log(pilot);
    log.recordWhole();
    log.runUntil("posts game");
    log.run(0.5);
    std::vector<ShowEntry> table{{3, "posts game"}};
    addTheBarsCoins(log, 0, table);
    log.expectRecord(0, table, {ShowKind::Sound, ShowKind::Music, ShowKind::Request});
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(NinefoldRiches, ARunThatEndsOnALossSoundsItsEndAndGoesBackToPlayWithItsMusic) {
    const ForcedSpin lossWithoutJewels{.outcomeClass = server::OutcomeClass::Loss, .where = ringOf(0).where};
    machine.enter(kRiches);
    machine.spin(spins::freeSpins());
    for (int spin = 0; spin < 5; ++spin) {
        machine.next(lossWithoutJewels);
    }
    machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
    playUntilTheLastFreeSpinRests();
    const bool showsMedallion = machine.slot().reels().at(kCentre).value == rules::kZurazivudUdErororiScatter;
    ShowLog log(pilot);
    recordUntilPlayAgain(log, machine);
    // From the last free spin's rest: its result 0.8 s on, the pause after a loss, and the run's end, whose normal
    // mode comes a second later and play with its music a second after that.
    std::vector<ShowEntry> table{
        {1.3, "music bgm_doroviz_bonus stops"},
        {1.3, "sound bgm_doroviz_bonus_out"},
        {3.3, "music bgm_doroviz_normal"},
        {3.3, "play again"},
    };
    if (showsMedallion) table.push_back({0.8, "sound eff_doroviz_bonus_symbol_shine"});
    log.expectRecord(0, table, {ShowKind::Sound, ShowKind::Music, ShowKind::Request});
    EXPECT_FALSE(machine.slot().cabinet().bonusIndicator->isVisible());
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(NinefoldRiches, EntriesThatTheServerNeverSendsHoldNothingAndStillPlay) {
    // Strips of no cells and of more than the reels keep, and held marks that are not crown jewels or are on the
    // centre.
    server.rewriteAnswers(
        [](Json& answer) {
            Json& info = answer["response"]["game_info"];
            info["normal_reel"] = Json::array({"", "", ""});
            info["bonus_reel"][0] = fmt::format("{}", fmt::join(std::vector<int>(151, 3), ","));
        },
        {.action = "enter_game"});
    machine.enter(kRiches);
    machine.spin(spins::win());
    EXPECT_TRUE(restsOnTheServersBalance());

    openFreeSpinsHolding(0);
    server.rewriteAnswers(
        [](Json& answer) {
            Json& info = answer["response"]["game_info"];
            info["arr5"] = "8";
            info["arr1"] = "7";
            info.erase("arr2");
        },
        {.action = "enter_game"});
    pilot.restartGame();
    machine.enter(kRiches);
    EXPECT_EQ(heldCells(), 0);
    EXPECT_TRUE(restsOnTheServersBalance());
}

class GridMachines : public MachineTest {};

TEST_F(GridMachines, EachColumnSoundsItsStopOnce) {
    struct Case {
        SlotKind kind;
        ForcedSpin spin;
        std::string sound;
    };
    const std::vector<Case> cases{
        {kCove, spins::loss(), "eff_reel_stop"},
        {kCove, pot(1), "eff_reravezud_hit_pot"},
        {kRiches, spins::loss(), "eff_doroviz_reel_stop"},
    };
    const std::vector<std::string> stops{"sound eff_reel_stop", "sound eff_reravezud_hit_pot",
                                         "sound eff_doroviz_reel_stop"};
    for (const Case& spin : cases) {
        SCOPED_TRACE(spin.sound);
        machine.enter(spin.kind);
        ShowLog log(pilot);
        machine.spin(spin.spin);
        bool turned = false;
        log.watchWhen("the reels at rest", [&] {
            turned = turned || machine.slot().reels().state() != ReelState::Idle;
            return turned && machine.slot().reels().state() == ReelState::Idle;
        });
        log.runUntil("the reels at rest");
        for (const std::string& stop : stops) {
            EXPECT_EQ(log.countOf(stop), stop == "sound " + spin.sound ? 3 : 0) << stop;
        }
        machine.waitUntilIdle();
    }
}

TEST_F(GridMachines, AtEveryPaceTheReelsTurnAWhileAfterTheAnswer) {
    // Each reel lands ten cells after its stop is set, at 64 points a step, or 64.8 on Ninefold Riches' cells of 182:
    // one after another at the normal pace, all together 100 steps of the reels after the answer in the fast ones.
    // Doubloon Cove sets its first stop at once at the normal pace, Ninefold Riches 100 steps after the answer.
    struct Pace {
        SlotKind kind;
        SpinSpeed speed;
        std::array<Seconds, 3> landings;
    };
    std::optional<SlotKind> entered;
    for (const Pace& pace :
         {Pace{kCove, SpinSpeed::Normal, {0.42, 0.83, 1.25}}, Pace{kCove, SpinSpeed::Fast, {2.08, 2.08, 2.08}},
          Pace{kCove, SpinSpeed::SuperFast, {2.08, 2.08, 2.08}}, Pace{kRiches, SpinSpeed::Normal, {2.13, 2.6, 3.07}},
          Pace{kRiches, SpinSpeed::Fast, {2.13, 2.13, 2.13}}}) {
        SCOPED_TRACE(fmt::format("{} {}", rules::machineEntry(pace.kind).className, static_cast<int>(pace.speed)));
        if (entered != pace.kind) machine.enter(*(entered = pace.kind));
        const Reels& reels = machine.slot().reels();
        const auto lands = [&](int column) { return [&reels, column] { return reels[column].motion.stopped; }; };
        machine.chooseSpeed(pace.speed);
        machine.spin(spins::loss());
        machine.playUntil([&] { return reels.state() == ReelState::Stopping; }, "the answer");
        expectShowTimes(pilot, {{"the first reel", pace.landings[0], lands(0)},
                                {"the second reel", pace.landings[1], lands(1)},
                                {"the third reel", pace.landings[2], lands(2)}});
        machine.waitUntilIdle();
    }
}

TEST_F(GridMachines, ALandingSymbolDipsOnceByAQuarterOfItsCell) {
    for (const SlotKind kind : {kCove, kRiches}) {
        SCOPED_TRACE(rules::machineEntry(kind).className);
        machine.enter(kind);
        const Reels& reels = machine.slot().reels();
        machine.spin(spins::loss());
        machine.playUntil([&] { return reels[0].motion.stopped; }, "the first reel's landing");
        // Down in 0.1 s and home again 0.4 s later, followed step by step from the landing on.
        const rules::Cell middle{1, 0};
        float deepest = 0;
        int deepestStep = 0;
        int homeStep = 0;
        for (int step = 0; step < 45; ++step) {
            const float below = reels.homeOf(middle).y - reels.at(middle).position().y;
            if (below > deepest + 0.01f) {
                deepest = below;
                deepestStep = step;
            }
            if (deepest > 0 && below <= 0.01f && homeStep == 0) homeStep = step;
            pilot.step();
        }
        EXPECT_NEAR(deepest, 40, 0.5);
        EXPECT_NEAR(deepestStep, 6, 1);
        EXPECT_NEAR(homeStep, 30, 1);
        machine.waitUntilIdle();
    }
}

TEST_F(GridMachines, AStopTapRightAfterTheAnswerLandsTheThreeColumnsTogether) {
    // Each column's stop is set at once and it comes ten cells on at 80 points a step, less what the reel has turned
    // into its cell: about 20 steps for Doubloon Cove's cells of 160, 23 for Ninefold Riches' of 182. The press
    // takes the stop button away.
    struct Case {
        SlotKind kind;
        int steps;
        std::vector<std::string> atTheTap;
        std::string stop;
    };
    for (const Case& tapped : {Case{kCove, 19, {"sound eff_reravezud_pot_stack_light"}, "sound eff_reel_stop"},
                               Case{kRiches, 23, {}, "sound eff_doroviz_reel_stop"}}) {
        SCOPED_TRACE(rules::machineEntry(tapped.kind).className);
        machine.enter(tapped.kind);
        ShowLog log(pilot);
        log.recordWhole();
        machine.spin(spins::loss());
        pilot.tap("spinStop");
        pilot.step();
        // A second press in the same spin does nothing.
        dispatch(events::kTouchSpinStop);
        log.run(0.6);
        std::vector<ShowEntry> table{{0, "sound eff_btn"}, {0, "spinStop disabled"}};
        for (const std::string& sound : tapped.atTheTap) {
            table.push_back({0, sound});
        }
        for (int column = 0; column < 3; ++column) {
            table.push_back({tapped.steps * kStep, tapped.stop});
        }
        log.expectRecord(log.timeOf("posts game"), table, {ShowKind::Sound, ShowKind::Button});
        machine.waitUntilIdle();
    }
}

TEST_F(GridMachines, AResultSoundsItsStopsAndItsHitAndPausesAsItsPaceHas) {
    // From the answer: the reels land one after another at the normal pace and all together at the fast ones, the
    // result comes 0.8 s after the last and sounds a win's hit, and play goes on 4 s later at the normal pace, 3 s at
    // the fast one and 0.5 s at the super-fast one, where the top bar fetches the balance in place of a counted win;
    // 0.5 s after a loss, 0.3 s at the super-fast pace.
    struct Pace {
        SlotKind kind;
        SpinSpeed speed;
        bool wins;
        std::array<Seconds, 3> landings;
        Seconds pause;
    };
    std::optional<SlotKind> entered;
    for (const Pace& pace : {Pace{kCove, SpinSpeed::Normal, true, {0.42, 0.83, 1.25}, 4},
                             Pace{kCove, SpinSpeed::Normal, false, {0.42, 0.83, 1.25}, 0.5},
                             Pace{kCove, SpinSpeed::Fast, true, {2.08, 2.08, 2.08}, 3},
                             Pace{kCove, SpinSpeed::SuperFast, true, {2.08, 2.08, 2.08}, 0.5},
                             Pace{kCove, SpinSpeed::SuperFast, false, {2.08, 2.08, 2.08}, 0.3},
                             Pace{kRiches, SpinSpeed::Normal, true, {2.1, 2.57, 3.03}, 4},
                             Pace{kRiches, SpinSpeed::Fast, false, {2.1, 2.1, 2.1}, 0.5},
                             Pace{kRiches, SpinSpeed::SuperFast, true, {2.1, 2.1, 2.1}, 0.5}}) {
        SCOPED_TRACE(fmt::format("{} {} {}", rules::machineEntry(pace.kind).className, static_cast<int>(pace.speed),
                                 pace.wins ? "win" : "loss"));
        if (entered != pace.kind) machine.enter(*(entered = pace.kind));
        machine.chooseSpeed(pace.speed);
        const bool isCove = pace.kind == kCove;
        ShowLog log(pilot);
        log.recordWhole();
        log.ignoreBelow(*machine.slot().cabinet().iconsNode);
        bool turned = false;
        log.watchWhen("play again", [&] {
            turned = turned || machine.slot().isSpinning();
            return turned && !machine.slot().isSpinning();
        });
        if (pace.wins) {
            machine.spin({.where = [](const server::Outcome& outcome) {
                return outcome.lines.wins.size() == 1 && outcome.window.count({rules::kVezavizorOzozovevJackpot}) < 4;
            }});
        } else {
            machine.spin(spins::loss());
        }
        log.runUntil("play again");
        const Seconds result = pace.landings[2] + 0.8;
        std::vector<ShowEntry> table{{0, "sound eff_btn"}, {result + pace.pause, "play again"}};
        if (pace.wins)
            table.push_back({result, isCove ? "sound eff_reravezud_win_normal" : "sound eff_doroviz_normal_hit"});
        if (isCove) table.push_back({0, "sound eff_reravezud_pot_stack_light"});
        for (const Seconds landing : pace.landings) {
            table.push_back({landing, isCove ? "sound eff_reel_stop" : "sound eff_doroviz_reel_stop"});
        }
        if (!isCove && machine.slot().reels().at(kCentre).value == rules::kZurazivudUdErororiScatter) {
            table.push_back({result, "sound eff_doroviz_bonus_symbol_shine"});
        }
        const Seconds answer = log.timeOf("posts game");
        addTheBarsCoins(log, answer, table);
        log.expectRecord(answer, table, {ShowKind::Sound, ShowKind::Music});
        machine.waitUntilIdle();
    }
}

/// A grid machine's show held against its whole record.
class GridRecord : public MachineRecordTest {
protected:
    /// Plays a win on one line that gets no answer on `kind`, whose reels land `landings` after the answer to the
    /// box's post, sounding `landing`, and whose result sounds `hit` 0.8 s after the last, beside the machine's own
    /// `show`.
    void expectAnUnansweredWin(SlotKind kind, std::array<Seconds, 3> landings, const std::string& landing,
                               const std::string& hit, std::vector<ShowEntry> show) {
        machine.enter(kind);
        startRecord();
        const Seconds tap = tapASpinThatGetsNoAnswer(spins::win());
        log.run(5);
        for (const Seconds at : landings)
            show.push_back({kBoxPost + at, landing});
        show.push_back({kBoxPost + landings[2], "spinStop disabled"});
        const Seconds result = kBoxPost + landings[2] + 0.8;
        show.push_back({result, hit});
        // Each symbol of the paying line.
        show.insert(show.end(), 3, {result, "_iconsNode/Node loop"});
        std::ranges::copy(theBarsCoins(tap), std::back_inserter(show));
        expectTheSpinThatGotNoAnswer(tap, show);
    }
};

TEST_F(GridRecord, DoubloonCovesWinThatGetsNoAnswerLightsItsPotAtOnceAndLandsWithTheAnswerToTheBoxsPost) {
    expectAnUnansweredWin(kCove, {0.42, 0.83, 1.25}, "sound eff_reel_stop", "sound eff_reravezud_win_normal",
                          {{kStep, "sound eff_reravezud_pot_stack_light"},
                           {kStep, "_reelEffect pot1"},
                           {kBoxPost, "_potAnimation pot1"}});
}

TEST_F(GridRecord, NinefoldRichesWinThatGetsNoAnswerTurnsItsFullTimeAfterTheAnswerToTheBoxsPost) {
    expectAnUnansweredWin(kRiches, {2.13, 2.6, 3.07}, "sound eff_doroviz_reel_stop", "sound eff_doroviz_normal_hit",
                          {});
}

TEST_F(GridMachines, TheLinesPageChartsTheGridsOwnFortyLinesOverEverythingBesideTheGrid) {
    for (const auto& [kind, chart] : {std::pair{kCove, "VezavizorOzozovev/line_chart.png"},
                                      std::pair{kRiches, "ZurazivudUdErorori/line_chart.png"}}) {
        SCOPED_TRACE(chart);
        machine.enter(kind);
        pilot.tap("payTable");
        // The pages turn round: before the first comes the last, the lines'.
        pilot.tap("previous");
        pilot.wait(1);
        const auto charts = pilot.findAll<Sprite>();
        EXPECT_TRUE(std::ranges::any_of(charts, [&](const Sprite* sprite) { return sprite->image() == chart; }));
        EXPECT_FALSE(pilot.sees("Lines pay from the leftmost reel"));
        shot(fmt::format("{}-lines", rules::machineEntry(kind).className));
        // Nothing of the machine's own, such as Doubloon Cove's chest, is drawn over the pages.
        const auto* pays = pilot.find<BasePayTable>();
        ASSERT_NE(pays, nullptr);
        const auto isOnThePages = [&](const Node* node) {
            for (; node; node = node->parent()) {
                if (node == pays) return true;
            }
            return false;
        };
        for (const Node* node : pilot.findAll()) {
            if (node == pays) break;
            EXPECT_TRUE(isOnThePages(node)) << node->name();
        }
        pilot.tap("close");
        pilot.waitUntilGone<BasePayTable>();
    }
}

// Tumbling Jewels too, whose multiplier's bar stands where the box comes up beside five reels.
TEST_F(GridMachines, ANewLevelsBoxComesUpClearOfTheJackpotsAndTheControls) {
    for (const SlotKind kind : {kCove, kRiches, SlotKind::DuduDodaVavo}) {
        SCOPED_TRACE(rules::machineEntry(kind).className);
        machine.enter(kind);
        server.edit([](server::Player& player) { player.exp = rules::kLevelStarts[player.level + 1] - 1; });
        machine.spin(spins::loss());
        Node* box = nullptr;
        machine.playUntil([&] { return (box = pilot.find("_levelUpBox/_levelUpBox")) != nullptr; }, "the level-up");
        pilot.wait(0.4);
        shot(fmt::format("{}-level-up", rules::machineEntry(kind).className));
        ASSERT_FALSE(box->children().empty());
        const Rect shown = box->children().front()->worldBounds();
        std::vector<const Node*> covered{pilot.find("auto"), pilot.find("spin")};
        for (int count = 4; kind != SlotKind::DuduDodaVavo && count <= 9; ++count) {
            covered.push_back(pilot.find(fmt::format("_jackpotLabel{}", count)));
        }
        for (const Node* node : covered) {
            ASSERT_NE(node, nullptr);
            EXPECT_TRUE(shown.intersection(node->worldBounds()).isEmpty()) << node->name();
        }
        machine.waitUntilIdle();
    }
}

}  // namespace
}  // namespace vorpa
