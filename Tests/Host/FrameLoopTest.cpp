/*
 * Feeds SDL events to the real frame loop, drawn on an offscreen display. Events are queued first
 * and handled only once run() is called, so what a test hears is in the order in which it sent
 * them. The loop gives control back only when something ends it, here a quit event or
 * director().end(), so each test must arrange one before it calls run().
 */
#include <SDL.h>

#include "Engine/Graphics/Display.h"
#include "Engine/Nodes/Button.h"
#include "Host/FrameLoop.h"
#include "Tests/Support/GameTest.h"

namespace vorpa {
namespace {

/// Runs the loop on an empty scene, with the events that a window would send.
class FrameLoop : public GameTest {
protected:
    FrameLoop() {
        SDL_InitSubSystem(SDL_INIT_EVENTS);
        director().replaceScene(scene);
        pilot.step();
    }
    ~FrameLoop() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    static void send(SDL_Event event) { SDL_PushEvent(&event); }
    static void click(Uint8 button, int x, int y) {
        // Both halves are sent because a tap needs the press and the release.
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
            send({.button = {.type = type, .button = button, .x = x, .y = y}});
    }
    static void press(SDL_Keycode key) {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP})
            send({.key = {.type = type, .keysym = {.sym = key}}});
    }
    static void change(Uint8 state) { send({.window = {.type = SDL_WINDOWEVENT, .event = state}}); }
    static void run() { runFrameLoop(*Display::offscreen()); }

    Ref<Scene> scene = create<Scene>();
};

TEST_F(FrameLoop, TheLeftButtonIsTheFingerAndEscapeTheBackKeyUnlessMinimised) {
    std::string heard;
    Button* button = scene->addChild(create<Button>());
    button->setContentSize({100, 100});
    button->setPosition({100, 100});
    button->setHandler([&](Node*) { heard += "tap "; });
    const auto backKey = subscribe(kBackKey, [&] { heard += "back "; });

    click(SDL_BUTTON_LEFT, 100, 100);  // a window counts from the top
    // The screen is 640 high and nodes count from the bottom, so 540 from the top is the button's
    // 100. This click hits the button but is not the left one.
    click(SDL_BUTTON_RIGHT, 100, 540);
    press(SDLK_SPACE);
    click(SDL_BUTTON_LEFT, 100, 540);
    change(SDL_WINDOWEVENT_MINIMIZED);
    press(SDLK_ESCAPE);
    change(SDL_WINDOWEVENT_RESTORED);
    press(SDLK_ESCAPE);
    // Last in the queue, so everything above is handled before the loop ends.
    send({.type = SDL_QUIT});
    run();

    EXPECT_EQ(heard, "tap back ");
}

TEST_F(FrameLoop, GameTimeIsNoFasterThanRealTime) {
    scene->after(0.25, [] { director().end(); });
    const Uint64 start = SDL_GetTicks64();
    run();
    // Only a lower bound, as a busy computer may take longer. The 20 milliseconds of slack are a
    // little more than one step of the loop.
    EXPECT_GE(SDL_GetTicks64() - start, 230u);
}

}  // namespace
}  // namespace vorpa
