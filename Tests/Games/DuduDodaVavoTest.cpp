#include <array>
#include <map>
#include <tuple>

#include "Classes/Core/Events.h"
#include "Classes/Core/ZvAudioEngine.h"
#include "Classes/Games/DuduDodaVavo/DuduDodaVavo.h"
#include "Classes/Social/ShareIncaCombo.h"
#include "Classes/Widgets/BasePopup.h"
#include "Classes/Widgets/MessageBox.h"
#include "Engine/Nodes/Label.h"
#include "Host/Screen.h"
#include "Rules/Machines/DuduDodaVavo.h"
#include "Tests/Support/MachineTest.h"
#include "Tests/Support/ShowClock.h"
#include "Tests/Support/SoundTest.h"
#include "Tools/Pilot/Journeys.h"

namespace vorpa {
namespace {

using server::ForcedSpin;

constexpr SlotKind kGems = SlotKind::DuduDodaVavo;
/// A chain of five steps that pays 40 line bets, one of two that pays 66, and one of eleven that pays 551.
const rules::Stops kFiveSteps{10, 14, 12, 10, 12};
const rules::Stops kTwoSteps{0, 12, 13, 19, 24};
const rules::Stops kElevenSteps{18, 2, 13, 10, 0};

class TumblingJewels : public MachineTest {
protected:
    DuduDodaVavo& gems() { return dynamic_cast<DuduDodaVavo&>(machine.slot()); }

    /// The multiplier that is being announced, or -1.
    int announcement() {
        const Node* result = gems().findChild("_multiplyResult");
        if (!result || !result->isVisible()) return -1;
        constexpr int kFactors[]{2, 3, 5, 10};
        for (std::size_t index = 0; index < result->children().size() && index < 4; ++index) {
            if (result->children()[index]->isVisible()) return kFactors[index];
        }
        return -1;
    }

    void rewriteNextSpin(const std::function<void(Json&)>& change) {
        server.rewriteAnswers([=](Json& answer) { change(answer["response"]); }, {.action = "game"});
    }

    /// Records the whole scene, the gems left out unless `withGems`, from a tap for `spin` on, with "the answer" as
    /// it is taken and "play again" as the spin is over.
    void recordSpin(ShowLog& log, const ForcedSpin& spin, bool withGems = false) {
        log.recordWhole();
        if (!withGems) log.ignoreBelow(*machine.slot().cabinet().iconsNode);
        log.watchWhen("the answer", [this] { return machine.slot().reels().state() == ReelState::Stopping; });
        log.watchWhen("play again", [this, turned = false]() mutable {
            turned = turned || machine.slot().isSpinning();
            return turned && !machine.slot().isSpinning();
        });
        machine.spin(spin);
    }

