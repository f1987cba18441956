/*
 * Runs the game on a virtual X display and plays it from outside: the game is told to keep a text
 * map of its layers and buttons, and xdotool sends it mouse and key events in answer. Waiting for
 * the screen goes through waitFor(), which polls the map and throws once patience runs out or the
 * game ends; waitUntilStill() builds on it to catch things that have stopped moving. `onEveryPoll`
 * is shared with that loop: enterMachine() sets it to tap through whatever stands between the
 * lobby and the spin button. enterMachine() waits for the lobby, so logInAsGuest() comes first.
 */
#include "Tools/Pilot/WindowPlayer.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

#include <fmt/format.h>
#include <poll.h>
#include <unistd.h>

#include "Engine/Platform/Files.h"
#include "Rules/MachineCatalogue.h"
#include "Server/Machines/MachineRegistry.h"

namespace vorpa {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kPoll = 100ms;
/// A tile that is tapped while its package comes is not heard; the lobby is tapped again after this.
constexpr auto kTapAgain = 5s;
constexpr int kCarouselDrag = 400;
/// The middle of the game's window, where a drag of the carousel begins.
constexpr int kMiddleX = 568;
// Several times kPoll, so that a number of looks in a row must agree before a thing counts as
// still.
constexpr auto kAtRest = 500ms;
// Counts the drags in both directions together, with those that only find an end of the row.
constexpr int kMostDrags = 24;
constexpr int kMostOffers = 10;
constexpr int kDisplayPatienceMs = 20'000;

}  // namespace

// Reads words, not lines: "layer" takes one name after it, while another first word takes name,
// tag, x, y and state, as in "button shop 3 100 200 on". Names therefore cannot hold spaces. A
// file that is not there yet gives an empty map, which callers see as nothing shown.
ShownButtons ShownButtons::read(const fs::path& file) {
    ShownButtons map;
    map.text = readFile(file).value_or("");
    std::istringstream lines(map.text);
    for (std::string kind; lines >> kind;) {
        if (kind == "layer") {
            lines >> map.layers.emplace_back();
        } else {
            Button button;
            std::string state;
            lines >> button.name >> button.tag >> button.x >> button.y >> state;
            button.enabled = state == "on";
            map.buttons.push_back(button);
        }
    }
    return map;
}

bool ShownButtons::shows(std::string_view layer) const {
    return std::ranges::find(layers, layer) != layers.end();
}

// A disabled button counts as absent, so waiting for a button also waits until it can be tapped.
std::optional<ShownButtons::Button> ShownButtons::button(std::string_view name) const {
    for (const Button& button : buttons) {
        if (button.enabled && button.name == name) return button;
    }
    return std::nullopt;
}

// Unlike button(), this also finds a disabled tile. The tag tells the machines apart, since the
// name is matched by its prefix alone.
std::optional<ShownButtons::Button> ShownButtons::tile(SlotKind kind) const {
    for (const Button& button : buttons) {
        if (button.tag == toInt(kind) && button.name.starts_with("_button")) return button;
    }
    return std::nullopt;
}

SlotKind WindowPlayer::firstMachineWithPackage() {
    return std::ranges::min(server::builtMachines(), {}, [](SlotKind kind) {
        const rules::MachineEntry& machine = rules::machineEntry(kind);
        // False sorts before true, so a machine with a package wins over one without, and the
        // lowest lobby position decides among equals: {false, 7} comes before {true, 1}. Without a
        // package anywhere, the first in the lobby is taken.
        return std::pair{!machine.hasPackage(), machine.lobbyPosition};
    });
}

WindowPlayer::WindowPlayer(const Options& options) {
    // The display comes first because its number goes into the game's environment.
    startDisplay();
    if (_display.empty()) fail("Xvfb did not start: " + readFile(_home.path() / "xvfb.log").value_or(""));
    std::vector<std::string> command{options.program.string(), "--data", dataFolder().string()};
    std::ranges::copy(options.arguments, std::back_inserter(command));
    std::vector<std::string> environment{"DISPLAY=" + _display, "VORPA_BUTTON_MAP=" + mapFile().string()};
    std::ranges::copy(options.environment, std::back_inserter(environment));
    _game.emplace(command, environment, _home.path() / "game.log");
    if (!_game->started()) fail("the program did not start");
}

WindowPlayer::~WindowPlayer() {
    // The game ends before the display that it draws on.
    _game.reset();
    _xvfb.reset();
}

