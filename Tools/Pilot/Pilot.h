#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "Engine/Platform/TempFolder.h"
#include "Host/GameRun.h"
#include "Host/Screen.h"
#include "Server/PracticeServer.h"

namespace vorpa {

class Display;

/// The pilot could not do what it was told. The message says what was on the screen.
struct PilotError : std::runtime_error {
    using runtime_error::runtime_error;
};

/// Plays the real game without a window, against a practice server of its own in a temporary folder. Game and server
/// share one clock, which moves only with the steps, and an answer arrives in the step after its request.
/// A name may be a path, "outer/inner"; of several shown nodes that match, the one in front is meant.
class Pilot {
public:
    /// Monday 2 March 2026, 12:00 UTC.
    static constexpr std::int64_t kStartTime = 1'772'452'800;
    static constexpr Seconds kPatience = 30;

    /// Launches the game and steps into its first scene.
    explicit Pilot(std::uint64_t seed = 1);
    ~Pilot();

    // Time.

    void step(int count = 1);
    void wait(Seconds duration);
    /// Moves the wall clock of game and server on without a step, as a night's sleep does.
    void skipTime(Seconds duration);
    /// Hears how long each step of the game takes, without the waits for transfers around it.
    void observeSteps(std::function<void(std::chrono::nanoseconds)> observer) { _stepObserver = std::move(observer); }
    /// Steps until `condition` holds, which may be at once.
    void waitFor(const std::function<bool()>& condition, std::string_view what = "the condition",
                 Seconds timeout = kPatience);

    // Looking. Only nodes that are shown count. A node found may die in any later step, unless a `Ref` holds it.

    /// Front to back.
    template <class T = Node>
    std::vector<T*> findAll(std::string_view name = {}) const {
        std::vector<T*> found;
        for (Node* node : screen::shownNodes(name)) {
            if (auto* match = dynamic_cast<T*>(node)) found.push_back(match);
        }
        return found;
    }
    /// Null when there is none.
    template <class T = Node>
    T* find(std::string_view name = {}) const {
        return dynamic_cast<T*>(screen::firstShown(name, [](Node& node) {
            if constexpr (std::is_base_of_v<T, Node>)
                return true;
            else
                return dynamic_cast<T*>(&node) != nullptr;
        }));
    }
    template <class T>
    T& waitFor(std::string_view name = {}, Seconds timeout = kPatience) {
        waitFor([&] { return find<T>(name) != nullptr; }, nameOf(typeid(T), name), timeout);
        return *find<T>(name);
    }
    template <class T>
    void waitUntilGone(std::string_view name = {}, Seconds timeout = kPatience) {
        waitFor([&] { return find<T>(name) == nullptr; }, nameOf(typeid(T), name) + " to go", timeout);
    }
    /// The text of a label, or those of the labels inside a node, joined by blanks.
    std::string text(std::string_view name) const;
    /// Whether a label on the screen contains `part`.
    bool sees(std::string_view part) const;
    void waitToSee(std::string_view part, Seconds timeout = kPatience);
    void screenshot(const std::filesystem::path& path);

    // Playing. Each of these ends with a step.

    /// Touches the node's centre once it is shown and at rest. A button must also be enabled and get the touch:
    /// while something covers it the pilot tries again for a few seconds, cancelling each touch, and then fails.
    void tap(std::string_view name);
    void tap(Node& node);
    /// At once, whatever is there; `screen::centerOf` gives a node's place.
    void tapAt(Vec2 place);
    void drag(Vec2 from, Vec2 to, Seconds duration = 0.25);
    void pressBack();
    /// Ends the run and launches another on the same data. `beforeLaunch` may change the files or the new services.
    void restartGame(const std::function<void()>& beforeLaunch = {});
    /// Ends the run, and leaves its files and the server to another program until `restartGame`.
    void endGame();

    // Around the game. Host, store and social network are made anew by a restart.

    server::PracticeServer& server() { return _server; }
    DesktopHost& host() { return _run->host(); }
    PracticeStore& store() { return _run->store(); }
    PracticeSocialNetwork& socialNetwork() { return _run->socialNetwork(); }
    const std::filesystem::path& dataFolder() const { return _dataFolder.path(); }
    const std::string& cipherKey() const { return _cipherKey; }
    const std::vector<std::string>& openedAddresses() const { return _openedAddresses; }
    /// Makes the desktop refuse every address from now on, as one without a browser does.
    void refuseAddresses() { _refusesAddresses = true; }
    /// The arguments of each call of a host method, oldest first.
    std::vector<std::vector<std::string>> hostCalls(std::string_view method) const;

    [[noreturn]] void fail(std::string_view message) const;

private:
    static std::string nameOf(const std::type_info& type, std::string_view name);
    double now() const;
    void waitForTransfers();
    void tapWhenReady(const std::function<Node*()>& target, std::string_view name);
    /// Gives why the node could not be tapped, or nothing.
    std::string_view tryTap(Node* node);

    std::uint64_t _seed;
    std::string _cipherKey;
    TempFolder _dataFolder;
    std::atomic<std::int64_t> _clockSteps = 0;
    server::PracticeServer _server;
    std::vector<std::string> _openedAddresses;
    bool _refusesAddresses = false;
    std::vector<HostCall> _hostCalls;
    std::function<void(std::chrono::nanoseconds)> _stepObserver;
    std::unique_ptr<Display> _display;
    std::unique_ptr<GameRun> _run;
};

}  // namespace vorpa
