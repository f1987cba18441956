/*
 * Puts nodes on a live scene and checks their transforms, actions, timers, events, touches and
 * removal. Tests of timing start something, let a known time pass with `step` or `wait`, and
 * compare the state reached; their numbers rest on 60 steps a second, so an action of 0.5 seconds
 * ends on the thirtieth. Where the order of happenings matters, layers append lines to one shared
 * diary, which the test then compares.
 */
#include "Engine/Scene/Scene.h"
#include "Tests/Support/Allocations.h"
#include "Tests/Support/EngineTest.h"

namespace vorpa {
namespace {

using testing::ElementsAre;

constexpr Event<int> kNumber{"NUMBER"};
constexpr Event<> kPing{"PING"};

/// Writes down what happens to it.
class Diarist : public Layer {
public:
    Diarist(std::string name, std::vector<std::string>& diary) : _diary(diary) { setName(std::move(name)); }
    ~Diarist() override { note("dies"); }

    void onEnter() override { note("enters"); }
    void onEnterTransitionDidFinish() override { note("settles"); }
    // Notes the exit before the callback runs, so that whatever the callback sets off stands after
    // it in the diary.
    void onExit() override {
        note("exits");
        if (whenLeaving) whenLeaving();
    }
    void onTouchEnded(const Touch&) override { note("touched"); }

    std::function<void()> whenLeaving;

private:
    void note(const char* what) { _diary.push_back(name() + " " + what); }

