#include <algorithm>
#include <set>

#include "Classes/Core/Events.h"
#include "Classes/Core/Packages.h"
#include "Classes/Games/BaseBonusOut.h"
#include "Classes/Lobby/LobbyScene.h"
#include "Classes/Rooms/SlotLobby.h"
#include "Classes/Rooms/SlotLobbyInfoPopup.h"
#include "Classes/Rooms/SlotLobbyScene.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Engine/Nodes/Label.h"
#include "Host/Screen.h"
#include "Rules/MachineCatalogue.h"
#include "Rules/Machines/ZurazivudUdErorori.h"
#include "Server/Machines/Machine.h"
#include "Server/Machines/MachineRegistry.h"
#include "Tests/Support/MachineTest.h"
#include "Tests/Support/SoundTest.h"
#include "Tools/Pilot/Journeys.h"

namespace vorpa {
namespace {

using server::ForcedSpin;
using server::Outcome;
using spins::opensNoPopup;

/// How free spins can be won.
enum class Trigger {
    WithALine,
    /// What wins them pays nothing on the lines, so there are none to hide at the entry.
    WithoutLines,
};

/// What a player can tell apart between machines that share their code.
struct MachineRow {
    SlotKind kind;
    /// The node that plays the entry into free spins: "_freeSpinAnimationNode" or "_bonusIn".
    std::string_view entryNode;
    bool hidesLinesAtEntry;
    bool showsTotalOfZero;
    /// The end of the name of the music under the total of a run.
    std::string_view exitMusic;
    bool givesBackLosingSpin;
    Trigger trigger = Trigger::WithALine;
    /// Whether a run ends on a screen of its total, or only flies it to the balance.
    bool endsOnTotal = true;
    /// What the spins that win free spins are told, for a machine that wins them in more than one way.
    server::Numbers triggerMembers{};
    /// Its feature is a round that a spin owes, without free spins.
    bool hasOnlyARound = false;
    /// For free spins that come out of a round: five of them, from a step whose answer says so.
    std::optional<int> freeSpinRound{};
    /// The free spins of a run that wins, and of one that wins nothing, for free spins that are paid otherwise than
    /// by their lines.
    ForcedSpin freeSpinWin = spins::win();
    ForcedSpin freeSpinLoss = spins::loss();
    /// Whether the symbols of every winning line stay lit while the lines are shown in turn.
    bool keepsRunsLit = false;
};

/// Free spins of the crown jewel grid, whose ring round the centre shows at least `least` and at most `most` crown
/// jewels, held ones included: they pay only the count of the last.
ForcedSpin crownJewelsInTheRing(int least, int most) {
    return {.where = [=](const Outcome& outcome) {
        rules::Window ring = outcome.window;
        ring[rules::kZurazivudUdErororiCentre] = rules::kNoSymbol;
        const int jewels = ring.count({rules::kZurazivudUdErororiJackpot});
        return jewels >= least && jewels <= most;
    }};
}

// One row for each machine that the server plays. A machine without one fails the test below.
const MachineRow kMachines[]{
    {SlotKind::Classic, "_freeSpinAnimationNode", false, false, "eff_classic_bonusout.mp3", false},
    {SlotKind::DidIrived, "_freeSpinAnimationNode", false, false, "eff_VIP_bonusout.mp3", false},
    {SlotKind::VeridaDerOdaver, "_bonusIn", true, false, "bgm_hansel_bonus_out.mp3", false},
    {SlotKind::Ridide, "_bonusIn", false, true, "circus_bonus_bgm.mp3", true},
    {SlotKind::VevaZadada, "_bonusIn", true, true, "bgm_frog_bonus_out.mp3", true},
    // The letter machines have no music of their own under the total: the free spins' goes on.
    {SlotKind::ZezadivEze, "_bonusIn", false, false, "bgm_glacial_bonus.mp3", false, Trigger::WithoutLines},
    {SlotKind::VevidoDezuzar, "_bonusIn", false, false, "bgm_kitties_bonus.mp3", false, Trigger::WithoutLines},
    // Its reels are shuffled at the entry, and the lines of the trigger go with them.
    {SlotKind::Vuviroraduz, "_bonusIn", true, false, "bgm_gun_bonus_out.mp3", false},
    {SlotKind::DazariZuru, "_bonusIn", false, false, "bgm_golden_bonus_out.mp3", false},
    // Its frame turns to the free spins' colours, and its music goes on under the total.
    {SlotKind::VevurAzedo, "_uiFrame", false, false, "bgm_seven.mp3", false, Trigger::WithoutLines},
    // No free spins: its feature is the deal, which builds a hand from spin to spin.
    {SlotKind::VozuvIduvo, "", false, false, "", false},
    // Each run ends with its end screen, after the wheels if it has hits.
    {SlotKind::VadozOrave, "_bonusIn", true, true, "bgm_lucky_bonus_out.mp3", false},
    {SlotKind::VadozOrave2, "_bonusIn", true, true, "bgm_lucky2_bonus_out.mp3", false},
    // No free spins: its feature is a long chain of cascades.
    {SlotKind::DuduDodaVavo, "", false, false, "", false},
    // Its scatters open a pick of cards, which hides the lines; the pick's factor leads into the free spins.
    {.kind = SlotKind::DovedUrudOdoda,
     .entryNode = "_bonusSelectMode",
     .hidesLinesAtEntry = true,
     .showsTotalOfZero = false,
     .exitMusic = "bgm_night_bonus_out.mp3",
     .givesBackLosingSpin = false,
     .keepsRunsLit = true},
    {SlotKind::VodudeReriduro, "_bonusIn", true, false, "bgm_spooky_bonus_out.mp3", false},
    // Its entry is the award text of the spins won.
    {SlotKind::VorpaHitStars, "freeSpinText", false, false, "ZHS_bonus_out.mp3", false},
    // No free spins: its features are the doubloons' jackpots and the pot, each of a spin's own.
    {SlotKind::VezavizorOzozovev, "", false, false, "", false},
    // Its medallion pays nothing, and its free spins pay only the crown jewels held to the last of them. A run ends
    // on its sound alone: one won in play has paid each spin, and one taken up again flies its total to the balance.
    {SlotKind::ZurazivudUdErorori,
     "_bonusIn",
     false,
     false,
     "bgm_doroviz_bonus_out.mp3",
     false,
     Trigger::WithoutLines,
     false,
     {},
     false,
     {},
     crownJewelsInTheRing(4, 8),
     crownJewelsInTheRing(0, 0)},
    // Its storm clouds are no scatters that a line goes with: they count on the reels in a row from the first. Its
    // runs of eight have no total screen, and its storms, which also bring free spins, are left out here. The sky pans
    // down to the hall with its sound three seconds after the run's total has flown.
    {SlotKind::DoredeZave,
     "_bonusIn",
     false,
     false,
     "sfx_zeus_bonusOut.mp3",
     false,
     Trigger::WithoutLines,
     false,
     {{"eventkind", 0}}},
    // No free spins: its spin symbols bring a turn of the wheel, which waits at its spin button.
    {SlotKind::DuveroveruzOrera, "_bonusIn", false, false, "", false, Trigger::WithoutLines, true, {}, true},
    // Its pearls open the wheel, whose spin cells give the free spins.
    {SlotKind::ViridiReDazovir,
     "_bonusIn",
     false,
     true,
     "zod_bonus_out.mp3",
     false,
     Trigger::WithoutLines,
     true,
     {},
     false,
     1},
    // Its moons open a wheel, whose free spins play on the bonus reels above.
    {SlotKind::DazevazAdiviviv,
     "_bonusIn",
     true,
     true,
     "VC_bgm_bonus_out.mp3",
     false,
     Trigger::WithALine,
     true,
     {},
     false,
     2},
};

const MachineRow* rowOf(SlotKind kind) {
    const auto found = std::ranges::find(kMachines, kind, &MachineRow::kind);
    return found == std::end(kMachines) ? nullptr : &*found;
}

std::string nameOf(SlotKind kind) {
    return std::string(rules::machineEntry(kind).className);
}

TEST(EveryMachineTable, HasARowOnlyForMachinesThatAreBuilt) {
    for (const MachineRow& row : kMachines) {
        EXPECT_TRUE(server::isBuilt(row.kind)) << nameOf(row.kind);
    }
}

/// Free spins won together with a line, so that there are lines to hide.
ForcedSpin freeSpinsWithALine() {
    const auto fits = [](const Outcome& outcome) { return opensNoPopup(outcome) && !outcome.lines.wins.empty(); };
    return {.outcomeClass = server::OutcomeClass::FreeSpins, .where = fits};
}

/// What a player reads in the total of a run of free spins, step by step: it only grows, and once shown it stays on
/// the screen, until the last spin is over and it counts down as its chips fly to the balance.
struct RunTotalWatch {
    void read(std::optional<Chips> shown, int spinsLeft) {
        if (shown == _previous) return;
        _previous = shown;
        if (!shown) {
            if (_last && !_collecting) faults.push_back(fmt::format("blank after {} with {} left", *_last, spinsLeft));
            return;
        }
        if (_last && *shown < *_last) {
            if (spinsLeft > 0) faults.push_back(fmt::format("{} after {} with {} left", *shown, *_last, spinsLeft));
            _collecting = true;
        } else if (_collecting && _last && *shown > *_last) {
            faults.push_back(fmt::format("{} after its collection had begun", *shown));
        }
        _last = shown;
    }

