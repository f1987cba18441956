#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Rules/SlotKind.h"

namespace vorpa {

struct BenchOptions {
    std::filesystem::path program;        ///< the game's program, whose start is timed
    std::filesystem::path serverProgram;  ///< the practice server's, which is put under load
    /// The heap allocations of this process so far; without it they are not counted.
    std::function<std::int64_t()> allocations;
    /// Hears what is being measured.
    std::function<void(const std::string&)> progress;
    /// The machines to play; every built machine when empty.
    std::vector<SlotKind> machines;
};

struct BenchFigure {
    std::string name;
    double value;
    std::string where;  ///< the screen that came to it, for a figure that is the worst of several
};

/// What one screen came to: a machine, the lobby, or a scene that the others pass through.
struct BenchScreen {
    std::string name;
    double frameP99Ms = 0;
    double frameP99OneThreadMs = 0;  ///< of every other frame, drawn on one thread
    double stepP99Ms = 0;
    double sceneLoadMs = 0;              ///< its first step and first drawing
    std::int64_t stepAllocations = -1;   ///< the most in one step of turning reels; -1 when not counted
    std::int64_t frameAllocations = -1;  ///< the same with the frame drawn
};

struct BenchReport {
    std::vector<BenchFigure> figures;
    std::vector<BenchScreen> screens;
};

/// Measures the game on SDL's software renderer at the design size, against the built-in server: how long its frames
/// and steps take on the lobby and on every built machine through spins, a big win and its features, what turning
/// reels allocate, and draw, how long a scene takes to load and draw, how fast the program starts, how much memory it
/// takes, how fast it plays, and how many paid spins a second the practice server's program answers to eight players
/// at once.
BenchReport bench(const BenchOptions& options);

/// Measures the real program in a window of a virtual display (Xvfb), played with the mouse: the cores that the whole
/// process takes, with every thread that its display driver starts, on the login screen and in the lobby at rest and
/// while a machine spins, and its slowest frame from the tap on a machine's tile until the machine stands ready.
BenchReport benchWindow(const BenchOptions& options);

}  // namespace vorpa
