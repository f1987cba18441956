#pragma once

#include <memory>
#include <ostream>
#include <span>

#include <fmt/ranges.h>

#include "Classes/Core/GameInfo.h"
#include "Engine/Layout/TimelinePlayer.h"
#include "Rules/Levels.h"
#include "Rules/MachineCatalogue.h"
#include "Server/Machines/Seat.h"
#include "Server/Player.h"
#include "Tests/Support/GameTest.h"
#include "Tests/Support/ShowClock.h"
#include "Tools/Pilot/MachinePilot.h"

namespace vorpa {

namespace rules {

inline void PrintTo(Cell cell, std::ostream* out) {
    *out << fmt::format("row {} of reel {}", cell.row, cell.column);
}

inline void PrintTo(const Window& window, std::ostream* out) {
    for (int column = 0; column < window.columns(); ++column) {
        *out << fmt::format("({})", fmt::join(window.column(column), " "));
    }
}

}  // namespace rules

inline void PrintTo(SlotKind kind, std::ostream* out) {
    *out << rules::machineEntry(kind).className;
}

/// The game talks to the test server, and has a test build's extras, while it lives.
struct TestBuild {
    TestBuild() { GameInfo::getInstance().isLiveBuild = 0; }
    ~TestBuild() { GameInfo::getInstance().isLiveBuild = 1; }
    TestBuild(const TestBuild&) = delete;
    TestBuild& operator=(const TestBuild&) = delete;
};

/// The real game with a pilot for its machines. A test begins with `machine.enter(kind)`.
class MachineTest : public GameTest {
protected:
    /// What the server has stored of the player at the machine on the screen, such as `lastSpin.win`.
    server::Seat seat() { return server.player().state<server::Seat>(machine.slot().getSlotKind()); }

    /// The server's last spin as its strips show it, before a feature of the machine's own changes it.
    rules::Window serversWindow() {
        const server::ToldSpin& spin = seat().lastSpin;
        const rules::MachineRules& rules = machine.slot().description().rules;
        return {rules.strips[spin.wasFree ? rules::kFreeSpinStrips : rules::kNormalStrips], spin.stops, rules.rows};
    }

    /// Lands the reels on each of `stops` at every pace, and on the last of them by the stop button, where the server's
    /// strips show them.
    void expectTheServersWindowAtEveryPace(std::span<const rules::Stops> stops) {
        const auto expectTheServersWindow = [&](const rules::Stops& spin) {
            machine.waitForReels();
            EXPECT_EQ(machine.shownSymbols(), serversWindow()) << fmt::format("at {}", fmt::join(spin, " "));
            machine.waitUntilIdle();
        };
        for (const SpinSpeed speed : {SpinSpeed::Fast, SpinSpeed::SuperFast, SpinSpeed::Normal}) {
            machine.chooseSpeed(speed);
            for (const rules::Stops& spin : stops) {
                machine.spin({.stops = spin});
                expectTheServersWindow(spin);
            }
        }
        machine.spin({.stops = stops.back()});
        pilot.tap("spinStop");
        expectTheServersWindow(stops.back());
    }

    /// The lines that pay, in their order.
    static std::vector<int> linesOf(const rules::Evaluation& evaluation) {
        std::vector<int> lines;
        for (const rules::LineResult& win : evaluation.wins) {
            lines.push_back(win.line);
        }
        return lines;
    }

    /// For each reel, the steps from now until it stops.
    std::vector<int> stepsToStop() {
        const Reels& reels = machine.slot().reels();
        std::vector<int> steps(reels.columns());
        while (reels.state() != ReelState::Idle) {
            for (int column = 0; column < reels.columns(); ++column) {
                steps[column] += reels[column].motion.stopped ? 0 : 1;
            }
            pilot.step();
        }
        return steps;
    }

    /// Plays `spin` and holds the sounds from the tap until just before its result against one stop for each reel as
    /// it lands, `stopSound` of its column.
    void expectOneStopSoundAsEachReelLands(const server::ForcedSpin& spin,
                                           const std::function<std::string(int column)>& stopSound) {
        const Reels& reels = machine.slot().reels();
        ShowLog log(pilot);
        log.recordWhole();
        markTheReelsTurn(log);
        for (int column = 0; column < reels.columns(); ++column) {
            log.watchWhen(fmt::format("reel {} lands", column),
                          [&, column] { return log.timeOf("the reels turn") >= 0 && reels[column].motion.stopped; });
        }
        machine.spin(spin);
        log.runUntil(fmt::format("reel {} lands", reels.columns() - 1));
        log.run(0.5);
        // After the tap's own sounds.
        const Seconds anchor = log.timeOf("the reels turn") + kStep;
        std::vector<ShowEntry> sounds;
        for (int column = 0; column < reels.columns(); ++column) {
            sounds.push_back({log.timeOf(fmt::format("reel {} lands", column)) - anchor, "sound " + stopSound(column)});
        }
        log.expectRecord(anchor, sounds, {ShowKind::Sound});
        machine.waitUntilIdle();
    }

