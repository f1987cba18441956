/*
 * Follows requests from a screen to the scripted server and back: how they are tagged, which
 * answers count as failures, and what the player is shown when the server refuses or demands an
 * update. Asking stands in for a screen; it shows the indicator, posts, and writes each outcome
 * with its tag into heard, which the tests compare. Answers can be held, replaced or dropped, and
 * stepping the pilot lets the game take them in.
 */
#include "Classes/Core/GameSettings.h"
#include "Classes/Core/NetworkLayer.h"
#include "Classes/Widgets/Indicator.h"
#include "Classes/Widgets/MiniPopup.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Tests/Support/StageTest.h"

namespace vorpa {
namespace {

using server::UpdateDemand;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

/// Asks as the game's screens do, and notes what it hears.
template <class Base>
class Asking : public Base {
public:
    void ask(int tag = 0, RequestParams params = {}) {
        // The indicator goes up before the request and comes down in note(). Where neither outcome
        // is called, something other than this class has to take it down.
        Indicator::showIndicator(this);
        this->post(tag, "login", std::move(params));
    }
    void requestSuccess() override { note("success"); }
    void requestFailed() override { note("failed"); }

    std::vector<std::string> heard;

private:
    // _requestTag is read inside the callback, where it names the request being answered. The
    // this-> is needed because Base is a template parameter.
    void note(std::string_view outcome) {
        Indicator::hideIndicator();
        heard.push_back(fmt::format("{} {}", outcome, this->_requestTag));
    }
};

class Requests : public StageTest {
protected:
    void askAndWait() {
        screen->ask();
        pilot.step(2);
    }
    void releaseHeldAnswers() {
        server.releaseAnswers();
        pilot.step(2);
    }

