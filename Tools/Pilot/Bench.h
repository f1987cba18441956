#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vorpa {

struct BenchOptions {
    std::filesystem::path program;        ///< the game's program, whose start is timed
    std::filesystem::path serverProgram;  ///< the practice server's, which is put under load
    /// The heap allocations of this process so far; without it they are not counted.
    std::function<std::int64_t()> allocations;
    /// Hears what is being measured.
    std::function<void(const std::string&)> progress;
};

struct BenchFigure {
    std::string name;
    double value;
};

/// Measures the game on SDL's software renderer at the design size, against the built-in server: how long its frames
/// and steps take on the lobby and on every built machine through spins and a big win, what turning reels allocate,
/// and draw, how long a scene takes to load, how fast the program starts, how much memory it takes, how fast it plays,
/// and how many paid spins a second the practice server's program answers to eight players at once.
std::vector<BenchFigure> bench(const BenchOptions& options);

}  // namespace vorpa