std::string WindowPlayer::output() const {
    return readFile(_home.path() / "game.log").value_or("");
}

// Lets Xvfb choose a free display and write its number to the pipe: "99" and a newline become
// ":99". On failure `_display` stays empty, which the constructor reports.
void WindowPlayer::startDisplay() {
    int pipe[2];
    if (::pipe(pipe) != 0) return;
    _xvfb.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(pipe[1]), "-screen", "0", "1280x720x24",
                                           "-nolisten", "tcp"},
                  std::vector<std::string>{}, _home.path() / "xvfb.log");
    ::close(pipe[1]);
    pollfd answer{.fd = pipe[0], .events = POLLIN};
    char number[16] = {};
    if (::poll(&answer, 1, kDisplayPatienceMs) == 1 && ::read(pipe[0], number, sizeof number - 1) > 0) {
        _display = fmt::format(":{}", std::atoi(number));
    }
    ::close(pipe[0]);
}

void WindowPlayer::fail(const std::string& what) {
    throw std::runtime_error(what);
}

ShownButtons WindowPlayer::waitFor(const std::function<bool(const ShownButtons&)>& condition, std::string_view what,
                                   std::chrono::seconds patience) {
    const auto deadline = Clock::now() + patience;
    ShownButtons map;
    for (;; std::this_thread::sleep_for(kPoll)) {
        map = shown();
        // Checked before the game's status, so a map that already fulfils the condition counts
        // even if the game has just ended.
        if (condition(map)) return map;
        if (_game->status() || Clock::now() > deadline) break;
        // Hears only of maps that did not meet the condition, and may click in answer to them.
        if (onEveryPoll) onEveryPoll(map);
    }
    fail(fmt::format("Waited for {}. The game {}; it shows:\n{}\nIt wrote:\n{}", what,
                     _game->status() ? fmt::format("ended with {}", *_game->status()) : "runs", map.text, output()));
}

// `places` describes what must stand still, or gives nothing while it is not there. Either a
// change or an absence starts the clock again, so the text must stay the same for kAtRest.
ShownButtons WindowPlayer::waitUntilStill(const std::function<std::optional<std::string>(const ShownButtons&)>& places,
                                          std::string_view what) {
    std::optional<std::string> last;
    auto stillSince = Clock::now();
    const auto isAtRest = [&](const ShownButtons& map) {
        const std::optional<std::string> now = places(map);
        if (!now || now != last) stillSince = Clock::now();
        last = now;
        return now && Clock::now() - stillSince >= kAtRest;
    };
    return waitFor(isAtRest, what);
}

ShownButtons::Button WindowPlayer::waitForButton(std::string_view name) {
    const auto place = [name](const ShownButtons& map) -> std::optional<std::string> {
        const auto button = map.button(name);
        if (!button) return std::nullopt;
        return fmt::format("{} {}", button->x, button->y);
    };
    // The map returned is the one that `place` last accepted, so the button is in it.
    return *waitUntilStill(place, fmt::format("the button \"{}\" to come to rest", name)).button(name);
}

ShownButtons WindowPlayer::waitForCarouselAtRest() {
    const auto tiles = [](const ShownButtons& map) -> std::optional<std::string> {
        if (!map.shows("LobbyScene")) return std::nullopt;
        std::string places;
        for (const ShownButtons::Button& button : map.buttons) {
            if (button.name.starts_with("_button")) places += fmt::format("{} {},", button.x, button.y);
        }
        // One text for the whole row, so a tile that moves, comes or goes restarts the wait. A
        // lobby without tiles rests too, with an empty text; enterMachine() checks for that.
        return places;
    };
    return waitUntilStill(tiles, "the carousel to come to rest");
}

// Gives nothing when the game still runs after `patience`; unlike waitFor(), it does not throw.
std::optional<int> WindowPlayer::waitForEnd(std::chrono::seconds patience) {
    const auto deadline = Clock::now() + patience;
    while (!_game->status() && Clock::now() < deadline)
        std::this_thread::sleep_for(kPoll);
    return _game->status();
}

void WindowPlayer::click(const ShownButtons::Button& button) {
    xdotool(fmt::format("mousemove --window %1 {} {} click 1", button.x, button.y));
}

