/*
 * Plays through the game with a Pilot, times it, and reports the worst figures with the screens
 * they came from. The pilot hands the time of its steps to observe, which draws frames and, while
 * measure is playing something, collects samples. Then measure turns the samples into percentiles
 * on the BenchScreen of that name, and worstOf picks from those screens for the report. Program
 * start and server load are measured apart from the pilot. The stages in run depend on their
 * order: log-in comes first, and packages are installed before their machines are played.
 */
#include "Tools/Pilot/Bench.h"

#include <algorithm>
#include <thread>

#include <fmt/format.h>
#include <sys/resource.h>

#include "Classes/Games/MachineScenes.h"
#include "Classes/Widgets/TieredWheel.h"
#include "Classes/Widgets/Wheel.h"
#include "Engine/Director.h"
#include "Engine/Graphics/Display.h"
#include "Engine/Graphics/Texture.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/TempFolder.h"
#include "Host/FrameFloor.h"
#include "Host/Screen.h"
#include "Rules/MachineCatalogue.h"
#include "Server/Machines/Machine.h"
#include "Server/Machines/MachineRegistry.h"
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
// A turn has to last kFirstFrames and these steps together, 130 in all, for the whole count to
// fall inside it.
constexpr int kTurningSteps = 120;
constexpr int kFirstFrames = 10;
// An odd number, so that the sorted times have a true middle.
constexpr int kStarts = 3;
constexpr auto kStartPatience = std::chrono::seconds(20);
/// Long enough for the top bar to finish its own show on a machine.
constexpr Seconds kBarSettles = 20;

