/*
 * Runs the whole game in this process against a built-in server, and acts on it as a player would,
 * by touches and the back key. Time is a count of steps: the game's wall clock and the server's
 * clock both read now(), which moves only when step() or skipTime() adds to the count. Every step
 * first waits for the network transfers in real time, so that their speed does not decide in which
 * step an answer arrives. Whatever cannot be done ends in fail(), which throws with a description
 * of the screen.
 */
#include "Tools/Pilot/Pilot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "Classes/App/Application.h"
#include "Engine/Graphics/Display.h"
#include "Engine/Nodes/Button.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/Http.h"
#include "Wire/Cipher.h"

namespace vorpa {

namespace {

// Counted in game time, as is the patience below for a moving node; the two transfer constants are
// real time.
constexpr Seconds kTapPatience = 5;
/// A node that has not come to rest by then never does, and is tapped on the move.
constexpr Seconds kRestPatience = 1;
constexpr float kRestTolerance = 0.01f;
constexpr Seconds kTransferPoll = 0.002;
constexpr auto kTransferPatience = std::chrono::seconds(60);

std::int64_t stepsIn(Seconds duration) {
    // Rounds to whole steps, so a duration of less than half a step becomes none.
    return std::llround(duration * kStepsPerSecond);
}

}  // namespace

Pilot::Pilot(std::uint64_t seed)
    : _seed(seed),
      _cipherKey(randomCipherKey()),
      _server({.servedFolder = installedShareFolder() / "server",
               .cipherKey = _cipherKey,
               .seed = seed,
               .clock = [this] { return static_cast<server::Time>(now()); },
               .forcesTestSpins = true}) {
    restartGame();
}

Pilot::~Pilot() = default;

void Pilot::endGame() {
    if (!_run) return;
    // The order matters: transfers finish while the client still exists, then the run goes, and
    // only then does the server let go of the answers it held back.
    waitForTransfers();
    _run.reset();
    _server.releaseAnswers();  // their connections have gone with the run
}

void Pilot::restartGame(const std::function<void()>& beforeLaunch) {
    endGame();
    // The server is not replaced, so what it knows carries over into the new run, which gets the
    // same key, seed and clock.
    _run = std::make_unique<GameRun>(GameRun::Setup{
        .dataFolder = dataFolder(),
        .serverUrl = _server.url(),
        .cipherKey = _cipherKey,
        .director = {.wallClock = [this] { return now(); }, .seed = _seed},
        .opener = {[this](const std::string& address) {
            if (_refusesAddresses) return false;
            _openedAddresses.push_back(address);
            return true;
        }},
        .onHostCall = [this](const HostCall& call) { _hostCalls.push_back(call); },
    });
    // At this point the new run's services exist but the application has not started, which is the
    // moment to prepare what the launch will read.
    if (beforeLaunch) beforeLaunch();
    Application::launch();
    step();
}

double Pilot::now() const {
    return kStartTime + static_cast<double>(_clockSteps) / kStepsPerSecond;
}

void Pilot::step(int count) {
    for (int i = 0; i < count; ++i) {
        waitForTransfers();
        ++_clockSteps;
        // The time given to the observer covers the director's step alone, without the wait for
        // transfers.
        const auto start = std::chrono::steady_clock::now();
        director().step();
        if (_stepObserver) _stepObserver(std::chrono::steady_clock::now() - start);
    }
    // So that a test may ask the server at once about a request of the last step.
    waitForTransfers();
}

void Pilot::waitForTransfers() {
    Http* client = director().findService<Http>();
    const auto deadline = std::chrono::steady_clock::now() + kTransferPatience;
    // Answers that the server holds back on purpose cannot arrive, so that many transfers may stay
    // open: with 2 held, the wait ends at 2 or fewer. The number is read anew on each poll.
    // Without an Http service there is nothing to wait for.
    while (client && !client->waitUntilAtMost(_server.heldAnswers(), kTransferPoll)) {
        if (std::chrono::steady_clock::now() > deadline) fail("A transfer does not end");
    }
}

void Pilot::wait(Seconds duration) {
    step(static_cast<int>(stepsIn(duration)));
}

void Pilot::skipTime(Seconds duration) {
    waitForTransfers();
    // The clock jumps but the director takes no step, so the game first notices the new time in
    // its next step.
    _clockSteps += stepsIn(duration);
}

void Pilot::waitFor(const std::function<bool()>& condition, std::string_view what, Seconds timeout) {
    // The condition is tested before the first step, so one that holds already costs no time. A
    // timeout of N steps allows N steps and N + 1 tests.
    for (auto stepsLeft = stepsIn(timeout); !condition(); step()) {
        if (stepsLeft-- == 0) fail(fmt::format("Waited {} s for {}", timeout, what));
    }
}

std::string Pilot::text(std::string_view name) const {
    const Node* node = find(name);
    if (!node) fail(fmt::format("\"{}\" is not shown", name));
    return fmt::to_string(fmt::join(screen::shownTexts(node), " "));
}

bool Pilot::sees(std::string_view part) const {
    // The part must lie within one shown text; words spread over two nodes are not joined.
    return std::ranges::any_of(screen::shownTexts(), [part](const auto& text) { return text.find(part) != text.npos; });
}

void Pilot::waitToSee(std::string_view part, Seconds timeout) {
    waitFor([&] { return sees(part); }, fmt::format("the text \"{}\"", part), timeout);
}

void Pilot::screenshot(const std::filesystem::path& path) {
    // The offscreen display is made for the first picture and kept for later ones.
    if (!_display) _display = Display::offscreen();
    _display->drawFrame();
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    if (!_display->savePng(path)) fail("Cannot write " + path.string());
}

void Pilot::tap(std::string_view name) {
    tapWhenReady([&] { return find(name); }, name);
}

void Pilot::tap(Node& node) {
    // Keeps the node, and the name that the message uses, alive even if a step removes it from the
    // scene.
    const Ref<Node> held = &node;
    tapWhenReady([&] { return held->isShown() ? held.get() : nullptr; }, node.name());
}

void Pilot::tapWhenReady(const std::function<Node*()>& target, std::string_view name) {
    std::string_view obstacle;
    std::optional<Vec2> lastPlace;
    std::int64_t stepsMoving = 0;
    // A tap needs two looks in a row at nearly the same place, so the first look always counts as
    // a move. Once the steps spent moving add up to kRestPatience, the node is tapped where it is.
    // `continue` still takes a step. The target is asked for anew each time, as the node may
    // appear, vanish or be replaced, and the last obstacle goes into the message.
    for (auto stepsLeft = stepsIn(kTapPatience); stepsLeft > 0; --stepsLeft, step()) {
        Node* node = target();
        if (node) {
            const auto before = std::exchange(lastPlace, screen::centerOf(*node));
            const bool moves = !before || (*lastPlace - *before).length() > kRestTolerance;
            if (moves && ++stepsMoving < stepsIn(kRestPatience)) continue;
        }
        obstacle = tryTap(node);
        if (obstacle.empty()) return step();
    }
    fail(fmt::format("Cannot tap \"{}\": it is {}", name, obstacle));
}

std::string_view Pilot::tryTap(Node* node) {
    if (!node) return "not shown";
    const Ref<Button> button = dynamic_cast<Button*>(node);
    const Vec2 place = screen::centerOf(*node);
    if (!screen::contains(place)) return "off the screen";
    if (button && !button->isEnabled()) return "disabled";

    director().touchBegan(place);
    // A button that does not hold the touch just begun has something else in front of it. The
    // touch is cancelled, not ended, so that the node which did take it is not tapped. Other nodes
    // have no such test and count as tapped.
    if (button && !button->isHeld()) {
        director().touchCancelled();
        return "covered";
    }
    director().touchEnded(place);
    return {};
}

void Pilot::tapAt(Vec2 place) {
    director().touchBegan(place);
    director().touchEnded(place);
    step();
}

void Pilot::drag(Vec2 from, Vec2 to, Seconds duration) {
    // At least one step, so that a drag without duration still moves. With 4 steps the touch moves
    // to 0.25, 0.5, 0.75 and 1 of the way, each after a step of the game.
    const auto steps = std::max<std::int64_t>(1, stepsIn(duration));
    director().touchBegan(from);
    for (int i = 1; i <= steps; ++i) {
        step();
        director().touchMoved(mix(from, to, static_cast<float>(i) / steps));
    }
    director().touchEnded(to);
    step();
}

void Pilot::pressBack() {
    GameRun::pressBackKey();
    step();
}

std::vector<std::vector<std::string>> Pilot::hostCalls(std::string_view method) const {
    std::vector<std::vector<std::string>> calls;
    for (const HostCall& call : _hostCalls) {
        if (call.name == method) calls.push_back(call.arguments);
    }
    return calls;
}

void Pilot::fail(std::string_view message) const {
    // The description of the screen is added here, so callers need to say only what went wrong.
    throw PilotError(fmt::format("{}.\n{}", message, screen::describe()));
}

std::string Pilot::nameOf(const std::type_info& type, std::string_view name) {
    return screen::className(type) + (name.empty() ? "" : fmt::format(" \"{}\"", name));
}

}  // namespace vorpa
