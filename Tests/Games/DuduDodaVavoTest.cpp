#include "Classes/Core/ZvAudioEngine.h"
#include "Classes/Games/DuduDodaVavo/DuduDodaVavo.h"
#include "Classes/Social/ShareIncaCombo.h"
#include "Rules/Machines/DuduDodaVavo.h"
#include "Tests/Support/MachineTest.h"
#include "Tests/Support/ShowClock.h"
#include "Tests/Support/SoundTest.h"

namespace vorpa {
namespace {

using server::ForcedSpin;

constexpr SlotKind kGems = SlotKind::DuduDodaVavo;
/// A chain of five steps that pays 40 line bets, and one of two that pays 66.
const rules::Stops kFiveSteps{10, 14, 12, 10, 12};
const rules::Stops kTwoSteps{0, 12, 13, 19, 24};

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
    // Column c drops 0.5 + 0.1 c s after the answer. From the top a gem reaches the bottom row in its 17th step, the
    // middle one in its 14th and the top one in its 10th, each starting in the step that the one below it lands.
    std::vector<ShowEntry> landings{{0, "sound eff_btn"}};
    for (int column = 0; column < 5; ++column) {
        const Seconds drop = 0.5 + 0.1 * column;
        for (const int steps : {16, 16 + 13, 16 + 13 + 9}) {
            landings.push_back({drop + steps * kStep, "sound gems_drop"});
        }
    }
    std::ranges::sort(landings, {}, &ShowEntry::at);
    log.expectRecord(log.timeOf("the answer"), landings, {ShowKind::Sound});
    machine.waitUntilIdle();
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