    std::vector<std::string> faults;

private:
    std::optional<Chips> _previous;
    std::optional<Chips> _last;
    bool _collecting = false;
};

class EveryMachine : public MachineTest, public testing::WithParamInterface<SlotKind> {
protected:
    const MachineRow& row() const { return *rowOf(GetParam()); }
    std::string name() const { return nameOf(GetParam()); }
    const rules::MachineRules& rules() { return machine.slot().description().rules; }

    /// The round that a trigger opens leads into five free spins.
    void forceFreeSpinRound() {
        const std::optional<int> kind = row().freeSpinRound;
        if (!kind) return;
        server.script(server::ForcedRound{[kind](const server::RoundOutcome& step) {
            return step.members.value("enter_bonus", 0) == *kind &&
                   step.members.value("left_bonus_spin", 0) == server::Machine::kFreeSpinsPerAward;
        }});
    }

    void queue(int count, const ForcedSpin& spin) {
        for (int queued = 0; queued < count; ++queued) {
            machine.next(spin);
        }
    }

    /// As a player does: a tap on the machine's tile, which fetches its package first if need be, a free seat in its
    /// room and the room's "ok".
    void enterFromTheLobby() {
        journeys::logIn(pilot);
        journeys::tapTile(pilot, row().kind);
        auto& scene = pilot.waitFor<SlotLobbyScene>({}, 60);
        pilot.waitFor([&] { return !scene.isSliding(); }, "the room to slide in");
        for (int seat = 0; seat < SlotLobby::kSeatCount; ++seat) {
            if (scene.room()->isSeatFree(seat)) {
                pilot.tap("seat" + std::to_string(seat));
                break;
            }
        }
        pilot.waitFor<SlotLobbyInfoPopup>();
        pilot.tap("ok");
        pilot.waitFor<BaseSlot>();
        // A machine may open with a show of its own before its controls come in.
        pilot.waitFor(
            [&] {
                const std::vector<Node*> spin = screen::shownNodes("spin");
                return !machine.slot().isSpinning() && !spin.empty() && screen::contains(screen::centerOf(*spin[0]));
            },
            "the spin button");
        EXPECT_FALSE(packages::needsDownload(row().kind));
    }

