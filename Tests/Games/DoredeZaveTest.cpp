#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Text.h"
#include "Classes/Games/DoredeZave/DoredeZave.h"
#include "Engine/Director.h"
#include "Engine/Platform/SocialPlugin.h"
#include "Rules/Machines/DoredeZave.h"
#include "Tests/Support/MachineTest.h"

namespace vorpa {
namespace {

using server::ForcedSpin;
using server::OutcomeClass;

ForcedSpin event(int kind, OutcomeClass outcomeClass) {
    return {.outcomeClass = outcomeClass, .members = {{"eventkind", kind}}};
}

class ThunderThrone : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        machine.enter(SlotKind::DoredeZave);
    }

    /// Seconds from the tap on spin until the reels stand.
    Seconds timeToStop() {
        const auto started = director().stepCount();
        machine.waitForReels();
        return static_cast<Seconds>(director().stepCount() - started) * kStep;
    }

    Chips lineBet() { return machine.slot().lineBet(); }
};

TEST_F(ThunderThrone, MidasHoldsTheReelsAndTurnsTheWindowToOneTreasureThatPaysEveryLine) {
    machine.spin(event(6, OutcomeClass::Feature));
    EXPECT_GE(timeToStop(), 12);
    machine.waitForResultOfStoppedReels();
    shot("DoredeZave-midas");
    EXPECT_THAT(machine.shownSymbols().symbols(), testing::Each(2));
    EXPECT_EQ(seat().lastSpin.win, 40 * rules::kDoredeZave.pays[2][5] * lineBet());
    pilot.wait(1.5);
    EXPECT_THAT(machine.shownLines(), testing::IsEmpty());
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThrone, DionysusMultipliesTheWinOfTheLinesThatTheReelsShow) {
    machine.spin(event(10, OutcomeClass::Feature));
    EXPECT_GE(timeToStop(), 5);
    shot("DoredeZave-dionysus");
    machine.waitForResultOfStoppedReels();
    const rules::Evaluation lines = rules::evaluate(rules::kDoredeZave, machine.shownSymbols());
    EXPECT_GT(lines.total, 0);
    EXPECT_EQ(seat().lastSpin.win, 3 * lines.total * lineBet());
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThrone, AStormStrikesCloudsIntoTheMiddleRowAndOpensItsFreeSpins) {
    machine.spin(event(2, OutcomeClass::FreeSpins));
    pilot.wait(6);
    shot("DoredeZave-storm-title");
    EXPECT_GE(timeToStop() + 6, 15);
    pilot.wait(2.5);
    shot("DoredeZave-storm-clouds");
    // The win's runs went under the clouds: only the struck row is lit.
    for (const rules::Cell cell : machine.litCells()) {
        EXPECT_EQ(cell.row, 1) << cell.column;
    }
    machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
    EXPECT_EQ(machine.slot().freeSpins().spinsLeft(), 20);
    EXPECT_EQ(seat().freeSpins, 20);
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThrone, EveryStormOpensItsFreeSpinsAndTheZeusOfAStrikeWatchesUntilTheyBegin) {
    for (const int kind : {1, 3, 4}) {
        const auto storm = rules::ZeusEvent{kind};
        machine.spin(event(kind, OutcomeClass::FreeSpins));
        machine.playUntil([&] { return machine.slot().freeSpins().inBonusRun(); }, "the entry into free spins");
        EXPECT_EQ(pilot.find("zeus") != nullptr, rules::strikesClouds(storm)) << kind;
        pilot.wait(1);
        EXPECT_FALSE(pilot.find("zeus")) << kind;
        machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
        EXPECT_EQ(machine.slot().freeSpins().spinsLeft(), rules::stormFreeSpins(storm)) << kind;
        EXPECT_EQ(pilot.text("_spinCount"), std::to_string(rules::stormFreeSpins(storm))) << kind;
        EXPECT_EQ(seat().freeSpins, rules::stormFreeSpins(storm)) << kind;
        machine.waitUntilIdle();
        EXPECT_TRUE(restsOnTheServersBalance()) << kind;
    }
}

