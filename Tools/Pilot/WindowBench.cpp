#include <algorithm>
#include <fstream>
#include <thread>

#include <fmt/format.h>
#include <unistd.h>

#include "Engine/Platform/Files.h"
#include "Engine/Platform/TempFolder.h"
#include "Rules/MachineCatalogue.h"
#include "Tools/Pilot/Bench.h"
#include "Tools/Pilot/WindowPlayer.h"

namespace vorpa {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

/// How long a screen is left alone before it counts as at rest, and how long it is measured.
constexpr auto kSettles = 3s;
constexpr auto kMeasured = 10s;
/// How long the machine is watched once its spin button is ready, for the frames that its first show takes.
constexpr auto kAfterEntry = 3s;

/// The processor time that a process and all its threads have taken so far.
std::chrono::duration<double> processorTime(pid_t pid) {
    // The kernel's files have no size, which a reader of ordinary files would trust.
    std::ifstream fields(fmt::format("/proc/{}/stat", pid));
    std::string field;
    // The name in brackets may hold spaces; the fields after it count from its end.
    std::getline(fields, field, ')');
    // Then the state and ten other fields before the user's and the system's times.
    for (int skipped = 0; skipped < 11 && fields >> field; ++skipped) {
    }
    long long user = 0, system = 0;
    fields >> user >> system;
    return std::chrono::duration<double>(static_cast<double>(user + system) /
                                         static_cast<double>(sysconf(_SC_CLK_TCK)));
}

/// The cores that the process takes on average while `during` runs for `measured`.
double coresWhile(pid_t pid, std::chrono::seconds measured, const std::function<void()>& during) {
    const auto before = processorTime(pid);
    const auto start = Clock::now();
    while (Clock::now() - start < measured)
        during();
    return (processorTime(pid) - before) / std::chrono::duration<double>(Clock::now() - start);
}

/// The longest frame that ended between two moments, from the program's frame log.
double longestFrameBetween(const fs::path& log, Clock::time_point from, Clock::time_point to) {
    const double first = Milliseconds(from.time_since_epoch()).count();
    const double last = Milliseconds(to.time_since_epoch()).count();
    std::ifstream lines(log);
    double longest = 0;
    for (double end = 0, took = 0; lines >> end >> took;) {
        if (end >= first && end <= last) longest = std::max(longest, took);
    }
    return longest;
}

}  // namespace

BenchReport benchWindow(const BenchOptions& options) {
    const auto say = [&](const std::string& what) {
        if (options.progress) options.progress(what);
    };
    const TempFolder files;
    const fs::path frameLog = files.path() / "frames";
    WindowPlayer window({
        .program = options.program,
        .arguments = {"--seed", "1"},
        .environment = {"SDL_AUDIODRIVER=dummy", "VORPA_FRAME_LOG=" + frameLog.string()},
    });
    const pid_t pid = window.game().pid();
    const auto rest = [] { std::this_thread::sleep_for(100ms); };

    window.waitForButton("_guest");
    std::this_thread::sleep_for(kSettles);
    say("the login screen at rest");
    const double login = coresWhile(pid, kMeasured, rest);
    say(fmt::format("  {:.2f} cores", login));

    window.logInAsGuest();
    window.waitForCarouselAtRest();
    std::this_thread::sleep_for(kSettles);
    say("the lobby at rest");
    const double lobby = coresWhile(pid, kMeasured, rest);
    say(fmt::format("  {:.2f} cores", lobby));

    const SlotKind kind = options.machines.empty() ? WindowPlayer::firstMachineWithPackage() : options.machines.front();
    const std::string title(rules::machineEntry(kind).title);
    say("entering " + title);
    const auto entering = Clock::now();
    window.enterMachine(kind);
    std::this_thread::sleep_for(kAfterEntry);
    const double enterMs = longestFrameBetween(frameLog, entering, Clock::now());

    say(title + " spinning");
    int spins = 0;
    const double spinning = coresWhile(pid, kMeasured, [&] {
        if (const auto spin = window.shown().button("spin")) {
            window.click(*spin);
            ++spins;
        }
        rest();
    });
    say(fmt::format("  {:.2f} cores over {} spins", spinning, spins));

    const bool loginWorse = login >= lobby;
    return {.figures = {
                {"window_idle_cores", std::max(login, lobby), loginWorse ? "LoginScene" : "LobbyScene"},
                {"window_spin_cores", spinning, title},
                {"window_enter_ms", enterMs, title},
            }};
}

}  // namespace vorpa
