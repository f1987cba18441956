#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Classes/Core/Text.h"
#include "Classes/Core/ZvAudioEngine.h"
#include "Classes/Widgets/CollectChipEffect.h"
#include "Engine/Nodes/Label.h"
#include "Rules/LineEvaluation.h"
#include "Tests/Support/MachineTest.h"
#include "Tests/Support/ShowClock.h"

namespace vorpa {

/// When each reel of a tapped spin lands at the normal pace, from its start.
inline constexpr std::array kNormalStops{2.067, 2.65, 3.233, 3.817, 4.4};
/// When each reel of a free spin lands at the normal pace, from its start: its answer comes two steps later than a
/// tapped spin's.
inline constexpr std::array kFreeSpinStops{2.1, 2.683, 3.267, 3.85, 4.433};

/// A spin that wins nothing and shows no `scatter`, so each reel sounds its plain stop.
inline server::ForcedSpin lossWithout(rules::Symbol scatter) {
    return {.where = [scatter](const server::Outcome& outcome) {
        const rules::Symbols symbols = outcome.window.symbols();
        return outcome.whole() == 0 && std::ranges::find(symbols, scatter) == symbols.end();
    }};
}

/// The music of a machine with a run of free spins, by the stems of its files.
struct RunMusic {
    std::string normal;
    std::string run;
    std::string entry;
    std::string end;
};

/// A run of free spins for `RunRecordTest::expectAWinAndALossInFreeSpinsAtTheQuickPaces`.
struct QuickFreeSpins {
    server::ForcedSpin win;
    server::ForcedSpin loss;
    int spins = 5;
    /// Whether the free-spin counter shows a count; by default, whether `_spinCount` reads it.
    std::function<bool(int)> counterShows{};
    /// The timelines with which a machine marks a winning free spin, at its result.
    std::vector<std::string> withTheWin{};
};

/// Whole records of the shows that several machines play alike, each held against what their common steps say.
class RunRecordTest : public MachineRecordTest {
protected:
    /// A tapped spin of `spin`, which wins on two lines at least with nothing more to show, at the normal and the
    /// super-fast paces: each reel sounds its stop once, then comes the win's sound, and the lines take turns. Outside
    /// super-fast pace the winners play their loops; at it the bar counts the win up with its chips at once.
    void expectLineWinAtEitherPace(const server::ForcedSpin& spin) {
        withoutLevelUps();
        struct Pace {
            SpinSpeed speed;
            std::vector<Seconds> stops;
            std::string win, lineShow;
            /// How long the record runs after the result.
            Seconds recorded;
            std::vector<Seconds> chips;
        };
        const std::vector<Pace> paces{
            {SpinSpeed::Normal, {kNormalStops.begin(), kNormalStops.end()}, "eff_win", "ShowEffect", 1.5, {}},
            {SpinSpeed::SuperFast,
             std::vector<Seconds>(5, kNormalStops.front()),
             "eff_superfastWin2",
             "SuperFast",
             0.5,
             {0.1, 0.217, 0.333, 0.45}},
        };
        for (const Pace& pace : paces) {
            SCOPED_TRACE(static_cast<int>(pace.speed));
            machine.chooseSpeed(pace.speed);
            ShowLog show(pilot);
            show.recordWhole();
            const Reels& reels = machine.slot().reels();
            markTheReelsTurn(show);
            machine.spin(spin);
            show.runUntil("the reels turn");
            const Seconds turn = show.timeOf("the reels turn");
            const Seconds result = pace.stops.back() + 0.8;
            show.run(result + pace.recorded);

            std::vector<ShowEntry> record{{0, "sound eff_btn"}, {0, "posts game"}};
            for (const Seconds stop : pace.stops) {
                record.push_back({stop, "sound eff_reel_stop"});
            }
            record.push_back({result, "sound " + pace.win});
            const std::vector<int> lines = linesOf(rules::evaluate(machine.slot().description().rules, reels.window()));
            record.push_back({result + 0.017, fmt::format("payLine{} {}", lines[0] + 1, pace.lineShow)});
            if (pace.speed == SpinSpeed::Normal) {
                record.push_back({result + 1.117, fmt::format("payLine{} {}", lines[1] + 1, pace.lineShow)});
                for (const BaseIcon* icon : reels.visibleIcons()) {
                    if (icon->isHit) record.push_back({result, "_iconsNode/Node loop"});
                }
            }
            for (const Seconds chip : pace.chips) {
                record.push_back({result + chip, "sound eff_coin_short"});
            }
            show.expectRecord(turn, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
            machine.waitUntilIdle();
        }
    }

    /// Taps a spin of three scatters that win nothing and records it until its reels rest; when they began to turn,
    /// and how long after that they came to rest.
    std::pair<Seconds, Seconds> spinThreeScattersWithoutAWin(ShowLog& show) {
        withoutLevelUps();
        show.recordWhole();
        markTheReelsTurn(show);
        machine.spin({.outcomeClass = server::OutcomeClass::FreeSpins,
                      .where = [](const server::Outcome& outcome) { return outcome.whole() == 0; }});
        show.runUntil("the reels turn");
        markTheReelsRest(show);
        show.runUntil("the reels rest");
        const Seconds turn = show.timeOf("the reels turn");
        return {turn, show.timeOf("the reels rest") - turn};
    }

    /// The record of that spin from the turn until its scatters have played: they sound as they land, the second one
    /// turns the last reel on with `expectation` as the fourth lands, and the three play once 0.8 s after the rest.
    static std::vector<ShowEntry> threeScattersRecord(const std::string& scatterSound, const std::string& expectation,
                                                      Seconds rest) {
        std::vector<ShowEntry> record{
            {0, "sound eff_btn"},
            {0, "posts game"},
            {2.067, "sound " + scatterSound + "1"},
            {2.65, "sound eff_reel_stop"},
            {3.233, "sound " + scatterSound + "2"},
            {3.817, "sound eff_reel_stop"},
            {3.817, "sound eff_scatter_particle"},
            {3.817, "_scatterEffect1 " + expectation},
            {rest, "sound " + scatterSound + "3"},
        };
        const Seconds played = rest + 0.8;
        for (int nth = 0; nth < 3; ++nth) {
            record.push_back({played, "_iconsNode/Node once"});
            record.push_back({played + 1.5, "_iconsNode/Node none"});
        }
        return record;
    }

    /// Three scatters that win nothing, from the tap to the run's first spin: the run comes in three seconds after
    /// the scatters play, with its entry's music and `_bonusIn`, its first spin a second after that show ends. The
    /// scene turns to the run's a third of a second into the show, with `withTheRun`.
    void expectScattersLeadIntoTheRun(const std::string& scatterSound, const std::string& expectation,
                                      const RunMusic& music, const std::vector<std::string>& withTheRun = {}) {
        ShowLog show(pilot);
        const auto [turn, rest] = spinThreeScattersWithoutAWin(show);
        show.runUntil("hides _bonusIn", 20);
        show.run(0.5 + 1);

        const Seconds entry = rest + 0.8 + 3;
        const Seconds firstSpin = show.timeOf("hides _bonusIn") - turn + 1;
        std::vector<ShowEntry> record = threeScattersRecord(scatterSound, expectation, rest);
        record.insert(record.end(), {
                                        {entry, "music " + music.entry},
                                        {entry, "music " + music.normal + " stops"},
                                        {entry, "_bonusIn once"},
                                        {firstSpin, "music " + music.run},
                                        {firstSpin, "music " + music.entry + " stops"},
                                        {firstSpin, "posts game"},
                                    });
        show.expectRecord(turn, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
        std::vector<std::pair<Seconds, std::string>> shown{{entry, "shows _bonusIn"},
                                                           {entry + 0.333, "shows _bonusIndicator"}};
        for (const std::string& moment : withTheRun) {
            shown.push_back({entry + 0.333, moment});
        }
        show.expectTable(turn, shown);
    }

    /// From the start of the last spin of a run that won nothing, at the normal pace: its reels land with their plain
    /// stops, its loss waits half a second, and the run ends two seconds later without an end screen, the normal
    /// scenery back at once and the normal music a second after.
    void expectTheEmptyRunsEnd(const RunMusic& music) {
        ShowLog show(pilot);
        show.recordWhole();
        show.run(10);

        std::vector<ShowEntry> record;
        for (const Seconds stop : kFreeSpinStops) {
            record.push_back({stop, "sound eff_reel_stop"});
        }
        const Seconds end = kFreeSpinStops.back() + 0.8 + 0.5 + 2;
        record.push_back({end + 1, "music " + music.normal});
        record.push_back({end + 1, "music " + music.run + " stops"});
        show.expectRecord(0, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
        show.expectTable(
            0, {{end, "hides _bonusIndicator"}, {end, "shows _normalBackground"}, {end, "hides _bonusBackground"}});
        EXPECT_EQ(show.countOf("shows _bonusOut"), 0) << show.print();
        EXPECT_TRUE(restsOnTheServersBalance());
    }

    /// From the start of the last spin, a loss, of a run whose total is above 0 and below a big win: its loss waits
    /// half a second, the total's coins fly as the bar counts it down, and the end screen comes two seconds later with
    /// the end's music and the normal scenery, the normal music a second after its end.
    void expectTheSmallRunTotalsEnd(const RunMusic& music) {
        ShowLog show(pilot);
        show.recordWhole();
        show.runUntil("hides _bonusOut", 20);
        show.run(1.5);

        const Seconds out = kFreeSpinStops.back() + 0.8 + 0.5;
        const Seconds screen = out + 2;
        const Seconds ended = show.timeOf("hides _bonusOut");
        show.expectRecord(0,
                          {
                              {screen, "music " + music.end},
                              {screen, "music " + music.run + " stops"},
                              {screen, "_bonusOut once"},
                              {ended + 1, "music " + music.normal},
                              {ended + 1, "music " + music.end + " stops"},
                          },
                          {ShowKind::Music, ShowKind::Request});
        show.expectTable(0, {{out, "hides totalWinMoneyDrawer"},
                             {screen, "_bonusOut once"},
                             {screen, "shows _bonusOut"},
                             {screen, "hides _bonusIndicator"},
                             {screen, "shows _normalBackground"}});
        // Seven coins fly the total to the balance as the bar counts it down with its sound; nothing else sounds.
        EXPECT_EQ(show.countOf("Node coin_spin", out) + show.countOf("Node coin_spin_v", out), 7) << show.print();
        EXPECT_GT(show.countOf("sound eff_coin_short", out), 0) << show.print();
        EXPECT_EQ(show.countOf("sound eff_reel_stop"), 5) << show.print();
        const std::string record = show.print();
        std::ptrdiff_t sounds = 0;
        for (std::size_t at = record.find(" sound "); at != std::string::npos; at = record.find(" sound ", at + 1)) {
            ++sounds;
        }
        EXPECT_EQ(sounds, show.countOf("sound eff_reel_stop") + show.countOf("sound eff_coin_short")) << record;
        EXPECT_TRUE(restsOnTheServersBalance());
    }

    /// From the start of the last spin, a loss, of a run whose total is a big win: the popup comes half a second after
    /// the result and turns the music down; as it goes, the music is up again, the total's coins fly, and the end
    /// screen comes four seconds later with the end's music, the normal music a second after its end.
    void expectTheBigRunTotalsEnd(const RunMusic& music) {
        {
            ShowLog show(pilot);
            show.recordWhole();
            show.runUntil("opens BigWin", 10);
            show.expectTable(0, {{kFreeSpinStops.back() + 0.8 + 0.5, "opens BigWin"}});
        }
        const ZvAudioEngine& sound = ZvAudioEngine::getInstance();
        EXPECT_EQ(sound.getBackgroundMusicVolume(), 0);
        machine.playUntil([&] { return sound.getBackgroundMusicVolume() == 1; }, "the big win to close");
        EXPECT_TRUE(pilot.find<CollectChipEffect>()) << "the total's coins fly as the popup goes";
        ShowLog show(pilot);
        show.recordWhole();
        show.runUntil("hides _bonusOut", 30);
        show.run(1.5);

        // The total's coins fly for two seconds, and the end screen comes two more after.
        const Seconds screen = 4;
        const Seconds ended = show.timeOf("hides _bonusOut");
        show.expectRecord(0,
                          {
                              // The popup leaves as its closing scale ends.
                              {0.25, "closes BigWin"},
                              {screen, "music " + music.end},
                              {screen, "music " + music.run + " stops"},
                              {ended + 1, "music " + music.normal},
                              {ended + 1, "music " + music.end + " stops"},
                          },
                          {ShowKind::Music, ShowKind::Request, ShowKind::Popup});
        show.expectTable(0,
                         {{screen, "_bonusOut once"}, {screen, "shows _bonusOut"}, {screen, "hides _bonusIndicator"}});
        EXPECT_TRUE(restsOnTheServersBalance());
    }

    /// At the super-fast and then the fast pace, a run of free spins whose first wins with `run.win` and the others
    /// lose with `run.loss`, held whole from the turn of the winning spin's reels until the spin after a loss. Every
    /// reel lands with the answer; the win draws all its lines at once and goes to the run's total, the bar's at once
    /// at super-fast pace, else after the big counter has counted it and flown down; the next free spin comes after
    /// the pause of its pace and result, and the counter follows it.
    void expectAWinAndALossInFreeSpinsAtTheQuickPaces(const QuickFreeSpins& run) {
        withoutLevelUps();
        for (const SpinSpeed speed : {SpinSpeed::SuperFast, SpinSpeed::Fast}) {
            SCOPED_TRACE(static_cast<int>(speed));
            machine.chooseSpeed(speed);
            expectAWinAndALossInFreeSpins(run, speed == SpinSpeed::SuperFast);
            machine.playUntil([&] { return !machine.slot().freeSpins().inBonusRun(); }, "the end of the run");
            machine.waitUntilIdle();
        }
    }

    /// One such run, at the pace chosen.
    void expectAWinAndALossInFreeSpins(const QuickFreeSpins& run, bool superFast) {
        const BaseSlot& slot = machine.slot();
        machine.spin(spins::freeSpins());
        machine.playUntil([&] { return slot.freeSpins().isBonusMode(); }, "the free spins");
        machine.next(run.win);
        for (int spin = 1; spin < run.spins; ++spin) {
            machine.next(run.loss);
        }
        const int left = run.spins - 1;
        machine.playUntil(
            [&] { return slot.freeSpins().spinsLeft() == left && slot.reels().state() != ReelState::Idle; },
            "the winning free spin");
        const auto counterShows = [&](int count) {
            if (run.counterShows) return run.counterShows(count);
            const Label* counter = pilot.find<Label>("_spinCount");
            return counter && counter->text() == std::to_string(count);
        };
        ShowLog show(pilot);
        show.recordWhole();
        const Reels& reels = slot.reels();
        std::vector<int> lines;
        std::ptrdiff_t hits = 0;
        show.watchWhen("the win is marked", [&] {
            if (hits > 0) return true;
            hits = std::ranges::count_if(reels.visibleIcons(), [](const BaseIcon* icon) { return icon->isHit; });
            if (hits > 0) lines = linesOf(rules::evaluate(slot.description().rules, reels.window()));
            return hits > 0;
        });
        show.watchWhen("the counter shows the next", [&] { return counterShows(left - 1); });
        show.watchWhen("the spin after the loss", [&] { return slot.freeSpins().spinsLeft() == left - 2; });
        show.runUntil("the spin after the loss", 30);
        show.run(0.3);

        const Seconds landed = kFreeSpinStops.front();
        const Seconds result = landed + 0.8;
        const Seconds next = result + (superFast ? 0.5 : 3);
        const Seconds afterTheLoss = next + result + (superFast ? 0.3 : 0.5);
        std::vector<ShowEntry> record(5, {landed, "sound eff_reel_stop"});
        record.push_back({result, superFast ? "sound eff_superfastWin2" : "sound eff_win"});
        for (const int line : lines) {
            record.push_back({result, fmt::format("payLine{} {}", line + 1, superFast ? "SuperFast" : "ShowEffect")});
        }
        if (!superFast) record.insert(record.end(), static_cast<std::size_t>(hits), {result, "_iconsNode/Node loop"});
        for (const std::string& moment : run.withTheWin) {
            record.push_back({result, moment});
        }
        record.push_back({next, "posts game"});
        record.insert(record.end(), 5, {next + landed, "sound eff_reel_stop"});
        record.push_back({afterTheLoss, "posts game"});
        show.expectRecord(0, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});

        const std::string total = "_labelTotalWinMoney reads " + moneyString(slot.freeSpins().totalWin(), true);
        // The big counter counts for 0.7 s, waits till a second has gone and flies down for 0.8 s.
        const Seconds toTheBar = superFast ? result : result + 1 + 0.8;
        std::vector<std::pair<Seconds, std::string>> shown{
            {toTheBar, "_labelTotalWinMoney counts"}, {toTheBar + 0.7, total}, {next, "the counter shows the next"}};
        if (!superFast) {
            shown.insert(shown.end(),
                         {{result, "shows winCounter"}, {result, "winCounter counts"}, {toTheBar, "hides winCounter"}});
        }
        show.expectTable(0, shown);
        EXPECT_EQ(show.countOf("winCounter counts"), superFast ? 0 : 1) << show.print();
    }

    /// A tapped spin whose request fails three times, from the tap: the box asks the player to check the connection
    /// while the reels turn on, and the reels land at their usual times from its button's post.
    void expectAFailedSpinIsAskedAgainAndThenFromTheBox(const server::ForcedSpin& lossWithoutScatters) {
        startRecord();
        const Seconds tap = tapASpinThatGetsNoAnswer(lossWithoutScatters);
        markTheReelsRest(log);
        log.runUntil("the reels rest", 20);
        // Until just before the result, which is each machine's own.
        log.run(0.5);
        std::vector<ShowEntry> landings;
        for (const Seconds stop : kNormalStops) {
            landings.push_back({kBoxPost + stop, "sound eff_reel_stop"});
        }
        landings.push_back({kBoxPost + kNormalStops.back(), "spinStop disabled"});
        expectTheSpinThatGotNoAnswer(tap, landings);
    }
};

}  // namespace vorpa
