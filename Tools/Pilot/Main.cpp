/*
 * Runs one of four subcommands, which take pictures, play at random, measure the machines' returns
 * or time the game, and prints what came of it. The command line is parsed into plain variables,
 * the chosen subcommand's function gets them, and its result is the exit status; exceptions end up
 * in main() as a message and a failure. The program also replaces the global operator new and
 * delete, so that the benchmark can be handed a count of heap allocations. Results go to stdout,
 * while progress, warnings and failures go to stderr.
 */
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include "Engine/Platform/Files.h"
#include "Rules/MachineCatalogue.h"
#include "Server/Machines/MachineRegistry.h"
#include "Server/Machines/Returns.h"
#include "Tools/Pilot/Bench.h"
#include "Tools/Pilot/ServerLoad.h"
#include "Tools/Pilot/Soak.h"
#include "Tools/Pilot/Tour.h"

namespace {

/// Each thread counts its allocations on a cache line of its own (or shares one with few others), so that threads
/// that allocate at once, as when a scene's files are read side by side, do not wait on each other's counting.
struct alignas(64) Tally {
    // Atomic because threads may share a tally, and because the sum is read while others still
    // count.
    std::atomic<std::int64_t> count = 0;
};
constexpr std::size_t kTallies = 64;
// Initialised at compile time, so allocations made before main() are counted correctly too.
Tally tallies[kTallies];
std::atomic<std::size_t> talliesTaken = 0;

void* allocate(std::size_t size) noexcept {
    // A thread takes its tally at its first allocation and keeps it. The numbers wrap round: the
    // 65th thread draws 64, and 64 % 64 = 0 puts it on the first tally, beside the first thread.
    thread_local Tally& own = tallies[talliesTaken++ % kTallies];
    own.count.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which the callers would take for a lack of memory, so an empty
    // request asks for one byte.
    return std::malloc(size ? size : 1);
}

std::int64_t allocations() {
    // Not a snapshot of one instant: what other threads allocate during the loop may or may not be
    // included. Relaxed order is enough, since no other data depends on the counts.
    std::int64_t sum = 0;
    for (const Tally& tally : tallies)
        sum += tally.count.load(std::memory_order_relaxed);
    return sum;
}

void* allocateOrThrow(std::size_t size) {
    // The throwing forms must not return null, so a failed malloc becomes an exception here; the
    // nothrow forms call allocate() directly and pass the null on.
    if (void* memory = allocate(size)) return memory;
    throw std::bad_alloc();
}

}  // namespace

