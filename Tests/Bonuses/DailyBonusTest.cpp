/*
 * Plays the daily bonus from the opening of its two wheels to the end of its flow, and compares
 * what is paid with the server's balance. A test scripts the segments, opens the wheels, waits
 * until they rest, then taps through the result and the respin offer. The fixture counts the event
 * that ends a flow, which shows whether a path ends it too early, twice or not at all.
 */
#include "Classes/Bonuses/DailyBonus.h"
#include "Classes/Bonuses/DailyBonusRespinPopup.h"
#include "Classes/Bonuses/VorpaBonusDoubleUp.h"
#include "Classes/Bonuses/VorpaBonusResult.h"
#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Social/ShareDailyBonus.h"
#include "Classes/Store/Shop.h"
#include "Engine/Director.h"
#include "Rules/DailyBonus.h"
#include "Rules/TimedBonus.h"
#include "Server/Bonuses.h"
#include "Server/Player.h"
#include "Tests/Lobby/LobbyTest.h"

namespace vorpa {
namespace {

class DailyBonusWheel : public LobbyTest {
protected:
    // A ready time of 0 lies in the past, so a test can spin without waiting.
    DailyBonusWheel() {
        server.edit([](server::Player& player) { player.bonusReadyAt(rules::TimedBonus::Daily) = 0; });
    }

    /// Opens the wheels as the store does, and waits until both rest on the segments that the server chose.
    void spinTo(int first, int second, const std::string& shotName = {}) {
        // Scripted before the wheels open, because the answer to their spin decides where they
        // stop.
        server.script(server::ForcedDailySpin{first, second});
        // On failure ASSERT leaves just this helper; the calling test goes on.
        ASSERT_NE(DailyBonus::open(*director().runningScene()), nullptr);
        expectRestOn(first, second, shotName);
    }

    void expectRestOn(int first, int second, const std::string& shotName) {
        const Ref<Node> firstWheel{&pilot.waitFor<Node>("_firstWheel")};
        const Ref<Node> secondWheel{&pilot.waitFor<Node>("_secondWheel")};
        const auto restsOn = [](const Ref<Node>& wheel, float turned) {
            // The angle alone is not enough, since a wheel with actions left may still be moving.
            return std::abs(wheel->rotation() - turned) < 0.01f && !wheel->hasActions();
        };
        pilot.waitFor(
            [&] { return restsOn(firstWheel, 2880.0f + 45 * first) && restsOn(secondWheel, 6480.0f + 45 * second); },
            "the wheels to stop");
        if (!shotName.empty()) shot(shotName);
    }

