/*
 * Calls the store, the social network and the other host services as the game would, with the
 * fixture as the listener. Each callback adds one word or text to a shared list, and result()
 * takes the single entry out again, so a call that answers at once, twice or not at all fails its
 * test. The practice versions let a test choose the outcome beforehand. A restart needs takeOver()
 * before further results can be heard.
 */
#include <nlohmann/json.hpp>

#include "Classes/Core/HostMethods.h"
#include "Classes/Widgets/Indicator.h"
#include "Engine/Nodes/Button.h"
#include "Rules/PracticePeople.h"
#include "Tests/Support/GameTest.h"
#include "Tools/Pilot/Journeys.h"
#include "Wire/Cipher.h"
#include "Wire/Receipt.h"

namespace vorpa {
namespace {

using testing::Contains;
using testing::ElementsAre;
using Outcome = PracticeSocialNetwork::Outcome;

/// Listens in the game's place, on an empty scene.
class Plugins : public GameTest, public PurchaseListener, public SocialListener {
protected:
    Plugins() { takeOver(); }

    void takeOver() {
        director().replaceScene(create<Scene>());
        pilot.wait(1);
        // The new listener is set before the assignment drops the old subscription, so an older
        // subscription can end while a newer one is in place. The share test checks that this does
        // no harm.
        purchases = purchasePlugin().setListener(*this);
        social = socialPlugin().setListener(*this);
    }

    /// The one result of the call just made, which must not have come yet.
    std::string result() {
        // Must be empty first: the game relies on its callbacks coming later and not from inside
        // the call. The list is emptied on the way out for the next call, and at(0) throws when
        // nothing came.
        EXPECT_THAT(heard, testing::IsEmpty());
        pilot.wait(1);
        EXPECT_EQ(heard.size(), 1u);
        return std::exchange(heard, {}).at(0);
    }

    std::string logIn() {
        socialPlugin().login();
        return result();
    }
    Json graph(const std::string& path) {
        socialPlugin().api(path, "GET", {}, "tag");
        // Throws if the one result is not JSON, for example a word left by another callback.
        return Json::parse(result());
    }

    void onSuccess(const Product& product) override { heard.push_back("bought " + product.price); }
    void onFailure(const Product&, const std::string&) override { heard.push_back("failed"); }
    void onCanceled(const Product&) override { heard.push_back("cancelled"); }
    void onLogin(bool in, const std::string&) override { heard.push_back(in ? "in" : "out"); }
    // Drops the flag, so this word tells only that the request has ended. Look at
    // grantedPermissions() for the answer.
    void onPermission(bool, const std::string&) override { heard.push_back("permission"); }
    void onAPI(const std::string&, const std::string& text) override { heard.push_back(text); }
    void onSharedSuccess(const std::string&) override { heard.push_back("shared"); }
    void onSharedFailed(const std::string&) override { heard.push_back("failed"); }
    void onSharedCancel() override { heard.push_back("cancelled"); }