    int spinsLeft() { return machine.slot().freeSpins().spinsLeft(); }

    /// What the symbols on the screen pay, read by the rules alone.
    rules::Evaluation shownPays() {
        const int multiply = seat().lastSpin.members.contains("multiply") ? seat().lastSpin.members.at("multiply") : 0;
        return rules::evaluate(rules(), machine.shownSymbols(), multiply);
    }

    /// Every line that the cycle shows, each with the cells that it lights.
    std::map<int, std::vector<rules::Cell>> cycledLines(std::size_t count) {
        std::map<int, std::vector<rules::Cell>> lines;
        pilot.wait(0.5);
        for (std::size_t turn = 0; turn < count + 1; ++turn) {
            for (const int line : machine.shownLines()) {
                lines[line] = machine.litCells();
            }
            pilot.wait(machine.slot().description().result.linePeriod);
        }
        return lines;
    }

    /// Each line with the cells of all the runs, as the cycle lights them where it dims nothing.
    static std::map<int, std::vector<rules::Cell>> withEveryRunLit(
        const std::map<int, std::vector<rules::Cell>>& runs) {
        std::set<std::pair<int, int>> lit;
        for (const auto& [line, cells] : runs) {
            for (const rules::Cell cell : cells)
                lit.insert({cell.column, cell.row});
        }
        std::vector<rules::Cell> all;
        for (const auto& [column, row] : lit)
            all.push_back({row, column});
        std::map<int, std::vector<rules::Cell>> lines;
        for (const auto& [line, cells] : runs)
            lines[line] = all;
        return lines;
    }

