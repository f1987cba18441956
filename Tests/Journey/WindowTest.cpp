#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <thread>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <unistd.h>

#include "Engine/Platform/Files.h"
#include "Engine/Platform/TempFolder.h"
#include "Rules/MachineCatalogue.h"
#include "Server/Machines/MachineRegistry.h"
#include "Server/Machines/Seat.h"
#include "Server/Player.h"
#include "Server/PracticeServer.h"
#include "Tools/Pilot/ChildProcess.h"
#include "Tools/Pilot/MachinePilot.h"
#include "Wire/Cipher.h"

namespace vorpa {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kPatience = 60s;
constexpr auto kPoll = 100ms;
/// A tile that is tapped while its package comes is not heard; the lobby is tapped again after this.
constexpr auto kTapAgain = 5s;
constexpr int kCarouselDrag = 400;
/// The middle of the game's window, where a drag of the carousel begins.
constexpr int kMiddleX = 568;
constexpr auto kAtRest = 500ms;
constexpr int kMostDrags = 24;
/// For a round and the free spins that it leads to.
constexpr auto kLongPatience = 180s;

/// What the game says it shows, from the file that `VORPA_BUTTON_MAP` names.
struct ButtonMap {
    struct Button {
        std::string name;
        int tag = 0;
        int x = 0, y = 0;
        bool enabled = false;
    };

    std::vector<std::string> layers;
    std::vector<Button> buttons;
    std::string text;

    static ButtonMap read(const fs::path& file) {
        ButtonMap map;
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

    bool shows(std::string_view layer) const { return std::ranges::find(layers, layer) != layers.end(); }

    /// The frontmost enabled button of this name.
    std::optional<Button> button(std::string_view name) const {
        for (const Button& button : buttons) {
            if (button.enabled && button.name == name) return button;
        }
        return std::nullopt;
    }

    /// The carousel's tile of a machine: its buttons are disabled, since the row takes the touches.
    std::optional<Button> tile(SlotKind kind) const {
        for (const Button& button : buttons) {
            if (button.tag == toInt(kind) && button.name.starts_with("_button")) return button;
        }
        return std::nullopt;
    }
};

/// Plays the real program in a virtual X display, by the mouse and the keyboard.
class Window : public testing::Test {
protected:
    void SetUp() override {
        startDisplay();
        ASSERT_FALSE(display.empty()) << "Xvfb did not start: " << readFile(home.path() / "xvfb.log").value_or("");
        // The session bus's library keeps a buffer to the end, which the leak checker of a checked build would report.
        const fs::path leaks = home.write("leaks.supp", "leak:libdbus-1.so\n");
        std::vector<std::string> command{(installedShareFolder().parent_path() / "bin/vorpa").string(),
                                         "--data",
                                         (home.path() / "data").string(),
                                         "--server",
                                         server.url(),
                                         "--seed",
                                         "1"};
        std::ranges::copy(options(), std::back_inserter(command));
        game.emplace(command,
                     std::vector<std::string>{
                         "DISPLAY=" + display, "SDL_AUDIODRIVER=dummy", "VORPA_CIPHER_KEY=" + cipherKey,
                         // Xvfb has no graphics card, and the driver that stands in for one keeps memory to the end.
                         "SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0",
                         "LSAN_OPTIONS=suppressions=" + leaks.string(), "VORPA_BUTTON_MAP=" + mapFile().string()},
                     home.path() / "game.log");
        ASSERT_TRUE(game->started());
    }

    /// What the program is started with besides its data folder, server and seed.
    virtual std::vector<std::string> options() const { return {}; }

    fs::path mapFile() const { return home.path() / "buttons"; }

