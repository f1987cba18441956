#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Platform/TempFolder.h"
#include "Rules/SlotKind.h"
#include "Tools/Pilot/ChildProcess.h"

namespace vorpa {

/// What the real program says it shows, from the file that it names in `VORPA_BUTTON_MAP`.
struct ShownButtons {
    struct Button {
        std::string name;
        int tag = 0;
        int x = 0, y = 0;
        bool enabled = false;
    };

    std::vector<std::string> layers;
    std::vector<Button> buttons;
    std::string text;

    static ShownButtons read(const std::filesystem::path& file);

    bool shows(std::string_view layer) const;
    /// The frontmost enabled button of this name.
    std::optional<Button> button(std::string_view name) const;
    /// The carousel's tile of a machine: its buttons are disabled, since the row takes the touches.
    std::optional<Button> tile(SlotKind kind) const;
};

/// Plays the real program in a virtual X display of its own (Xvfb), with the mouse and the keyboard (xdotool), where
/// the program says its buttons are. What it cannot do it throws, with what the program showed and wrote.
class WindowPlayer {
public:
    struct Options {
        std::filesystem::path program;
        std::vector<std::string> arguments;    ///< besides the data folder, which is the player's own
        std::vector<std::string> environment;  ///< "NAME=value", besides the display and the button map
    };

    explicit WindowPlayer(const Options& options);
    WindowPlayer(const WindowPlayer&) = delete;
    WindowPlayer& operator=(const WindowPlayer&) = delete;
    ~WindowPlayer();

    static constexpr std::chrono::seconds kPatience{60};

    /// The first machine in the carousel that has a package to download, as a player would find one, if any is built.
    static SlotKind firstMachineWithPackage();

    ChildProcess& game() { return *_game; }
    const TempFolder& home() const { return _home; }
    std::filesystem::path dataFolder() const { return _home.path() / "data"; }
    ShownButtons shown() const { return ShownButtons::read(mapFile()); }
    /// What the program printed.
    std::string output() const;

    ShownButtons waitFor(const std::function<bool(const ShownButtons&)>& condition, std::string_view what,
                         std::chrono::seconds patience = kPatience);
    /// Once it has stood still for a while, as a popup's buttons do once it has bounced in.
    ShownButtons::Button waitForButton(std::string_view name);
    /// The lobby once the carousel's tiles have stood still for a while.
    ShownButtons waitForCarouselAtRest();
    /// The program's exit status, or nothing if it still runs after `patience`.
    std::optional<int> waitForEnd(std::chrono::seconds patience = kPatience);

    void click(const ShownButtons::Button& button);
    void drag(int fromX, int y, int toX);
    void pressKey(std::string_view key);

    /// As a guest, into the lobby, closing the offers that it opens on a first visit as a player would.
    void logInAsGuest();
    /// Drags the carousel until it shows the machine and clicks its tile: its package comes, the player takes the
    /// first free seat in its room, and the machine opens. Gives its spin button.
    ShownButtons::Button enterMachine(SlotKind kind);

    /// Called on every poll of a wait that has not yet come true.
    std::function<void(const ShownButtons&)> onEveryPoll;

private:
    std::filesystem::path mapFile() const { return _home.path() / "buttons"; }
    void startDisplay();
    /// `%1` is the game's window.
    void xdotool(const std::string& commands);
    ShownButtons waitUntilStill(const std::function<std::optional<std::string>(const ShownButtons&)>& places,
                                std::string_view what);
    [[noreturn]] void fail(const std::string& what);

    TempFolder _home;
    std::string _display;
    std::optional<ChildProcess> _xvfb;
    std::optional<ChildProcess> _game;
};

}  // namespace vorpa