    /// Marks "reel N lands" in `log` as each reel of the machine comes to its stop.
    void watchEachReelLand(ShowLog& log) const {
        const Reels& turning = machine.slot().reels();
        for (int column = 0; column < turning.columns(); ++column) {
            log.watchWhen(fmt::format("reel {} lands", column),
                          [&turning, column] { return turning[column].motion.stopped; });
        }
    }
    /// Marks "the reels turn" in `log` as the machine's reels leave their rest.
    void markTheReelsTurn(ShowLog& log) const {
        log.watchWhen("the reels turn", [&reels = machine.slot().reels()] { return reels.state() != ReelState::Idle; });
    }
    /// Marks "the reels rest" in `log` as they come to rest again, once they have turned: it may be watched before the
    /// spin.
    void markTheReelsRest(ShowLog& log) const {
        auto turned = std::make_shared<bool>(false);
        log.watchWhen("the reels rest", [&reels = machine.slot().reels(), turned] {
            const bool idle = reels.state() == ReelState::Idle;
            *turned = *turned || !idle;
            return *turned && idle;
        });
    }

    /// So that no level-up comes between a result's popups.
    void withoutLevelUps() {
        server.edit([](server::Player& player) {
            player.level = rules::kMaxLevel;
            player.exp = rules::kLevelStarts[rules::kMaxLevel];
        });
    }

    int spinsPosted() const { return static_cast<int>(server.requests("game").size()); }

    using ShowTable = std::vector<ShowMoment>;

    /// Steps the game until every step of `table` has come, and expects each to come first at its time.
    void expectShow(const ShowTable& table) { expectShowTimes(pilot, table); }

    /// Whether a node of that name is shown.
    std::function<bool()> shown(std::string name) const {
        return [this, name] { return pilot.find(name) != nullptr; };
    }
    /// Whether a node of that name, shown or not, plays the timeline.
    std::function<bool()> plays(std::string name, std::string timeline) const {
        return [this, name, timeline] {
            Node* node = machine.slot().findChild(name);
            return node && node->timelines().playing() == timeline;
        };
    }

    /// Steps until a popup that goes by itself is gone, and expects it to have flown to where such popups go as it
    /// shrank.
    template <class Popup>
    void expectFlightAway(const Popup& popup) {
        constexpr Vec2 kPanel{480, 170};
        const float away = (popup.position() - kPanel).length();
        Vec2 last = popup.position();
        float scale = popup.scale().x;
        for (int step = 0; step < 60 && pilot.find<Popup>(); ++step) {
            last = popup.position();
            scale = popup.scale().x;
            pilot.step();
        }
        // Seen last a step before it is gone, a fifteenth of its quarter of a second short.
        EXPECT_LT((last - kPanel).length(), away / 10);
        EXPECT_LT(scale, 0.3f);
    }

    /// Enters `kind` with `log` recording the whole show, for `seconds`; returns the start of the record.
    Seconds enterRecorded(ShowLog& log, SlotKind kind, Seconds seconds) {
        log.recordWhole();
        machine.enter(kind);
        const Seconds entry = log.now();
        log.run(seconds);
        return entry;
    }

    /// Logs in again and enters `kind` as `enterRecorded()` does.
    Seconds enterAfterALogin(ShowLog& log, SlotKind kind, Seconds seconds) {
        pilot.restartGame();
        withoutLevelUps();
        return enterRecorded(log, kind, seconds);
    }

    /// The posts of a login and of a machine's entry, as a record.
    static std::vector<ShowEntry> theLoginsPosts() {
        return {{kStep, "posts login"},
                {kStep, "posts user_info loading"},
                {kStep, "posts user_info daily_stamp"},
                {kStep, "posts enter_game"}};
    }

    /// Plays on until the machine rests, and then compares the top bar with the server.
    testing::AssertionResult restsOnTheServersBalance() {
        machine.waitUntilIdle();
        const Chips shown = machine.shownBalance();
        return testing::AssertionResult(shown == server.balance())
               << "the bar shows " << shown << " and the server has " << server.balance();
    }

    MachinePilot machine{pilot};
};

/// A machine test that holds each branch of the machine's show against its whole record: its sounds and music, its
/// timelines, what it shows and hides and what it posts, each at its time from a tap on spin. The top bar's show is
/// left out of the record.
class MachineRecordTest : public MachineTest {
protected:
    /// Once the machine is on the screen.
    void startRecord() {
        withoutLevelUps();
        pilot.wait(0.5);
        log.recordWhole();
        log.ignoreBelow(*pilot.find("topBar"));
        // Past the step that logs the top bar's nodes as gone.
        log.run(0.1);
    }

