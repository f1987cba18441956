#include "Tools/Pilot/Bench.h"

#include <algorithm>
#include <thread>

#include <fmt/format.h>
#include <sys/resource.h>

#include "Classes/Games/MachineScenes.h"
#include "Engine/Director.h"
#include "Engine/Graphics/Display.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/TempFolder.h"
#include "Host/FrameFloor.h"
#include "Tools/Pilot/ChildProcess.h"
#include "Tools/Pilot/Journeys.h"
#include "Tools/Pilot/MachinePilot.h"
#include "Tools/Pilot/ServerLoad.h"
#include "Tools/Pilot/WarningLog.h"

namespace vorpa {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int kFloorFrames = 300;
constexpr int kSpinsPerMachine = 6;
constexpr int kTurningSteps = 120;
constexpr int kFirstFrames = 10;
constexpr int kStarts = 3;
constexpr auto kStartPatience = std::chrono::seconds(20);
/// Long enough for the top bar to finish its own show on a machine.
constexpr Seconds kBarSettles = 20;

double percentile99(std::vector<double> values) {
    if (values.empty()) return 0;
    std::ranges::sort(values);
    return values[std::min(values.size() - 1, values.size() * 99 / 100)];
}

/// The most that one step of turning reels allocates, alone and with its frame drawn.
struct Allocations {
    std::int64_t step = 0;
    std::int64_t frame = 0;
};

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

class Bench {
public:
    explicit Bench(const BenchOptions& options) : _options(options) {
        _pilot.observeSteps([this](std::chrono::nanoseconds took) { observe(Milliseconds(took).count()); });
    }

    std::vector<BenchFigure> run() {
        say("the bare frame");
        const double floor = measureFrameFloor(kFloorFrames);
        const double start = measureStart();

        journeys::logIn(_pilot);
        measure("the lobby", [&] { _pilot.wait(10); });
        std::vector<SlotKind> machines;
        for (const auto& [kind, factory] : director().service<MachineScenes>().factories)
            machines.push_back(kind);
        for (const SlotKind kind : machines)
            journeys::installPackage(_pilot, kind);

        for (const SlotKind kind : machines)
            measure(fmt::format("machine {}", toInt(kind)), [&] { playMachine(kind); });
        Allocations allocations;
        for (const SlotKind kind : machines) {
            const Allocations machine = turningReelAllocations(kind);
            allocations.step = std::max(allocations.step, machine.step);
            allocations.frame = std::max(allocations.frame, machine.frame);
        }
        const double simSpeed = measureSimSpeed(machines.front());
        for (const SlotKind kind : machines)
            MachinePilot(_pilot).enter(kind);
        journeys::revisitLobby(_pilot);
        const double peak = peakMegabytes();
        say("the practice server under load");
        const ServerLoad load = measureServerLoad({.program = _options.serverProgram});
        const auto counted = [&](std::int64_t count) { return _options.allocations ? static_cast<double>(count) : -1; };

        return {
            {"frame_floor_ms", floor},
            {"frame_p99_ms", _worstFrame},
            {"step_p99_ms", _worstStep},
            {"reel_allocations", counted(allocations.step)},
            {"frame_allocations", counted(allocations.frame)},
            {"scene_load_max_ms", _sceneLoadMax},
            {"start_ms", start},
            {"peak_rss_mb", peak},
            {"sim_speed", simSpeed},
            {"server_spins_per_s", load.spinsPerSecond},
            {"server_p99_ms", load.p99Ms},
        };
    }

private:
    void say(const std::string& what) const {
        if (_options.progress) _options.progress(what);
    }

    void observe(double stepMs) {
        if (const Scene* scene = director().runningScene(); scene != _scene) {
            _scene = scene;
            _sceneLoadMax = std::max(_sceneLoadMax, stepMs);
        }
        if (!_measuring) return;
        _steps.push_back(stepMs);
        const auto start = Clock::now();
        _display->drawFrame();
        _frames.push_back(stepMs + Milliseconds(Clock::now() - start).count());
    }