TEST_F(ThunderThrone, TheShadeBlinksItsPatternFourTimesWhileAnEventIsStaged) {
    // The hall's shade, not the summit's.
    const auto children = machine.slot().children();
    const auto found = std::ranges::find(children, "darkLayer", [](const Ref<Node>& child) { return child->name(); });
    ASSERT_NE(found, children.end());
    const Node* shade = found->get();
    machine.spin(event(10, OutcomeClass::Feature));
    pilot.waitFor([&] { return shade->isVisible(); }, "the shade");
    // Each blink hides it for half its time: three quarters of a second in each pattern of 4.6 s.
    int hiddenSteps = 0;
    for (Seconds passed = 0; passed < 20; passed += kStep) {
        pilot.wait(kStep);
        if (!shade->isVisible()) ++hiddenSteps;
        if (passed > 18.5F) {
            EXPECT_TRUE(shade->isVisible()) << passed;
        }
    }
    EXPECT_NEAR(static_cast<float>(hiddenSteps) * kStep, 4 * 0.75F, 0.25F);
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThrone, AKindThatIsUnknownOrMissingStagesNothing) {
    for (const std::optional<std::string>& kind : {std::optional<std::string>{"99"}, std::optional<std::string>{}}) {
        server.rewriteAnswers(
            [kind](Json& answer) {
                if (kind) {
                    answer["response"]["eventkind"] = *kind;
                } else {
                    answer["response"].erase("eventkind");
                }
            },
            {.action = "game"});
        machine.spin(spins::loss());
        EXPECT_LT(timeToStop(), 6);
        machine.waitUntilIdle();
        EXPECT_EQ(dynamic_cast<DoredeZave&>(machine.slot()).event(), rules::ZeusEvent::None);
        EXPECT_TRUE(restsOnTheServersBalance());
    }
}

TEST_F(ThunderThrone, TheSuperBonusChargesTheReelsOverAVisitUntilItsStormOpensFreeSpins) {
    auto& zeus = dynamic_cast<DoredeZave&>(machine.slot());
    machine.spin({.outcomeClass = OutcomeClass::Loss, .members = {{"super_bonus_roll", 1}}});
    EXPECT_GE(timeToStop(), 4);
    shot("DoredeZave-super-bonus");
    EXPECT_TRUE(zeus.isSuperBonusMode());
    const Node* sign = pilot.find("superBonusModeActivatedText");
    ASSERT_TRUE(sign);
    EXPECT_TRUE(sign->isVisible());
    machine.waitUntilIdle();

    pilot.restartGame();
    auto& again = dynamic_cast<DoredeZave&>(machine.enter(SlotKind::DoredeZave));
    EXPECT_TRUE(again.isSuperBonusMode());
    for (int spin = 0; spin < 7 && again.event() == rules::ZeusEvent::None; ++spin) {
        EXPECT_TRUE(again.isSuperBonusMode());
        machine.spin({});
        machine.waitForReels();
        if (again.event() == rules::ZeusEvent::None) machine.waitUntilIdle();
    }
    EXPECT_FALSE(again.isSuperBonusMode());
    EXPECT_TRUE(rules::strikesClouds(again.event()));
    machine.playUntil([&] { return again.freeSpins().isBonusMode(); }, "the free spins");
    EXPECT_EQ(again.freeSpins().spinsLeft(), rules::stormFreeSpins(again.event()));
    machine.waitUntilIdle();
    EXPECT_FALSE(pilot.find("superBonusModeActivatedText"));
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThrone, StripsToldTooLongOrWithSymbolsItDoesNotKnowStillPlay) {
    // Six reels of 200 cells, a third of them outside the symbols.
    std::string strip;
    for (int cell = 0; cell < 200; ++cell) {
        strip += fmt::format("{}{}", cell == 0 ? "" : ",", cell % 3 == 0 ? 42 : cell % 3 == 1 ? -3 : 5);
    }
    server.rewriteAnswers([&](Json& answer) { answer["response"]["game_info"]["normal_reel"] = Json(6, strip); },
                          {.action = "enter_game"});
    pilot.restartGame();
    machine.enter(SlotKind::DoredeZave);
    EXPECT_EQ(machine.slot().reels().strips().length(), ReelStrips::kMaxLength);
    for (int spin = 0; spin < 3; ++spin) {
        machine.spin(spins::loss());
        machine.waitUntilIdle();
        EXPECT_TRUE(restsOnTheServersBalance());
    }
    pilot.wait(1);
    shot("DoredeZave-unknown-symbols");
}

