/*
 * Sends touches through the director to buttons on the scene and checks whose handlers ran. The
 * handlers append letters to one shared string, so a single comparison checks both the number and
 * the order of the firings. A touch is sent either as a whole tap() or in its separate steps,
 * which lets a test move, disable or leave a button between the beginning and the end.
 */
#include "Engine/Nodes/Button.h"
#include "Engine/Nodes/ScrollView.h"
#include "Engine/Nodes/Sprite.h"
#include "Tests/Engine/DrawingTest.h"

namespace vorpa {

namespace {

class Buttons : public DrawingTest {
protected:
    static constexpr Vec2 kInside{20, 20}, kOutside{200, 200};

    /// An invisible button at the origin that notes `mark` when it fires.
    Button* addButton(char mark, Node& parent = scene()) {
        // put() anchors the button at its corner, so with the size below it covers 0 to 100 both
        // ways: kInside hits it and kOutside misses.
        Button* button = put(create<Button>(), {0, 0}, parent);
        button->setContentSize({100, 100});
        button->setHandler([this, mark](Node*) { fired += mark; });
        return button;
    }

    std::string fired;
};

TEST_F(Buttons, FireOnlyWhenTheTouchBeginsAndEndsOnThem) {
    Button* button = addButton('a');
    director().touchBegan(kOutside);
    director().touchEnded(kInside);
    director().touchBegan(kInside);
    EXPECT_TRUE(button->isHighlighted());
    director().touchMoved(kOutside);
    EXPECT_FALSE(button->isHighlighted());
    director().touchEnded(kOutside);
    director().touchBegan(kInside);
    director().touchCancelled();
    director().touchBegan(kInside);
    // Disabling the button between the two halves of a touch costs it the tap, though the finger
    // has not moved.
    button->setEnabled(false);
    director().touchEnded(kInside);
    EXPECT_EQ(fired, "");

    button->setEnabled(true);
    tap(kInside);
    EXPECT_EQ(fired, "a");
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(Buttons, TheTapIsTheOneThatTheFingerWentDownOnThoughTheButtonsMoveUnderIt) {
    Button* first = addButton('1');
    Button* second = addButton('2');
    second->setPosition({300, 300});
    director().touchBegan(kInside);
    first->setPosition({300, 300});
    // The buttons have now changed places, so the finger lifts over the second. The first still
    // fires, since the touch began on it.
    second->setPosition({0, 0});
    director().touchEnded(kInside);
    EXPECT_EQ(fired, "1");

    // A finger that leaves the button on its way still takes nothing.
    director().touchBegan(kInside);
    director().touchMoved(kOutside);
    director().touchEnded(kOutside);
    EXPECT_EQ(fired, "1");
}

TEST_F(Buttons, TheFrontOneThatCanBeTouchedTakesTheTouch) {
    addButton('b');
    ClipNode* window = scene().addChild(create<ClipNode>(Rect{{}, {50, 50}}));
    Button* front = addButton('f', *window);
    tap(kInside);
    // This point lies within the front button's 100 by 100 but beyond the 50 by 50 window that
    // clips it, so 'b' behind takes the touch.
    tap({70, 70});
    front->setEnabled(false);
    tap(kInside);
    front->setEnabled(true);
    window->setVisible(false);
    tap(kInside);
    EXPECT_EQ(fired, "fbbb");

    fired.clear();
    window->setVisible(true);
    front->setSwallowsTouches(false);
    tap(kInside);
    EXPECT_EQ(fired, "fb");
}

TEST_F(Buttons, APopupSwallowsEverythingButItsOwn) {
    addButton('b')->setContentSize(kDesignSize);
    Layer* popup = scene().addChild(create<Layer>());
    addButton('p', *popup);
    popup->listenToTouches();
    tap(kInside);
    tap(kOutside);
    EXPECT_EQ(fired, "p");
}

TEST_F(Buttons, DraggingTheListTheyLieInIsNoTap) {
    ScrollView* list = scene().addChild(create<ScrollView>());
    list->setContentSize({200, 100});
    addButton('a', *list->content())->setSwallowsTouches(false);
    // A move of 30 counts as dragging the list, while one of 2 is still a tap, so 'a' is noted
    // once.
    for (const float way : {30, 2}) {
        director().touchBegan(kInside);
        director().touchMoved(kInside + Vec2{way, 0});
        director().touchEnded(kInside + Vec2{way, 0});
    }
    EXPECT_EQ(fired, "a");
}

TEST_F(Buttons, AHandlerMayHighlightOrRemoveItsButton) {
    Button* button = addButton('a');
    button->setHandler([button](Node*) { button->setHighlighted(true); });
    // The button's own highlight must be cleared before the handler runs, or the one that the
    // handler sets would be lost.
    tap(kInside);
    EXPECT_TRUE(button->isHighlighted());

    button->setHandler([](Node* sender) { sender->removeFromParent(); });
    tap(kInside);
    step();
    EXPECT_TRUE(scene().children().empty());
}

TEST_F(Buttons, AWipeInsideAHandlerSparesTheButtonsMadeAfterIt) {
    addButton('a')->setHandler([this](Node*) {
        fired += 'a';
        removeAllListeners();
        addButton('b')->setPosition(kOutside);
    });
    // The first tap notes 'a' and wipes the listeners, the second finds the old button deaf, and
    // the third hits the new one at 220,220.
    for (const Vec2 place : {kInside, kInside, kOutside + kInside})
        tap(place);
    EXPECT_EQ(fired, "ab");
}

TEST_F(Buttons, AStateWithoutAPictureDimsTheChildrenToo) {
    writePicture("white.png", {{kWhite}});
    writePicture("red.png", {{kRed}});
    Button* button = put(create<Button>("white.png"), {0, 0});
    button->setImage(Button::State::Pressed, "red.png");
    put(create<Sprite>("white.png"), {20, 0}, *button);
    put(create<Sprite>("white.png"), {40, 0});

    button->setHighlighted(true);
    EXPECT_EQ(colorAt(5, 5), kRed);
    EXPECT_EQ(display->pixel(25, 5), kWhite);
    button->setEnabled(false);
    // The red picture has no green in it, so a middling green shows the white picture dimmed and
    // not the pressed one.
    EXPECT_THAT(colorAt(5, 5).g, testing::AllOf(testing::Gt(50), testing::Lt(160)));
    EXPECT_EQ(display->pixel(25, 5), display->pixel(5, 5));
    EXPECT_EQ(display->pixel(45, 5), kWhite);
}

}  // namespace

}  // namespace vorpa
