/*
 * Tests the pilot that plays the game for other tests: which button a name leads to, when a tap
 * must be refused, what a failure reports, and how time and server answers advance. The fixture
 * starts each test on an empty scene, to which the tests add buttons that record their taps.
 */
#include "Engine/Nodes/Button.h"
#include "Engine/Nodes/Label.h"
#include "Engine/Platform/Http.h"
#include "Tests/Support/GameTest.h"

namespace vorpa {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

class PilotTest : public GameTest {
protected:
    PilotTest() {
        director().replaceScene(scene);
        pilot.step();
    }

    // Gives each button the name "ok" and a parent of its own named `group`, so that one name fits
    // several buttons and only the path tells them apart. A tap adds the group to `taps`.
    Button* addButton(const std::string& group, Vec2 place) {
        Node* parent = scene->addChild(create<Node>());
        parent->setName(group);
        Button* button = parent->addChild(create<Button>());
        button->setName("ok");
        button->setContentSize({100, 50});
        button->setPosition(place);
        button->setHandler([this, group](Node*) { taps.push_back(group); });
        return button;
    }

    void expectTapToFail(const std::string& reason) {
        EXPECT_THAT([&] { pilot.tap("ok"); }, ThrowsMessage<PilotError>(HasSubstr(reason)));
    }

    Ref<Scene> scene = create<Scene>();
    std::vector<std::string> taps;
};

TEST_F(PilotTest, TapsTheFrontButtonOfANameOrTheOneOnAPath) {
    // Added first, this button would lie behind the other; its parent's higher z-order brings it
    // to the front.
    addButton("front", {100, 100})->parent()->setZOrder(1);
    addButton("back", {300, 100});
    pilot.tap("ok");
    pilot.tap("back/ok");
    EXPECT_THAT(taps, testing::ElementsAre("front", "back"));
}

// Each obstacle is removed before the next one is set up, so every failure has a single reason.
TEST_F(PilotTest, CannotTapWhatAPlayerCannot) {
    Button* button = addButton("panel", {-100, 100});
    expectTapToFail("off the screen");
    button->setPosition({100, 100});
    button->parent()->setVisible(false);
    expectTapToFail("not shown");
    button->parent()->setVisible(true);
    button->setEnabled(false);
    expectTapToFail("disabled");
    button->setEnabled(true);
    Button* cover = addButton("cover", {100, 100});
    // Renamed, or tap("ok") could find the cover itself instead of the button under it.
    cover->setName("cover");
    expectTapToFail("covered");
    EXPECT_THAT(taps, testing::IsEmpty());

    cover->after(2, [cover] { cover->removeFromParent(); });
    // The button is still covered when the tap is asked for. It succeeds because the pilot keeps
    // trying until the cover leaves after 2 seconds.
    pilot.tap("ok");
    EXPECT_THAT(taps, testing::ElementsAre("panel"));
}

TEST_F(PilotTest, AFailureSaysWhatWasOnTheScreen) {
    addButton("panel", {100, 100})->addChild(create<Label>("Collect"));
    EXPECT_EQ(pilot.text("panel"), "Collect");
    EXPECT_THAT([&] { pilot.waitToSee("Jackpot", 1); },
                ThrowsMessage<PilotError>(AllOf(HasSubstr("Jackpot"), HasSubstr("ok"), HasSubstr("Collect"))));
}

TEST_F(PilotTest, GameAndServerShareOneClock) {
    const auto start = director().now();
    pilot.wait(2);
    pilot.skipTime(86'400);
    // 2 seconds waited and 86,400 skipped make 86,402.
    EXPECT_EQ(director().now(), start + 86'402);
    EXPECT_EQ(server.now(), director().now());
}

TEST_F(PilotTest, AnAnswerComesInTheNextStepUnlessItIsHeld) {
    int answers = 0;
    const auto ask = [&] { return http().get(server.url() + "/store", [&](const HttpResponse&) { ++answers; }); };
    server.holdAnswers({"/store"});
    const Subscription held = ask();
    pilot.wait(1);
    EXPECT_EQ(answers, 0);

    // The hold caught one request, not the address for good: the same question asked again is
    // answered in the next step, ahead of the first.
    const Subscription prompt = ask();
    pilot.step();
    EXPECT_EQ(answers, 1);
    server.releaseAnswers();
    pilot.step();
    EXPECT_EQ(answers, 2);
}

}  // namespace
}  // namespace vorpa
