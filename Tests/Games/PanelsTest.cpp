/*
 * Tries the bet, speed, win and auto-play panels by themselves, without entering a machine. The
 * fixture reads GameUI from its layout into the scene and notes the names of four events; start
 * puts tier, bet and balance into GameInfo and has the panel show them. The tests then tap the
 * controls or call the panel, and compare its labels and answers, the events and what GameInfo
 * holds.
 */
#include "Classes/Core/Events.h"
#include "Classes/Games/Panels/GameUI.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Engine/Layout/Layout.h"
#include "Tests/Support/StageTest.h"

namespace vorpa {
namespace {

class Panels : public StageTest {
protected:
    Panels() {
        // With 25 lines a line bet of 2,500 is shown as a total of 62.5K.
        GameInfo::set("numberOfBetLines", 25);
        panels = scene().addChild(readLayout<GameUI>(GameUI::kLayout));
        for (const Event<> event :
             {events::kTopMenuTierChange, events::kOnFast, events::kOnSuperFast, events::kOffFast}) {
            panels->listen(event, [this, event] { heard.emplace_back(event.name); });
        }
    }

    void start(int tier, Chips lineBet, Chips balance) {
        GameInfo::set("tier", tier);
        GameInfo::set("lineBet", lineBet);
        GameInfo::setBalance(balance);
        panels->showBetMoneyString();
        // Emptied last, so that events sent while the bet is being shown are not counted as the
        // test's own.
        heard.clear();
    }

    GameUI* panels;
    std::vector<std::string> heard;
};

TEST_F(Panels, TheChooserWalksTheBetsAndCrossesTiers) {
    struct Walk {
        int tier;
        Chips lineBet;
        Chips balance;
        std::string_view taps;
        int endTier;
        Chips endLineBet;
        const char* shown;
    };
    // A balance of 25,000 is just enough to step from 5,000 into tier 1 at 7,500, and 24,999 is
    // not. Stepping down a tier works with no balance at all. The bets of 5 and 400,000 are the
    // ends and stay put, and a bet of 0 is taken as 7,500, the first of tier 1.
    for (const Walk& walk : std::initializer_list<Walk>{
             {0, 1000, 25'000, "++", 0, 2500, "62.5K"},
             {0, 5000, 25'000, "+", 1, 7500, "187.5K"},
             {0, 5000, 25'000, "++", 1, 10000, "250K"},
             {0, 5000, 24'999, "+", 0, 5000, "125K"},
             {1, 7500, 0, "-", 0, 5000, "125K"},
             {-1, 5, 0, "-", -1, 5, "125"},
             {2, 400000, 5'000'000'000, "+", 2, 400000, "10M"},
             {1, 0, 0, "", 1, 7500, "187.5K"},
             {-1, 750, 25'000, "+", 0, 1000, "25K"},
         }) {
        SCOPED_TRACE(testing::Message() << walk.lineBet << walk.taps);
        start(walk.tier, walk.lineBet, walk.balance);
        pilot.tap("bet");
        for (const char tap : walk.taps)
            pilot.tap(tap == '+' ? "betUp" : "betDown");
        // The taps change what is shown; the stored bet keeps its old value until betDone.
        EXPECT_EQ(GameInfo::getll("lineBet"), walk.lineBet);
        EXPECT_EQ(pilot.text("_labelBetMoney"), walk.shown) << "what is chosen is what is played";
        shot("bet-chooser");
        pilot.tap("betDone");
        EXPECT_EQ(GameInfo::geti("tier"), walk.endTier);
        EXPECT_EQ(heard.size(), walk.tier == walk.endTier ? 0 : 1);
        EXPECT_EQ(GameInfo::getll("lineBet"), walk.endLineBet);
        EXPECT_EQ(pilot.text("_labelBetMoney"), walk.shown);
    }
}

TEST_F(Panels, TapsAsFastAsTheStepsEachMoveTheBet) {
    start(0, 1000, 25'000'000);
    pilot.tap("bet");
    // The button's place is looked up once, so the three taps follow without a new search between
    // them. Two of them reach 2,500 and the third 5,000.
    const Vec2 up = screen::centerOf(*pilot.find("betUp"));
    for (int tap = 0; tap < 3; ++tap) {
        pilot.tapAt(up);
    }
    EXPECT_EQ(pilot.text("_labelBetMoney"), "125K");
    pilot.tapAt(screen::centerOf(*pilot.find("betDone")));
    EXPECT_EQ(GameInfo::getll("lineBet"), 5000);
}

TEST_F(Panels, ABetSetFromATotalIsTheOneAMachineOfLineBetsShowsAndWalksFrom) {
    panels->setShowsLineBet(true);
    start(0, 1000, 25'000'000);
    panels->setTotalBet(2500 * 25);
    pilot.tap("bet");
    EXPECT_EQ(pilot.text("_lineBetLabel"), "2.5K");
    pilot.tap("betUp");
    EXPECT_EQ(pilot.text("_lineBetLabel"), "5K");
}

TEST_F(Panels, TheHighestBetFitsBalanceAndTier) {
    start(1, 7500, 300'000);
    EXPECT_EQ(panels->enableMaxTotalBet(), 250'000);
    start(1, 7500, 100);
    // A balance of 100 pays for no bet, and the answer is the lowest total, 5 * 25, although the
    // tier is 1. In the next case tier -1 holds the bet to 750 * 25, whatever the balance.
    EXPECT_EQ(panels->enableMaxTotalBet(), 125);
    start(-1, 5, 5'000'000'000);
    EXPECT_EQ(panels->enableMaxTotalBet(), 18'750);
}

TEST_F(Panels, TheSpeedCyclesAndALockedBetStaysShut) {
    start(0, 1000, 0);
    for (const char* speed : {"fast", "super-fast", "normal"}) {
        pilot.tap("speed");
        shot(std::string("speed-") + speed);
    }
    EXPECT_THAT(heard, testing::ElementsAre("ON_FAST", "ON_SUPER_FAST", "OFF_FAST"));
    panels->isBetLocked = true;
    pilot.tap("bet");
    EXPECT_FALSE(pilot.find("betDone"));
}

TEST_F(Panels, QuickWinsAllReachTheTotal) {
    panels->setWinMoneyNode(true);
    panels->setWinMoneyString(3'000'000'000);
    // The second win follows soon after the first, and the final text has to be the sum of both in
    // full, beyond what a signed 32-bit number holds.
    pilot.wait(0.2);
    panels->setWinMoneyString(500);
    pilot.wait(1);
    EXPECT_EQ(pilot.find<BasePayoutMoney>()->text(), "$3,000,000,500");
}

TEST_F(Panels, TheBoostBadgeNeedsTimeLeftAndAPicture) {
    start(0, 1000, 0);
    panels->setSpinCountVisible(true);
    panels->setSpinCount(GameUI::kEndlessSpins);
    pilot.tap("auto");
    // 86400 used leaves no time and 86399 still leaves some; 77 has time left but no picture. The
    // one case with a badge comes last, so the shot has it in view.
    for (const auto& [boost, used, shown] :
         {std::tuple{0, 0, false}, {2, 86400, false}, {77, 5, false}, {2, 86399, true}}) {
        GameInfo::setJSON("userInfo", ServerValue{}
                                          .with("pet_xp_boost_value", ServerValue::ofNumber(boost))
                                          .with("pet_xp_used_time", ServerValue::ofNumber(used)));
        dispatch(events::kRefreshGameLeftUi);
        EXPECT_EQ(pilot.find("_rightSprite") != nullptr, shown) << boost << " " << used;
    }
    shot("panels");
}

}  // namespace
}  // namespace vorpa