    ButtonMap waitFor(const std::function<bool(const ButtonMap&)>& condition, std::string_view what,
                      std::chrono::seconds patience = kPatience) {
        const auto deadline = Clock::now() + patience;
        ButtonMap map;
        for (;; std::this_thread::sleep_for(kPoll)) {
            map = ButtonMap::read(mapFile());
            if (condition(map)) return map;
            if (game->status() || Clock::now() > deadline) break;
            if (onEveryPoll) onEveryPoll(map);
        }
        ADD_FAILURE() << fmt::format("Waited for {}. The game {}; it shows:\n{}\nIt wrote:\n{}", what,
                                     game->status() ? fmt::format("ended with {}", *game->status()) : "runs", map.text,
                                     readFile(home.path() / "game.log").value_or(""));
        throw std::runtime_error("the journey stopped");
    }

    /// Waits until `places` has given the same places for a while; null means that what it looks for isn't shown.
    ButtonMap waitUntilStill(const std::function<std::optional<std::string>(const ButtonMap&)>& places,
                             std::string_view what) {
        std::optional<std::string> last;
        auto stillSince = Clock::now();
        const auto isAtRest = [&](const ButtonMap& map) {
            const std::optional<std::string> now = places(map);
            if (!now || now != last) stillSince = Clock::now();
            last = now;
            return now && Clock::now() - stillSince >= kAtRest;
        };
        return waitFor(isAtRest, what);
    }

    /// Once it has stood still for a while, as a popup's buttons do once it has bounced in.
    ButtonMap::Button waitForButton(std::string_view name) {
        const auto place = [name](const ButtonMap& map) -> std::optional<std::string> {
            const auto button = map.button(name);
            if (!button) return std::nullopt;
            return fmt::format("{} {}", button->x, button->y);
        };
        return *waitUntilStill(place, fmt::format("the button \"{}\" to come to rest", name)).button(name);
    }

    /// The lobby once the carousel's tiles have stood still for a while.
    ButtonMap waitForCarouselAtRest() {
        const auto tiles = [](const ButtonMap& map) -> std::optional<std::string> {
            if (!map.shows("LobbyScene")) return std::nullopt;
            std::string places;
            for (const ButtonMap::Button& button : map.buttons) {
                if (button.name.starts_with("_button")) places += fmt::format("{} {},", button.x, button.y);
            }
            return places;
        };
        return waitUntilStill(tiles, "the carousel to come to rest");
    }

    void click(const ButtonMap::Button& button) {
        xdotool(fmt::format("mousemove --window %1 {} {} click 1", button.x, button.y));
    }

    void drag(int fromX, int y, int toX) {
        std::string steps = fmt::format("mousemove --window %1 {} {} mousedown 1", fromX, y);
        for (int step = 1; step <= 8; ++step)
            steps += fmt::format(" sleep 0.03 mousemove --window %1 {} {}", fromX + (toX - fromX) * step / 8, y);
        xdotool(steps + " mouseup 1");
    }

    void pressKey(std::string_view key) { xdotool(fmt::format("key --window %1 {}", key)); }

    /// As a guest, into the lobby, closing the offers that it opens on a first visit as a player would.
    void logInAsGuest() {
        click(waitForButton("_guest"));
        ButtonMap lobby =
            waitFor([](const ButtonMap& map) { return map.shows("LobbyScene") && map.button("shop"); }, "the lobby");
        for (int closed = 0; closed < 10 && lobby.layers.front() != "LobbyScene"; ++closed) {
            click(waitForButton("close"));
            std::this_thread::sleep_for(1s);
            lobby = ButtonMap::read(mapFile());
        }
    }