/// Jars of thunder: the ball lands on the minor jar, among the grand and the mini, and three coins are picked.
ForcedSpin jars() {
    return {.outcomeClass = OutcomeClass::Feature,
            .members = {{"eventkind", 13}, {"select_jackpot", 3}, {"leftSelectNum", 3}, {"lit_jars", 0b11001}}};
}

/// The coin that is opened next shows `face`.
server::ForcedRound coinOf(ZeusCoin face) {
    return {
        [face](const server::RoundOutcome& step) { return step.members["select_value"] == static_cast<int>(face); }};
}

class ThunderThronePick : public ThunderThrone {
protected:
    DoredeZave& zeus() { return dynamic_cast<DoredeZave&>(machine.slot()); }

    void waitForCoins() {
        pilot.waitFor([&] { return zeus().coins() && zeus().coins()->waitsForTap(); }, "the coins", 120);
    }

    int openCoins() {
        int open = 0;
        for (int coin = 1; coin <= DoredeZaveSelectMode::kCoins; ++coin) {
            open += zeus().coins()->item(coin).isOpen ? 1 : 0;
        }
        return open;
    }
};

TEST_F(ThunderThronePick, TheBallLandsOnTheServersJarAndTheCoinsPayWhatTheServerTellsOnce) {
    machine.spin(jars());
    pilot.waitFor([&] { return zeus().summit()->hopsPlanned() > 0; }, "the summit", 60);
    pilot.wait(7);
    shot("DoredeZave-jars");
    waitForCoins();
    pilot.wait(1.5);
    shot("DoredeZave-coins");
    // The chosen jar has taken the grand jar's place, and its prize the grand's label.
    const Node* grand = pilot.find("grandJackpot");
    const Node* minor = pilot.find("minorJackpot");
    ASSERT_TRUE(grand && minor);
    EXPECT_FALSE(grand->isVisible() && grand->opacity() > 0);
    EXPECT_EQ(minor->position(), Vec2(568, 410));
    EXPECT_TRUE(seat().roundOwed != 0);

    machine.waitUntilIdle();
    EXPECT_EQ(seat().roundOwed, 0);
    EXPECT_EQ(machine.slot().cabinet().backgroundNode->position(), Vec2(0, 0));
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThronePick, LeavingMidPickComesBackToTheSameCoinsAndTier) {
    machine.spin(jars());
    waitForCoins();
    pilot.tap(*machine.waitingPickItem());
    pilot.waitFor([&] { return openCoins() == 1 && zeus().coins()->waitsForTap(); }, "the coin's prize", 60);

    pilot.restartGame();
    machine.enter(SlotKind::DoredeZave);
    waitForCoins();
    EXPECT_EQ(openCoins(), 1);
    EXPECT_EQ(pilot.find("minorJackpot")->position(), Vec2(568, 410));
    machine.waitUntilIdle();
    EXPECT_EQ(seat().roundOwed, 0);
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThronePick, TheCelebrationCountsTheJackpotUpAndHandsThePickBackOnceHoweverItCloses) {
    int handedBack = 0;
    const Ref<DoredeZaveJackpotEffectScene> celebration =
        DoredeZaveJackpotEffectScene::open(1, 7'000'000, [&] { ++handedBack; });
    ASSERT_TRUE(celebration);
    pilot.wait(3.5);
    shot("DoredeZave-celebration");
    const auto* figure = pilot.find<BasePayoutMoney>("jackpotMoneyLabel");
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->text(), "7,000,000");
    pilot.tap("collect");
    // A second close, and the close by itself, find the pick handed back already.
    celebration->touchClose();
    celebration->popupDelete();
    pilot.wait(12);
    EXPECT_EQ(handedBack, 1);
    EXPECT_FALSE(pilot.find<DoredeZaveJackpotEffectScene>());
}

