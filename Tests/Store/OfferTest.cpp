/*
 * Takes two timed offers, the first purchase and the amazing deal, from the visit on which they
 * fall due to their purchase or their end. A test opens the offer from its badge, or by closing
 * the store, and taps "buy"; confirmPurchase then plays the store's answer as a separate step.
 * Between the two a test can check the requested product or let the offer's time run out.
 */
#include "Classes/Store/AmazingDeal.h"
#include "Classes/Store/FirstPurchase.h"
#include "Tests/Store/StoreTest.h"

namespace vorpa {
namespace {

TEST_F(StoreTest, ClosingTheStoreOffersTheFirstPurchaseOnceARun) {
    visitWhenDue(server::Occasion::FirstPurchase);
    journeys::dismissPopups(pilot);
    EXPECT_TRUE(pilot.find("_firstPurchaseButton"));
    EXPECT_EQ(pilot.text("_firstPurchaseLyt"), "29:59");
    shot("lobby with the first purchase");

    openStore();
    pilot.tap("close");
    pilot.waitFor<FirstPurchase>();
    pilot.wait(1);
    shot("first purchase");
    EXPECT_EQ(figure("_moneyLabel"), "$150,000");
    pilot.tap("close");
    pilot.waitUntilGone<FirstPurchase>();
    // The second closing in the same run must bring nothing; the second of waiting gives the offer
    // time to appear if it wrongly did.
    openStore();
    pilot.tap("close");
    pilot.wait(1);
    EXPECT_FALSE(pilot.find<FirstPurchase>()) << "once a run";

    const Chips before = server.balance();
    // The badge still opens the offer after closing the store has ceased to.
    pilot.tap("_firstPurchaseButton");
    pilot.waitFor<FirstPurchase>();
    pilot.tap("buy");
    EXPECT_EQ(pilot.store().requested().back(), "First_Purchase_Package");
    confirmPurchase();
    EXPECT_TRUE(pilot.sees(kOrderCompleted));
    pilot.waitUntilGone<FirstPurchase>();
    EXPECT_FALSE(pilot.find("_firstPurchaseButton")) << "its badge goes";
    EXPECT_EQ(server.balance(), before + 150'000);
    EXPECT_EQ(journeys::shownBalance(pilot), server.balance());
}

TEST_F(StoreTest, AnOffersBadgeCountsOnAfterAVisitToARoom) {
    // Reads a clock of two-digit minutes and seconds: "29:59" gives 29 * 60 + 59 = 1799.
    const auto secondsLeft = [this](const char* badge) {
        const std::string shown = pilot.text(badge);
        return std::stoi(shown.substr(0, 2)) * 60 + std::stoi(shown.substr(3, 2));
    };
    for (const auto& [occasion, badge] : {std::pair{server::Occasion::FirstPurchase, "_firstPurchaseLyt"},
                                          std::pair{server::Occasion::AmazingDeal, "_amazingDealLyt"}}) {
        visitWhenDue(occasion);
        journeys::dismissPopups(pilot);
        const int before = secondsLeft(badge);
        journeys::tapTile(pilot, SlotKind::Classic);
        expectRoomOf(SlotKind::Classic);
        pilot.wait(60);
        pilot.tap("exit");
        journeys::waitForLobby(pilot);
        pilot.wait(1);
        // From 1799 seconds the badge may show 1739 at most. The way there and back takes time
        // too, hence "at most" and not "equal".
        EXPECT_LE(secondsLeft(badge), before - 60) << "the way back asks the server nothing, and the wait goes on";
        shot(std::string(badge) + " after a room");
    }
}

class Offer : public StoreTest {
protected:
    /// Opens the amazing deal from its badge in the lobby and waits for its terms.
    void openDeal() {
        visitWhenDue(server::Occasion::AmazingDeal);
        journeys::dismissPopups(pilot);
        pilot.tap("_amazingDealButton");
        pilot.waitFor<AmazingDeal>();
        // The indicator shows while the terms are being fetched, so the labels are read only after
        // it has gone.
        pilot.waitFor([] { return !Indicator::isShown(); }, "the deal's terms");
        pilot.wait(1);
    }
};

// Opens the deal in the constructor, before the test's body runs. A test that must change the
// server's answers beforehand derives from Offer and calls openDeal itself.
class Deal : public Offer {
protected:
    Deal() { openDeal(); }
};

TEST_F(Deal, IsBoughtAndItsBadgeGoes) {
    shot("amazing deal");
    // The two parts add up to the 120,000 chips that the balance gains below.
    EXPECT_EQ(figure("_moneyLabel1") + " + " + figure("_moneyLabel2"), "$60,000 + $60,000");
    EXPECT_EQ(figure("_priceBMLabel"), "$4.99");
    // The exact time depends on the waits in openDeal; a longer wait there would lower it.
    EXPECT_EQ(pilot.text("_timeLabel"), "29:58");
    const Chips before = server.balance();

    pilot.tap("buy");
    EXPECT_EQ(pilot.store().requested().back(), "Amazing_Advanced_Package");
    confirmPurchase();
    EXPECT_TRUE(pilot.sees(kOrderCompleted));
    pilot.waitUntilGone<AmazingDeal>();
    EXPECT_FALSE(pilot.find("_amazingDealButton"));
    EXPECT_EQ(server.balance(), before + 120'000);
    // The server gets an item code of its own, which differs from the product name requested from
    // the store.
    EXPECT_EQ(server.requests("purchase", "amazing_deal").back().parameters.at("item_code"),
              "4.99_usd_amazing_deal_just_for_you");
}

TEST_F(Deal, ThatRunsOutDuringThePurchaseIsPaidAndThenCloses) {
    const Chips before = server.balance();
    pilot.tap("buy");
    // The whole offer time passes between "buy" and the store's answer, so the countdown ends
    // while the purchase is pending.
    pilot.skipTime(rules::kOfferSeconds);
    pilot.wait(2);
    EXPECT_TRUE(pilot.find<AmazingDeal>()) << "it waits for the store";
    confirmPurchase();
    pilot.waitUntilGone<AmazingDeal>();
    EXPECT_EQ(server.balance(), before + 120'000);
    EXPECT_EQ(journeys::shownBalance(pilot), server.balance());
}

TEST_F(Deal, ThatTheServerDoesNotConfirmStaysOpen) {
    // Only answers to purchases are changed: the store confirms, but the server reports a failure,
    // so neither the popup nor the badge may go.
    server.rewriteAnswers([](Json& answer) { answer["response"]["result"] = "fail"; }, {.action = "purchase"});
    pilot.tap("buy");
    confirmPurchase();
    pilot.wait(1);
    EXPECT_FALSE(pilot.sees(kOrderCompleted));
    EXPECT_TRUE(pilot.find<AmazingDeal>());
    EXPECT_TRUE(pilot.find("_amazingDealButton"));
}

TEST_F(Offer, ADealWithMoreTimeThanACountdownHoldsStaysOpen) {
    // Has to be in place before openDeal fetches the terms. 1e30 is far beyond a 64-bit integer,
    // whose limit is about 9.2e18.
    server.rewriteAnswers([](Json& answer) { answer["response"]["left_time"] = "1e30"; },
                          {.action = "user_info", .kind = "amazing_deal"});
    openDeal();
    pilot.wait(2);
    EXPECT_TRUE(pilot.find<AmazingDeal>());
}

TEST_F(Deal, RunsOutAndClosesItself) {
    pilot.skipTime(rules::kOfferSeconds);
    // Without a pending purchase the same skip closes the popup, within three seconds at most.
    pilot.waitUntilGone<AmazingDeal>({}, 3);
    pilot.wait(1);
    EXPECT_FALSE(pilot.find("_amazingDealButton")) << "its badge has run out too";
}

}  // namespace
}  // namespace vorpa