    /// Drags the carousel until it shows the machine and clicks its tile: its package comes, the player takes the first
    /// free seat in its room, and the machine opens.
    ButtonMap::Button enterMachine(SlotKind kind) {
        ButtonMap lobby = waitForCarouselAtRest();
        // On towards the end of the row, and back once a drag no longer moves it.
        int direction = -1;
        for (int drags = 0; !lobby.tile(kind); ++drags) {
            if (drags == kMostDrags) {
                ADD_FAILURE() << "the carousel never shows " << rules::machineEntry(kind).title << ":\n" << lobby.text;
                throw std::runtime_error("the journey stopped");
            }
            const auto anyTile = std::ranges::find_if(
                lobby.buttons, [](const auto& button) { return button.name.starts_with("_button"); });
            if (anyTile == lobby.buttons.end()) throw std::runtime_error("the lobby shows no tile:\n" + lobby.text);
            // From the middle of the window, wherever the tile lies, so that the drag begins on the row.
            drag(kMiddleX - direction * kCarouselDrag / 2, anyTile->y, kMiddleX + direction * kCarouselDrag / 2);
            // A drag that catches the row while it glides would stop it, so the next one waits for it to rest.
            const ButtonMap before = std::exchange(lobby, waitForCarouselAtRest());
            if (lobby.text == before.text) direction = -direction;
        }
        click(*lobby.tile(kind));

        auto lastTap = Clock::now();
        int seat = 0;
        onEveryPoll = [&](const ButtonMap& map) {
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
        const ButtonMap::Button spin = waitForButton("spin");
        onEveryPoll = {};
        return spin;
    }

    std::optional<int> waitForEnd(std::chrono::seconds patience = kPatience) {
        const auto deadline = Clock::now() + patience;
        while (!game->status() && Clock::now() < deadline)
            std::this_thread::sleep_for(kPoll);
        return game->status();
    }

    TempFolder home;
    /// The practice server that the game plays against, so that the test may choose what a spin comes to.
    const std::string cipherKey = randomCipherKey();
    server::PracticeServer server{
        {.servedFolder = installedShareFolder() / "server", .cipherKey = cipherKey, .seed = 1}};
    std::string display;
    std::optional<ChildProcess> game;
    std::function<void(const ButtonMap&)> onEveryPoll;

private:
    void startDisplay() {
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        xvfb.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(pipe[1]), "-screen", "0",
                                              "1280x720x24", "-nolisten", "tcp"},
                     std::vector<std::string>{}, home.path() / "xvfb.log");
        ::close(pipe[1]);
        pollfd answer{.fd = pipe[0], .events = POLLIN};
        char number[16] = {};
        if (::poll(&answer, 1, 20'000) == 1 && ::read(pipe[0], number, sizeof number - 1) > 0) {
            display = fmt::format(":{}", std::atoi(number));
        }
        ::close(pipe[0]);
    }

    /// `%1` is the game's window.
    void xdotool(const std::string& commands) {
        const std::string line =
            fmt::format("DISPLAY={} xdotool search --sync --limit 1 --name 'Vorpa Corvel Slots' {} >>'{}' 2>&1",
                        display, commands, (home.path() / "xdotool.log").string());
        ASSERT_EQ(std::system(line.c_str()), 0)
            << line << '\n'
            << readFile(home.path() / "xdotool.log").value_or("") << ButtonMap::read(mapFile()).text;
    }

    std::optional<ChildProcess> xvfb;
};

/// The machine that the journey plays: the first in the carousel that has a package to download, if any is built.
SlotKind chosenMachine() {
    return std::ranges::min(server::builtMachines(), {}, [](SlotKind kind) {
        const rules::MachineEntry& machine = rules::machineEntry(kind);
        return std::pair{!machine.hasPackage(), machine.lobbyPosition};
    });
}

bool isInstalledIn(const fs::path& folder, std::string_view machineFolder) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_directory() && entry.path().filename() == machineFolder) return true;
    }
    return false;
}