    /// The sounds of a spin from its answer until its first evaluation: the tap, and the gems of the first grid
    /// landing. Column c drops 0.5 + 0.1 c s after the answer. From the top a gem reaches the bottom row in its 17th
    /// step, the middle one in its 14th and the top one in its 10th, each starting in the step that the one below it
    /// lands.
    static std::vector<ShowEntry> firstFill() {
        std::vector<ShowEntry> landings{{0, "sound eff_btn"}};
        for (int column = 0; column < 5; ++column) {
            const Seconds drop = 0.5 + 0.1 * column;
            for (const int steps : {16, 16 + 13, 16 + 13 + 9}) {
                landings.push_back({drop + steps * kStep, "sound gems_drop"});
            }
        }
        std::ranges::sort(landings, {}, &ShowEntry::at);
        return landings;
    }
};

TEST_F(TumblingJewels, AFiveStepChainAnnouncesX2ThenX3AndEndsOnTheServersTotal) {
    machine.enter(kGems);
    machine.spin(ForcedSpin{.stops = kFiveSteps});
    std::vector<int> announced;
    bool offeredToShare = false;
    bool isPictured = false;
    machine.playUntil([&] {
        if (const int shown = announcement(); shown >= 0 && (announced.empty() || announced.back() != shown)) {
            announced.push_back(shown);
        }
        if (gems().comboCount() == 5 && announced.size() == 2 && !std::exchange(isPictured, true)) shot("gems-chain");
        offeredToShare = offeredToShare || pilot.find<ShareIncaCombo>();
        return offeredToShare && !machine.slot().isSpinning();
    });
    EXPECT_EQ(announced, (std::vector<int>{2, 3}));
    EXPECT_EQ(gems().comboCount(), 5);
    const Chips lineBet = machine.slot().lineBet();
    EXPECT_EQ(seat().lastSpin.win, 40 * lineBet);
    EXPECT_EQ(gems().spinWinMoney(), 40 * lineBet);
    EXPECT_EQ(machine.shownSymbols(), rules::cascade(rules::kDuduDodaVavo, kFiveSteps).last);
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(TumblingJewels, ShowsItsOwnStepsButPaysTheServersTotal) {
    machine.enter(kGems);
    // The answer names the stops of a chain of two steps, and the total of one of five.
    rewriteNextSpin([](Json& response) { response["reel_index_list"] = "0,12,13,19,24"; });
    machine.spin(ForcedSpin{.stops = kFiveSteps});
    machine.waitForResult();
    EXPECT_EQ(gems().comboCount(), 2);
    EXPECT_EQ(gems().spinWinMoney(), 66 * machine.slot().lineBet());
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(TumblingJewels, ARunTakenUpOnEntryShowsItsCounterAndSpinsOnThreeSecondsLater) {
    for (const int left : {1, 3}) {
        SCOPED_TRACE(left);
        pilot.restartGame();
        machine.enter(kGems);
        journeys::revisitLobby(pilot);
        server.rewriteAnswers(
            [left](Json& answer) {
                Json& entry = answer["response"]["game_info"];
                entry["is_bonus_mode"] = "1";
                entry["left_bonus_spin"] = std::to_string(left);
            },
            {.action = "enter_game"});
        ShowLog log(pilot);
        log.recordWhole();
        machine.enter(kGems);
        const Seconds entered = log.now();
        EXPECT_TRUE(machine.slot().freeSpins().isBonusMode());
        EXPECT_TRUE(machine.slot().cabinet().bonusIndicator->isVisible());
        // Its counter tells the spins left, in the singular for one.
        EXPECT_EQ(dynamic_cast<const Label&>(*machine.slot().findChild("_spinCount")).text(), std::to_string(left));
        EXPECT_EQ(machine.slot().findChild("_spinLeftText")->isVisible(), left == 1);
        EXPECT_EQ(machine.slot().findChild("_spinsLeftText")->isVisible(), left != 1);
        log.runUntil("posts game", 5);
        // The entry's moments all come in the first step of the record; besides the lobby giving way and the frame's
        // own, the machine's music, which stays, for its run has none of its own. The first free spin is asked for
        // 3 s on, without a tap.
        std::vector<ShowEntry> table = theEntrysFrame("DuduDodaVavo", "gems_bgm");
        table.insert(table.end(), {
                                      {0, "posts enter_game"},
                                      {3, "posts game"},
                                      {3, "sound gems_swirl"},
                                  });
        addRecorded(log, entered, 0, "sound eff_coin_short", table);
        log.expectRecord(entered, table, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
    }
}

TEST_F(TumblingJewels, AnswersThatTheServerNeverSendsEndAtRest) {
    machine.enter(kGems);
    // A position past the strip is taken round it.
    rewriteNextSpin([](Json& response) { response["reel_index_list"] = "30,12,13,19,24"; });
    machine.spin(spins::loss());
    EXPECT_TRUE(restsOnTheServersBalance());
    EXPECT_EQ(machine.shownSymbols(), rules::cascade(rules::kDuduDodaVavo, {5, 12, 13, 19, 24}).last);

    // Without stops the gems start where they did, and without a total the bar still rests on the server's balance.
    rewriteNextSpin([](Json& response) {
        response.erase("reel_index_list");
        response.erase("win_money");
    });
    machine.spin(spins::win());
    EXPECT_TRUE(restsOnTheServersBalance());
    EXPECT_EQ(machine.shownSymbols(), rules::cascade(rules::kDuduDodaVavo, {30, 12, 13, 19, 24}).last);

    // An entry that says free spins wait, with none left.
    server.rewriteAnswers(
        [](Json& answer) {
            Json& entry = answer["response"]["game_info"];
            entry["is_bonus_mode"] = "1";
            entry["left_bonus_spin"] = "0";
        },
        {.action = "enter_game"});
    pilot.restartGame();
    machine.enter(kGems);
    EXPECT_TRUE(restsOnTheServersBalance());
    EXPECT_FALSE(machine.slot().freeSpins().isBonusMode());
    machine.spin(spins::win());
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(TumblingJewels, AnUnansweredSpinKeepsItsGemsInPlaceUntilThePlayerAsksAgain) {
    machine.enter(kGems);
    const rules::Window before = machine.shownSymbols();
    const int posted = spinsPosted();
    server.dropRequests({.action = "game", .count = 3});
    machine.spin(spins::win());
    pilot.waitToSee(messages::kCheckConnection);
    EXPECT_EQ(spinsPosted(), posted + 3);
    pilot.wait(2);
    EXPECT_EQ(machine.shownSymbols(), before);
    shot("unanswered-DuduDodaVavo");
    pilot.tap("yes");
    EXPECT_TRUE(restsOnTheServersBalance());
    EXPECT_EQ(spinsPosted(), posted + 4);
}

TEST_F(TumblingJewels, AChainOfTwoStepsKeepsItsTimes) {
    machine.enter(kGems);
    machine.spin(ForcedSpin{.stops = kTwoSteps});
    machine.playUntil([&] { return machine.slot().reels().state() == ReelState::Stopping; }, "the answer");
    const auto shown = [this](const char* name) {
        return [this, name] {
            const Node* node = gems().findChild(name);
            return node && node->isVisible();
        };
    };
    const BasePayoutMoney& figure = *machine.slot().cabinet().winMoneyBigDrawer;
    bool hasStopped = false;
    const Subscription spinStop = subscribe(events::kSpinStop, [&] { hasStopped = true; });
    // From the answer: the first evaluation at 1.8 s; a step's bar 1 s after it, its win 2 s (4 s when the step
    // announces a new multiplier, 2 s after the bar), its blast 1 s after the win, and the next evaluation 3 s later.
    expectShowTimes(pilot,
                    {
                        {"the swirl stopped", 0, [] { return !isUnderWay("DuduDodaVavo_v2/sound/gems_swirl.mp3"); }},
                        {"the first step", 1.8, [&] { return gems().comboCount() >= 1; }},
                        {"its bar", 2.8, shown("_multiplyProgress")},
                        {"its win", 3.8, [&] { return figure.isVisible(); }},
                        {"its blast", 4.8, [] { return isUnderWay("DuduDodaVavo_v2/sound/gems_blast.mp3"); }},
                        {"the second step", 7.8, [&] { return gems().comboCount() == 2; }},
                        {"the x2", 9.8, shown("_multiplyResult")},
                        {"its win, doubled in size", 11.95, [&] { return figure.scale().x == 2; }},
                        {"the chain's end", 15.8, [&] { return hasStopped; }},
                    });
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(TumblingJewels, AChainOfTwoStepsSoundsAndPlaysEachOfItsMomentsOnce) {
    machine.enter(kGems);
    ShowLog log(pilot);
    recordSpin(log, {.stops = kTwoSteps});
    log.runUntil("play again", 60);
    log.run(0.5);
    // From the answer: a step is evaluated at 1.8 s and 7.8 s and lowers the music for 3 s under its hit; its bar
    // fills 1 s on, the second announces x2 2 s on; its win is shown 2 s on (4 s after an announcement), its gems
    // blast a second after that, and fall and refill from 1 s after the blast. The third evaluation at 15.8 s ends the
    // chain, and play goes on 4 s later.
    std::vector<ShowEntry> table = firstFill();
    const rules::Cascade chain = rules::cascade(rules::kDuduDodaVavo, kTwoSteps);
    ASSERT_EQ(chain.steps.size(), 2);
    for (const auto& [step, at, blast] : {std::tuple{0, 1.8, 4.8}, std::tuple{1, 7.8, 12.8}}) {
        table.push_back({at, "sound gems_hit"});
        table.push_back({at, "music gems_bgm volume 0.5"});
        table.push_back({at + 3, "music gems_bgm volume 1"});
        table.push_back({at, "_gemsUI once"});
        table.push_back({at + 1, step == 0 ? "_multiplyProgress x2_1" : "_multiplyProgress x2_2"});
        for (std::size_t gem = 0; gem < chain.steps[step].cleared.size(); ++gem) {
            table.push_back({blast, "sound gems_blast"});
        }
    }
    table.push_back({9.8, "sound gems_text"});
    table.push_back({9.8, "_multiplyResult 1st"});
    // The chain's end puts the bar's lights out.
    table.push_back({15.8, "_multiplyProgress rest"});
    table.push_back({15.8 + 4, "play again"});
    const Seconds answer = log.timeOf("the answer");
    // The refills' landings, which the test of the first fill holds to their steps: one a gem that falls or drops in.
    addRecorded(log, answer, 5.8, "sound gems_drop", table);
    // The end's win flies as coins into the balance, which counts them up with its own sound.
    ASSERT_GT(log.timeOf("Node coin_spin", answer), answer + 15.8);
    for (const char* flight : {"Node coin_spin", "Node coin_spin_v", "sound eff_coin_short"}) {
        addRecorded(log, answer, 15.8, flight, table);
    }
    int moves = 0;
    for (const rules::CascadeStep& step : chain.steps) {
        for (int column = 0; column < 5; ++column) {
            std::vector<int> rows;
            for (const rules::Cell cell : step.cleared) {
                if (cell.column == column) rows.push_back(cell.row);
            }
            if (rows.empty()) continue;
            const int lowest = std::ranges::min(rows);
            moves += 3 - lowest;  // the survivors above the lowest gap fall, and a new gem drops for each blasted one
        }
    }
    EXPECT_EQ(std::ranges::count(table, "sound gems_drop", &ShowEntry::what), 15 + moves);
    log.expectRecord(answer, table, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline});
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(TumblingJewels, AChainOfElevenStepsKeepsItsTenfoldAndEndsOnItsBigWinAndItsComboPopup) {
    machine.enter(kGems);
    ShowLog log(pilot);
    recordSpin(log, {.stops = kElevenSteps});
    // The player closes each popup a second after it opens.
    std::vector<Seconds> closed;
    bool isPictured = false;
    while (log.timeOf("play again") < 0) {
        if (gems().comboCount() == 11 && !std::exchange(isPictured, true)) shot("gems-eleventh-step");
        auto* popup = director().runningScene()->childOfType<BasePopup>();
        if (popup && !popup->isClosing() && log.now() > log.timeOf("opens " + screen::className(typeid(*popup))) + 1) {
            if (dynamic_cast<ShareIncaCombo*>(popup)) {
                shot("gems-combo-eleven");
                EXPECT_EQ(pilot.waitFor<BasePayoutMoney>("_fsBMLabel").currentValue(), 11);
            }
            closed.push_back(log.now());
            popup->close();
        }
        log.run(kStep);
        ASSERT_LT(log.now(), 150);
    }
    log.run(0.5);
    // From the answer: each step sounds its hit under the lowered music, fills the bar a second on and blasts its gems
    // 3 s on, or 5 s after an announcement of a new multiplier 2 s on; the next step comes 3 s after the blast. From
    // the eleventh on the bar stays at x10, nothing is announced, the win shows half a second on, the blast a second
    // later, and the next step 3 s after that.
    const rules::Cascade chain = rules::cascade(rules::kDuduDodaVavo, kElevenSteps);
    ASSERT_EQ(chain.steps.size(), 11);
    constexpr std::array<const char*, 10> kBar{"x2_1", "x2_2", "x3_1",  "x3_2",  "x3_3",
                                               "x5_1", "x5_2", "x10_1", "x10_2", "x10_3"};
    const std::map<int, std::string> announced{{2, "1st"}, {5, "2nd"}, {7, "3rd"}, {10, "4th"}};
    std::vector<ShowEntry> table = firstFill();
    Seconds at = 1.8;
    for (int step = 1; step <= 11; ++step) {
        table.insert(table.end(), {{at, "sound gems_hit"},
                                   {at, "music gems_bgm volume 0.5"},
                                   {at + 3, "music gems_bgm volume 1"},
                                   {at, "_gemsUI once"}});
        if (step <= 10) table.push_back({at + 1, fmt::format("_multiplyProgress {}", kBar[step - 1])});
        const bool announces = announced.contains(step);
        if (announces) {
            table.push_back({at + 2, "sound gems_text"});
            table.push_back({at + 2, "_multiplyResult " + announced.at(step)});
        }
        const Seconds blast = at + (step > 10 ? 1.5 : announces ? 5 : 3);
        for (std::size_t gem = 0; gem < chain.steps[step - 1].cleared.size(); ++gem) {
            table.push_back({blast, "sound gems_blast"});
        }
        at = blast + 3;
    }
    // The chain's end: its lights out, its big win, which turns the music down, and as the player closes it the
    // combo popup; the music comes up as that one is closed, and play goes on 4 s later.
    ASSERT_EQ(closed.size(), 2);
    const Seconds answer = log.timeOf("the answer");
    const Seconds bigWinClosed = closed[0] - answer;
    const Seconds comboClosed = closed[1] - answer;
    table.insert(table.end(), {
                                  {at, "_multiplyProgress rest"},
                                  {at, "opens BigWin"},
                                  {at, "sound BigWin"},
                                  {at, "music gems_bgm volume 0"},
                                  {at, "BigWin start"},
                                  {at, "Node loop"},
                                  {at, "Node loop"},
                                  {bigWinClosed, "sound eff_btn"},
                                  {bigWinClosed, "opens ShareIncaCombo"},
                                  {bigWinClosed, "sound eff_popup_open"},
                                  {bigWinClosed, "ShareIncaCombo idle"},
                                  {comboClosed, "sound eff_btn"},
                                  {comboClosed, "music gems_bgm volume 1"},
                                  {comboClosed + 4, "play again"},
                                  // Each popup is gone as its closing ends.
                                  {bigWinClosed + 0.23, "closes BigWin"},
                                  {comboClosed + 0.23, "closes ShareIncaCombo"},
                              });
    addRecorded(log, answer, 5.8, "sound gems_drop", table);
    for (const char* flight : {"Node coin_spin", "Node coin_spin_v", "sound eff_coin_short"}) {
        addRecorded(log, answer, at, flight, table);
    }
    log.expectRecord(answer, table, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Popup});
    EXPECT_EQ(gems().comboCount(), 11);
    EXPECT_EQ(seat().lastSpin.win, 551 * machine.slot().lineBet());
    EXPECT_TRUE(restsOnTheServersBalance());
}

// The x2 lights with the chain's second step and goes out as the chain ends; the bar waits for the next spin.
TEST_F(TumblingJewels, TheBarsLightsGoOutWhenItsChainEnds) {
    machine.enter(kGems);
    bool hasStopped = false;
    const Subscription spinStop = subscribe(events::kSpinStop, [&] { hasStopped = true; });
    machine.spin(ForcedSpin{.stops = kTwoSteps});
    machine.playUntil([&] { return gems().comboCount() == 2 && pilot.find("lit2"); }, "the x2 lit");
    shot("gems-x2-lit");
    machine.playUntil([&] { return hasStopped; }, "the chain's end");
    pilot.step();
    EXPECT_FALSE(pilot.find("lit2"));
    EXPECT_TRUE(pilot.find("_multiplyProgress"));
    shot("gems-chain-ended");
    machine.waitUntilIdle();
}

TEST_F(TumblingJewels, EachNewGemOfAColumnDropsWhenTheOneBeforeItHasLanded) {
    machine.enter(kGems);
    ShowLog log(pilot);
    log.recordWhole();
    log.watchWhen("the answer", [&] { return machine.slot().reels().state() == ReelState::Stopping; });
    machine.spin(spins::loss());
    log.runUntil("the answer");
    log.run(1);
    shot("gems-filling");
    log.run(0.7);
    log.expectRecord(log.timeOf("the answer"), firstFill(), {ShowKind::Sound});
    machine.waitUntilIdle();
}

TEST_F(TumblingJewels, AGridWithoutAWinEndsTheSpinAtItsFirstEvaluationAndPlayGoesOnHalfASecondLater) {
    machine.enter(kGems);
    ShowLog log(pilot);
    recordSpin(log, spins::loss(), true);
    log.runUntil("play again");
    log.run(0.5);
    // No step: no bar, no announcement, no figure and no money; the chain's end, its popups and the pause after a loss.
    std::vector<ShowEntry> table = firstFill();
    table.push_back({1.8 + 0.5, "play again"});
    log.expectRecord(log.timeOf("the answer"), table, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline});
    EXPECT_FALSE(machine.slot().cabinet().winMoneyBigDrawer->isVisible());
}

TEST_F(TumblingJewels, AWinLowersTheMusicButNeverUnmutesIt) {
    machine.enter(kGems);
    ZvAudioEngine& sound = ZvAudioEngine::getInstance();
    for (const bool muted : {false, true}) {
        sound.setMuteBG(muted);
        machine.spin(ForcedSpin{.stops = kTwoSteps});
        float loudest = 0;
        float quietest = 1;
        machine.playUntil([&] {
            loudest = std::max(loudest, sound.getBackgroundMusicVolume());
            quietest = std::min(quietest, sound.getBackgroundMusicVolume());
            return !machine.slot().isSpinning();
        });
        EXPECT_EQ(loudest, muted ? 0 : 1);
        EXPECT_EQ(quietest, muted ? 0 : 0.5f);
        EXPECT_EQ(sound.getBackgroundMusicVolume(), loudest);
    }
}

}  // namespace
}  // namespace vorpa
