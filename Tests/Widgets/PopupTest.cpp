/*
 * Plays popups, message boxes and the download indicator on a test stage and checks when they
 * close, what they block and what they report. The tests share one fixture, whose two counters
 * tell of taps on a button and of requests to show the next popup in the queue. A test presents
 * something, lets the pilot tap or wait, and then reads the counters and the stage. The waits are
 * chosen against the popups' own delays, so changing either can move a check to the other side of
 * a closing.
 */
#include "Classes/Core/Events.h"
#include "Classes/Widgets/Indicator.h"
#include "Classes/Widgets/MessageBox.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Classes/Widgets/SellingPopup.h"
#include "Engine/Nodes/Button.h"
#include "Server/Shares.h"
#include "Tests/Support/StageTest.h"

namespace vorpa {
namespace {

class Popups : public StageTest {
protected:
    /// A popup with one button in the middle of the screen, which counts its taps.
    Ref<BasePopup> open(const PopupOptions& options = {}) {
        const auto popup = create<BasePopup>();
        addCountingButton(*popup);
        presentPopup(*popup, options);
        // When this returns, 0.3 seconds of any `deleteDelay` have passed: a popup with a delay of
        // 0.4 has 0.1 left.
        pilot.wait(0.3);
        return popup;
    }
    // The button sits at the same point whether the parent is a popup or the scene, so a tap at
    // the centre shows which layer received it.
    void addCountingButton(Node& parent) {
        Button* button = parent.addChild(create<Button>());
        button->setContentSize({100, 100});
        button->setPosition(kScreenCenter);
        button->setHandler([this](Node*) { ++taps; });
    }

