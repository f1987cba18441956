/*
 * Joins chip plans and collects their daily payment, with skipped time standing for the days. A
 * payment shows up on a lobby visit, so the tests skip a day, visit the lobby again and collect,
 * then compare the balance. A lost claim and the products on sale are covered as well.
 */
#include "Classes/Store/ChipPlansCollect.h"
#include "Classes/Store/ChipPlansPopup.h"
#include "Tests/Store/StoreTest.h"

namespace vorpa {
namespace {

constexpr Seconds kDay = 24 * 60 * 60;

class Plans : public StoreTest {
protected:
    // For tests in which joining is only the preparation. The lobby must be free of popups, so
    // that its button can be tapped.
    void joinDeluxePlan() {
        pilot.tap("chipPlans");
        pilot.waitFor<ChipPlansPopup>();
        pilot.tap("join1");
        confirmPurchase();
        pilot.waitUntilGone<ChipPlansPopup>();
    }

    /// On a quiet visit, which nothing else is due on.
    bool offersPayment() {
        // The visit count must be reset before the lobby is visited again. On true the payment
        // popup is left open for the caller to collect.
        server.edit([](server::Player& player) { player.visits = 0; });
        journeys::revisitLobby(pilot);
        return pilot.find<ChipPlansCollect>() != nullptr;
    }
};

TEST_F(Plans, PayTheNextDayOnce) {
    pilot.tap("chipPlans");
    pilot.waitFor<ChipPlansPopup>();
    pilot.wait(1);
    shot("chip plans");
    EXPECT_EQ(figure("_chipLabel1") + " " + figure("_vipPointLabel1"), "$40,000 60");
    pilot.tap("join1");
    EXPECT_EQ(pilot.store().requested().back(), "Deluxe_Chip_Plan");
    confirmPurchase();
    EXPECT_TRUE(pilot.sees(kOrderCompleted));
    pilot.waitUntilGone<ChipPlansPopup>();
    EXPECT_FALSE(offersPayment()) << "not on the day of joining";

    pilot.skipTime(kDay);
    // Asserted, because the steps below need the open popup.
    ASSERT_TRUE(offersPayment());
    pilot.wait(1);
    shot("plan payment");
    EXPECT_EQ(figure("_dayLabel"), "30");
    const Chips before = journeys::shownBalance(pilot);
    pilot.tap("collect");
    pilot.waitUntilGone<ChipPlansCollect>();
    EXPECT_EQ(journeys::shownBalance(pilot), before + 40'000);
    EXPECT_EQ(journeys::shownBalance(pilot), server.balance());
    // No time was skipped since the payment, so this visit falls on the same day.
    EXPECT_FALSE(offersPayment()) << "once a day";

    pilot.tap("chipPlans");
    pilot.waitFor<ChipPlansPopup>();
    pilot.wait(1);
    shot("chip plans joined");
    EXPECT_FALSE(pilot.find("join1")) << "a running plan cannot be joined again";
    EXPECT_TRUE(pilot.find("join2"));
}

TEST_F(Plans, AFailedClaimCreditsNothingAndComesBack) {
    joinDeluxePlan();
    pilot.skipTime(kDay);
    server.dropRequests({.action = "receive", .kind = "chip_plan"});
    ASSERT_TRUE(offersPayment());
    // The message comes before "collect" is tapped, so the claim goes out as soon as the popup
    // opens.
    pilot.waitToSee(messages::kCheckConnection);
    pilot.tap("yes");
    const Chips before = journeys::shownBalance(pilot);
    pilot.tap("collect");
    pilot.waitUntilGone<ChipPlansCollect>();
    EXPECT_EQ(journeys::shownBalance(pilot), before);
    EXPECT_EQ(server.balance(), before);

    // Still the same day: the lost claim did not use up the payment, and this time the request
    // gets through.
    ASSERT_TRUE(offersPayment());
    pilot.tap("collect");
    pilot.waitUntilGone<ChipPlansCollect>();
    EXPECT_EQ(server.balance(), before + 40'000);
}

TEST_F(Plans, OnSaleSellTheCheaperProducts) {
    visitWhenDue(server::Occasion::ChipPlanSale);
    journeys::dismissPopups(pilot);
    pilot.tap("chipPlans");
    pilot.waitFor<ChipPlansPopup>();
    pilot.wait(1);
    shot("chip plans on sale");
    EXPECT_EQ(figure("_vipPointLabel2"), "250");
    pilot.tap("join2");
    // The sale shows in the product's name. The test ends at the request, so nothing is bought.
    EXPECT_EQ(pilot.store().requested().back(), "Pro_Chip_Plan_Special");
}

}  // namespace
}  // namespace vorpa