// With up to 100 values this is the largest one; with 200 the index is 198, the second largest.
// The list is taken by value because sorting reorders it.
double percentile99(std::vector<double> values) {
    if (values.empty()) return 0;
    std::ranges::sort(values);
    return values[std::min(values.size() - 1, values.size() * 99 / 100)];
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes, so 524288 becomes 512. It is the highest use since the
    // process started and does not fall when memory is freed.
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

/// The worst of the screens by one of their figures, and where it was, if anywhere came to more than nothing.
template <class Value>
BenchFigure worstOf(std::string name, const std::vector<BenchScreen>& screens, Value BenchScreen::*figure) {
    // Among equal screens the first one is named. An empty list gives end(), which must not be
    // dereferenced.
    const auto worst = std::ranges::max_element(screens, {}, figure);
    if (worst == screens.end()) return {std::move(name), 0, {}};
    const auto value = static_cast<double>((*worst).*figure);
    return {std::move(name), value, value > 0 ? worst->name : std::string()};
}

/// What a screen is called in the report: a machine by its title, anything else by the class of its first layer.
std::string nameOf(const Scene& scene) {
    // A machine gets the same name here as from titleOf, so the load time that observe stores and
    // the percentiles that measure stores meet in one BenchScreen.
    if (const auto* slot = scene.childOfType<BaseSlot>())
        return std::string(rules::machineEntry(slot->description().kind).title);
    if (scene.children().empty()) return "an empty scene";
    return screen::className(typeid(*scene.children().front()));
}

// Holds the state of one run. The pilot's observer keeps `this`, so the object has to stay where
// it was built for as long as the pilot steps.
class Bench {
public:
    explicit Bench(const BenchOptions& options) : _options(options) {
        // Registered in the constructor's body, when _display and the sample lists, declared after
        // _pilot, already exist for observe to use.
        _pilot.observeSteps([this](std::chrono::nanoseconds took) { observe(Milliseconds(took).count()); });
    }

    BenchReport run() {
        say("the bare frame");
        const double floor = measureFrameFloor(kFloorFrames);
        const double start = measureStart();

        journeys::logIn(_pilot);
        // Log-in is over before measure starts, so its steps are not among the samples, though
        // scenes that it opened have their load times recorded.
        measure(nameOf(*director().runningScene()), [&] { _pilot.wait(10); });
        const std::vector<SlotKind> machines = chosenMachines();
        for (const SlotKind kind : machines)
            journeys::installPackage(_pilot, kind);

        for (const SlotKind kind : machines)
            measure(titleOf(kind), [&] { playMachine(kind); });
        if (_options.allocations) {
            for (const SlotKind kind : machines)
                countTurningReelAllocations(kind);
        }
        // Needs at least one machine, since front() of an empty list is undefined.
        const double simSpeed = measureSimSpeed(machines.front());
        for (const SlotKind kind : machines)
            MachinePilot(_pilot).enter(kind);
        journeys::revisitLobby(_pilot);
        // Read after each machine has been entered again and the lobby revisited, but before the
        // server load, so that what the load runs need in this process does not count.
        const double peak = peakMegabytes();
        say("the practice server under load");
        const ServerLoad load = measureServerLoad({.program = _options.serverProgram});
        say("the practice server under load, with slow clients beside");
        // Only the p99 of this run is reported; the spins per second come from the run without
        // slow clients.
        const ServerLoad crowded = measureServerLoad({.program = _options.serverProgram, .slowClients = kSlowClients});

        return {.figures =
                    {
                        {"frame_floor_ms", floor, {}},
                        worstOf("frame_p99_ms", _screens, &BenchScreen::frameP99Ms),
                        worstOf("frame_p99_one_thread_ms", _screens, &BenchScreen::frameP99OneThreadMs),
                        worstOf("step_p99_ms", _screens, &BenchScreen::stepP99Ms),
                        worstOf("reel_allocations", _screens, &BenchScreen::stepAllocations),
                        worstOf("frame_allocations", _screens, &BenchScreen::frameAllocations),
                        worstOf("scene_load_max_ms", _screens, &BenchScreen::sceneLoadMs),
                        {"start_ms", start, {}},
                        {"peak_rss_mb", peak, {}},
                        {"sim_speed", simSpeed, titleOf(machines.front())},
                        {"server_spins_per_s", load.spinsPerSecond, {}},
                        {"server_p99_ms", load.p99Ms, {}},
                        {"server_p99_slow_clients_ms", crowded.p99Ms, {}},
                    },
                .screens = _screens};
    }

private:
    void say(const std::string& what) const {
        if (_options.progress) _options.progress(what);
    }

    // With no machines in the options, each one that has a registered scene factory is played.
    std::vector<SlotKind> chosenMachines() const {
        if (!_options.machines.empty()) return _options.machines;
        std::vector<SlotKind> machines;
        for (const auto& [kind, factory] : director().service<MachineScenes>().factories)
            machines.push_back(kind);
        return machines;
    }

    static std::string titleOf(SlotKind kind) { return std::string(rules::machineEntry(kind).title); }

    // The reference points into a vector, so adding another screen may invalidate it. Use it
    // before asking for a new name.
    BenchScreen& screenNamed(const std::string& name) {
        const auto found = std::ranges::find(_screens, name, &BenchScreen::name);
        if (found != _screens.end()) return *found;
        return _screens.emplace_back(BenchScreen{.name = name});
    }

    /// Every other frame is drawn on one thread, for what a frame costs when it cannot be shared out.
    double timedDraw() {
        // Flipped before the draw, so that afterwards observe can tell from it how the frame was
        // drawn and which list its time belongs to.
        _onOneThread = !_onOneThread;
        _display->drawOnOneThread(_onOneThread);
        const auto start = Clock::now();
        _display->drawFrame();
        return Milliseconds(Clock::now() - start).count();
    }

    /// A step that changes the scene is drawn at once, so that its load counts what the first drawing decodes.
    void observe(double stepMs) {
        const Scene* scene = director().runningScene();
        // Scenes are told apart by address alone, so the old pointer is compared but not followed.
        const bool isNew = scene != _scene;
        _scene = scene;
        // Outside measure, a step that stays in the same scene draws nothing and costs no drawing
        // time.
        if (!isNew && !_measuring) return;
        // A frame is its step and its drawing together: a step of 4 ms and a draw of 6 ms make 10
        // ms.
        const double frameMs = stepMs + timedDraw();
        if (isNew && scene) {
            BenchScreen& loaded = screenNamed(nameOf(*scene));
            // A scene can be entered several times in a run, and its slowest load is kept.
            loaded.sceneLoadMs = std::max(loaded.sceneLoadMs, frameMs);
        }
        if (!_measuring) return;
        // Each sampled step goes into this list, but its frame into just one of the two frame
        // lists, so each of those holds about half as many values.
        _steps.push_back(stepMs);
        (_onOneThread ? _framesOnOneThread : _frames).push_back(frameMs);
    }

    void measure(const std::string& what, const std::function<void()>& play) {
        say(what);
        // The lists are shared by all measurements, so samples of the previous screen have to go
        // first.
        _steps.clear();
        _frames.clear();
        _framesOnOneThread.clear();
        _measuring = true;
        play();
        _measuring = false;
        BenchScreen& measured = screenNamed(what);
        // If the same name is measured twice, the worse result stays.
        measured.stepP99Ms = std::max(measured.stepP99Ms, percentile99(_steps));
        measured.frameP99Ms = std::max(measured.frameP99Ms, percentile99(_frames));
        measured.frameP99OneThreadMs = std::max(measured.frameP99OneThreadMs, percentile99(_framesOnOneThread));
    }

    /// Past the show with which some machines open.
    MachinePilot enterAtRest(SlotKind kind) {
        MachinePilot machine(_pilot);
        machine.enter(kind);
        machine.waitUntilIdle();
        return machine;
    }

    /// Spins that lose and win, a big win, and whatever features the machine has.
    void playMachine(SlotKind kind) {
        MachinePilot machine = enterAtRest(kind);
        for (int spin = 0; spin < kSpinsPerMachine; ++spin) {
            // Even spins lose and odd ones win, which makes three of each out of six.
            machine.spin(spin % 2 ? spins::win() : spins::loss());
            machine.waitUntilIdle();
        }
        machine.spin(spins::ofClass(server::OutcomeClass::BigWin));
        machine.waitUntilIdle();
        const server::Machine* served = server::findMachine(kind);
        // The two checks are independent, so a machine with both free spins and a feature plays
        // both.
        if (served->hasFreeSpins()) playFeature(machine, spins::freeSpins());
        if (server::classOfReach(served->reach()) == server::OutcomeClass::Feature)
            playFeature(machine, spins::ofClass(server::OutcomeClass::Feature));
    }

    void playFeature(MachinePilot& machine, server::ForcedSpin spin) {
        machine.spin(std::move(spin));
        // The wheel is looked for only once the reels have stopped. The wait at the end then plays
        // out what is left of the round, whether it was counted or not.
        machine.waitForReels();
        if (_options.allocations && machine.slot().hasRound()) countTurningWheelAllocations(machine);
        machine.waitUntilIdle();
    }

    /// Once a round of the machine's own has set a wheel turning, what its turn allocates. A round without a wheel,
    /// such as a pick, is played to its end uncounted.
    void countTurningWheelAllocations(MachinePilot& machine) {
        const BaseSlot& slot = machine.slot();
        const auto turning = [] {
            return std::ranges::any_of(screen::shownNodes(), [](const Node* node) {
                return Wheel::isTurning(*node) || TieredWheel::isTurning(*node);
            });
        };
        // The second condition ends the wait for a round without a wheel. Since either condition
        // may have stopped the play, turning() is asked again before counting.
        machine.playUntil([&] { return turning() || (!slot.isInRound() && !slot.isSpinning()); }, "a turning wheel");
        if (!turning()) return;
        const std::string name = nameOf(*director().runningScene());
        say(fmt::format("what a turning wheel allocates in {}", name));
        countAllocations(name);
    }

    /// The most that one step allocates, and one step with its frame drawn, over a turn's steps. The first frames
    /// decode what the machine had not drawn yet, and the symbols that it decodes beside them are done: both belong
    /// to its loading, and are not counted.
    void countAllocations(const std::string& name) {
        for (int frame = 0; frame < kFirstFrames; ++frame) {
            director().step();
            _display->drawFrame();
        }
        // Has to come before the first reading of the counter, or decoding still under way could
        // add to a step's count.
        Texture::finishDecodingLater();
        BenchScreen& counted = screenNamed(name);
        // Lifts a figure that starts below zero, so that a counted screen without allocations
        // reads as 0.
        counted.stepAllocations = std::max<std::int64_t>(counted.stepAllocations, 0);
        counted.frameAllocations = std::max<std::int64_t>(counted.frameAllocations, 0);
        for (int step = 0; step < kTurningSteps; ++step) {
            // Readings of 100 before the step, 104 after it and 110 after the draw count as 4 for
            // the step and 10 for the frame. The largest differences are kept, not their sum.
            const std::int64_t before = _options.allocations();
            director().step();
            const std::int64_t stepped = _options.allocations();
            _display->drawFrame();
            counted.stepAllocations = std::max(counted.stepAllocations, stepped - before);
            counted.frameAllocations = std::max(counted.frameAllocations, _options.allocations() - before);
        }
    }

    void countTurningReelAllocations(SlotKind kind) {
        say(fmt::format("what turning reels allocate in {}", titleOf(kind)));
        MachinePilot machine = enterAtRest(kind);
        // Without an answer to the spin the reels go on turning, which keeps them in motion
        // through the wait and the count. The hold has to be in place before the spin, and has to
        // be released before waitUntilIdle, which needs the reels to stop.
        _pilot.server().holdAnswers({.action = "game"});
        machine.spin(spins::loss());
        _pilot.wait(kBarSettles);
        countAllocations(titleOf(kind));
        _pilot.server().releaseAnswers();
        machine.waitUntilIdle();
    }

    /// Game seconds a real second, with the reels turning and stopping, and nothing drawn.
    double measureSimSpeed(SlotKind kind) {
        say("the speed of play");
        MachinePilot machine = enterAtRest(kind);
        // Counting starts once the machine is entered and idle, because observe draws a frame when
        // the scene changes. During the spins in one scene it returns early.
        const std::int64_t firstStep = director().stepCount();
        const auto start = Clock::now();
        for (int spin = 0; spin < kSpinsPerMachine * 4; ++spin) {
            machine.spin(spins::loss());
            machine.waitUntilIdle();
        }
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        // Steps become game seconds first: at 60 steps a second, 3600 steps are 60 game seconds,
        // and played in 2 real seconds they give a speed of 30.
        return static_cast<double>(director().stepCount() - firstStep) / kStepsPerSecond / wall;
    }

    /// From the start of the program to its login screen drawn in a window, the middle of a few tries.
    double measureStart() const {
        say("the start of the program");
        std::vector<double> times;
        for (int attempt = 0; attempt < kStarts; ++attempt) {
            // Each try has its own folder, so neither a button map nor data from the try before is
            // found. The process is declared later and so is destroyed before the folder it uses.
            const TempFolder folder;
            const auto map = folder.path() / "buttons";
            const auto start = Clock::now();
            ChildProcess game({_options.program.string(), "--data", (folder.path() / "data").string()},
                              {"SDL_VIDEODRIVER=offscreen", "SDL_RENDER_DRIVER=software", "SDL_AUDIODRIVER=dummy",
                               "VORPA_BUTTON_MAP=" + map.string()},
                              folder.path() / "output");
            // The button map doubles as the sign that the login screen is up. Until the file can
            // be read it counts as empty text, and the loop looks again about every half
            // millisecond, which also limits how exact the time is.
            while (!game.status() && Clock::now() - start < kStartPatience) {
                if (readFile(map).value_or("").find("LoginScene") != std::string::npos) break;
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
            times.push_back(Milliseconds(Clock::now() - start).count());
        }
        std::ranges::sort(times);
        // With times of 900, 700 and 800 this gives 800, so a single slow start does not move the
        // figure.
        return times[times.size() / 2];
    }

    BenchOptions _options;
    // Declared before _pilot, so it is built before the pilot and destroyed after it.
    WarningLog _log;
    Pilot _pilot;
    std::unique_ptr<Display> _display = Display::offscreen();
    // The scene seen at the last observed step. It may be gone by now, so it serves for comparison
    // only.
    const Scene* _scene = nullptr;
    bool _measuring = false;
    std::vector<double> _steps;
    std::vector<double> _frames;
    std::vector<double> _framesOnOneThread;
    // How the latest frame was drawn. As it flips before each draw, the first frame is drawn on
    // one thread.
    bool _onOneThread = false;
    std::vector<BenchScreen> _screens;
};

}  // namespace

BenchReport bench(const BenchOptions& options) {
    // The temporary lives until run has returned its report by value, so the observer's `this`
    // stays valid throughout.
    return Bench(options).run();
}

}  // namespace vorpa