    int taps = 0;
    int queueAdvances = 0;
    // Declared after the counter that its callback raises, so that it is destroyed before that
    // counter.
    Subscription queue = subscribe(events::kShowInGamePopupList, [this] { ++queueAdvances; });
};

TEST_F(Popups, APopupClosesOnceAndThenIgnoresTapsAndTimers) {
    const auto popup = open({.deleteDelay = 0.4});
    popup->after(0.1, [] { ADD_FAILURE() << "a timer fired"; });
    popup->setTouchedMenu1Block([] { ADD_FAILURE() << "the menu block ran"; });
    // The touch begins before the close and ends after it, so the button has to drop a touch that
    // it has already taken.
    director().touchBegan(kScreenCenter);

    popup->touchClose();
    director().touchEnded(kScreenCenter);
    pilot.tapAt(kScreenCenter);
    // This call and those after it use or end the popup again after its close, and the queue must
    // still have advanced once.
    popup->after(0, [] { ADD_FAILURE() << "a late timer fired"; });
    popup->touchMenu1();
    popup->touchClose();
    popup->popupDelete();
    popup->onSharedCancel();
    // Goes at least 0.6 seconds past the opening, beyond both the `deleteDelay` of 0.4 and the
    // timer of 0.1.
    pilot.wait(0.3);

    EXPECT_EQ(queueAdvances, 1);
    EXPECT_EQ(taps, 0);
    EXPECT_FALSE(popup->isOnStage());
}

TEST_F(Popups, NothingFreezesTheClosingAnimation) {
    const auto popup = open();
    popup->close();
    pilot.wait(0.15);
    // The popup is caught in the middle of its animation, so the three calls below would leave it
    // on the stage if they could stop the closing.
    EXPECT_NEAR(popup->scale().x, 1.2, 0.01);
    popup->stopAllActions();
    popup->cancelAllTimers();
    removeAllListeners();
    pilot.wait(0.1);
    EXPECT_FALSE(popup->isOnStage());
}

TEST_F(Popups, OnlyTheAutomaticCloseAdvancesTheQueueAgainstThePopupsWill) {
    // A popup closed by hand follows its own `advancePopupList`, the automatic close advances the
    // queue even where that is false, and in the lobby the automatic close does not advance it.
    const struct {
        bool inLobby, advances, automatic;
        int expected;
    } cases[] = {{false, true, false, 1}, {false, false, false, 0}, {false, false, true, 1}, {true, true, true, 0}};
    for (const auto& [inLobby, advances, automatic, expected] : cases) {
        queueAdvances = 0;
        GameInfo::getInstance().inLobby = inLobby;
        const auto popup = open({.flyAway = true, .deleteDelay = 1});
        popup->advancePopupList = advances;
        if (!automatic) popup->close();
        // Together with the 0.3 seconds in `open` this passes the delay of 1, so a popup closed by
        // hand would also show a second, delayed close here.
        pilot.wait(1);
        EXPECT_FALSE(popup->isOnStage());
        // `flyAway` shows in the position after the automatic close, while a popup closed by hand
        // stays at the origin.
        EXPECT_EQ(popup->position(), (automatic ? Vec2{480, 170} : Vec2{}));
        EXPECT_EQ(queueAdvances, expected);
    }
}

TEST_F(Popups, AShareRewardIsPaidAndKeepsThePopupOpen) {
    server.edit([](server::Player& player) { server::offerShare(player); });  // as the answer that opened it
    const Chips before = server.balance();
    const auto popup = open({.deleteDelay = 1});
    popup->onAPI("share", "");
    // The popup is now 2.3 seconds old, well past its delay of 1, so the answer to the share has
    // overruled the automatic close.
    pilot.wait(2);
    EXPECT_EQ(server.balance(), before + 2000);
    EXPECT_TRUE(popup->isOnStage());
}

TEST_F(Popups, EveryEndOfAShareClosesAPopupThatSaysNothingElse) {
    const std::function<void(BasePopup&)> ends[]{[](BasePopup& popup) { popup.onSharedSuccess("ok"); },
                                                 [](BasePopup& popup) { popup.onSharedFailed("no network"); },
                                                 [](BasePopup& popup) { popup.onSharedCancel(); }};
    for (const auto& end : ends) {
        const auto popup = open();
        end(*popup);
        pilot.wait(0.3);
        EXPECT_FALSE(popup->isOnStage());
    }
}

TEST_F(Popups, OnlyASwallowingPopupKeepsTouchesFromTheScreenBelow) {
    addCountingButton(scene());
    for (const bool swallows : {false, true}) {
        const auto popup = create<BasePopup>();
        presentPopup(*popup, {.swallowTouches = swallows});
        pilot.wait(0.3);
        pilot.tapAt(kScreenCenter);
        // The first popup leaves before the next is presented, so the second tap meets the
        // swallowing popup alone. One of the two taps reaches the scene.
        popup->close();
        pilot.wait(0.3);
    }
    EXPECT_EQ(taps, 1);
}

TEST_F(Popups, VipPointsFollowTheRoundedPriceAndTheLevel) {
    // This call has to come before `vip_info` is set, since it checks the result without a table.
    EXPECT_EQ(SellingPopup::calculateVipPoint(4.99f), 0);
    GameInfo::setJSON("vip_info", ServerValue::parse(R"([{"point_multiplier":"1"},{"point_multiplier":"2"}])"));
    GameInfo::set("vip", 1);
    EXPECT_EQ(SellingPopup::calculateVipPoint(4.99f), 100);
    // The price is rounded first, so 0.4 counts as 0 and no multiplier can raise it.
    EXPECT_EQ(SellingPopup::calculateVipPoint(0.4f), 0);
}

TEST_F(Popups, AMessageBoxTakesEveryTouchAndAnswersOnce) {
    addCountingButton(scene());
    int confirmed = 0;
    showMessageBox({
        .message = "You do not have enough chips for this spin. Buy chips or decrease your bet. You can select LATER "
                   "and the maximum possible bet will be automatically set.",
        .yes = YesButton::BuyChips,
        .no = NoButton::Later,
        .onYes = [&] { ++confirmed; },
        .onNo = [] { ADD_FAILURE() << "both buttons answered"; },
        .dim = true,
        .noCoinText = true,
    });
    pilot.wait(0.5);
    shot("no-chips");
    EXPECT_EQ(pilot.findAll("yes").size(), 1u);
    pilot.tapAt(kScreenCenter);

    // Both places are read while the box is whole, because the first tap on "yes" starts its
    // closing.
    const Vec2 no = screen::centerOf(*pilot.find("no"));
    const Vec2 yes = screen::centerOf(*pilot.find("yes"));
    for (const Vec2 place : {yes, yes, no})
        pilot.tapAt(place);
    pilot.waitUntilGone<MiniPopup>();
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(taps + queueAdvances, 0);
}

TEST_F(Popups, EveryVariantOfTheButtonsIsAChildOfItsGroup) {
    // The first pair names its type so that the braces after it can be taken for a pair too.
    for (const auto& [yes, no] : {std::pair{YesButton::BuyChips, NoButton::Later}, {YesButton::Yes, NoButton::No}}) {
        showMessageBox({.message = "Which one?", .yes = yes, .no = no});
        pilot.wait(0.5);
        const Node& yesGroup = *pilot.find("yes")->parent();
        const Node& noGroup = *pilot.find("no")->parent();
        EXPECT_EQ(yesGroup.children().size(), 6u);
        EXPECT_EQ(noGroup.children().size(), 2u);
        // The enumerator's value serves as the child's index, so the order of `YesButton` and that
        // of the group's children must change together. The same holds for `NoButton`.
        EXPECT_EQ(pilot.find("yes"), yesGroup.childAt(static_cast<int>(yes)));
        EXPECT_EQ(pilot.find("no"), noGroup.childAt(static_cast<int>(no)));
        pilot.tap("no");
        pilot.waitUntilGone<MiniPopup>();
    }
}

TEST_F(Popups, ALoneButtonIsCentredAndABriefMessageGoesByItself) {
    showMessage(messages::kLoginToShare);
    pilot.wait(0.5);
    EXPECT_EQ(screen::centerOf(*pilot.find("yes")).x, kScreenCenter.x);
    pilot.tap("yes");
    pilot.waitUntilGone<MiniPopup>();

    showBriefMessage("Order Completed!");
    // The message is still there after 1.9 seconds and has 0.2 more to go, so its life is held to
    // about two seconds.
    pilot.wait(1.9);
    shot("brief");
    EXPECT_TRUE(pilot.sees("Order Completed!"));
    EXPECT_FALSE(pilot.find<MiniPopup>()->isDimShown()) << "with no popup under it";
    EXPECT_FALSE(pilot.find<Button>());
    pilot.waitUntilGone<MiniPopup>({}, 0.2);
}

TEST_F(Popups, TheIndicatorBlocksTouchesUntilOneHide) {
    addCountingButton(scene());
    GameInfo::getInstance().isDownloading = true;
    Indicator::showIndicator(&scene());
    // The second call must not stack: the single hide below has to free the touches again.
    Indicator::showIndicator(&scene());
    pilot.tapAt(kScreenCenter);
    for (const char* caption : {"Downloading", "Downloading.", "Downloading..", "Downloading...", "Downloading"}) {
        EXPECT_EQ(pilot.text("caption"), caption);
        pilot.wait(1);
    }
    shot("downloading");

    Indicator::hideIndicator();
    pilot.tapAt(kScreenCenter);
    EXPECT_EQ(taps, 1);

    Indicator::showIndicator(&scene());
    EXPECT_EQ(pilot.text("caption"), "Downloading");
    pilot.wait(1);
    // The five seconds in the loop ended on one dot, so a second later there are two, although the
    // new indicator started with none.
    EXPECT_EQ(pilot.text("caption"), "Downloading..") << "the dots go on from the last indicator";
}

}  // namespace
}  // namespace vorpa