TEST_F(ThunderThronePick, AJackpotCoinIsCelebratedWithTheJarsPrizeSharedAndReachesTheBalanceOnce) {
    machine.spin({.outcomeClass = OutcomeClass::Feature,
                  .members = {{"eventkind", 13}, {"select_jackpot", 1}, {"leftSelectNum", 1}, {"lit_jars", 0b10011}}});
    waitForCoins();
    const Chips before = server.balance();
    server.script(coinOf(ZeusCoin::Jackpot));
    pilot.tap(*machine.waitingPickItem());
    pilot.waitFor([&] { return pilot.find<DoredeZaveJackpotEffectScene>() != nullptr; }, "the celebration", 60);
    pilot.wait(3.5);
    shot("DoredeZave-jackpot-coin");
    const Chips jackpot = server.balance() - before;
    EXPECT_EQ(jackpot, seat().lastRound.members.at("get_jackpot_money").get<Chips>());
    EXPECT_EQ(pilot.find<BasePayoutMoney>("jackpotMoneyLabel")->text(), moneyString(jackpot));

    socialPlugin().login();
    pilot.wait(1);
    GameInfo::setFBKey("someone");
    pilot.tap("share");
    GameInfo::setFBKey("");
    pilot.waitUntilGone<DoredeZaveJackpotEffectScene>({}, 10);
    ASSERT_FALSE(pilot.socialNetwork().shares().empty());
    EXPECT_THAT(pilot.socialNetwork().shares().back().text,
                testing::HasSubstr(fmt::format("${} Huge Jackpot", moneyString(jackpot, false))));
    EXPECT_EQ(server.balance(), before + jackpot + BasePopup::kShareReward);
    machine.waitUntilIdle();
    EXPECT_EQ(seat().roundOwed, 0);
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThronePick, TheFreeSpinsOfACoinPayTheBalanceSpinBySpin) {
    machine.spin({.outcomeClass = OutcomeClass::Feature,
                  .members = {{"eventkind", 13}, {"select_jackpot", 4}, {"leftSelectNum", 1}, {"lit_jars", 0b10001}}});
    waitForCoins();
    server.script(coinOf(ZeusCoin::FreeSpins));
    pilot.tap(*machine.waitingPickItem());
    machine.playUntil([&] { return seat().lastSpin.wasFree && seat().lastSpin.win > 0 && seat().freeSpins > 0; },
                      "a free spin that wins");
    machine.waitForResult();
    pilot.wait(4);
    // The win went to the balance, and the run keeps no total to pay at its end.
    EXPECT_EQ(machine.slot().freeSpins().totalWin(), 0);
    EXPECT_TRUE(restsOnTheServersBalance());
    machine.playUntil([&] { return !machine.slot().freeSpins().isBonusMode(); }, "the end of the free spins");
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThronePick, TheFreeSpinsOfTwoCoinsAddUpOnTheCounterOfTheRunThatFollows) {
    machine.spin({.outcomeClass = OutcomeClass::Feature,
                  .members = {{"eventkind", 13}, {"select_jackpot", 4}, {"leftSelectNum", 2}, {"lit_jars", 0b10001}}});
    for (int coin = 1; coin <= 2; ++coin) {
        pilot.waitFor([&] { return zeus().coins() && zeus().coins()->waitsForTap() && openCoins() == coin - 1; },
                      "a coin to open", 120);
        server.script(coinOf(ZeusCoin::FreeSpins));
        pilot.tap(*machine.waitingPickItem());
    }
    machine.playUntil([&] { return zeus().freeSpins().isBonusMode(); }, "the coins' free spins");
    const int won = seat().freeSpins;
    EXPECT_GE(won, 10);
    EXPECT_EQ(zeus().freeSpins().spinsLeft(), won);
    EXPECT_EQ(pilot.text("_spinCount"), std::to_string(won));
    EXPECT_TRUE(pilot.find("_spinsLeftText"));
    machine.waitForReels();
    EXPECT_EQ(pilot.text("_spinCount"), std::to_string(won - 1));
    EXPECT_EQ(seat().freeSpins, won - 1);
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(ThunderThronePick, CoinsToldOutsideTheirFacesAndTiersStillEndThePick) {
    server.rewriteAnswers(
        [](Json& answer) {
            Json& response = answer["response"];
            if (!response.contains("select_value")) return;
            response["select_value"] = "9";
            response["select_jackpot"] = "7";
            response["select_index_list"] = "1,2";
        },
        {.action = "game"});
    machine.spin(jars());
    machine.waitUntilIdle();
    EXPECT_EQ(seat().roundOwed, 0);
    EXPECT_TRUE(restsOnTheServersBalance());
}

}  // namespace
}  // namespace vorpa
