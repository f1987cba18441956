/*
 * Plays the store as a player would and compares what the game shows with what the practice server
 * holds. A purchase goes from the chosen package through the practice store's dialog to a post to
 * the server, and a sale that is not finished waits in a file for the game's next start. Several
 * tests break that path at one point, restart the game, and expect the sale to be paid exactly
 * once. The others cover the quick bonus, the daily wheel, the banner and large chip amounts.
 */
#include "Classes/Store/QuickBonusResult.h"
#include "Engine/Nodes/Button.h"
#include "Engine/Platform/Files.h"
#include "Tests/Store/StoreTest.h"

namespace vorpa {
namespace {

TEST_F(StoreTest, APackageIsPaidOnceAndRaisesBalanceAndVipPoints) {
    openStore();
    pilot.wait(1);
    shot("store");
    EXPECT_EQ(figure("_chipLabel6"), "$2,000,000");
    EXPECT_EQ(figure("_chipVipBonusLabel6"), "1,000");
    // Read before the purchase, so that the later checks hold for any starting balance; this
    // package adds 20,000.
    const Chips before = server.balance();

    pilot.tap("package1");
    pilot.tap("buy");
    EXPECT_EQ(pilot.store().requested().back(), "Mini_Package");
    confirmPurchase();
    EXPECT_TRUE(pilot.sees(kOrderCompleted));
    pilot.wait(0.5);
    shot("order-completed");
    EXPECT_EQ(server.balance(), before + 20'000);
    EXPECT_EQ(vipPoints(), 20);
    EXPECT_EQ(GameInfo::geti("vip_point"), 20) << "so the VIP club shows them";
    EXPECT_EQ(journeys::shownBalance(pilot), server.balance());

    // The first sale's message has to be gone by the time its absence is checked below.
    pilot.wait(3);
    // The store reports the sale it has just made a second time, with the same transaction, so the
    // server has to recognise it and credit nothing.
    pilot.store().reportNext(pilot.store().sold().back());
    pilot.tap("buy");
    confirmPurchase();
    EXPECT_TRUE(pilot.sees("paid out already"));
    EXPECT_FALSE(pilot.sees(kOrderCompleted));
    EXPECT_EQ(server.balance(), before + 20'000);
}

TEST_F(StoreTest, ASaleThatARunEndedBeforeTheServerCreditedItIsPaidOnceAtTheNextStart) {
    const Chips before = server.balance();
    // Ends at the tap on the dialog and does not wait as `confirmPurchase()` does, so that the
    // caller can restart the game while the sale is still open.
    const auto buyMiniPackage = [&] {
        openStore();
        pilot.tap("package1");
        pilot.tap("buy");
        pilot.tap("practiceBuy");
    };
    buyMiniPackage();
    pilot.restartGame();  // before the store has told the game
    journeys::logIn(pilot);
    EXPECT_EQ(server.balance(), before + 20'000);
    EXPECT_EQ(journeys::shownBalance(pilot), server.balance());

    // Now the server credits the sale but its answer is lost. The game cannot tell this from a
    // failure, keeps the sale and delivers it again at the next start.
    server.loseAnswers({.action = "purchase"});
    buyMiniPackage();
    pilot.waitFor([] { return !Indicator::isShown(); }, "the purchase to end");
    pilot.restartGame();
    // Logs in step by step, as the notice has to be seen before the popups are dismissed.
    pilot.tap("_guest");
    journeys::waitForLobby(pilot);
    pilot.waitToSee("paid out already");
    journeys::dismissPopups(pilot);
    // Two sales of 20,000 each: the second was credited before its answer was lost, and its repeat
    // added nothing.
    EXPECT_EQ(server.balance(), before + 40'000);
    EXPECT_EQ(journeys::shownBalance(pilot), server.balance());

    pilot.restartGame();
    journeys::logIn(pilot);
    // One post for the first sale, made after its restart, and two for the second: the one whose
    // answer was lost and the one refused as paid. The last restart adds none.
    EXPECT_EQ(purchasesPosted("coin"), 3U) << "a sale that the server credited or refused is not delivered again";
    EXPECT_EQ(readFile(pilot.dataFolder() / PracticeStore::kUnfinishedFile), "[]");
}

TEST_F(StoreTest, ASaleKeptBeforeSalesNamedTheirBuyerIsStillPaid) {
    const Chips before = server.balance();
    // The file is written during the restart, in time for the new run to read it. Its one sale has
    // no member that names a buyer, and must be credited to the guest who logs in.
    pilot.restartGame([&] {
        writeFileAtomically(pilot.dataFolder() / PracticeStore::kUnfinishedFile, R"([{"currencyCode": "USD",
            "description": "A practice purchase", "id": "1.99_usd_package", "name": "Mini_Package", "price": "$1.99",
            "receipt": "1.99_usd_package:earlier", "receiptCipheredPayload": "-", "title": "Mini Package",
            "transactionId": "earlier"}])");
    });
    journeys::logIn(pilot);
    EXPECT_EQ(server.balance(), before + 20'000);
    EXPECT_EQ(readFile(pilot.dataFolder() / PracticeStore::kUnfinishedFile), "[]");
}

TEST_F(StoreTest, APurchaseThatTheServerCouldNotKeepIsPaidOnceThereIsRoom) {
    const Chips before = server.balance();
    openStore();
    pilot.tap("package1");
    pilot.tap("buy");
    // Filled only once the dialog is open, so that it is the purchase itself that the server
    // cannot store.
    server.fillDisk();
    confirmPurchase();
    EXPECT_TRUE(pilot.sees("Something went wrong"));
    EXPECT_FALSE(pilot.sees(kOrderCompleted));
    pilot.wait(1);
    shot("purchase not kept by the server");
    // There is room again before the restart, so the delivery at the next start can succeed. The
    // balance checked next shows that the failed post had credited nothing.
    server.fillDisk(false);
    EXPECT_EQ(server.balance(), before);

    pilot.restartGame();
    journeys::logIn(pilot);
    EXPECT_EQ(server.balance(), before + 20'000);
    EXPECT_EQ(journeys::shownBalance(pilot), server.balance());
    EXPECT_EQ(readFile(pilot.dataFolder() / PracticeStore::kUnfinishedFile), "[]");

    // With the game's folder full too, the store cannot keep the sale, makes none, and the game says why.
    const std::filesystem::path file = pilot.dataFolder() / PracticeStore::kUnfinishedFile;
    // The file has to go first, as a folder cannot be created where a file of that name stands. A
    // folder with something in it cannot be replaced by a file, so the store's write fails.
    std::filesystem::remove(file);
    std::filesystem::create_directories(file / "in the way");
    expectWarning(std::string(PracticeStore::kUnfinishedFile));
    openStore();
    pilot.tap("buy");
    confirmPurchase();
    EXPECT_TRUE(pilot.sees("no room on this device"));
    pilot.wait(1);
    shot("purchase not kept by the game");
    // The post that the full server could not keep and its repeat after the restart; the sale that
    // the store could not record posts nothing.
    EXPECT_EQ(purchasesPosted("coin"), 2U);
    EXPECT_TRUE(pilot.store().sold().empty());
}

TEST_F(StoreTest, ADamagedRecordOfUnfinishedSalesIsReadFromItsCopyOrToldOf) {
    const Chips before = server.balance();
    const std::filesystem::path file = pilot.dataFolder() / PracticeStore::kUnfinishedFile;
    const std::filesystem::path copy = pilot.dataFolder() / PracticeStore::kGoodCopy;
    // Cuts the JSON in the `damaged` files short between two runs. It stops in the lobby with the
    // popups still open, so that the caller can look for a notice about the damage.
    const auto buyAndRestartDamaging = [&](const std::vector<std::filesystem::path>& damaged) {
        openStore();
        pilot.tap("package1");
        pilot.tap("buy");
        pilot.tap("practiceBuy");
        pilot.restartGame([&] {  // before the store has told the game
            for (const auto& path : damaged)
                writeFileAtomically(path, R"([{"name": "Mini_Pack)");
        });
        pilot.tap("_guest");
        journeys::waitForLobby(pilot);
    };
    expectWarning("unfinished_purchases.json is damaged");
    // With only the main file damaged, the sale is read from the copy and paid, and the damaged
    // text is set aside under a name of its own.
    buyAndRestartDamaging({file});
    journeys::dismissPopups(pilot);
    EXPECT_EQ(server.balance(), before + 20'000);
    EXPECT_EQ(readFile(pilot.dataFolder() / "unfinished_purchases.json.damaged"), R"([{"name": "Mini_Pack)");

    // With the copy damaged too, nothing tells what was bought: the balance stays at one sale and
    // the player gets a notice.
    buyAndRestartDamaging({file, copy});
    pilot.waitToSee("A purchase could not be read.");
    pilot.wait(1);
    shot("unreadable purchase");
    journeys::dismissPopups(pilot);
    EXPECT_EQ(server.balance(), before + 20'000);
    openStore();
    pilot.tap("package1");
    pilot.tap("buy");
    confirmPurchase();
    // The first sale and this one, 20,000 each; the unreadable sale between them is not among
    // them.
    EXPECT_EQ(server.balance(), before + 40'000);
    EXPECT_EQ(readFile(pilot.dataFolder() / "unfinished_purchases.json.damaged"), R"([{"name": "Mini_Pack)")
        << "the next sale leaves what was damaged where it was put";
}

TEST_F(StoreTest, ACancelAFailureOrARefusalChangesNothing) {
    openStore();
    dispatch(events::kVorpaBounsEnd);
    dispatch(events::kVorpaBounsEnd);  // the end of a daily wheel that the store did not open
    const Chips before = server.balance();
    pilot.tap("buy");
    EXPECT_EQ(pilot.store().requested().back(), "High_Roller_Package") << "the largest package is chosen at first";
    pilot.tap("practiceCancel");
    pilot.waitFor([] { return !Indicator::isShown(); }, "the cancel");

    pilot.store().failNextPurchase();
    pilot.tap("buy");
    pilot.waitFor([] { return !Indicator::isShown(); }, "the failure");
    // Neither the cancel nor the store's failure reaches the server.
    EXPECT_EQ(purchasesPosted("coin"), 0U);

    // Only the answer is changed on its way to the game, so the server's own balance is no measure
    // here; the shown one is held against `before`.
    server.rewriteAnswers([](Json& answer) { answer["response"]["result"] = "fail"; }, {.action = "purchase"});
    pilot.tap("buy");
    confirmPurchase();
    EXPECT_FALSE(pilot.sees(kOrderCompleted));
    EXPECT_EQ(purchasesPosted("coin"), 1U);
    EXPECT_EQ(journeys::shownBalance(pilot), before) << "the top bar waits for a confirmed purchase";
}

TEST_F(StoreTest, TheQuickBonusShowsItsPartsAndStartsAgain) {
    // The third VIP level, Gold, whose share of the bonus is 25 %. The lobby is visited again so
    // that the game learns of the points set on the server.
    setVipPoints(rules::kVipLevels[2].points);
    journeys::revisitLobby(pilot);
    journeys::dismissPopups(pilot);
    openStore();
    EXPECT_EQ(pilot.text("quickleftTimeLabel"), "GET");
    const Chips before = server.balance();

    pilot.tap("quickBonusButton");
    // The reference is good only while the popup lives, so `totalBonus` is read before the wait
    // for its end.
    const QuickBonusResult& result = pilot.waitFor<QuickBonusResult>();
    pilot.wait(1);
    shot("quick bonus");
    // Level 1 and Gold: (1000 + 100) with 25 % on top.
    EXPECT_EQ(figure("_regularBonusLabel") + " " + figure("_levelBonusLabel") + " " + figure("_vipBonusLabel") + " " +
                  figure("_totalBonusLabel"),
              "$1,000 $100 $275 $1,375");
    // 1,000 + 100 = 1,100, a quarter of that is 275, and together they make 1,375.
    EXPECT_EQ(result.totalBonus, 1375);
    EXPECT_EQ(server.balance(), before + 1375);
    EXPECT_EQ(pilot.text("quickleftTimeLabel"), "14:59");
    // Taps the place on the screen, since the button itself is disabled while the wait runs.
    pilot.tapAt(screen::centerOf(*pilot.find("quickBonusButton")));
    pilot.step(2);
    EXPECT_EQ(server.requests("receive", "quick_bonus").size(), 1U) << "an eager second tap claims nothing";
    EXPECT_FALSE(pilot.find<Button>("quickBonusButton")->isEnabled());

    pilot.waitUntilGone<QuickBonusResult>({}, 4);
    const std::vector<std::string> reminder = pilot.hostCalls("setLocalNotification").back();
    EXPECT_EQ(reminder.at(0), "3");
    // The wait is 15 minutes, 900 seconds; the margin of ten allows for the time the test has
    // spent since the claim.
    EXPECT_GT(std::stoi(reminder.at(1)), 890);
    EXPECT_EQ(journeys::shownBalance(pilot), server.balance());
    pilot.tap("close");
    pilot.waitUntilGone<Shop>();
    EXPECT_GT(GameInfo::getQuickBonusLeftTime(), 890) << "the top bar goes on from the store's wait";
}

TEST_F(StoreTest, OffersTheDailyWheelOnlyWhenItIsDue) {
    openStore();
    EXPECT_FALSE(pilot.find("dailyWheel"));
    const Seconds wait = rules::cooldownOf(rules::TimedBonus::Daily).firstSeconds;
    EXPECT_EQ(pilot.text("_vorpaBonusWaitLabel"), hoursMinutesAndSeconds(static_cast<std::int64_t>(wait)))
        << "the wheel's place says how long it is to wait";
    pilot.tap("close");
    pilot.waitUntilGone<Shop>();
    // The time passes with the store closed, and opening it again has to offer the wheel.
    pilot.skipTime(wait);
    openStore();
    pilot.wait(0.5);
    EXPECT_TRUE(pilot.find("dailyWheel"));
    EXPECT_FALSE(pilot.find("_vorpaBonusWaitLabel"));
}

TEST_F(StoreTest, AfterAFailedDailySpinTheWheelIsOfferedAgain) {
    pilot.skipTime(rules::cooldownOf(rules::TimedBonus::Daily).firstSeconds);
    openStore();
    // Refuses one claim only.
    server.refuseRequests("Not yet.", 1, {.action = "receive", .kind = "daily_spin"});
    pilot.tap("dailyWheel");
    pilot.waitToSee("Not yet.");
    pilot.tap("yes");
    pilot.waitUntilGone<MiniPopup>();
    EXPECT_TRUE(pilot.find("dailyWheel"));
    // A refused spin must not start the wait anew, or the wheel would be lost for a day's turn.
    EXPECT_EQ(GameInfo::getVorpaBonusLeftTime(), 0);
}

TEST_F(StoreTest, ShowsTheServersBannerDuringASale) {
    visitWhenDue(server::Occasion::Sale);
    journeys::dismissPopups(pilot);
    openStore();
    // The list is tested for being empty first, because `back()` of an empty one is undefined.
    pilot.waitFor(
        [&] { return !server.downloads().empty() && server.downloads().back() == "/pictures/store_banner.png"; },
        "the banner");
    pilot.wait(1);
    shot("store with a banner");
    const Node& banner = *pilot.waitFor<Node>("_eventNode").children().at(0);
    // A width above zero shows that the banner has a picture and is not just an empty node.
    EXPECT_GT(banner.contentSize().width, 0);
}

TEST_F(StoreTest, ShowsAPackageOfMoreChipsThanAnIntHolds) {
    // Set before the store opens, which is when it asks for its packages. The total comes as text,
    // and 5,000,000,000 is beyond the 2,147,483,647 of a 32-bit int.
    server.rewriteAnswers(
        [](Json& answer) { answer["response"]["purchase_coin"]["total_coin"]["1.99_usd_package"] = "5000000000"; },
        {.action = "user_info", .kind = "item"});
    openStore();
    EXPECT_EQ(figure("_chipLabel1"), "$5,000,000,000");
}

}  // namespace
}  // namespace vorpa