    /// Taps spin for `spin`, and records for `seconds` from the tap, which it returns; the record marks "the spin is
    /// over" when the machine is the player's again.
    Seconds play(const server::ForcedSpin& spin, Seconds seconds) {
        machine.next(spin);
        const Seconds tap = log.now();
        pilot.tap("spin");
        log.run(kStep);
        log.watchWhen("the spin is over", [this] { return !machine.slot().isSpinning(); });
        log.run(seconds - kStep);
        return tap;
    }

    /// A tapped spin of a table of branches: what it is, its pace, where its reels stop and its record from the tap.
    struct PacedSpin {
        std::string_view what;
        SpinSpeed speed;
        rules::Stops stops;
        std::vector<ShowEntry> record;
    };

    /// Plays each of `spins` at its pace, half a second after the pace is chosen, and checks each tap's `seconds` of
    /// record against its own.
    void expectEachRecord(std::span<const PacedSpin> spins, Seconds seconds) {
        for (const PacedSpin& spin : spins) {
            SCOPED_TRACE(spin.what);
            machine.chooseSpeed(spin.speed);
            log.run(0.5);
            expectRecord(play({.stops = spin.stops}, seconds), spin.record);
        }
    }

    /// How long the connection box of a spin that gets no answer waits for the player's tap.
    static constexpr Seconds kBoxTap = 3;
    /// When the box's button posts the spin again, from the tap on spin.
    static constexpr Seconds kBoxPost = kBoxTap + 2 * kStep;

    /// Taps spin for `spin` with the server deaf to its first three posts, so that the box asks the player to check
    /// the connection while the reels turn on, and taps the box's button `kBoxTap` s on; returns the time of the tap on
    /// spin.
    Seconds tapASpinThatGetsNoAnswer(const server::ForcedSpin& spin) {
        server.dropRequests({.action = "game", .count = 3});
        machine.next(spin);
        const Seconds tap = log.now();
        pilot.tap("spin");
        log.run(kBoxTap);
        EXPECT_EQ(pilot.text("_messageLabel"), "Please check your connection and try again.");
        EXPECT_NE(machine.slot().reels().state(), ReelState::Idle) << "the reels turn on under the box";
        pilot.tap("yes");
        return tap;
    }

    /// What that spin shows and posts besides the machine's own show, from the tap: the two posts again at once, the
    /// connection box, and the post of its button, which sounds twice as the framework's boxes do, as the box goes.
    static std::vector<ShowEntry> theConnectionBoxAsksAgain() {
        return {{kStep, "posts game"},          {kStep, "posts game"},
                {kStep, "posts game"},          {2 * kStep, "sound eff_popup_open"},
                {2 * kStep, "opens MiniPopup"}, {2 * kStep, "MiniPopup idle"},
                {kBoxPost, "sound eff_btn"},    {kBoxPost, "sound eff_btn"},
                {kBoxPost, "posts game"},       {kBoxTap + 0.25, "closes MiniPopup"}};
    }

    /// Checks that spin's record from `tap` on, with its buttons: the box's asking, the tap's sound, the stop button
    /// that waits for the answer to the box's post, and `machinesShow`; then that the spin, posted four times, lands
    /// on the server's window and balance.
    void expectTheSpinThatGotNoAnswer(Seconds tap, std::vector<ShowEntry> machinesShow) {
        std::vector<ShowEntry> record = theConnectionBoxAsksAgain();
        record.insert(record.end(),
                      {{kStep, "sound eff_btn"}, {kStep, "spinStop disabled"}, {kBoxPost, "spinStop enabled"}});
        record.insert(record.end(), machinesShow.begin(), machinesShow.end());
        log.expectRecord(tap, record,
                         {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Button, ShowKind::Request,
                          ShowKind::Popup});
        EXPECT_EQ(server.requests("game").size(), 4u);
        EXPECT_EQ(machine.shownSymbols(), serversWindow());
        EXPECT_TRUE(restsOnTheServersBalance());
    }

    /// The coins that fly to the balance and its sound from `anchor` on, as they came: they are the top bar's,
    /// whatever the machine.
    std::vector<ShowEntry> theBarsCoins(Seconds anchor) const {
        std::vector<ShowEntry> coins;
        for (const std::string_view part : {"coin_spin", "sound eff_coin"}) {
            std::ranges::copy(log.momentsWith(part, anchor), std::back_inserter(coins));
        }
        return coins;
    }

    /// Checks the record from `anchor` on, with the top bar's coins.
    void expectRecord(Seconds anchor, std::vector<ShowEntry> table) const {
        std::ranges::copy(theBarsCoins(anchor), std::back_inserter(table));
        log.expectRecord(
            anchor, table,
            {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Visibility, ShowKind::Request});
    }

    ShowLog log{pilot};
};

}  // namespace vorpa