    void expectLitLinesArePaid() {
        machine.spin(spins::win(std::min(2, rules().linesRead())));
        machine.waitForResult();
        const rules::Evaluation paid = shownPays();
        EXPECT_EQ(paid.total * rules().unitOf(machine.slot().totalBet()), seat().lastSpin.win);
        std::map<int, std::vector<rules::Cell>> expected;
        for (const rules::LineResult& win : paid.wins) {
            const auto run = std::span{rules().lines[win.line]}.first(win.run.length);
            expected[win.line] = {run.begin(), run.end()};
            std::ranges::sort(expected[win.line], {},
                              [](rules::Cell cell) { return std::pair(cell.column, cell.row); });
        }
        if (row().keepsRunsLit) expected = withEveryRunLit(expected);
        if (machine.slot().description().result.drawsLines) {
            EXPECT_EQ(cycledLines(paid.wins.size()), expected);
        } else {
            // The cells of the runs are lit together, or play where the rest stays lit, and no line is drawn.
            std::set<std::pair<int, int>> runCells;
            for (const auto& [line, cells] : expected) {
                for (const rules::Cell cell : cells)
                    runCells.insert({cell.row, cell.column});
            }
            pilot.wait(0.5);
            const Reels& reels = machine.slot().reels();
            const bool dims = machine.slot().description().result.dimsTheRest;
            std::set<std::pair<int, int>> shown;
            for (const rules::Cell cell : machine.litCells()) {
                if (dims || reels.at(cell).isPlayAnimate()) shown.insert({cell.row, cell.column});
            }
            EXPECT_EQ(shown, runCells);
            if (!dims) {
                EXPECT_EQ(std::ssize(machine.litCells()), reels.rows() * reels.columns());
            }
            EXPECT_TRUE(machine.shownLines().empty());
        }
        shot(name() + "-win");
        EXPECT_TRUE(restsOnTheServersBalance());
    }

    /// A chain shows its steps and ends on a grid that wins nothing, with the server's total paid.
    void expectTheChainIsPaid() {
        machine.spin(spins::win());
        machine.waitForResult();
        shot(name() + "-win");
        EXPECT_GT(seat().lastSpin.win, 0);
        EXPECT_EQ(shownPays().total, 0);
        EXPECT_TRUE(restsOnTheServersBalance());
    }

    /// Whether a spin's win is on the screen, and whether it is drawn over the total of free spins at its own size: a
    /// multiplied win swells where it stands for half a second, and every win shrinks into the total's box.
    std::pair<bool, bool> winAndTotalCross() {
        const std::vector<Node*> win = screen::shownNodes("winCounter");
        if (win.empty() || win[0]->opacity() == 0) return {false, false};
        if (win[0]->scale().x != 1) return {true, false};
        const std::vector<Node*> total = screen::shownNodes("_labelTotalWinMoney");
        return {true, !total.empty() && !win[0]->worldBounds().intersection(total[0]->worldBounds()).isEmpty()};
    }