void WindowPlayer::drag(int fromX, int y, int toX) {
    std::string steps = fmt::format("mousemove --window %1 {} {} mousedown 1", fromX, y);
    // Moves in eight steps with pauses, so that the game sees a drag and not a jump. Multiplying
    // before dividing makes the last step land on `toX`: from 768 to 368 it passes 718, 668 and so
    // on.
    for (int step = 1; step <= 8; ++step)
        steps += fmt::format(" sleep 0.03 mousemove --window %1 {} {}", fromX + (toX - fromX) * step / 8, y);
    xdotool(steps + " mouseup 1");
}

void WindowPlayer::pressKey(std::string_view key) {
    xdotool(fmt::format("key --window %1 {}", key));
}

// Finds the window by its title, waiting for it with --sync, and the commands address it as %1. A
// failed call throws with xdotool's log and what the game shows.
void WindowPlayer::xdotool(const std::string& commands) {
    const fs::path log = _home.path() / "xdotool.log";
    const std::string line =
        fmt::format("DISPLAY={} xdotool search --sync --limit 1 --name 'Vorpa Corvel Slots' {} >>'{}' 2>&1", _display,
                    commands, log.string());
    if (std::system(line.c_str()) != 0) {
        fail(fmt::format("{}\n{}{}", line, readFile(log).value_or(""), shown().text));
    }
}

void WindowPlayer::logInAsGuest() {
    click(waitForButton("_guest"));
    ShownButtons lobby =
        waitFor([](const ShownButtons& map) { return map.shows("LobbyScene") && map.button("shop"); }, "the lobby");
    // Popups may lie over the lobby, and the front layer tells whether one does. The pause lets a
    // closed one leave before the next look.
    for (int closed = 0; closed < kMostOffers && lobby.layers.front() != "LobbyScene"; ++closed) {
        click(waitForButton("close"));
        std::this_thread::sleep_for(1s);
        lobby = shown();
    }
}

ShownButtons::Button WindowPlayer::enterMachine(SlotKind kind) {
    ShownButtons lobby = waitForCarouselAtRest();
    // On towards the end of the row, and back once a drag no longer moves it.
    int direction = -1;
    // A direction of -1 drags from 768 to 368, which pulls the row left and brings up later tiles.
    // If the map's text is the same after a drag, the row is at its end and the direction turns.
    for (int drags = 0; !lobby.tile(kind); ++drags) {
        if (drags == kMostDrags) {
            fail(fmt::format("the carousel never shows {}:\n{}", rules::machineEntry(kind).title, lobby.text));
        }
        const auto anyTile =
            std::ranges::find_if(lobby.buttons, [](const auto& button) { return button.name.starts_with("_button"); });
        if (anyTile == lobby.buttons.end()) fail("the lobby shows no tile:\n" + lobby.text);
        // From the middle of the window, wherever the tile lies, so that the drag begins on the row.
        drag(kMiddleX - direction * kCarouselDrag / 2, anyTile->y, kMiddleX + direction * kCarouselDrag / 2);
        // A drag that catches the row while it glides would stop it, so the next one waits for it to rest.
        const ShownButtons before = std::exchange(lobby, waitForCarouselAtRest());
        if (lobby.text == before.text) direction = -direction;
    }
    click(*lobby.tile(kind));

    auto lastTap = Clock::now();
    int seat = 0;
    // Runs inside waitForButton("spin") below and makes at most one click per poll, so each look
    // sees the result of the last. Popups come before seats: with seat0 taken, "yes" closes the
    // message and raises `seat` to 1, and a later poll taps seat1.
    onEveryPoll = [&](const ShownButtons& map) {
        if (const auto play = map.button("ok"); play && map.shows("SlotLobbyInfoPopup")) return click(*play);
        // A seat that another player has taken is told in a message, and the next one is tried.
        if (const auto taken = map.button("yes"); taken && map.shows("MiniPopup")) {
            ++seat;
            return click(*taken);
        }
        if (const auto free = map.button(fmt::format("seat{}", seat))) return click(*free);
        if (map.layers.front() == "LobbyScene" && map.tile(kind) && Clock::now() - lastTap > kTapAgain) {
            lastTap = Clock::now();
            click(*map.tile(kind));
        }
    };
    try {
        const ShownButtons::Button spin = waitForButton("spin");
        onEveryPoll = {};
        return spin;
    } catch (...) {
        // The callback refers to locals of this call, so it must be cleared on failure as well,
        // before a later wait could run it.
        onEveryPoll = {};
        throw;
    }
}

}  // namespace vorpa
