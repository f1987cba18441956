/*
 * Runs purchases and bonuses against a test server and checks what they pay, what they refuse and
 * with which status. A test signs a receipt through the fixture, posts it, then compares the
 * answer and the stored balance with literal amounts. Offers and daily payments depend on time, so
 * tests bring an occasion forward or advance the server's clock instead of waiting. Steps within a
 * test build on each other: an earlier purchase is often the reason why a later one is refused.
 */
#include <nlohmann/json.hpp>

#include "Rules/Products.h"
#include "Server/Refusal.h"
#include "Server/VisitSchedule.h"
#include "Tests/Support/ServerTest.h"
#include "Wire/Receipt.h"

namespace vorpa {
namespace {

using server::Occasion;

// The clock counts in seconds, so a day is 86400.
constexpr server::Time kDay = 24 * 60 * 60;

class Store : public ServerTest {
protected:
    /// The parameters of a "purchase" of a new sale of the product.
    RequestParameters purchaseOf(std::string_view kind, std::string_view productName, std::string buyer = {}) {
        // The receipt is signed over the product's id, while the request carries its item code, so
        // the two are looked up from one entry to agree.
        const rules::ProductEntry& product = rules::productNamed(productName);
        // Without a buyer the receipt names the player that the server holds at this moment. A
        // test with two clients must therefore call this before the other one logs in.
        if (buyer.empty()) buyer = std::to_string(server.player().id());
        const SignedReceipt receipt = signReceipt(newReceipt(std::string(product.id), buyer), cipherKey);
        lastReceipt = {{"purchase_kind", std::string(kind)},
                       {"item_code", std::string(product.itemCode())},
                       {"signed_data", receipt.data},
                       {"receipt", receipt.signature}};
        return lastReceipt;
    }

    // The occasion has to be brought forward before the visit, because the answer to that visit is
    // what reports the offer.
    Json visitWhenDue(Occasion occasion) {
        server.edit([occasion](server::Player& player) { bringForward(player, occasion); });
        return visitLobby();
    }

    void setVipPoints(std::int64_t points) {
        server.edit([points](server::Player& player) { player.vipPoints = points; });
    }