    // Must outlive the layer, whose destructor still writes to it.
    std::vector<std::string>& _diary;
};

struct Diary {
    std::vector<std::string> diary;
};

// `Diary` is the first base so that it is built before the engine's fixture and destroyed after
// it: layers that live as long as the engine can still note their death. A member of this class
// would be gone by then.
class SceneGraph : protected Diary, public EngineTest {
protected:
    Ref<Diarist> diarist(std::string name) { return create<Diarist>(std::move(name), diary); }
    static Node* addNode() { return scene().addChild(create<Node>()); }
    void tap() {
        diary.clear();
        director().touchBegan(kScreenCenter);
        director().touchEnded(kScreenCenter);
    }
};

TEST_F(SceneGraph, TurnsClockwiseAndPlacesALayerByItsCorner) {
    Node* node = addNode();
    node->setPosition({100, 100});
    node->setRotation(90);
    // A quarter turn clockwise takes the point 10 above the node to 10 on its right, {100 + 10,
    // 100}.
    EXPECT_NEAR((node->toWorld({0, 10}) - Vec2{110, 100}).length(), 0, 1e-3);
    EXPECT_NEAR((node->toLocal({110, 100}) - Vec2{0, 10}).length(), 0, 1e-3);

    Layer* layer = scene().addChild(create<Layer>());
    layer->setPosition({10, 20});
    EXPECT_EQ(layer->toWorld({}), Vec2(10, 20));
    layer->setScale(0.5f);
    // Scaling holds the layer's centre still, while its position goes on naming the unscaled
    // corner.
    EXPECT_EQ(layer->toWorld(kScreenCenter), kScreenCenter + Vec2(10, 20));
}

TEST_F(SceneGraph, MovesAddUpAndComeBackExactly) {
    Node* node = addNode();
    const Vec2 home{0, 123.456f};
    node->setPosition(home);
    // Nine round trips of 0.26 seconds take 2.34 and the other sequence 0.71, so both end within
    // the wait. Moves that overlap must neither overwrite each other nor leave a rounding error,
    // as the comparison is exact.
    const Action out = act::moveBy(0.13, {7.7f, -33.3f}).eased(ease::backOut);
    node->run(act::repeat(act::sequence({out, out.reversed()}), 9));
    node->run(act::sequence({act::bezierBy(0.4, {5, 90}, {70, 3}, {0.1f, 9}), act::moveBy(0.31, {-0.1f, -9})}));
    wait(3);
    EXPECT_EQ(node->position(), home);

    // The move to a place also works as a change, so the {0, 40} running beside it is added and
    // not lost.
    node->run(act::moveTo(0.5, {100, 0}));
    node->run(act::moveBy(0.25, {0, 40}));
    wait(0.5);
    EXPECT_EQ(node->position(), Vec2(100, 40));
    EXPECT_FALSE(node->hasActions());
}

TEST_F(SceneGraph, ActionsKeepTimeAndSkipNothing) {
    Node* node = addNode();
    int calls = 0;
    const Action count = act::call([&] { ++calls; });
    // 710 degrees is the same heading as -10, so the short way to 10 passes 0 halfway, at step 15.
    node->setRotation(710);
    // The parallel lasts as long as its longest part, so the second call comes at step 30. The
    // fade is shorter than a step and must still reach 0.
    node->run(act::sequence({act::parallel({act::fadeOut(0.001), count, act::rotateTo(0.5, 10)}), count}));
    step(15);
    EXPECT_NEAR(node->rotation(), 0, 1e-3);
    step(14);
    EXPECT_EQ(calls, 1);
    step();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(node->opacity(), 0);

    // A round takes one and a half steps, so leftover time must carry over: 40 calls in a second,
    // 42 with the two before. Rounds stretched to two whole steps would give 30.
    node->run(act::forever(act::sequence({act::delay(0.025), count})), 7);
    wait(1);
    node->stopAction(7);
    wait(1);
    EXPECT_EQ(calls, 42);
}

TEST_F(SceneGraph, ASequencesStepTakesTheNodeAsItsTurnFindsItAndBeginsWithoutAllocating) {
    ASSERT_TRUE(allocations::countable()) << "counting needs the address sanitizer";
    Node* node = addNode();
    node->run(act::sequence({act::delay(0.5), act::rotateBy(0.5, 90).eased(ease::quadOut), act::scaleBy(0.5, 2)}));
    step();
    // Set during the delay, so the turn must start from here and end at 30 + 90 = 120. A start
    // value taken when the sequence began would give 90.
    node->setRotation(30);
    allocations::reset();
    wait(1.25);
    EXPECT_EQ(allocations::count(), 0);
    EXPECT_EQ(node->rotation(), 120);
    wait(0.25);
    EXPECT_EQ(node->scale(), Vec2(2, 2));
}

TEST_F(SceneGraph, RunningStartingAndEndingActionsAllocatesNothingOnceSomeHaveRun) {
    ASSERT_TRUE(allocations::countable()) << "counting needs the address sanitizer";
    Node* node = addNode();
    int landings = 0;
    const Action flight = act::sequence({act::delay(0.1), act::show(),
                                         act::bezierTo(0.3, {0, 90}, {90, 90}, {90, 0}).eased(ease::sineInOut),
                                         act::call([&] { ++landings; })});
    const Action pulse = act::repeat(act::sequence({act::scaleTo(0.05, 2), act::scaleTo(0.05, 1)}), 3);
    for (int flights = 1; flights <= 3; ++flights) {
        node->setPosition({});
        // Reset before `run`, so that starting the actions is counted as well as stepping and
        // ending them.
        allocations::reset();
        node->run(flight);
        node->run(pulse);
        wait(0.5);
        // The first flight makes room that the later ones find.
        if (flights > 1) {
            EXPECT_EQ(allocations::count(), 0) << "flight " << flights;
        }
        EXPECT_EQ(landings, flights);
        EXPECT_EQ(node->position(), Vec2(90, 0));
        EXPECT_FALSE(node->hasActions());
    }
}

TEST_F(SceneGraph, EveryChangeEndsOnItsGoalAndAnEasingBendsOnlyTheWayThere) {
    struct Case {
        const char* name;
        Action action;
        std::function<bool(const Node&)> arrived;
    };
    // Each node starts at scale 6, so undoing a scaling by 3 gives 2 and a flip to 180 degrees
    // mirrors x to -6. Goals are compared exactly.
    const Case cases[]{
        {"scale", act::scaleBy(0.5, 3).reversed(), [](const Node& n) { return n.scale() == Vec2(2, 2); }},
        {"skew", act::skewTo(0.5, {10, -5}), [](const Node& n) { return n.skew() == Vec2(10, -5); }},
        {"rotate", act::rotateBy(0.5, 100).eased(ease::quintIn), [](const Node& n) { return n.rotation() == 100; }},
        {"tint", act::tintTo(0.5, kBlack), [](const Node& n) { return n.color() == kBlack; }},
        {"fade", act::fadeTo(0.5, 100).eased(ease::backOut), [](const Node& n) { return n.opacity() == 100; }},
        {"blink", act::blink(0.5, 3), [](const Node& n) { return n.isVisible(); }},
        {"flip", act::flip(0.5, 0, 180), [](const Node& n) { return n.scale() == Vec2(-6, 6); }},
    };
    for (const Case& change : cases) {
        Node* node = addNode();
        node->setScale(6);
        node->run(change.action);
        wait(0.25);
        EXPECT_FALSE(change.arrived(*node)) << change.name;
        wait(0.25);
        EXPECT_TRUE(change.arrived(*node)) << change.name;
        EXPECT_FALSE(node->hasActions()) << change.name;
    }

    // Places at half time, out of 100: `in(2)` squares 0.5 to give 25, `out(2)` takes its square
    // root, and `backOut` overshoots before it settles.
    const std::pair<Easing, float> curves[]{{ease::in(2), 25},      {ease::out(2), 70.7107f}, {ease::cubicIn, 12.5f},
                                            {ease::quartIn, 6.25f}, {ease::quintIn, 3.125f},  {ease::backOut, 108.77f}};
    for (const auto& [curve, halfway] : curves) {
        Node* node = addNode();
        node->run(act::moveBy(1, {100, 0}).eased(curve));
        wait(0.5);
        EXPECT_NEAR(node->position().x, halfway, 0.01);
        wait(0.5);
        EXPECT_EQ(node->position().x, 100);
    }
}

TEST_F(SceneGraph, TimersWaitForTheStageAndOutliveStoppedActions) {
    const auto node = create<Node>();
    int ticks = 0;
    node->every("tick", 0.1, [&] { ++ticks; });
    node->setVisible(false);
    wait(1);
    EXPECT_EQ(ticks, 0);

    scene().addChild(node);
    // Neither invisibility, stopped actions nor a new parent may disturb the timer: five ticks in
    // each half second make 10.
    node->stopAllActions();
    wait(0.5);
    node->moveToParent(*addNode(), 0);
    wait(0.5);
    EXPECT_EQ(ticks, 10);

    // Leaving the stage drops the timer for good, unlike `moveToParent`; adding the node again
    // does not revive it.
    node->removeFromParent();
    scene().addChild(node);
    wait(1);
    EXPECT_EQ(ticks, 10);
}

TEST_F(SceneGraph, ActionsWaitForTheStageGoWithTheNodeAndEndWhenItLeaves) {
    const auto node = create<Node>();
    node->run(act::moveBy(1, {60, 0}));
    wait(1);
    EXPECT_EQ(node->position().x, 0);

    scene().addChild(node);
    node->setVisible(false);
    wait(0.5);
    // The move has covered 30 of its 60 by now, and goes on under the new parent for 15 more.
    node->moveToParent(*addNode(), 0);
    wait(0.25);
    EXPECT_EQ(node->position().x, 45);

    node->removeFromParent();
    scene().addChild(node);
    wait(1);
    EXPECT_EQ(node->position().x, 45);
    EXPECT_FALSE(node->hasActions());
}

TEST_F(SceneGraph, TimersMayRescheduleAndCancelThemselves) {
    Node* node = addNode();
    int shots = 0;
    std::function<void()> shoot = [&] {
        if (++shots < 3) node->after("shot", 0, shoot);
    };
    node->after("shot", 0, shoot);
    // The same name replaces the earlier timer, so the first step fires one shot, not two. A shot
    // scheduled from within a shot waits for a later step, even with no delay.
    node->after("shot", 0, shoot);
    int ticks = 0;
    node->everyStep("tick", [&] {
        if (++ticks == 2) node->cancelTimer("tick");
    });
    step();
    EXPECT_EQ(shots, 1);
    step(9);
    EXPECT_EQ(shots, 3);
    EXPECT_EQ(ticks, 2);
}

TEST_F(SceneGraph, ANodeMayRemoveItselfAndItsSiblingsAnywhere) {
    Diarist* first = scene().addChild(diarist("first"));
    Diarist* second = scene().addChild(diarist("second"));
    // Runs in the midst of the first node's exit. Removing it again must not note a second exit,
    // and the node must stay alive until its callback returns.
    first->whenLeaving = [&] {
        first->removeFromParent();
        second->removeFromParent();
        scene().addChild(diarist("heir"))->listen(kPing, [&] { diary.emplace_back("heir pinged"); });
        dispatch(kPing);
    };
    const auto never = [] { ADD_FAILURE() << "a removed node went on"; };
    // Removal must cut off the rest of the sequence, and also the sibling's timer that is due in
    // the same step.
    first->run(act::sequence({act::removeSelf(), act::call(never)}));
    second->after(0, never);
    diary.clear();
    step();
    EXPECT_THAT(diary, testing::UnorderedElementsAre("first exits", "second exits", "heir enters", "heir settles",
                                                     "heir pinged", "first dies", "second dies"));
    EXPECT_THAT(diary.back(), testing::EndsWith("dies"));
}

TEST_F(SceneGraph, TheSceneChangesAtTheEndOfTheStep) {
    scene().addChild(diarist("old"))->after(0, [&] {
        // Only a request: "asked" comes before "old exits", so the calling node is not destroyed
        // under its own timer.
        director().replaceScene(create<Scene>(diarist("new")));
        diary.assign({"asked"});
    });
    step();
    EXPECT_THAT(diary, ElementsAre("asked", "old exits", "old dies", "new enters", "new settles"));
}

TEST_F(SceneGraph, EventsNestAndRespectChangesMadeMeanwhile) {
    Node* node = addNode();
    Node* doomed = addNode();
    std::vector<int> heard;
    // On 1 this removes `doomed` before its listener gets a turn, and adds a listener that first
    // hears the next number. The nested ping is delivered at once, hence 1, 0.
    node->listen(kNumber, [&](int number) {
        heard.push_back(number);
        doomed->removeFromParent();
        node->listen(kNumber, [&] { heard.push_back(-1); });
        dispatch(kPing);
    });
    doomed->listen(kNumber, [&] { heard.push_back(-2); });
    node->listen(kPing, [&] { heard.push_back(0); });
    const auto late = doomed->guarded([&] { heard.push_back(-3); });

    dispatch(kNumber, 1);
    // A guarded callback does nothing once its node is gone, so no -3 appears.
    late();
    dispatch(kNumber, 2);
    EXPECT_THAT(heard, ElementsAre(1, 0, 2, 0, -1));
}

TEST_F(SceneGraph, AWipeSparesOnlyWholeRunListenersAndLaterNodes) {
    int pings = 0;
    const Subscription lasting = subscribe(
        kPing, [&] { ++pings; }, ListenerLife::WholeRun);
    Node* old = scene().addChild(diarist("old"), 1);
    old->listenToTouches();
    // Wipes while the ping is being delivered, so the listener below must be skipped: `pings` is
    // 1, not 101.
    old->listen(kPing, [] { removeAllListeners(); });
    old->listen(kPing, [&] { pings += 100; });
    dispatch(kPing);
    EXPECT_EQ(pings, 1);
    EXPECT_EQ(listenerCount(), 1);

    scene().addChild(diarist("new"))->listenToTouches();
    tap();
    EXPECT_THAT(diary, ElementsAre("new touched"));
}

TEST_F(SceneGraph, TouchesGoFrontToBackUntilSwallowed) {
    scene().addChild(diarist("floor"))->listenToTouches();
    Node* popup = scene().addChild(diarist("popup"));
    popup->listenToTouches();
    // The child hears the touch before its parent, even when added at -1, and passes it on; the
    // popup swallows it, so the floor hears nothing.
    popup->addChild(diarist("child"), -1)->listenToTouches(TouchMode::PassOn);
    tap();
    EXPECT_THAT(diary, ElementsAre("child touched", "popup touched"));
    // Hiding the popup silences its child too.
    popup->setVisible(false);
    tap();
    EXPECT_THAT(diary, ElementsAre("floor touched"));
}

}  // namespace
}  // namespace vorpa