    /// The figure of the run's total as a player reads it, or nothing while it is not on the screen.
    static std::optional<Chips> shownTotal() {
        const std::vector<Node*> total = screen::shownNodes("_labelTotalWinMoney");
        if (total.empty()) return {};
        const std::string& text = static_cast<const BasePayoutMoney*>(total[0])->text();
        std::string digits;
        std::ranges::copy_if(text, std::back_inserter(digits), [](char c) { return c >= '0' && c <= '9'; });
        if (digits.empty()) return {};
        return std::stoll(digits);
    }

    ForcedSpin trigger(Trigger how) const {
        ForcedSpin spin = how == Trigger::WithALine ? freeSpinsWithALine() : spins::freeSpins();
        spin.members = row().triggerMembers;
        return spin;
    }

    void expectFreeSpinsSurviveLeaving() {
        const bool hasLines = row().trigger == Trigger::WithALine;
        forceFreeSpinRound();
        machine.spin(trigger(row().trigger));
        queue(server::Machine::kFreeSpinsPerAward, row().freeSpinWin);
        pilot.waitFor<Node>(row().entryNode);
        const bool drawsLines = machine.slot().description().result.drawsLines;
        EXPECT_EQ(machine.shownLines().empty(), row().hidesLinesAtEntry || !hasLines || !drawsLines);
        if (!hasLines) {
            EXPECT_EQ(seat().lastSpin.win, 0);
        }
        pilot.wait(1.2);
        shot(name() + "-bonus-in");
        machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode() && spinsLeft() == 3; });
        machine.waitForResult();
        pilot.wait(0.8);
        shot(name() + "-free-spin");

        pilot.restartGame();
        machine.enter(row().kind);
        const Chips before = server.balance();
        bool sawWin = false;
        int crossings = 0;
        RunTotalWatch total;
        machine.playUntil(
            [&] {
                const auto [shown, crosses] = winAndTotalCross();
                sawWin = sawWin || shown;
                crossings += crosses;
                if (machine.slot().freeSpins().inBonusRun()) total.read(shownTotal(), spinsLeft());
                return row().endsOnTotal ? pilot.find<BaseBonusOut>() != nullptr
                                         : !machine.slot().freeSpins().inBonusRun();
            },
            "the total of the run");
        EXPECT_TRUE(sawWin);
        EXPECT_EQ(crossings, 0) << "steps on which a spin's win was drawn over the total";
        EXPECT_THAT(total.faults, testing::IsEmpty());
        // Without a total screen the run's end shows once its total has been collected.
        pilot.wait(row().endsOnTotal ? 2 : 3);
        shot(name() + "-bonus-out");
        EXPECT_THAT(soundsUnderWay(), testing::Contains(testing::EndsWith(row().exitMusic)));
        EXPECT_GT(server.balance(), before);
        EXPECT_TRUE(restsOnTheServersBalance());
        EXPECT_EQ(seat().freeSpins, 0);
    }

    /// A round that a spin owes waits for its button, is taken up after leaving, and pays what the server paid.
    void expectTheRoundSurvivesLeaving() {
        machine.spin(spins::freeSpins());
        pilot.waitFor<Node>(row().entryNode);
        pilot.waitFor([&] { return machine.slot().waitingButton() != nullptr; }, "the round's button");
        EXPECT_EQ(seat().lastSpin.win, 0);
        shot(name() + "-bonus-in");

        pilot.restartGame();
        machine.enter(row().kind);
        const Chips before = server.balance();
        EXPECT_NE(seat().roundOwed, 0);
        machine.playUntil([&] { return machine.slot().isInRound(); }, "the round");
        machine.waitUntilIdle();
        EXPECT_EQ(seat().roundOwed, 0);
        EXPECT_EQ(server.balance(), before + seat().lastRound.win);
        EXPECT_TRUE(restsOnTheServersBalance());
    }