    // The Ref keeps this screen alive off the stage, so a test can still look at what it heard
    // after clearing the stage.
    Ref<Asking<NetworkLayer>> screen = put<Asking<NetworkLayer>>();
};

TEST_F(Requests, ARequestShowsTheIndicatorAndReturnsWithThePlayer) {
    server.holdAnswers();
    // The amount does not fit in 32 bits. The device is filled in by the game, so a caller's own
    // value must lose against android.
    screen->ask(0, {{"money", Chips{5'000'000'000}}, {"device", "forged"}});
    pilot.wait(0.5);
    EXPECT_TRUE(Indicator::isShown());
    shot("indicator");

    releaseHeldAnswers();
    EXPECT_FALSE(Indicator::isShown());
    EXPECT_THAT(screen->heard, ElementsAre("success 0"));
    EXPECT_EQ(screen->response()["user_info"]["balance"].toChips(), server.balance());
    EXPECT_THAT(server.requests("login").back().parameters,
                testing::IsSupersetOf({Pair("money", "5000000000"), Pair("device", "android"), Pair("is_local", "1"),
                                       Pair("local_user_key", kDeviceKey), Pair("fb_user_key", ""),
                                       Pair("app_name", "VorpaCorvelSlots")}));

    GameInfo::setFBKey("1001");
    askAndWait();
    EXPECT_THAT(server.requests("login").back().parameters,
                testing::IsSupersetOf({Pair("is_local", "0"), Pair("fb_user_key", "1001")}));
}

TEST_F(Requests, OverlappingRequestsAreHeardUnderTheirOwnTags) {
    server.holdAnswers();
    screen->ask(1);
    pilot.step();
    screen->ask(2);
    pilot.step(2);
    releaseHeldAnswers();
    // The later request is answered first. A tag that just held the last one posted would give
    // success 2 twice.
    EXPECT_THAT(screen->heard, ElementsAre("success 2", "success 1"));
}

TEST_F(Requests, AParameterThatWouldForgeOthersIsNotSent) {
    expectWarning("separator");
    screen->ask(1, {{"name", "x!@#kind!@#y"}});
    screen->ask(2, {{"a!@#b!@#c", "x"}});
    // The refusal is not reported from within post(); it comes with a later step, as a server's
    // answer would.
    EXPECT_THAT(screen->heard, IsEmpty());
    pilot.step(2);
    EXPECT_THAT(screen->heard, ElementsAre("failed 1", "failed 2"));
    EXPECT_THAT(server.requests("login"), IsEmpty());
}

TEST_F(Requests, AnAnswerThatIsNoObjectFailsAndLeavesTheLastOne) {
    askAndWait();
    // Brackets nested 200,000 deep would exhaust the stack of a parser that recurses without a
    // limit.
    const std::string tooDeep = R"({"response":)" + std::string(200'000, '[') + std::string(200'000, ']') + "}";
    for (const std::string& body : std::vector<std::string>{"", "<html>", "[1]", "7", R"({"a":1e999})", tooDeep}) {
        server.replaceAnswers(body);
        askAndWait();
        EXPECT_EQ(screen->heard.back(), "failed 0") << body.substr(0, 20);
    }
    server.dropRequests();
    askAndWait();
    // Six bodies and one dropped request make seven failures; the good answer from the start is
    // still in response().
    EXPECT_EQ(std::ranges::count(screen->heard, "failed 0"), 7);
    EXPECT_TRUE(screen->response().has("user_info"));
    EXPECT_FALSE(pilot.find<MiniPopup>());
}

TEST_F(Requests, MembersOfTheWrongTypeGiveTheDefaults) {
    server.replaceAnswers(R"({"reason": null, "play_store": [1], "force_update": 1e30, "response":
        {"user_info": "x", "friends_count": 3, "quick_bonus": "99999999999999999999", "wheel_of_luck": {}}})");
    askAndWait();
    GameInfo::setGameInfo(screen->answer());

    EXPECT_THAT(screen->heard, ElementsAre("success 0"));
    EXPECT_EQ(GameInfo::get("play_store"), gameSettings().playStoreLink);
    EXPECT_EQ(GameInfo::getBalance(), 0);
    // So many digits overflow an integer; the wait has to stay positive instead of wrapping round.
    EXPECT_GT(GameInfo::getQuickBonusLeftTime(), 0);
    EXPECT_EQ(GameInfo::getWheelOfLuckLeftTime(), 21'600);
}

TEST_F(Requests, ALateAnswerReachesNeitherAScreenThatLeftNorOneThatDied) {
    server.holdAnswers({.count = 2});
    screen->ask();
    // No Ref to this second screen outlives the statement, so clearing the stage destroys it,
    // while the fixture's screen merely leaves.
    put<Asking<NetworkLayer>>()->ask();
    pilot.step();
    clearStage();
    releaseHeldAnswers();
    EXPECT_THAT(screen->heard, IsEmpty());
    EXPECT_FALSE(Indicator::isShown());
}

TEST_F(Requests, AClosingPopupHearsNoAnswerAndTakesItsIndicatorAlong) {
    const auto popup = put<Asking<BasePopup>>();
    popup->ask();
    popup->close();
    pilot.wait(0.3);
    // The request still reached the server; what the closing popup misses is the outcome.
    EXPECT_THAT(server.requests("login"), testing::SizeIs(1));
    EXPECT_THAT(popup->heard, IsEmpty());
    EXPECT_FALSE(Indicator::isShown());
}

TEST_F(Requests, AReasonIsShownOverThePopupThatAsked) {
    for (const int zOrder : {0, 20}) {
        const auto popup = create<Asking<BasePopup>>();
        presentPopup(*popup, {.showDim = true, .swallowTouches = true, .zOrder = zOrder});
        server.refuseRequests("This gift has been collected already.");
        popup->ask();
        pilot.wait(0.5);
        EXPECT_THAT(popup->heard, ElementsAre("failed 0"));
        EXPECT_TRUE(pilot.sees("This gift has been collected already."));
        shot("reason");

        pilot.tap("yes");
        pilot.waitUntilGone<MiniPopup>();
    }
    EXPECT_FALSE(director().hasEnded());
}

TEST_F(Requests, AReasonFollowsAScreenThatLeavesBecauseOfIt) {
    struct Leaving : NetworkLayer {
        // The scene is replaced in the middle of handling the failure, so the reason must not
        // depend on the old scene still being there.
        void requestFailed() override { director().replaceScene(create<Scene>()); }
    };
    server.refuseRequests("That seat is taken.");
    put<Leaving>()->post("login");
    pilot.wait(0.5);
    EXPECT_FALSE(screen->isOnStage());
    EXPECT_TRUE(pilot.sees("That seat is taken."));
}

TEST_F(Requests, AFatalReasonEndsTheGameWhateverBecameOfTheScreen) {
    server.refuseRequests("This account is closed.", 3);
    askAndWait();
    askAndWait();
    screen->removeFromParent();
    screen = nullptr;
    pilot.step();
    EXPECT_FALSE(director().hasEnded());

    // Two requests were refused and the screen that sent them is gone, yet one tap is enough to
    // end the game.
    pilot.tap("yes");
    EXPECT_TRUE(director().hasEnded());
}

TEST_F(Requests, AnOfferedUpdateCanBePutOff) {
    GameInfo::getInstance().loginScene = screen;
    server.demandUpdate(UpdateDemand::Offered);
    askAndWait();
    pilot.wait(0.5);
    EXPECT_TRUE(pilot.sees("you need to update to the latest version"));
    EXPECT_THAT(screen->heard, IsEmpty());
    shot("update");

    pilot.tap("no");
    pilot.waitUntilGone<MiniPopup>();
    askAndWait();
    // Nothing is heard until the player decides. Declining fails the waiting request, and the next
    // one passes without a new offer.
    EXPECT_THAT(screen->heard, ElementsAre("failed 0", "success 0"));
}

TEST_F(Requests, ARequiredUpdateBlocksAndLeadsOnlyToTheStore) {
    server.demandUpdate(UpdateDemand::Required, "Version 2 is out.");
    askAndWait();
    pilot.tap("yes");
    pilot.tap("yes");
    EXPECT_THAT(pilot.openedAddresses(), ElementsAre(server.url() + "/store", server.url() + "/store"));

    expectWarning("refused to open");
    // A file address in place of the store's is refused and not opened, so the count stays at two.
    GameInfo::set("play_store", "file:///etc/passwd");
    pilot.tap("yes");
    pilot.wait(1);
    EXPECT_EQ(pilot.openedAddresses().size(), 2u);
    EXPECT_TRUE(pilot.sees("Version 2 is out."));
    EXPECT_FALSE(pilot.find("no"));
    EXPECT_THAT(screen->heard, IsEmpty());
}

TEST_F(Requests, AVeryLongUpdateMessageIsShownCutToWhatTheBoxHolds) {
    std::string message;
    for (int version = 2; message.size() < 20'000; ++version)
        message += fmt::format("Version {} brings new machines. ", version);
    server.demandUpdate(UpdateDemand::Required, message);
    askAndWait();
    pilot.wait(1);
    shot("long update");
    EXPECT_TRUE(pilot.sees("Version 2 brings new machines. Version 3"));
    EXPECT_TRUE(pilot.sees("..."));
    // Versions 2 to 9 take 31 characters each and 10 to 99 take 32, so Version 100 would begin
    // after 8 * 31 + 90 * 32 = 3,128 characters. Not seeing it puts the cut no later than about
    // there.
    EXPECT_FALSE(pilot.sees("Version 100 ")) << "the box would shrink so much text past reading";
}

TEST_F(Requests, MaintenanceEndsTheGame) {
    server.demandUpdate(UpdateDemand::Maintenance);
    askAndWait();
    EXPECT_TRUE(pilot.sees("currently under maintenance"));
    pilot.tap("yes");
    EXPECT_TRUE(director().hasEnded());
    EXPECT_THAT(screen->heard, IsEmpty());
}

}  // namespace
}  // namespace vorpa