TEST_F(Window, AGuestDownloadsAMachineSpinsGoesBackAndQuits) {
    const SlotKind kind = chosenMachine();
    const rules::MachineEntry& machine = rules::machineEntry(kind);

    logInAsGuest();
    click(enterMachine(kind));
    waitFor([](const ButtonMap& map) { return !map.button("spin"); }, "the reels to turn");
    waitForButton("spin");

    click(waitForButton("exit"));
    waitFor([&](const ButtonMap& map) { return map.layers.front() == "LobbyScene" && map.tile(kind); },
            "the lobby at the machine");
    pressKey("Escape");
    click(waitForButton("yes"));
    EXPECT_EQ(waitForEnd(), 0) << readFile(home.path() / "game.log").value_or("") << ButtonMap::read(mapFile()).text;
    if (machine.hasPackage()) {
        EXPECT_TRUE(isInstalledIn(home.path() / "data", machine.folder)) << machine.folder << " was not installed";
    }
}

TEST_F(Window, AGuestOpensTheCardsOfMirrorballsPickOneClickAtATime) {
    logInAsGuest();
    const ButtonMap::Button spin = enterMachine(SlotKind::DovedUrudOdoda);
    server.script(spins::freeSpins());
    click(spin);

    // Each click opens a card; the third factor found ends the pick, and its free spins follow.
    int clicks = 0;
    onEveryPoll = [&](const ButtonMap& map) {
        for (const ButtonMap::Button& card : map.buttons) {
            if (!card.enabled || !card.name.starts_with("card")) continue;
            ++clicks;
            return click(card);
        }
    };
    waitFor([](const ButtonMap& map) { return map.button("card1").has_value(); }, "the cards");
    const auto owesNothing = [&] {
        const auto seat = server.player().state<server::Seat>(SlotKind::DovedUrudOdoda);
        return seat.roundOwed == 0 && seat.freeSpins == 0;
    };
    waitFor([&](const ButtonMap& map) { return owesNothing() && map.button("spin").has_value(); },
            "the pick and its free spins to end", kLongPatience);
    onEveryPoll = {};
    EXPECT_GE(clicks, 3) << "a factor is found three times";
    click(waitForButton("exit"));
    waitFor([](const ButtonMap& map) { return map.layers.front() == "LobbyScene"; }, "the lobby");
}

bool asksForATestSpin(const server::ReceivedRequest& request) {
    return request.parameters.contains("debug_spin_no");
}

/// A player's program: neither the spins nor the wheel's turns ask the server for an outcome.
TEST_F(Window, ALiveProgramOffersNoTestMenuAndAsksForNoTestSpin) {
    logInAsGuest();
    const ButtonMap::Button spin = enterMachine(SlotKind::DazevazAdiviviv);
    EXPECT_FALSE(ButtonMap::read(mapFile()).button("testSpinMenu"));
    server.script(spins::freeSpins());
    server.script(server::ForcedRound{[](const server::RoundOutcome& turn) { return turn.win > 0; }});
    click(spin);
    waitFor(
        [&](const ButtonMap& map) {
            return server.player().state<server::Seat>(SlotKind::DazevazAdiviviv).roundOwed == 0 &&
                   server.requests("game").size() >= 2 && map.button("spin").has_value();
        },
        "the wheel's turn and its end", kLongPatience);
    EXPECT_FALSE(ButtonMap::read(mapFile()).button("testSpinMenu"));
    EXPECT_THAT(server.requests("game"), testing::Each(testing::Not(testing::Truly(asksForATestSpin))));
}

/// A developer's program, started with `--test-spins`, carries the menu and tells the server its choice.
class TestSpinsWindow : public Window {
protected:
    std::vector<std::string> options() const override { return {"--test-spins"}; }
};

TEST_F(TestSpinsWindow, OffersTheTestMenuAndTellsTheServerItsChoice) {
    logInAsGuest();
    click(enterMachine(SlotKind::DazevazAdiviviv));
    waitForButton("testSpinMenu");
    waitFor([&](const ButtonMap&) { return !server.requests("game").empty(); }, "the spin's request");
    EXPECT_THAT(server.requests("game"), testing::Each(testing::Truly(asksForATestSpin)));
}

}  // namespace
}  // namespace vorpa