// Counted for the benchmark of turning reels. The aligned forms keep the library's own, which pair among themselves.
void* operator new(std::size_t size) {
    // The replaced forms belong together: memory from here comes from malloc, so each replaced
    // delete below has to give it back with free.
    return allocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return allocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
// The compiler may choose this form when it knows the size; free does not need it.
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
// Called when a constructor throws after a nothrow new.
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

namespace vorpa {
namespace {

namespace fs = std::filesystem;

/// The built machines of these titles.
std::vector<SlotKind> machinesTitled(const std::vector<std::string>& titles) {
    // The result follows the order of the built machines, not that of `titles`. No titles give an
    // empty list without an error, which the benchmark takes as every built machine.
    std::vector<SlotKind> machines;
    for (const SlotKind kind : server::builtMachines()) {
        if (std::ranges::find(titles, rules::machineEntry(kind).title) != titles.end()) machines.push_back(kind);
    }
    // Comparing the counts finds a title that matched nothing. A title given twice is refused as
    // well, as two titles then stand against one machine.
    if (machines.size() != titles.size()) throw std::runtime_error("No built machine has one of those titles");
    return machines;
}

/// Every screen and machine, or only the machines of `titles`.
int runTour(const fs::path& folder, const std::vector<std::string>& titles) {
    // Naming machines leaves out the other screens.
    const TourPlan plan = titles.empty() ? TourPlan{} : TourPlan{.screens = false, .machines = machinesTitled(titles)};
    const TourReport report = vorpa::takeTour(
        folder, [](const fs::path& picture) { fmt::print("{}\n", picture.string()); }, plan);
    for (const std::string& failure : report.failures)
        fmt::print(stderr, "The tour stopped at {}\n", failure);
    for (const std::string& warning : report.warnings)
        fmt::print(stderr, "warning: {}\n", warning);
    fmt::print("{} pictures in {}\n", report.pictures.size(), folder.string());
    // A warning alone is enough for a failing exit status, even when every picture was taken.
    return report.failures.empty() && report.warnings.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

/// "a round (2), free spins (1)".
std::string countsText(const std::map<std::string, int>& counts) {
    std::vector<std::string> parts;
    for (const auto& [what, count] : counts)
        parts.push_back(fmt::format("{} ({})", what, count));
    return fmt::format("{}", fmt::join(parts, ", "));
}

int runSoak(SoakOptions options) {
    // The path is filled in only when faults are asked for; the bin folder is looked for beside
    // the share folder.
    if (options.faults) options.program = installedShareFolder().parent_path() / "bin/vorpa";
    const SoakReport report = soak(options);
    fmt::print(
        "Seed {}: {} taps, {} spins, {} reloads, {} faults, {} kills inside what a machine owed ({} of the "
        "program). Where it went:\n",
        options.seed, report.taps, report.spins, report.reloads, report.faults, report.killsInside, report.realKills);
    for (const auto& [screen, visits] : report.visits)
        fmt::print("  {:<28} {}\n", screen, visits);
    fmt::print("What each machine came to, over its paid spins:\n");
    for (const auto& [machine, spins] : report.paidSpins) {
        // Either map may lack a machine that has paid spins, so both are searched and a missing
        // entry prints as nothing.
        const auto reached = report.reached.find(machine);
        const auto killed = report.killedInside.find(machine);
        fmt::print("  {:<28} {:>5}  {}{}\n", machine, spins,
                   reached == report.reached.end() ? "" : fmt::format("{}", fmt::join(reached->second, ", ")),
                   killed == report.killedInside.end() ? "" : "; killed inside " + countsText(killed->second));
    }
    // Built machines without an entry among the paid spins, so that a run which never reached one
    // says so.
    std::vector<std::string_view> unplayed;
    for (const SlotKind kind : server::builtMachines()) {
        if (!report.paidSpins.contains(std::string(rules::machineEntry(kind).title)))
            unplayed.push_back(rules::machineEntry(kind).title);
    }
    fmt::print("Not played: {}\n", unplayed.empty() ? "none" : fmt::format("{}", fmt::join(unplayed, ", ")));
    fmt::print("Nodes and listeners of each quiet lobby: {}\n", fmt::join(report.lobbyCounts, " "));
    // The figures above are printed for a failed run too. The seed is repeated with the failure
    // because it is what plays the same run again.
    if (report.failure.empty()) return EXIT_SUCCESS;
    fmt::print(stderr, "The soak of seed {} failed: {}\nIts last steps:\n{}\n", options.seed, report.failure,
               fmt::join(report.lastSteps, "\n"));
    return EXIT_FAILURE;
}

/// Every built machine's, or only those of `titles`.
int printReturns(std::int64_t spins, const std::vector<std::string>& titles) {
    for (const SlotKind kind : titles.empty() ? server::builtMachines() : machinesTitled(titles)) {
        const server::Returns returns = server::measureReturns(*server::findMachine(kind), spins);
        const auto rateOf = [&](server::OutcomeClass outcomeClass) {
            // The rate is turned round into spins per event: 12.5 prints as "1 in 12.5". An
            // infinite figure means that the class did not come up, and prints as "never".
            const double per = returns.paidSpinsPer(outcomeClass);
            return std::isinf(per) ? std::string("never") : fmt::format("1 in {:.1f}", per);
        };
        // Stays empty for a machine whose round took no spins, so its line ends after the big
        // wins.
        const std::string round = returns.round.spins == 0 ? std::string()
                                                           : fmt::format("   its round's own steps return {:.2f}%",
                                                                         100 * returns.roundRate());
        fmt::print("{:<20} return {:6.2f}%   free spins {:<12} feature {:<12} big win {}{}\n",
                   rules::machineEntry(kind).title, 100 * returns.rate(), rateOf(server::OutcomeClass::FreeSpins),
                   rateOf(server::OutcomeClass::Feature), rateOf(server::OutcomeClass::BigWin), round);
        // Shows each machine's line as soon as it is measured, even when stdout goes to a pipe or
        // a file and would be buffered.
        std::fflush(stdout);
    }
    return EXIT_SUCCESS;
}

fs::path installedServer() {
    return installedShareFolder().parent_path() / "bin/vorpa-server";
}

/// Only the practice server's figures, with the spins asked for in all, free ones included, and those refused.
int benchServer() {
    // The server is measured twice, first without slow clients and then with kSlowClients of them,
    // so that the two pairs of figures can be compared.
    const ServerLoad load = measureServerLoad({.program = installedServer()});
    fmt::print("server_spins_per_s {:.2f}\nserver_p99_ms {:.2f}\nserver_requests {}\nserver_refused {}\n",
               load.spinsPerSecond, load.p99Ms, load.requests, load.refused);
    const ServerLoad crowded = measureServerLoad({.program = installedServer(), .slowClients = kSlowClients});
    fmt::print("server_spins_per_s_slow_clients {:.2f}\nserver_p99_slow_clients_ms {:.2f}\n", crowded.spinsPerSecond,
               crowded.p99Ms);
    return EXIT_SUCCESS;
}

int runBench(std::vector<SlotKind> machines, bool inWindow) {
    // Both benchmarks have the same signature, so one set of options serves whichever is picked.
    // Progress goes to stderr and leaves stdout to the figures.
    const BenchReport report = (inWindow ? benchWindow : bench)({
        .program = installedShareFolder().parent_path() / "bin/vorpa",
        .serverProgram = installedServer(),
        .allocations = allocations,
        .progress = [](const std::string& what) { fmt::print(stderr, "measuring {}\n", what); },
        .machines = std::move(machines),
    });
    // The place in brackets is printed only for a figure that names one.
    for (const auto& [name, value, where] : report.figures)
        fmt::print("{} {:.2f}{}\n", name, value, where.empty() ? "" : "   (" + where + ")");
    // Without screens there is no table, and its heading is left out as well.
    if (report.screens.empty()) return EXIT_SUCCESS;
    fmt::print("\n{:<22} {:>12} {:>10} {:>11} {:>13} {:>16} {:>17}\n", "screen", "frame_p99_ms", "one_thread",
               "step_p99_ms", "scene_load_ms", "reel_allocations", "frame_allocations");
    for (const BenchScreen& screen : report.screens)
        fmt::print("{:<22} {:>12.2f} {:>10.2f} {:>11.3f} {:>13.2f} {:>16} {:>17}\n", screen.name, screen.frameP99Ms,
                   screen.frameP99OneThreadMs, screen.stepP99Ms, screen.sceneLoadMs, screen.stepAllocations,
                   screen.frameAllocations);
    return EXIT_SUCCESS;
}

}  // namespace
}  // namespace vorpa

int main(int argc, char** argv) {
    using namespace vorpa;
    CLI::App app("Plays Vorpa Corvel Slots without a person, against the built-in server.", "vorpa-pilot");
    // Exactly one subcommand must be given; anything else is a parse error, so one of the branches
    // below is taken after a successful parse.
    app.require_subcommand(1);

    fs::path tourFolder;
    CLI::App* tour = app.add_subcommand("tour", "Take a picture of every screen, popup and machine");
    tour->add_option("DIR", tourFolder, "Where the pictures go")->required();
    std::vector<std::string> touredMachines;
    tour->add_option("--machine", touredMachines, "Picture only the machines of these titles")->type_name("TITLE");

    SoakOptions soakOptions;
    CLI::App* soak = app.add_subcommand("soak", "Play with random taps until something goes wrong");
    soak->add_option("--seed", soakOptions.seed, "The same seed plays the same run")->type_name("N");
    soak->add_option("--minutes", soakOptions.minutes, "Of game time")->type_name("M");
    soak->add_flag("--faults", soakOptions.faults, "Break requests and answers, and kill the game now and then");
    soak->add_option("--allow", soakOptions.allowedWarnings, "Go on after warnings that contain this text")
        ->type_name("TEXT");

    // This value holds when --spins is not given.
    std::int64_t spins = 1'000'000;
    CLI::App* returns =
        app.add_subcommand("returns", "Each machine's return and feature rates, from the server's code");
    returns->add_option("--spins", spins, "Paid spins a machine")->type_name("N");
    std::vector<std::string> measuredMachines;
    returns->add_option("--machine", measuredMachines, "Measure only the machines of these titles")->type_name("TITLE");

    std::vector<std::string> benchedMachines;
    CLI::App* benchmark = app.add_subcommand("bench", "Measure frames, steps, loads, start, memory and speed");
    benchmark->add_option("--machine", benchedMachines, "Play only the machines of these titles")->type_name("TITLE");
    bool benchInWindow = false;
    benchmark->add_flag("--window", benchInWindow,
                        "Measure the real program in a window of a virtual display instead, played with the mouse");
    bool benchOnlyServer = false;
    benchmark->add_flag("--server", benchOnlyServer, "Measure only the practice server under load");

    try {
        // Asking for help also leaves parse() by an exception. CLI11's errors derive from
        // std::exception, so their handler has to come first; app.exit() prints the text and gives
        // the status, which is 0 for help.
        app.parse(argc, argv);
        if (*tour) return runTour(tourFolder, touredMachines);
        if (*soak) return runSoak(soakOptions);
        if (*returns) return printReturns(spins, measuredMachines);
        // Tested before the general benchmark, so --server wins over --window and --machine when
        // they are given together.
        if (*benchmark && benchOnlyServer) return benchServer();
        // The titles are looked up inside the try block, so an unknown one ends as a message and
        // not as an uncaught exception.
        if (*benchmark) return runBench(machinesTitled(benchedMachines), benchInWindow);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    } catch (const std::exception& error) {
        fmt::print(stderr, "vorpa-pilot: {}\n", error.what());
    }
    return EXIT_FAILURE;
}