    EventCount flowEnds{events::kVorpaBounsEnd};
};

TEST_F(DailyBonusWheel, PaysTheSegmentsItRestsOnAndSellsOneRespin) {
    const Chips before = server.balance();
    spinTo(2, 4);
    pilot.waitFor<Node>("_landingMarks");
    const Chips win = rules::dailyWheelWin(2, 4);
    EXPECT_EQ(pilot.text("_paidLabel"), "WHEEL WIN " + moneyString(win, true)) << "what the wheels paid";
    shot("daily-wheel-2-4");
    pilot.waitFor<VorpaBonusResult>();
    pilot.wait(2);
    shot("daily-result");
    EXPECT_EQ(win, 15'000);
    pilot.tap("collect");
    pilot.waitFor<DailyBonusRespinPopup>();
    // The level bonus comes on top of the wheels' win, so the two are added here, while the label
    // above shows the win alone.
    EXPECT_EQ(server.balance() - before, win + rules::kDailyLevelBonus * server.player().level);
    expectBalancesAreTheServers();
    // The flow is still open while the respin is on offer.
    EXPECT_EQ(flowEnds.count, 0);
    shot("daily-respin-offer");

    // The paid spin needs a script of its own, set before the purchase that starts it.
    server.script(server::ForcedDailySpin{5, 1});
    pilot.tap("buy");
    pilot.tap("practiceBuy");
    pilot.waitToSee("Order Completed!");
    expectRestOn(5, 1, "daily-wheel-respin");
    // The first flow has ended by now; the second ends after its result is collected, which makes
    // 2 below.
    EXPECT_EQ(flowEnds.count, 1);
    EXPECT_GT(GameInfo::getVorpaBonusLeftTime(), 43'000);
    pilot.waitFor<VorpaBonusResult>();
    pilot.tap("collect");
    pilot.waitUntilGone<VorpaBonusResult>();
    EXPECT_EQ(flowEnds.count, 2);
    EXPECT_EQ(pilot.find<DailyBonusRespinPopup>(), nullptr);
    EXPECT_EQ(server.requests("purchase", "daily_bonus_respin").size(), 1U);
    EXPECT_EQ(server.requests("receive", "daily_spin").size(), 2U);
    expectBalancesAreTheServers();
}

TEST_F(DailyBonusWheel, TheStoreOpensTheWheelsAndClosesAfterTheBonus) {
    pilot.skipTime(rules::cooldownOf(rules::TimedBonus::Daily).firstSeconds);
    pilot.tap("shop");
    pilot.waitFor<Shop>();
    server.script(server::ForcedDailySpin{1, 2});
    pilot.tap("dailyWheel");
    expectRestOn(1, 2, "daily-wheel-from-store");
    EXPECT_EQ(pilot.find("close"), nullptr) << "the store's frame would stick out around the wheels";
    pilot.tap("collect");
    pilot.waitFor<DailyBonusRespinPopup>();
    pilot.wait(0.5);
    shot("daily-respin-from-store");
    // With two such buttons on the stage, the tap below could reach the wrong one.
    EXPECT_EQ(pilot.findAll<Node>("close").size(), 1U) << "the offer's own, not the store's as well";
    pilot.tap("close");
    pilot.waitUntilGone<DailyBonusRespinPopup>();
    EXPECT_EQ(flowEnds.count, 1);
    pilot.tap("close");
    pilot.waitUntilGone<Shop>();
    expectBalancesAreTheServers();
}

TEST_F(DailyBonusWheel, TheVipShareCountsOnEveryPartAndIsCreditedOnce) {
    // Exactly the points at which this VIP level begins, the level whose share is the quarter
    // expected below.
    server.edit([](server::Player& player) { player.vipPoints = rules::kVipLevels[2].points; });
    const Chips before = server.balance();
    spinTo(6, 6);
    pilot.waitFor<VorpaBonusResult>();
    // Held by a Ref because the first tap may take the popup off the stage, and touchClose() is
    // still called on it.
    const Ref<VorpaBonusResult> result{pilot.find<VorpaBonusResult>()};
    // Both buttons: the bonus is taken once.
    pilot.tap("doubleUp");
    result->touchClose();
    pilot.waitFor<VorpaBonusDoubleUp>();
    const Chips sum = rules::dailyWheelWin(6, 6) + rules::kDailyLevelBonus * server.player().level;
    // The quarter is taken from the wheels' win and the level bonus together, in whole chips: a
    // sum of 20'000 would credit 25'000. A second credit from the other button would break the
    // equality.
    EXPECT_EQ(server.balance() - before, sum + sum / 4);
    pilot.tap("close");
    pilot.waitFor<DailyBonusRespinPopup>();
    pilot.tap("close");
    pilot.waitUntilGone<DailyBonusRespinPopup>();
    EXPECT_EQ(flowEnds.count, 1);
    expectBalancesAreTheServers();
}

TEST_F(DailyBonusWheel, TheTopPrizeWaitsForItsShare) {
    spinTo(0, 0, "daily-wheel-top");
    pilot.waitFor<ShareDailyBonus>();
    // The result must not appear beside the share popup; it follows once that is closed.
    EXPECT_EQ(pilot.find<VorpaBonusResult>(), nullptr);
    pilot.tap("close");
    pilot.waitFor<VorpaBonusResult>();
    EXPECT_EQ(pilot.find<DailyBonus>(), nullptr);
}

TEST_F(DailyBonusWheel, AFailedSpinTakesTheWheelAwayAndGivesTheWaitBack) {
    // Three ways to fail: the server refuses, the answer lacks an index, or an index is out of
    // range.
    const struct {
        std::function<void()> fault;
    } cases[] = {
        {[&] { server.refuseRequests("Not yet.", 1, {.action = "receive", .kind = "daily_spin"}); }},
        {[&] {
            server.rewriteAnswers([](Json& answer) { answer["response"].erase("second_index"); },
                                  {.action = "receive", .kind = "daily_spin"});
        }},
        {[&] {
            // Segments of 45 degrees make eight to a wheel, numbered 0 to 7, so 8 is one past the
            // last.
            server.rewriteAnswers([](Json& answer) { answer["response"]["first_index"] = "8"; },
                                  {.action = "receive", .kind = "daily_spin"});
        }},
    };
    for (const auto& [fault] : cases) {
        flowEnds.count = 0;
        // Cleared before the spin, so that any wait found afterwards was left by the failed
        // attempt.
        GameInfo::setVorpaBonusLeftTime(0);
        fault();
        DailyBonus::open(*director().runningScene());
        pilot.waitFor<DailyBonus>();
        pilot.waitUntilGone<DailyBonus>();
        EXPECT_EQ(flowEnds.count, 1);
        EXPECT_EQ(GameInfo::getVorpaBonusLeftTime(), 0);
        // A popup left by one case would get in the way of the next.
        journeys::dismissPopups(pilot);
    }
}

}  // namespace
}  // namespace vorpa
