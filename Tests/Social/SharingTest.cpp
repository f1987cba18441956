/*
 * Shares wins, stickers, friend points and a random box, and compares what the practice social
 * network received with what the server paid. The server rewards a share only if it has offered
 * one: played wins bring their offers with them, while tests that open popups by hand call
 * offerShares first. A rewarded share adds BasePopup::kShareReward, so tests read the balance just
 * before the tap and compare afterwards. Since several popups can have a "share" button at the
 * same time, tapIn names the popup that is meant.
 */
#include "Classes/Games/Wins/BigWin.h"
#include "Classes/Social/Share5Kind.h"
#include "Classes/Social/ShareFP.h"
#include "Classes/Social/ShareLeftBonusSpin.h"
#include "Classes/Social/ShareRandomBox.h"
#include "Classes/Social/StickerPopup.h"
#include "Host/Screen.h"
#include "Server/Machines/Seat.h"
#include "Server/Shares.h"
#include "Tests/Social/SocialTest.h"
#include "Tools/Pilot/MachinePilot.h"

namespace vorpa {
namespace {

using testing::IsEmpty;

/// Five diamonds on a line: a win big enough for a sticker.
const server::ForcedSpin kFiveDiamonds{.stops = {4, 15, 20, 6, 7}};
// The longest that a big win may take to close when nobody taps it.
constexpr Seconds kBigWinLeftAlone = 40;

class Sharing : public SocialTest {
protected:
    // Needs a finished login. It returns while the big win still shows, so callers wait for that
    // to go before they turn to the share popup.
    void hitFiveOfAKind() {
        server.setBalance(9'000'000'000);
        machine.enter(SlotKind::Classic);
        machine.spin(kFiveDiamonds);
        pilot.waitFor<BigWin>();
    }

    // Hides the base class's method, because these tests mostly stand in a room and read the
    // machine's display. The lobby's figure is still there through journeys::shownBalance.
    Chips shownBalance() { return machine.shownBalance(); }

    /// Stands for the answers that would have offered the shares of the popups that a test opens by hand.
    void offerShares(int count) {
        // The count has to cover the shares that the test expects to be paid; a share without an
        // offer is refused.
        server.edit([count](server::Player& player) {
            for (int share = 0; share < count; ++share)
                server::offerShare(player);
        });
    }

    // Sorted from the lowest up, because findAll lists the newest sticker first.
    std::vector<float> stickerHeights() {
        std::vector<float> heights;
        for (StickerPopup* sticker : pilot.findAll<StickerPopup>())
            heights.push_back(sticker->position().y);
        std::ranges::sort(heights);
        return heights;
    }

    MachinePilot machine{pilot};
};

TEST_F(Sharing, FiveOfAKindPaysForAShareAndTheBigWinLeavesASticker) {
    logInSocially();
    hitFiveOfAKind();
    pilot.waitUntilGone<BigWin>({}, kBigWinLeftAlone);
    pilot.waitFor<StickerPopup>();
    pilot.waitFor<Share5Kind>();
    pilot.wait(0.5);
    shot("five-of-a-kind");

    // Read anew before each of the two shares, so that each difference is exactly one reward.
    Chips before = server.balance();
    // The sticker is on the stage as well and has its own "share" button, so the popup must be
    // named.
    tapIn<Share5Kind>("share");
    waitForCoins();
    pilot.waitUntilGone<Share5Kind>();
    EXPECT_EQ(server.balance(), before + BasePopup::kShareReward);
    EXPECT_EQ(pilot.socialNetwork().shares().front().title, "Wow, Five of a kind!");
    machine.waitUntilIdle();
    EXPECT_EQ(shownBalance(), server.balance());

    shot("sticker");
    before = server.balance();
    tapIn<StickerPopup>("share");
    waitForCoins();
    pilot.waitUntilGone<StickerPopup>();
    EXPECT_EQ(server.balance(), before + BasePopup::kShareReward);
    EXPECT_THAT(pilot.socialNetwork().shares().back().text, testing::HasSubstr("Ultra Win on"));
    EXPECT_EQ(shownBalance(), server.balance());
}

TEST_F(Sharing, EveryShareThatALongAndRichRunOfFreeSpinsOffersPays) {
    logInSocially();
    machine.enter(SlotKind::Classic);
    machine.chooseSpeed(SpinSpeed::SuperFast);
    machine.spin(spins::freeSpins());
    // Ten results follow the first spin: free spins won again, the five diamonds and eight losses.
    // The losses let the run end without another win to share.
    machine.next(spins::freeSpins());
    machine.next(kFiveDiamonds);
    for (int spin = 0; spin < 8; ++spin)
        machine.next(spins::loss());

    // The five of a kind within the run, then at its end its total and its length.
    const auto share = [this]<class Popup>(std::type_identity<Popup>) {
        // The tag argument carries the popup's type, as a lambda's template parameter cannot be
        // named in a plain call. The long limit leaves time for the rest of the run to play.
        pilot.waitFor<Popup>({}, MachinePilot::kLongestRun);
        const Chips before = server.balance();
        tapIn<Popup>("share");
        pilot.waitUntilGone<Popup>();
        EXPECT_EQ(server.balance(), before + BasePopup::kShareReward) << typeid(Popup).name();
    };
    // Keep this order: each call waits for its own popup and sees it off before the next one is
    // looked for.
    share(std::type_identity<Share5Kind>{});
    share(std::type_identity<BigWin>{});
    share(std::type_identity<ShareLeftBonusSpin>{});
    machine.waitUntilIdle();
    EXPECT_EQ(shownBalance(), server.balance());
    EXPECT_EQ(server.requests("receive", "bonus_chip").size(), 3U);
}

TEST_F(Sharing, AGuestIsAskedToLogInAndGetsNothing) {
    logInAsGuest();
    hitFiveOfAKind();
    pilot.waitUntilGone<BigWin>({}, kBigWinLeftAlone);
    const Chips before = server.balance();
    tapIn<Share5Kind>("share");
    EXPECT_TRUE(pilot.sees("To share your achievement"));
    // No second tap is needed: after asking for the login the popup goes by itself.
    pilot.waitUntilGone<Share5Kind>();
    EXPECT_THAT(server.requests("receive", "bonus_chip"), IsEmpty());
    EXPECT_THAT(pilot.socialNetwork().shares(), IsEmpty());
    EXPECT_EQ(server.balance(), before);
}

TEST_F(Sharing, AFourthStickerPushesTheOldestOutAndATouchedOneGoesAlone) {
    logInSocially();
    // Six stickers are left in this test but only one is shared, so one offer is enough.
    offerShares(1);
    machine.enter(SlotKind::Classic);
    const auto leaveSticker = [&](Chips amount) {
        StickerPopup::handOver(
            [amount](StickerPopup& sticker) { sticker.setShareBigwinVariable(3, amount, "Classic"); });
        pilot.wait(0.6);
    };
    for (const Chips amount : {1, 2, 3})
        leaveSticker(amount);
    EXPECT_EQ(stickerHeights(), (std::vector<float>{0, 5, 10}));
    // The Ref keeps the sticker alive once it has left the stage, so that it can still be asked
    // about it.
    const Ref<StickerPopup> oldest = pilot.findAll<StickerPopup>().back();

    leaveSticker(4);
    pilot.wait(0.5);
    EXPECT_FALSE(oldest->isOnStage());
    // Three again: the two that stay move down from 5 to 0 and from 10 to 5, and the new one
    // stands at 10.
    EXPECT_EQ(stickerHeights(), (std::vector<float>{0, 5, 10}));

    // The newest, on top, is closed; the others keep their places, and the next takes its place.
    const Ref<StickerPopup> newest = pilot.findAll<StickerPopup>().front();
    pilot.tap(*newest->findChild("close"));
    pilot.wait(0.5);
    EXPECT_FALSE(newest->isOnStage());
    EXPECT_EQ(stickerHeights(), (std::vector<float>{0, 5}));
    leaveSticker(5);
    EXPECT_EQ(stickerHeights(), (std::vector<float>{0, 5, 10}));

    // A share unlists its sticker at once: with two left listed, the next pushes nothing out.
    const std::vector<StickerPopup*> stack = pilot.findAll<StickerPopup>();
    // Index 0 is the newest and index 2 the oldest of the three.
    const Ref<StickerPopup> sharing = stack.at(0);
    const Ref<StickerPopup> oldestLeft = stack.at(2);
    const Chips before = server.balance();
    pilot.tap(*sharing->findChild("share"));
    // Two listed stickers and this one make three, so the oldest must stay even if the shared one
    // has not yet left the stage.
    leaveSticker(6);
    EXPECT_TRUE(oldestLeft->isOnStage());
    // Waits for this one object, since other stickers remain and the type as a whole would not be
    // gone.
    pilot.waitFor([&] { return !sharing->isOnStage(); }, "the share to end");
    EXPECT_EQ(server.balance(), before + BasePopup::kShareReward);
    EXPECT_EQ(stickerHeights(), (std::vector<float>{0, 5, 10}));
}

TEST_F(Sharing, AShareThatNoAnswerOfferedIsRefusedAndPaysNothing) {
    logInSocially();
    const Chips before = server.balance();
    // There is deliberately no call to offerShares before this.
    openPopup<ShareFP>("res/Popup/fb_share_fp.lytb", {.showDim = true}, [](ShareFP& popup) { popup.setFP(12'500); });
    pilot.tap("share");
    pilot.waitToSee("There is no share to reward.");
    pilot.tap("yes");
    pilot.waitUntilGone<ShareFP>();
    EXPECT_EQ(server.balance(), before);
    // The lobby's figure is checked as well as the server's, so chips shown too early would be
    // noticed.
    EXPECT_EQ(journeys::shownBalance(pilot), before);
}

TEST_F(Sharing, APopupThatIsClosingTakesNoMoreTaps) {
    logInSocially();
    const Ref<ShareFP> popup = openPopup<ShareFP>("res/Popup/fb_share_fp.lytb", {.showDim = true});
    pilot.tap("close");
    // Taps by position, because a tap by name throws when the button cannot be reached, and here
    // the touch has to land and be ignored.
    pilot.tapAt(screen::centerOf(*popup->findChild("share")));
    pilot.tapAt(screen::centerOf(*popup->findChild("close")));
    pilot.waitUntilGone<ShareFP>();
    // Gives a tap that was wrongly accepted time to show its effect.
    pilot.wait(1);
    EXPECT_FALSE(popup->isOnStage());
    EXPECT_FALSE(Indicator::isShown());
    EXPECT_THAT(pilot.socialNetwork().shares(), IsEmpty());
    EXPECT_THAT(server.requests("receive", "bonus_chip"), IsEmpty());
}

TEST_F(Sharing, TheFriendPointsAndTheRandomBoxShare) {
    logInSocially();
    offerShares(1);
    const Chips before = server.balance();
    openPopup<ShareFP>("res/Popup/fb_share_fp.lytb", {.showDim = true}, [](ShareFP& popup) { popup.setFP(12'500); });
    pilot.wait(0.5);
    shot("share-fp");
    pilot.tap("share");
    pilot.waitUntilGone<ShareFP>();
    EXPECT_EQ(server.balance(), before + BasePopup::kShareReward);
    EXPECT_THAT(pilot.socialNetwork().shares().back().text, testing::HasSubstr("collected 12,500 Friend Points"));

    openPopup<ShareRandomBox>("res/Popup/fb_share_random.lytb", {.showDim = true});
    // Unticks the box, so "ok" closes the popup without sharing, and the count stays at the one
    // share of the friend points.
    pilot.tap("_noShareButton");
    pilot.tap("ok");
    pilot.waitUntilGone<ShareRandomBox>();
    EXPECT_EQ(pilot.socialNetwork().shares().size(), 1U) << "the box was unticked";

    openPopup<ShareRandomBox>("res/Popup/fb_share_random.lytb", {.showDim = true});
    // Must be set before "ok" is tapped, as it decides how the next share ends.
    pilot.socialNetwork().endNextWith(PracticeSocialNetwork::Outcome::Cancel);
    pilot.tap("ok");
    pilot.waitUntilGone<ShareRandomBox>();
    // The practice network lists a cancelled share too, so its text can still be read here.
    EXPECT_EQ(pilot.socialNetwork().shares().back().text, "Awesome! I just won the max prize from my Random Box!");
    EXPECT_FALSE(Indicator::isShown());
    EXPECT_EQ(server.balance(), before + BasePopup::kShareReward) << "the box pays nothing";
}

}  // namespace
}  // namespace vorpa
