/*
 * Drives the game on one thread: each round takes in the waiting events, turns the time since the
 * last round into game steps, draws if there were any, and sleeps until the next step is due.
 * Input reaches the director in design coordinates, converted by the display. Both the outer loop
 * and the event loop watch `hasEnded()`, so an event that ends the game stops them without another
 * step.
 */
#include "Host/FrameLoop.h"

#include <chrono>
#include <thread>

#include <SDL.h>

#include "Classes/App/HostEntries.h"
#include "Engine/Director.h"
#include "Engine/Graphics/Display.h"
#include "Host/FrameClock.h"
#include "Host/GameRun.h"

namespace vorpa {

namespace {

using Clock = std::chrono::steady_clock;
using Duration = std::chrono::duration<Seconds>;

void handleWindow(const SDL_WindowEvent& event, Display& display) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
            display.showWhole();
    }
    // The pause state is asked first, so that the game gets no second pause while paused and no
    // resume while running.
    const bool isBack = event.event == SDL_WINDOWEVENT_RESTORED || event.event == SDL_WINDOWEVENT_MAXIMIZED;
    if (event.event == SDL_WINDOWEVENT_MINIMIZED && !director().isPaused()) {
        entry::onGamePause();
    } else if (isBack && director().isPaused()) {
        entry::onGameResume();
    }
}

void handle(const SDL_Event& event, Display& display) {
    const SDL_MouseButtonEvent& click = event.button;
    switch (event.type) {
        case SDL_QUIT:
            return director().end();
        case SDL_WINDOWEVENT:
            return handleWindow(event.window, display);
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_ESCAPE) GameRun::pressBackKey();
            return;
        case SDL_MOUSEBUTTONDOWN:
            if (click.button == SDL_BUTTON_LEFT) director().touchBegan(display.toDesign(click.x, click.y));
            return;
        case SDL_MOUSEBUTTONUP:
            if (click.button == SDL_BUTTON_LEFT) director().touchEnded(display.toDesign(click.x, click.y));
            return;
        case SDL_MOUSEMOTION:
            // Motion counts as a touch only while the left button is held.
            if (event.motion.state & SDL_BUTTON_LMASK) {
                director().touchMoved(display.toDesign(event.motion.x, event.motion.y));
            }
            return;
    }
}

void handleEvents(Display& display) {
    for (SDL_Event event; !director().hasEnded();) {
        // A paused game blocks here until an event comes, which spares the processor; a running
        // one leaves once the queue is empty.
        if (!(director().isPaused() ? SDL_WaitEvent(&event) : SDL_PollEvent(&event))) return;
        handle(event, display);
    }
}

}  // namespace

void runFrameLoop(Display& display, const std::function<void(std::chrono::nanoseconds)>& afterFrame) {
    FrameClock clock;
    Clock::time_point frameStart = Clock::now();
    while (!director().hasEnded()) {
        const Clock::time_point busyFrom = Clock::now();
        handleEvents(display);
        const Clock::time_point previous = std::exchange(frameStart, Clock::now());
        // Time spent paused counts as elapsed too, up to the clock's limit of ten steps. After 1.6
        // steps' worth of time, two steps run and the clock owes -0.4, so the sleep below lasts
        // until 1.4 steps after `frameStart`.
        const int steps = clock.stepsAfter(Duration(frameStart - previous).count());
        // A step may end the game, so this is checked before each one.
        for (int i = 0; i < steps && !director().hasEnded(); ++i)
            director().step();
        if (steps > 0) {
            display.drawFrame();
            if (afterFrame) afterFrame(Clock::now() - busyFrom);
        }
        // A display that waits for the monitor has used this time up already, unless the window is covered.
        std::this_thread::sleep_until(frameStart + Duration(clock.untilNextStep()));
    }
}

}  // namespace vorpa