    /// A feature other than free spins comes, and the machine rests on what the server paid for it.
    void expectTheFeature() {
        machine.spin(spins::ofClass(server::OutcomeClass::Feature));
        machine.waitUntilIdle();
        shot(name() + "-feature");
        EXPECT_TRUE(restsOnTheServersBalance());
    }

    void expectARunThatWinsNothing() {
        forceFreeSpinRound();
        // A run that wins nothing, after a trigger that wins nothing either.
        machine.spin(trigger(Trigger::WithoutLines));
        queue(2, row().freeSpinLoss);
        // A machine whose entry opens a round of its own counts the free spins in once the round awards them.
        machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode() && spinsLeft() > 0; });
        const int awarded = spinsLeft();
        machine.playUntil([&] { return spinsLeft() == awarded - 1; });
        machine.waitForResult();
        machine.waitForResult();
        EXPECT_EQ(spinsLeft(), row().givesBackLosingSpin ? awarded : awarded - 2);
        if (row().givesBackLosingSpin) {
            queue(server::Machine::kFreeSpinsPerAward, spins::win());
            machine.waitUntilIdle();
            return;
        }
        queue(spinsLeft(), row().freeSpinLoss);
        bool showedTotal = false;
        machine.playUntil([&] {
            showedTotal = showedTotal || pilot.find<BaseBonusOut>();
            return !machine.slot().isSpinning() && !machine.slot().freeSpins().isUnderWay();
        });
        EXPECT_EQ(showedTotal, row().showsTotalOfZero);
        EXPECT_TRUE(restsOnTheServersBalance());
    }
};

TEST_P(EveryMachine, PlaysFromItsDownloadToItsExit) {
    ASSERT_TRUE(rowOf(GetParam())) << name() << " is built: give it a row in kMachines";
    enterFromTheLobby();
    shot(name() + "-rest");
    EXPECT_TRUE(restsOnTheServersBalance());
    pilot.tap("payTable");
    shot(name() + "-pays");
    // The pays of the longest run come first.
    for (const Label* pays : pilot.findAll<Label>("pays")) {
        EXPECT_THAT(pays->text(), testing::StartsWith(fmt::format("{} - ", rules().columns())));
    }
    pilot.tap("close");

    machine.spin(spins::loss());
    machine.waitForResult();
    pilot.wait(1);
    EXPECT_THAT(machine.shownLines(), testing::IsEmpty());
    EXPECT_EQ(std::ssize(machine.litCells()), rules().columns() * rules().rows);
    EXPECT_TRUE(restsOnTheServersBalance());

    const server::Reach reach = server::findMachine(GetParam())->reach();
    reach == server::Reach::Chain ? expectTheChainIsPaid() : expectLitLinesArePaid();
    if (row().hasOnlyARound) {
        expectTheRoundSurvivesLeaving();
    } else if (server::classOfReach(reach) == server::OutcomeClass::FreeSpins) {
        expectFreeSpinsSurviveLeaving();
        expectARunThatWinsNothing();
    } else {
        expectTheFeature();
    }
    EXPECT_TRUE(restsOnTheServersBalance());

    const bool hasSpeedModes = machine.slot().description().hasSpeedModes;
    EXPECT_EQ(pilot.find("speed") != nullptr, hasSpeedModes);
    for (const SpinSpeed speed : {SpinSpeed::Fast, SpinSpeed::SuperFast, SpinSpeed::Normal}) {
        if (!hasSpeedModes && speed != SpinSpeed::Normal) continue;
        if (hasSpeedModes) machine.chooseSpeed(speed);
        for (const ForcedSpin& spin : {spins::win(), spins::loss()}) {
            machine.spin(spin);
            EXPECT_TRUE(restsOnTheServersBalance());
        }
    }

    pilot.tap("exit");
    pilot.waitFor<LobbyScene>();
    EXPECT_EQ(machine.shownBalance(), server.balance());
}

INSTANTIATE_TEST_SUITE_P(, EveryMachine, testing::ValuesIn(server::builtMachines()),
                         [](const auto& test) { return nameOf(test.param); });

}  // namespace
}  // namespace vorpa