    void measure(const std::string& what, const std::function<void()>& play) {
        say(what);
        _steps.clear();
        _frames.clear();
        _measuring = true;
        play();
        _measuring = false;
        _worstStep = std::max(_worstStep, percentile99(_steps));
        _worstFrame = std::max(_worstFrame, percentile99(_frames));
    }

    void playMachine(SlotKind kind) {
        MachinePilot machine(_pilot);
        machine.enter(kind);
        for (int spin = 0; spin < kSpinsPerMachine; ++spin) {
            machine.spin(spin % 2 ? spins::win() : spins::loss());
            machine.waitUntilIdle();
        }
        machine.spin(spins::ofClass(server::OutcomeClass::BigWin));
        machine.waitUntilIdle();
    }

    Allocations turningReelAllocations(SlotKind kind) {
        if (!_options.allocations) return {};
        MachinePilot machine(_pilot);
        machine.enter(kind);
        _pilot.server().holdAnswers({.action = "game"});
        machine.spin(spins::loss());
        _pilot.wait(kBarSettles);
        // The first frames of the turn decode what the machine had not drawn yet, which belongs to its loading.
        for (int frame = 0; frame < kFirstFrames; ++frame) {
            director().step();
            _display->drawFrame();
        }
        Allocations most;
        for (int step = 0; step < kTurningSteps; ++step) {
            const std::int64_t before = _options.allocations();
            director().step();
            const std::int64_t stepped = _options.allocations();
            _display->drawFrame();
            most.step = std::max(most.step, stepped - before);
            most.frame = std::max(most.frame, _options.allocations() - before);
        }
        _pilot.server().releaseAnswers();
        machine.waitUntilIdle();
        return most;
    }

    /// Game seconds a real second, with the reels turning and stopping, and nothing drawn.
    double measureSimSpeed(SlotKind kind) {
        say("the speed of play");
        MachinePilot machine(_pilot);
        machine.enter(kind);
        const std::int64_t firstStep = director().stepCount();
        const auto start = Clock::now();
        for (int spin = 0; spin < kSpinsPerMachine * 4; ++spin) {
            machine.spin(spins::loss());
            machine.waitUntilIdle();
        }
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        return static_cast<double>(director().stepCount() - firstStep) / kStepsPerSecond / wall;
    }

    /// From the start of the program to its login screen drawn in a window, the middle of a few tries.
    double measureStart() const {
        say("the start of the program");
        std::vector<double> times;
        for (int attempt = 0; attempt < kStarts; ++attempt) {
            const TempFolder folder;
            const auto map = folder.path() / "buttons";
            const auto start = Clock::now();
            ChildProcess game({_options.program.string(), "--data", (folder.path() / "data").string()},
                              {"SDL_VIDEODRIVER=offscreen", "SDL_RENDER_DRIVER=software", "SDL_AUDIODRIVER=dummy",
                               "VORPA_BUTTON_MAP=" + map.string()},
                              folder.path() / "output");
            while (!game.status() && Clock::now() - start < kStartPatience) {
                if (readFile(map).value_or("").find("LoginScene") != std::string::npos) break;
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
            times.push_back(Milliseconds(Clock::now() - start).count());
        }
        std::ranges::sort(times);
        return times[times.size() / 2];
    }

    BenchOptions _options;
    WarningLog _log;
    Pilot _pilot;
    std::unique_ptr<Display> _display = Display::offscreen();
    const Scene* _scene = nullptr;
    bool _measuring = false;
    std::vector<double> _steps;
    std::vector<double> _frames;
    double _worstStep = 0;
    double _worstFrame = 0;
    double _sceneLoadMax = 0;
};

}  // namespace

std::vector<BenchFigure> bench(const BenchOptions& options) {
    return Bench(options).run();
}

}  // namespace vorpa