    // Holds the parameters of the latest purchaseOf call, so that a test can hand in the same
    // receipt twice. The next call overwrites them.
    RequestParameters lastReceipt;
};

TEST_F(Store, APackageGivesItsChipsAtTheVipLevelOnce) {
    // The level must be set before the price list is read, as the listed total already includes
    // it: 90000 is 150 % of 60000.
    setVipPoints(rules::kVipLevels[2].points);
    const Json items = ask("user_info", {{"info_kind", "item"}});
    EXPECT_EQ(items["purchase_coin"]["total_coin"]["4.99_usd_package"], "90000") << "Gold gives 150 %";
    EXPECT_EQ(items["chips"]["bonus_coin_rate"][5], "100");

    const Chips before = server.balance();
    const Json answer = ask("purchase", purchaseOf("coin", "Advanced_Package"));
    EXPECT_EQ(answer["result"], "success");
    EXPECT_EQ(server.balance(), before + 90'000);
    // The purchase itself earns 5 * 10 * 3 = 150 points on top of those set above.
    EXPECT_EQ(answer["user_info"]["vip_point"], std::to_string(rules::kVipLevels[2].points + 5 * 10 * 3));
    EXPECT_TRUE(refuses("purchase", lastReceipt)) << "a receipt pays once";

    // The item code is swapped after signing, so the signed data still names the small package
    // while the request claims the large one.
    RequestParameters otherItem = purchaseOf("coin", "Mini_Package");
    otherItem["item_code"] = "99.99_usd_package";
    EXPECT_TRUE(refuses("purchase", otherItem));
    EXPECT_TRUE(refuses("purchase", purchaseOf("amazing_deal", "Mini_Package")));
}

/// The "status" of the refusal of this purchase.
int refusalStatus(const Json& answer) {
    // An answer without a reason counts as 0, and so does a refusal that carries no status.
    return answer.contains("reason") ? std::stoi(answer.value("status", "0")) : 0;
}

TEST_F(Store, AReceiptPaysOnlyThePlayerItNames) {
    const RequestParameters forFirst = purchaseOf("coin", "Mini_Package");
    const ServerClient second{server.endpoint(), cipherKey, "second-device"};
    second.ask("login");
    // The balance call names no player. It is read here just after the second player's login, and
    // below after the first one's, so that each figure belongs to the player under test.
    const Chips secondsBalance = server.balance();
    EXPECT_EQ(refusalStatus(second.post("purchase", forFirst)), rules::kUnpayablePurchase);
    EXPECT_EQ(server.balance(), secondsBalance);

    const Chips firstsBalance = numberOf(ask("login")["user_info"]["balance"]);
    EXPECT_EQ(ask("purchase", forFirst)["result"], "success");
    EXPECT_EQ(server.balance(), firstsBalance + 20'000);

    // A receipt of the store before receipts named their buyer still pays, whoever hands it in first, once.
    const SignedReceipt earlier = signReceipt({"1.99_usd_package", randomCipherKey()}, cipherKey);
    // Data and signature are replaced together, since the signature belongs to exactly this data.
    // The item code stays that of the first purchase.
    RequestParameters unnamed = forFirst;
    unnamed["signed_data"] = earlier.data;
    unnamed["receipt"] = earlier.signature;
    EXPECT_EQ(second.ask("purchase", unnamed)["result"], "success");
    EXPECT_EQ(server.balance(), secondsBalance + 20'000);
    EXPECT_EQ(refusalStatus(client.post("purchase", unnamed)), rules::kUnpayablePurchase);
}

/// A refusal says whether the receipt may be tried again: only one that can never be paid says that it cannot.
TEST_F(Store, OnlyAReceiptThatCanNeverPayIsRefusedForGood) {
    // This one payment serves two rows of the table below: it spends the receipt of "used", and it
    // is the only purchase that precedes "a first purchase again".
    const RequestParameters used = purchaseOf("coin", "Mini_Package");
    ask("purchase", used);
    RequestParameters otherItem = purchaseOf("coin", "Mini_Package");
    otherItem["item_code"] = "99.99_usd_package";
    RequestParameters forged = purchaseOf("coin", "Mini_Package");
    forged["receipt"] = "forged";
    RequestParameters unnamed = purchaseOf("coin", "Mini_Package");
    // The key is followed by "@" and then nothing where a buyer would stand. The same text without
    // the "@" is the older form that pays in AReceiptPaysOnlyThePlayerItNames.
    const SignedReceipt blank = signReceipt({"1.99_usd_package", randomCipherKey() + "@"}, cipherKey);
    unnamed["signed_data"] = blank.data;
    unnamed["receipt"] = blank.signature;
    const std::pair<std::string, RequestParameters> forGood[]{
        {"used", used},
        {"another product", otherItem},
        {"another kind", purchaseOf("amazing_deal", "Mini_Package")},
        {"forged", forged},
        {"another player", purchaseOf("coin", "Mini_Package", "999")},
        {"a blank player", unnamed},
        {"a first purchase again", purchaseOf("coin", "First_Purchase_Package")},
    };
    for (const auto& [name, purchase] : forGood)
        EXPECT_EQ(refusalStatus(client.post("purchase", purchase)), rules::kUnpayablePurchase) << name;

    // The second plan receipt is new and valid, and only the running plan stands in its way. It
    // gets the ordinary status because it can still pay once that plan is over.
    const RequestParameters plan = purchaseOf("chip_plan", "Deluxe_Chip_Plan");
    ask("purchase", plan);
    EXPECT_EQ(refusalStatus(client.post("purchase", purchaseOf("chip_plan", "Deluxe_Chip_Plan"))),
              server::kOrdinaryRefusal)
        << "a plan that runs ends";

    // The same parameters are posted twice on purpose. If the failed commit had marked the receipt
    // as used or added chips, the retry would be refused or the balance would not end exactly
    // 140000 higher.
    const RequestParameters package = purchaseOf("coin", "Deluxe_Package");
    const Chips before = server.balance();
    server.fillDisk();
    EXPECT_EQ(refusalStatus(client.post("purchase", package)), server::kOrdinaryRefusal) << "a commit that failed";
    server.fillDisk(false);
    EXPECT_EQ(server.balance(), before);
    EXPECT_EQ(ask("purchase", package)["result"], "success") << "once there is room";
    EXPECT_EQ(server.balance(), before + 140'000);
}

TEST_F(Store, TheFirstPurchaseIsOfferedUntilThePlayerBuys) {
    EXPECT_EQ(visitWhenDue(Occasion::FirstPurchase)["first_purchase"], std::to_string(rules::kOfferSeconds));
    EXPECT_EQ(ask("user_info", {{"info_kind", "first_purchase"}})["chips"], "150000");
    const Chips before = server.balance();
    ask("purchase", purchaseOf("coin", "First_Purchase_Package"));
    EXPECT_EQ(server.balance(), before + 150'000);
    EXPECT_EQ(ask("user_info", {{"info_kind", "first_purchase"}})["left_time"], "0");
    EXPECT_TRUE(refuses("purchase", purchaseOf("coin", "First_Purchase_Package")));
    // Bringing the occasion forward again shows that the purchase ended the offer for good, not
    // merely its countdown.
    EXPECT_EQ(visitWhenDue(Occasion::FirstPurchase)["first_purchase"], "0");
}

TEST_F(Store, TheDealIsPaidEvenIfItRanOutDuringThePurchaseButOnce) {
    EXPECT_EQ(visitLobby()["amazing_deal"], "0");
    EXPECT_TRUE(refuses("purchase", purchaseOf("amazing_deal", "Amazing_Advanced_Package")));

    // The points come before the visit that opens the deal, so that the deal is made for a player
    // of this level.
    setVipPoints(rules::kVipLevels[3].points);
    EXPECT_EQ(visitWhenDue(Occasion::AmazingDeal)["amazing_deal"], std::to_string(rules::kOfferSeconds));
    const Json deal = ask("user_info", {{"info_kind", "amazing_deal"}});
    EXPECT_EQ(deal["item_id"], "19.99_usd_amazing_deal_just_for_you");
    EXPECT_EQ(deal["bonus_chips"], deal["chips"]);

    // One minute past the end, the deal shows no time left but can still be paid, which covers a
    // player who was in the store's dialog when it ran out.
    server.advanceClock(rules::kOfferSeconds + 60);
    EXPECT_EQ(ask("user_info", {{"info_kind", "amazing_deal"}})["left_time"], "0");
    const Chips before = server.balance();
    ask("purchase", purchaseOf("amazing_deal", "Amazing_Premium_Package"));
    EXPECT_EQ(server.balance(), before + 640'000);
    // This is a newly signed receipt, so the refusal comes from the deal having been paid and not
    // from a used receipt.
    EXPECT_TRUE(refuses("purchase", purchaseOf("amazing_deal", "Amazing_Premium_Package")));
}

TEST_F(Store, APlanPaysOnceADayForItsDays) {
    // The special and the regular product share one plan: buying the first blocks the second.
    // Answers spell the plan "34.99", while requests to receive spell it "34_99".
    const Json joined = ask("purchase", purchaseOf("chip_plan", "Pro_Chip_Plan_Special"));
    EXPECT_EQ(joined["chip_plan"]["34.99_used"], "1");
    EXPECT_EQ(joined["chip_plan"]["34.99_plan_receive"], "0");
    EXPECT_TRUE(refuses("purchase", purchaseOf("chip_plan", "Pro_Chip_Plan"))) << "one run of a plan at a time";
    // The day of purchase pays nothing; the first payment falls due a day later.
    EXPECT_TRUE(refuses("receive", {{"kind", "chip_plan"}, {"plan_id", "34_99"}}));

    const Chips before = server.balance();
    // Each turn moves the clock by exactly one day and so finds one payment due. The second
    // request on the same day must be refused, or the total after the loop would be too high.
    for (int day = 1; day <= rules::kPlanDays; ++day) {
        server.advanceClock(kDay);
        EXPECT_EQ(visitLobby()["chip_plan"]["34.99_plan_receive"], "1");
        EXPECT_EQ(ask("receive", {{"kind", "chip_plan"}, {"plan_id", "34_99"}})["chip"], "300000");
        EXPECT_TRUE(refuses("receive", {{"kind", "chip_plan"}, {"plan_id", "34_99"}})) << "day " << day;
    }
    EXPECT_EQ(server.balance(), before + rules::kPlanDays * 300'000);
    // One day after the last payment the plan no longer counts as running. The final request names
    // a plan that was never bought.
    server.advanceClock(kDay);
    EXPECT_EQ(visitLobby()["chip_plan"]["34.99_used"], "0");
    EXPECT_TRUE(refuses("receive", {{"kind", "chip_plan"}, {"plan_id", "34_99"}}));
    EXPECT_TRUE(refuses("receive", {{"kind", "chip_plan"}, {"plan_id", "5_99"}}));
}

TEST_F(Store, TheQuickBonusPaysInTheClientsArithmeticEveryQuarterOfAnHour) {
    setVipPoints(rules::kVipLevels[1].points);
    server.edit([](server::Player& player) { player.setLevel(7); });
    const Chips before = server.balance();
    const Json bonus = ask("receive", {{"kind", "quick_bonus"}});
    EXPECT_EQ(bonus["level_bonus"], "700");
    EXPECT_EQ(bonus["vip_bonus"], "10");
    EXPECT_EQ(server.balance(), before + rules::quickBonusOf(700, 10).total);
    // The literal pins the formula itself. The line above takes its expectation from quickBonusOf
    // and would not notice a change there.
    EXPECT_EQ(rules::quickBonusOf(700, 10).total, 1870);
    EXPECT_TRUE(refuses("receive", {{"kind", "quick_bonus"}}));
    server.advanceClock(15 * 60);
    ask("receive", {{"kind", "quick_bonus"}});
}

}  // namespace
}  // namespace vorpa
