/*
 * Starts the installed program through a shell and checks its exit status and its printed lines,
 * then tests the clock that turns real time into game steps. Each run gets a cleared environment,
 * so neither a display nor a cipher key of the developer's desktop reaches it, and its home is a
 * temporary folder that the test can inspect afterwards.
 */
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <sys/wait.h>

#include "Engine/Platform/Files.h"
#include "Engine/Platform/TempFolder.h"
#include "Host/FrameClock.h"

namespace vorpa {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

/// Runs `vorpa` itself, in an empty folder and without a display.
class Program : public testing::Test {
protected:
    struct Result {
        int status;
        std::string output;
    };

    Result shell(const std::string& script) const {
        home.write("script", script);
        // The outer shell expands $PATH before `env -i` clears the rest, so the usual tools are
        // still found, after the installed program's own folder. Both output streams go to one
        // file because complaints may be on either.
        const int status =
            std::system(fmt::format("cd '{0}' && env -i HOME='{0}' PATH='{1}':\"$PATH\" sh script >output 2>&1",
                                    home.path().string(), (installedShareFolder().parent_path() / "bin").string())
                            .c_str());
        return {WEXITSTATUS(status), readFile(home.path() / "output").value()};
    }

    TempFolder home;
};

TEST_F(Program, HelpAndVersionNeedNoWindow) {
    const Result version = shell("vorpa --version");
    EXPECT_EQ(version.status, 0);
    EXPECT_THAT(version.output, testing::MatchesRegex("Vorpa Corvel Slots [0-9.]+\n"));

    const Result help = shell("vorpa --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.output, HasSubstr("--server URL"));
    // Neither option may create the data folder: they print and end before the game touches the
    // disk.
    EXPECT_FALSE(fs::exists(home.path() / ".local"));
}

TEST_F(Program, WhatItCannotWorkWithIsOneClearLine) {
    home.write("file", "");
    // The test holds this lock until the end, as a running game would. O_CLOEXEC keeps the
    // descriptor from being inherited by the programs started below.
    const int lock = ::open(home.write("taken/.lock", "").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    const std::pair<std::string, std::string> cases[]{
        {"vorpa --nonsense", "--nonsense"},
        {"vorpa --seed many", "--seed"},
        {"vorpa --server file:///etc", "not a web address"},
        {"vorpa --server http://127.0.0.1:1", "VORPA_CIPHER_KEY"},
        {"VORPA_CIPHER_KEY=short vorpa", "VORPA_CIPHER_KEY"},
        {"vorpa --data file/below", "cannot write to the data folder file/below"},
        {"vorpa --data taken", "already running"},
        {"mkdir bin; cp \"$(command -v vorpa)\" bin; bin/vorpa", "resources are missing"},
        {"vorpa", "display"},
    };
    for (const auto& [script, complaint] : cases) {
        const Result result = shell(script);
        EXPECT_NE(result.status, 0) << script;
        EXPECT_THAT(result.output, HasSubstr(complaint)) << script;
        // Exactly one newline, so a complaint followed by a second message or a trace fails too.
        EXPECT_EQ(std::ranges::count(result.output, '\n'), 1) << result.output;
    }
    ::close(lock);
}

TEST(FrameClock, GivesSixtyStepsASecondOnAnyDisplay) {
    // At 24 frames a second each frame is worth 2.5 steps, at 144 less than half of one. The clock
    // must carry the remainder over and absorb rounding, or a step would be missing at the end of
    // the second.
    for (const int frames : {24, 60, 75, 144}) {
        FrameClock clock;
        int steps = 0;
        for (int frame = 0; frame < frames; ++frame)
            steps += clock.stepsAfter(1.0 / frames);
        EXPECT_EQ(steps, kStepsPerSecond) << frames;
    }
}

TEST(FrameClock, IsSteadyUnderJitterAndDoesNotRaceAfterAStall) {
    FrameClock clock;
    // An hour's stall gives one capped frame, and the rest of the time is dropped: the next frames
    // get one step each and do not catch up.
    EXPECT_EQ(clock.stepsAfter(3600), FrameClock::kMostStepsPerFrame);
    for (const Seconds jitter : {-0.002, 0.003, -0.001})
        EXPECT_EQ(clock.stepsAfter(kStep + jitter), 1);
}

}  // namespace
}  // namespace vorpa
