#include <algorithm>
#include <iterator>
#include <optional>

#include <gmock/gmock.h>

#include "Engine/Platform/Files.h"
#include "Engine/Platform/TempFolder.h"
#include "Rules/MachineCatalogue.h"
#include "Server/Machines/Seat.h"
#include "Server/Player.h"
#include "Server/PracticeServer.h"
#include "Tools/Pilot/MachinePilot.h"
#include "Tools/Pilot/WindowPlayer.h"
#include "Wire/Cipher.h"

namespace vorpa {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// For a round and the free spins that it leads to.
constexpr auto kLongPatience = 180s;

/// Plays the real program in a virtual X display, by the mouse and the keyboard, against a server of the test's own.
class Window : public testing::Test {
protected:
    void SetUp() override {
        // The session bus's library keeps a buffer to the end, which the leak checker of a checked build would report.
        const fs::path leaks = files.write("leaks.supp", "leak:libdbus-1.so\n");
        std::vector<std::string> arguments{"--server", server.url(), "--seed", "1"};
        std::ranges::copy(options(), std::back_inserter(arguments));
        window.emplace(WindowPlayer::Options{
            .program = installedShareFolder().parent_path() / "bin/vorpa",
            .arguments = std::move(arguments),
            .environment = {"SDL_AUDIODRIVER=dummy", "VORPA_CIPHER_KEY=" + cipherKey,
                            // Xvfb has no graphics card, and the driver that stands in for one keeps memory to the end.
                            "SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0",
                            "LSAN_OPTIONS=suppressions=" + leaks.string()},
        });
    }

    /// What the program is started with besides its data folder, server and seed.
    virtual std::vector<std::string> options() const { return {}; }

    const TempFolder files;
    const std::string cipherKey = randomCipherKey();
    server::PracticeServer server{
        {.servedFolder = installedShareFolder() / "server", .cipherKey = cipherKey, .seed = 1}};
    std::optional<WindowPlayer> window;
};

bool isInstalledIn(const fs::path& folder, std::string_view machineFolder) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_directory() && entry.path().filename() == machineFolder) return true;
    }
    return false;
}

TEST_F(Window, AGuestDownloadsAMachineSpinsGoesBackAndQuits) {
    const SlotKind kind = WindowPlayer::firstMachineWithPackage();
    const rules::MachineEntry& machine = rules::machineEntry(kind);

    window->logInAsGuest();
    window->click(window->enterMachine(kind));
    window->waitFor([](const ShownButtons& map) { return !map.button("spin"); }, "the reels to turn");
    window->waitForButton("spin");

    window->click(window->waitForButton("exit"));
    window->waitFor([&](const ShownButtons& map) { return map.layers.front() == "LobbyScene" && map.tile(kind); },
                    "the lobby at the machine");
    window->pressKey("Escape");
    window->click(window->waitForButton("yes"));
    EXPECT_EQ(window->waitForEnd(), 0) << window->output() << window->shown().text;
    if (machine.hasPackage()) {
        EXPECT_TRUE(isInstalledIn(window->dataFolder(), machine.folder)) << machine.folder << " was not installed";
    }
}

TEST_F(Window, AGuestOpensTheCardsOfMirrorballsPickOneClickAtATime) {
    window->logInAsGuest();
    const ShownButtons::Button spin = window->enterMachine(SlotKind::DovedUrudOdoda);
    server.script(spins::freeSpins());
    window->click(spin);

    // Each click opens a card; the third factor found ends the pick, and its free spins follow.
    int clicks = 0;
    window->onEveryPoll = [&](const ShownButtons& map) {
        for (const ShownButtons::Button& card : map.buttons) {
            if (!card.enabled || !card.name.starts_with("card")) continue;
            ++clicks;
            return window->click(card);
        }
    };
    window->waitFor([](const ShownButtons& map) { return map.button("card1").has_value(); }, "the cards");
    const auto owesNothing = [&] {
        const auto seat = server.player().state<server::Seat>(SlotKind::DovedUrudOdoda);
        return seat.roundOwed == 0 && seat.freeSpins == 0;
    };
    window->waitFor([&](const ShownButtons& map) { return owesNothing() && map.button("spin").has_value(); },
                    "the pick and its free spins to end", kLongPatience);
    window->onEveryPoll = {};
    EXPECT_GE(clicks, 3) << "a factor is found three times";
    window->click(window->waitForButton("exit"));
    window->waitFor([](const ShownButtons& map) { return map.layers.front() == "LobbyScene"; }, "the lobby");
}

bool asksForATestSpin(const server::ReceivedRequest& request) {
    return request.parameters.contains("debug_spin_no");
}

/// A player's program: neither the spins nor the wheel's turns ask the server for an outcome.
TEST_F(Window, ALiveProgramOffersNoTestMenuAndAsksForNoTestSpin) {
    window->logInAsGuest();
    const ShownButtons::Button spin = window->enterMachine(SlotKind::DazevazAdiviviv);
    EXPECT_FALSE(window->shown().button("testSpinMenu"));
    server.script(spins::freeSpins());
    server.script(server::ForcedRound{[](const server::RoundOutcome& turn) { return turn.win > 0; }});
    window->click(spin);
    window->waitFor(
        [&](const ShownButtons& map) {
            return server.player().state<server::Seat>(SlotKind::DazevazAdiviviv).roundOwed == 0 &&
                   server.requests("game").size() >= 2 && map.button("spin").has_value();
        },
        "the wheel's turn and its end", kLongPatience);
    EXPECT_FALSE(window->shown().button("testSpinMenu"));
    EXPECT_THAT(server.requests("game"), testing::Each(testing::Not(testing::Truly(asksForATestSpin))));
}

/// A developer's program, started with `--test-spins`, carries the menu and tells the server its choice.
class TestSpinsWindow : public Window {
protected:
    std::vector<std::string> options() const override { return {"--test-spins"}; }
};

TEST_F(TestSpinsWindow, OffersTheTestMenuAndTellsTheServerItsChoice) {
    window->logInAsGuest();
    window->click(window->enterMachine(SlotKind::DazevazAdiviviv));
    window->waitForButton("testSpinMenu");
    window->waitFor([&](const ShownButtons&) { return !server.requests("game").empty(); }, "the spin's request");
    EXPECT_THAT(server.requests("game"), testing::Each(testing::Truly(asksForATestSpin)));
}

}  // namespace
}  // namespace vorpa