    std::vector<std::string> heard;
    Subscription purchases;
    Subscription social;
};

TEST_F(Plugins, TheStoreAsksFirstAndSignsWhatItSells) {
    // The second argument is the caller's payload. It comes back as the last field of the signed
    // receipt, which ties the sale to the order it was made for.
    purchasePlugin().purchase("Advanced_Package", "17");
    pilot.waitToSee("No money is charged");
    shot("practice-store");
    pilot.tap("practiceBuy");
    EXPECT_EQ(result(), "bought $4.99");

    const Product& sold = pilot.store().sold().at(0);
    EXPECT_EQ(verifyReceipt({sold.receipt, sold.receiptCipheredPayload}, pilot.cipherKey()),
              (Receipt{"4.99_usd_packagee", sold.transactionId, "17"}));
}

TEST_F(Plugins, EveryOtherPurchaseEndsInOneCallbackAndSellsNothing) {
    purchasePlugin().purchase("Mini_Package", "1");
    pilot.tap("practiceCancel");
    EXPECT_EQ(result(), "cancelled");

    purchasePlugin().purchase("Mini_Package", "1");
    pilot.waitFor<Button>("practiceBuy");
    // The store's box goes away with its scene. The purchase must still end in a callback, or the
    // game would wait for it forever.
    director().replaceScene(create<Scene>());
    EXPECT_EQ(result(), "cancelled");

    // Stays subscribed while the box is open, so a back key that the store passes on to the game
    // fails the test.
    const auto backKey = subscribe(kBackKey, [] { ADD_FAILURE() << "the game heard the store's key"; });
    purchasePlugin().purchase("Mini_Package", "1");
    pilot.waitFor<Button>("practiceBuy");
    pilot.pressBack();
    EXPECT_EQ(result(), "cancelled");

    // From here on no button is tapped: a purchase set to fail and an unknown package both end by
    // themselves.
    pilot.store().failNextPurchase();
    purchasePlugin().purchase("Mini_Package", "1");
    EXPECT_EQ(result(), "failed");

    expectWarning("Moon_Package");
    purchasePlugin().purchase("Moon_Package", "1");
    EXPECT_EQ(result(), "failed");
    EXPECT_TRUE(pilot.store().sold().empty());
}

TEST_F(Plugins, TheSocialLoginAndTheDeviceIdSurviveARestart) {
    EXPECT_TRUE(graph("me").contains("error"));
    // Applies to one login only; the second one below succeeds without any further setting.
    pilot.socialNetwork().endNextWith(Outcome::Cancel);
    EXPECT_EQ(logIn(), "out");
    EXPECT_EQ(logIn(), "in");
    const Json me = graph("me");
    EXPECT_EQ(me["friends"]["data"].size(), rules::kPracticeFriends.size());
    const std::string device = host::getDevicesUUID();
    EXPECT_EQ(device.size(), 32u);

    pilot.restartGame();
    // The restart brings up the game's own scene and listeners, so the fixture has to take their
    // place again.
    takeOver();
    EXPECT_EQ(graph("me"), me);
    EXPECT_EQ(host::getDevicesUUID(), device);
    socialPlugin().logout();
    EXPECT_FALSE(socialPlugin().isLoggedIn());
}

TEST_F(Plugins, FriendsStayHiddenUntilThePermissionIsGranted) {
    pilot.socialNetwork().declineFriendsPermission();
    logIn();
    EXPECT_THAT(socialPlugin().grantedPermissions(), testing::Not(Contains(kFriendsPermission)));
    // Without the permission the answer is an empty list.
    EXPECT_TRUE(graph("me/friends")["data"].empty());

    pilot.socialNetwork().declineFriendsPermission(false);
    socialPlugin().requestReadPermissions({kFriendsPermission});
    EXPECT_EQ(result(), "permission");
    EXPECT_THAT(socialPlugin().grantedPermissions(), Contains(kFriendsPermission));
}

TEST_F(Plugins, AShareEndsOneOfThreeWaysAndReachesOnlyTheCurrentListener) {
    logIn();
    const std::pair<Outcome, std::string> cases[]{
        {Outcome::Success, "shared"}, {Outcome::Failure, "failed"}, {Outcome::Cancel, "cancelled"}};
    for (const auto& [outcome, expected] : cases) {
        pilot.socialNetwork().endNextWith(outcome);
        socialPlugin().share({});
        EXPECT_EQ(result(), expected);
    }

    // An earlier listener that leaves does not take the later one with it.
    Subscription later = socialPlugin().setListener(*this);
    // `later` has already replaced this subscription, so cancelling it must not silence the share
    // that follows.
    social.cancel();
    socialPlugin().share({});
    EXPECT_EQ(result(), "shared");

    socialPlugin().share({});
    // Cancelled while the share is still under way. The second of waiting is as long as result()
    // allows, so a late callback would have shown up.
    later.cancel();
    pilot.wait(1);
    EXPECT_THAT(heard, testing::IsEmpty());
}

TEST_F(Plugins, TheHostEnciphersAndKeepsSecretsOutOfItsLog) {
    const std::string key = pilot.cipherKey();
    EXPECT_EQ(decipher(host::aesEncode("text", key), key), "text");
    host::sendPurchaseEventTapjoy("record", "receipt", "payload");

    // The enciphering call is not logged at all, while the purchase event is logged with its first
    // argument only, without receipt and payload.
    EXPECT_THAT(pilot.hostCalls("AES_Encode"), testing::IsEmpty());
    EXPECT_THAT(pilot.hostCalls("sendPurchaseEventTapjoy"), ElementsAre(ElementsAre("record")));
}

using OfferWall = GameTest;

TEST_F(OfferWall, NeverLeavesThePlayerWaitingAndHandsItsPointsOverOnce) {
    journeys::logIn(pilot);
    Indicator::showIndicator(director().runningScene());
    host::callOffers();
    // Two steps are enough: the indicator must go at once and not when some offer is completed.
    pilot.step(2);
    EXPECT_FALSE(Indicator::isShown());

    pilot.host().earnOfferWallPoints(500);
    pilot.wait(1);
    EXPECT_EQ(server.requests("tapjoy").at(0).parameters.at("point_value"), "500");
    // The points have gone to the server in the request above, so a second question finds none
    // left.
    EXPECT_EQ(host::requestCheck(), "0");
}

}  // namespace
}  // namespace vorpa
