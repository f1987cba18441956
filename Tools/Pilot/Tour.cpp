#include "Tools/Pilot/Tour.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>

#include <fmt/format.h>

#include "Classes/Games/BasePayTable.h"
#include "Classes/Games/JackpotSharePopup.h"
#include "Classes/Games/MachineDescription.h"
#include "Classes/Games/MachineScenes.h"
#include "Classes/Games/PickBoard.h"
#include "Classes/Games/Wins/BigWin.h"
#include "Classes/Games/Wins/LevelUp.h"
#include "Classes/Lobby/LobbyScene.h"
#include "Classes/Lobby/LoginScene.h"
#include "Engine/Director.h"
#include "Engine/Nodes/Button.h"
#include "Host/PracticeStoreDialog.h"
#include "Rules/MachineCatalogue.h"
#include "Rules/Machines/ZurazivudUdErorori.h"
#include "Server/Machines/MachineRegistry.h"
#include "Server/Machines/Returns.h"
#include "Server/Machines/Seat.h"
#include "Server/Player.h"
#include "Tools/Pilot/Journeys.h"
#include "Tools/Pilot/MachinePilot.h"
#include "Tools/Pilot/WarningLog.h"

namespace vorpa {

namespace server {
const Machine& duveroveruzOreraMachineOnTheTopPrize();
}

namespace {

namespace fs = std::filesystem;

/// Long enough for a popup to bounce in, or a scene to load.
constexpr Seconds kSettle = 2;
/// From a result to its picture: its win is counting, and a losing free spin has not yet made way for the next.
constexpr Seconds kResultShown = 0.5;
/// Long enough for a round's first turn to come to rest.
constexpr Seconds kRoundShown = 16;
/// From a jackpot's effect to its picture, once its figure has counted up.
constexpr Seconds kJackpotShown = 8.5;
/// Into a chain of cascades, long enough for its fifth step to be announced.
constexpr Seconds kLongChainShown = 29;
/// Long enough for the wheel to open its doors and turn.
constexpr Seconds kLongestTurn = 40;
/// Spins of its feature that a deal takes at most to make a hand, and from the result of the last to the hand marked on
/// the table.
constexpr int kMostDeals = 5;
constexpr Seconds kHandShown = 3;
/// Spins that tell whether a machine has a class of outcome at all.
constexpr std::int64_t kProbeSpins = 5'000;

/// A spin that shows what a machine's usual outcomes rarely do, such as the popup of its top jackpot.
struct Showcase {
    SlotKind kind;
    std::string_view picture;
    server::ForcedSpin spin;
    /// Whether it raises a jackpot's popup, which is pictured; otherwise the machine is, this long after the tap.
    bool raisesJackpot = false;
    Seconds shownAfter = 1;
    /// Whether it is a spin of a run of free spins, which is pictured this long after its result.
    bool inFreeSpins = false;
};

const Showcase kShowcases[]{
    // Nine stars on the first three reels, and a spin that begins the star chance.
    {SlotKind::VorpaHitStars, "jackpot", {.stops = {56, 74, 102, 0, 0}}, true},
    // Every reel between the first and the last full of jackpot symbols: the top jackpot.
    {SlotKind::DovedUrudOdoda, "jackpot", {.stops = {0, 22, 22, 22, 0}}, true},
    {SlotKind::VorpaHitStars,
     "star-chance",
     {.outcomeClass = server::OutcomeClass::Loss, .members = {{"star_chance_roll", 1}}},
     false,
     1.2},
    // A free spin whose run across the reels takes the tall wilds' factor, as its figure swells.
    {SlotKind::VorpaHitStars,
     "multiplier",
     {.outcomeClass = server::OutcomeClass::GoodWin,
      .where = [](const server::Outcome& outcome) { return outcome.member("isMultiHit") == 1; }},
     false,
     1.1,
     true},
};
/// Longer than a round's turn and its result, until its popup.
constexpr Seconds kLongestShow = 60;

/// The machines whose round has a top prize with a popup of its own, and a stand-in of each that always wins it.
struct TopPrize {
    SlotKind kind;
    const server::Machine& (*machine)();
};
const TopPrize kTopPrizes[]{{SlotKind::DuveroveruzOrera, server::duveroveruzOreraMachineOnTheTopPrize}};
/// What the tour forces of a machine whose round is a wheel of tiers, so as to picture each tier, its jackpots and
/// free spins at each level, and when its turns are pictured.
struct TieredRoundTour {
    SlotKind kind;
    int tiers;
    int levels;
    /// A turn that leads to the next tier, one that pays a jackpot, and one that gives free spins.
    std::function<bool(const server::RoundOutcome&)> step;
    std::function<bool(const server::RoundOutcome&)> jackpot;
    std::function<bool(const server::RoundOutcome&)> freeSpins;
    /// From a turn's answer to its picture.
    Seconds shownAfterAnswer;
};

int memberOf(const server::RoundOutcome& turn, const char* name) {
    return turn.members.value(name, 0);
}

bool paysJackpot(const server::RoundOutcome& turn) {
    return turn.credits("jackpot_money");
}

bool givesFreeSpins(const server::RoundOutcome& turn) {
    return memberOf(turn, "left_bonus_spin") > 0;
}

const TieredRoundTour kTieredRounds[]{
    {.kind = SlotKind::DazevazAdiviviv,
     .tiers = 4,
     .levels = 3,
     .step = [](const server::RoundOutcome& turn) { return memberOf(turn, "enter_bonus") == 1; },
     .jackpot = paysJackpot,
     .freeSpins = givesFreeSpins,
     .shownAfterAnswer = 6},
    // A jackpot raises the wheel a tier, and grand's ends the round; the wheel is pictured as it turns.
    {.kind = SlotKind::ViridiReDazovir,
     .tiers = 5,
     .levels = 1,
     .step = paysJackpot,
     .jackpot = paysJackpot,
     .freeSpins = givesFreeSpins,
     .shownAfterAnswer = 12},
};

const TieredRoundTour* tieredRoundOf(SlotKind kind) {
    const auto found = std::ranges::find(kTieredRounds, kind, &TieredRoundTour::kind);
    return found == std::end(kTieredRounds) ? nullptr : &*found;
}

/// The classes whose popups, of their own or plain, are told apart by the button that opened them.
const std::set<std::string> kPlainPopups{"BasePopup", "MiniPopup"};

/// The named buttons that a player could tap now, within `outer` if it is given, in the order of the screen.
std::vector<std::string> tappableButtons(const Node* outer = nullptr) {
    std::vector<std::string> names;
    for (Node* node : screen::shownNodes()) {
        const auto* button = dynamic_cast<const Button*>(node);
        if (!button || !button->isEnabled() || button->name().empty()) continue;
        if (!screen::contains(screen::centerOf(*button)) || (outer && !screen::liesWithin(button, outer))) continue;
        if (std::ranges::find(names, button->name()) == names.end()) names.push_back(button->name());
    }
    return names;
}

std::set<const Node*> shownPopups(const Pilot& pilot) {
    std::set<const Node*> popups;
    for (const BasePopup* popup : pilot.findAll<BasePopup>())
        popups.insert(popup);
    return popups;
}

std::string machineName(SlotKind kind) {
    std::string name(rules::machineEntry(kind).title);
    std::erase(name, ' ');
    return name;
}

bool hasClass(SlotKind kind, server::OutcomeClass outcomeClass) {
    const server::Machine* machine = server::findMachine(kind);
    return machine && server::measureReturns(*machine, kProbeSpins).paid[static_cast<int>(outcomeClass)].spins > 0;
}

/// A show of a machine's own that its feature does not picture, such as an event that the server stages, pictured
/// this long after the spin, or, `inPick`, this long after the pick that the spin opens waits for a tap; with
/// `opened`, after its first item has been tapped and has turned out so.
struct OwnShow {
    SlotKind kind;
    std::string_view name;
    server::OutcomeClass outcomeClass;
    server::Numbers members;
    Seconds shownAfter;
    bool inPick = false;
    std::optional<server::ForcedRound> opened;
};

/// The coin that Zeus's pick opens shows the jackpot.
const server::ForcedRound kZeusJackpotCoin{
    [](const server::RoundOutcome& step) { return step.members.value("select_value", -1) == 0; }};

const OwnShow kOwnShows[]{
    {SlotKind::DazariZuru, "superwild", server::OutcomeClass::Feature, {}, 9},
    // A count of doubloons rather than the pot, which is the cove's other feature.
    {SlotKind::VezavizorOzozovev, "jackpot", server::OutcomeClass::Feature, {{"pot_state", 0}}, 3},
    // The chest opened and paying, its amount counting up.
    {SlotKind::VezavizorOzozovev, "pot", server::OutcomeClass::Loss, {{"pot_state", 2}}, 10.8},
    // The dragon's sign before the wheel, with both of its titles.
    {SlotKind::ViridiReDazovir, "sign", server::OutcomeClass::FreeSpins, {{"sign", 1}}, 3},
    {SlotKind::DoredeZave, "super-bonus", server::OutcomeClass::Loss, {{"super_bonus_roll", 1}}, 4.5},
    {SlotKind::DoredeZave, "storm", server::OutcomeClass::FreeSpins, {{"eventkind", 1}}, 6},
    {SlotKind::DoredeZave, "storm-clouds", server::OutcomeClass::FreeSpins, {{"eventkind", 2}}, 19.5},
    {SlotKind::DoredeZave, "storm-of-the-reels", server::OutcomeClass::FreeSpins, {{"eventkind", 3}}, 6},
    // The free spins among the clouds, which the tour's own picture shows at their entry.
    {SlotKind::DoredeZave, "freespins-clouds", server::OutcomeClass::FreeSpins, {{"eventkind", 0}}, 18},
    {SlotKind::DoredeZave, "midas-sign", server::OutcomeClass::Feature, {{"eventkind", 7}}, 13.2},
    {SlotKind::DoredeZave, "midas", server::OutcomeClass::Feature, {{"eventkind", 6}}, 16.5},
    {SlotKind::DoredeZave, "dionysus", server::OutcomeClass::Feature, {{"eventkind", 11}}, 6.2},
    {SlotKind::DoredeZave, "jars", server::OutcomeClass::Feature, {{"eventkind", 13}, {"select_jackpot", 1}}, 33},
    {SlotKind::DoredeZave,
     "coins",
     server::OutcomeClass::Feature,
     {{"eventkind", 13}, {"select_jackpot", 3}, {"leftSelectNum", 2}},
     1.5,
     true},
    {SlotKind::DoredeZave,
     "celebration",
     server::OutcomeClass::Feature,
     {{"eventkind", 13}, {"select_jackpot", 0}, {"leftSelectNum", 1}},
     11,
     true,
     kZeusJackpotCoin},
};

/// A free spin that shows what a run of the machine's own keeps from spin to spin, pictured this long after the
/// result of the spin after it, while its reels rest.
struct FreeSpinShow {
    SlotKind kind;
    std::string_view name;
    server::ForcedSpin spin;
    Seconds shownAfter;
};

const FreeSpinShow kFreeSpinShows[]{
    // Five crown jewels held round the medallion, their jewels on their way into it before the next spin.
    {SlotKind::ZurazivudUdErorori,
     "held",
     {.where =
          [](const server::Outcome& outcome) {
              rules::Window ring = outcome.window;
              ring[rules::kZurazivudUdErororiCentre] = rules::kNoSymbol;
              return ring.count({rules::kZurazivudUdErororiJackpot}) == 5;
          }},
     0.4},
};

class Tour {
public:
    Tour(fs::path folder, const std::function<void(const fs::path&)>& progress)
        : _folder(std::move(folder)), _progress(progress) {}

    TourReport run(const TourPlan& plan) {
        std::vector<SlotKind> machines;
        for (const auto& [kind, factory] : director().service<MachineScenes>().factories)
            machines.push_back(kind);
        if (plan.screens) {
            showScreens(machines.front());
        } else {
            visit("the login", [&] { journeys::logIn(_pilot); });
        }
        for (const SlotKind kind : plan.machines.value_or(machines))
            visit(machineName(kind), [&] { showMachine(kind); });
        _report.warnings = _log.warnings();
        return std::move(_report);
    }

private:
    void showScreens(SlotKind firstMachine) {
        visit("the login", [&] {
            shoot("login");
            journeys::logIn(_pilot);
            shoot("lobby");
        });
        visit("the lobby", [&] { explore([&] { backToLobby(); }); });
        visit("a machine's tile", [&] { explore([&] { arriveThroughTile(firstMachine); }); });
    }

    void visit(std::string_view what, const std::function<void()>& walk) {
        try {
            walk();
        } catch (const std::exception& error) {
            _report.failures.push_back(fmt::format("{}: {}", what, error.what()));
            _pilot.restartGame();
            journeys::logIn(_pilot);
        }
    }

    void shoot(const std::string& name) {
        if (!_shot.insert(name).second) return;
        const fs::path picture = _folder / (name + ".png");
        _pilot.screenshot(picture);
        _report.pictures.push_back(picture);
        if (_progress) _progress(picture);
    }

    // A screen and what its buttons open, two taps deep. `arrive` brings the player to the screen, from anywhere.

    void explore(const std::function<void()>& arrive) {
        arrive();
        for (const std::string& outer : tappableButtons()) {
            arrive();
            const std::set<const Node*> before = shownPopups(_pilot);
            if (!tapIfShown(outer)) continue;
            const BasePopup* opened = shootWhatOpened(outer, before);
            if (!opened) continue;
            for (const std::string& inner : tappableButtons(opened)) {
                arrive();
                const std::set<const Node*> again = shownPopups(_pilot);
                if (!tapIfShown(outer)) break;
                const std::set<const Node*> inside = shownPopups(_pilot);
                if (inside == again || !tapIfShown(inner)) continue;
                shootWhatOpened(outer + "-" + inner, inside);
            }
        }
        backToLobby();
    }

    /// What a machine's tile opens: its room, or the machine itself while there are no rooms.
    void arriveThroughTile(SlotKind kind) {
        backToLobby();
        journeys::installPackage(_pilot, kind);
        journeys::tapTile(_pilot, kind);
        _pilot.wait(kSettle);
        shootWhatOpened("tile", {});
    }

    bool tapIfShown(const std::string& name) {
        Node* button = _pilot.find<Button>(name);
        if (!button) return false;
        _pilot.tapAt(screen::centerOf(*button));
        _pilot.wait(kSettle);
        return true;
    }

    /// Gives the frontmost popup that the tap opened, if any.
    const BasePopup* shootWhatOpened(const std::string& via, const std::set<const Node*>& before) {
        if (_pilot.find<LoginScene>()) return nullptr;
        if (!LobbyScene::live()) {
            const Node* screen = director().runningScene()->children().empty()
                                     ? nullptr
                                     : director().runningScene()->children().front().get();
            shoot(fmt::format("screen-{}", screen ? screen::className(typeid(*screen)) : via));
        }
        const BasePopup* front = nullptr;
        for (const BasePopup* popup : _pilot.findAll<BasePopup>()) {
            if (before.contains(popup) || popup->isClosing() || !journeys::isInTheWay(*popup)) continue;
            const std::string name = screen::className(typeid(*popup));
            shoot(kPlainPopups.contains(name) ? fmt::format("popup-{}-{}", name, via) : "popup-" + name);
            if (!front) front = popup;
        }
        if (_pilot.find<PracticeStoreDialog>()) shoot("store-dialog");
        return front;
    }

    void backToLobby() {
        if (auto* dialog = _pilot.find<PracticeStoreDialog>()) dialog->close(false);
        journeys::dismissPopups(_pilot);
        if (_pilot.find<LoginScene>()) journeys::logIn(_pilot);
        if (!LobbyScene::live()) {
            journeys::revisitLobby(_pilot);
            journeys::dismissPopups(_pilot);
        }
    }

    // The machines.

    void showMachine(SlotKind kind) {
        const std::string name = machineName(kind);
        MachinePilot machine(_pilot);
        machine.enter(kind);
        machine.waitUntilIdle();
        _pilot.wait(1);
        shoot(name + "-rest");

        // On two lines where the machine reads as many.
        machine.spin(spins::win(std::min(2, machine.slot().description().rules.linesRead())));
        machine.waitForResult();
        _pilot.wait(kResultShown);
        shoot(name + "-win");
        machine.waitUntilIdle();

        machine.spin(spins::ofClass(server::OutcomeClass::BigWin));
        machine.waitForResult();
        _pilot.wait(1.5);
        shoot(name + "-bigwin");
        machine.waitUntilIdle();

        if (const TieredRoundTour* tiers = tieredRoundOf(kind)) {
            showTiers(machine, name, *tiers);
        } else if (hasClass(kind, server::OutcomeClass::FreeSpins)) {
            machine.spin(spins::freeSpins());
            // A pick before the free spins is pictured as it opens and with an item open, and then played.
            machine.playUntil([&] { return machine.slot().freeSpins().isUnderWay() || _pilot.find<PickBoard>(); },
                              "the free spins or their pick");
            if (_pilot.find<PickBoard>()) showPick(name);
            machine.playUntil([&] { return machine.slot().freeSpins().isUnderWay(); }, "the free spins");
            _pilot.wait(kSettle);
            shoot(name + "-freespins");
            showFreeSpin(machine, name);
            showKeptFreeSpins(machine, name);
            showRound(machine, name);
            machine.waitUntilIdle();
            showTopPrize(machine, name);
        }
        if (hasClass(kind, server::OutcomeClass::Feature)) {
            machine.spin(spins::ofClass(server::OutcomeClass::Feature));
            machine.waitForReels();
            const bool isChain = server::findMachine(kind)->reach() == server::Reach::Chain;
            _pilot.wait(isChain ? kLongChainShown : kSettle);
            shoot(name + "-feature");
            showCelebration(machine, name);
            machine.waitUntilIdle();
            if (server::findMachine(kind)->reach() == server::Reach::Deal) showHand(machine, name);
        }
        for (const Showcase& showcase : kShowcases) {
            if (showcase.kind == kind) showSpin(machine, name, showcase);
        }

        for (const OwnShow& show : kOwnShows) {
            if (show.kind != kind) continue;
            machine.spin({.outcomeClass = show.outcomeClass, .members = show.members});
            if (show.inPick) openPick(machine, show.opened);
            _pilot.wait(show.shownAfter);
            shoot(fmt::format("{}-{}", name, show.name));
            machine.waitUntilIdle();
        }

        _pilot.tap("payTable");
        _pilot.wait(1);
        shoot(name + "-pays");
        // Each further page of the pay table, so that every rule can be read beside the reels.
        const int pages = _pilot.find<BasePayTable>()->pageCount();
        for (int page = 2; page <= pages; ++page) {
            _pilot.tap("next");
            _pilot.wait(0.2);
            shoot(fmt::format("{}-pays{}", name, page));
        }
        _pilot.tap("close");
        _pilot.waitUntilGone<BasePayTable>();
        backToLobby();
    }

    /// Plays until the pick waits for a tap, and opens its first item as `opened` has it turn out.
    void openPick(MachinePilot& machine, const std::optional<server::ForcedRound>& opened) {
        const auto waits = [&] {
            const PickBoard* board = _pilot.find<PickBoard>();
            return board && board->waitsForTap();
        };
        machine.playUntil(waits, "the pick");
        if (!opened) return;
        _pilot.server().script(*opened);
        _pilot.tap(*machine.waitingPickItem());
    }

    void showSpin(MachinePilot& machine, const std::string& name, const Showcase& showcase) {
        if (showcase.inFreeSpins) {
            machine.spin(spins::freeSpins());
            machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
            machine.next(showcase.spin);
            machine.waitForResult();
        } else {
            machine.spin(showcase.spin);
        }
        if (showcase.raisesJackpot) {
            machine.playUntil([&] { return _pilot.find<JackpotSharePopup>() != nullptr; }, "the jackpot's popup");
        }
        _pilot.wait(showcase.shownAfter);
        shoot(fmt::format("{}-{}", name, showcase.picture));
        machine.waitUntilIdle();
    }

    /// A pick board as the player meets it: its entry, then the board with its first item opened.
    void showPick(const std::string& name) {
        _pilot.wait(kSettle);
        shoot(name + "-pick");
        const PickBoard* board = _pilot.find<PickBoard>();
        _pilot.waitFor([&] { return board->waitsForTap(); }, "the pick to take a tap", kLongestShow);
        int first = 1;
        while (board->item(first).isOpen)
            ++first;
        _pilot.tap(*board->item(first).button);
        _pilot.waitFor([&] { return board->item(first).isOpen && (board->waitsForTap() || board->isFinished()); },
                       "the pick's answer", kLongestShow);
        _pilot.wait(kSettle);
        shoot(name + "-pick-open");
    }

    /// A free spin of the run under way, as it shows its result.
    void showFreeSpin(MachinePilot& machine, const std::string& name) {
        if (!machine.slot().freeSpins().isBonusMode()) return;
        machine.waitForResult();
        _pilot.wait(kResultShown);
        shoot(name + "-freespin");
    }

    /// Deals on until the table makes its hand, and pictures the hand as it is marked and paid.
    void showHand(MachinePilot& machine, const std::string& name) {
        const SlotKind kind = machine.slot().getSlotKind();
        const auto madeHand = [&] {
            return _pilot.server().player().state<server::Seat>(kind).lastSpin.members.contains("card_made");
        };
        for (int card = 0; card < kMostDeals; ++card) {
            machine.spin(spins::ofClass(server::OutcomeClass::Feature));
            machine.waitForResult();
            if (madeHand()) {
                _pilot.wait(kHandShown);
                shoot(name + "-hand");
                return machine.waitUntilIdle();
            }
            machine.waitUntilIdle();
        }
        throw std::runtime_error("no hand was made");
    }

    /// A popup besides a big win or a level-up that follows the feature's result, such as the share of a long chain.
    void showCelebration(MachinePilot& machine, const std::string& name) {
        const auto celebration = [&]() -> const BasePopup* {
            for (const BasePopup* popup : _pilot.findAll<BasePopup>()) {
                if (!popup->isClosing() && !dynamic_cast<const BigWin*>(popup) && !dynamic_cast<const LevelUp*>(popup))
                    return popup;
            }
            return nullptr;
        };
        machine.playUntil([&] { return celebration() || !machine.slot().isSpinning(); }, "the feature's popups");
        if (!celebration()) return;
        _pilot.wait(kSettle);
        shoot(name + "-celebration");
    }

    /// Each tier of the wheel in turn up to a jackpot at the top, with the show of each jackpot, and then free spins at
    /// each level.
    void showTiers(MachinePilot& machine, const std::string& name, const TieredRoundTour& tour) {
        server::PracticeServer& server = _pilot.server();
        const auto lastTurn = [&] { return server.player().state<server::Seat>(tour.kind).lastRound.members; };
        for (int tier = 0; tier + 1 < tour.tiers; ++tier) {
            server.script(server::ForcedRound{tour.step});
        }
        server.script(server::ForcedRound{tour.jackpot});
        machine.spin(spins::freeSpins());
        for (int tier = 1; tier <= tour.tiers; ++tier) {
            const Json before = lastTurn();
            _pilot.waitFor([&] { return lastTurn() != before; }, "a turn of the wheel", kLongestTurn);
            _pilot.wait(tour.shownAfterAnswer);
            shoot(fmt::format("{}-wheel{}", name, tier));
            if (lastTurn().value("jackpot_money", Chips{0}) <= 0) continue;
            machine.playUntil([&] { return _pilot.find<Node>("jackpotEffect") != nullptr; }, "the turn's jackpot");
            _pilot.wait(kJackpotShown);
            shoot(fmt::format("{}-jackpot{}", name, tier));
        }
        machine.waitUntilIdle();
        for (int level = 1; level <= tour.levels; ++level) {
            server.script(server::ForcedRound{tour.freeSpins});
            machine.spin(spins::freeSpins());
            machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
            machine.waitForResult();
            _pilot.wait(kSettle);
            shoot(fmt::format("{}-freespins{}", name, level));
            machine.waitUntilIdle();
        }
    }

    /// The free spins that show what a run of the machine's own keeps from spin to spin.
    void showKeptFreeSpins(MachinePilot& machine, const std::string& name) {
        const SlotKind kind = machine.slot().getSlotKind();
        for (const FreeSpinShow& show : kFreeSpinShows) {
            if (show.kind != kind) continue;
            machine.next(show.spin);
            const int left = machine.slot().freeSpins().spinsLeft();
            machine.playUntil([&] { return machine.slot().freeSpins().spinsLeft() < left - 1; },
                              "a free spin after it");
            machine.waitForResult();
            _pilot.wait(show.shownAfter);
            shoot(fmt::format("{}-{}", name, show.name));
        }
    }

    /// A run that wins every spin, for a machine whose run leads into a round of its own such as its wheels.
    void showRound(MachinePilot& machine, const std::string& name) {
        BaseSlot& slot = machine.slot();
        if (!slot.hasRound()) return;
        // A round that a spin owes, with no free spins before it, comes at once.
        const bool isInFreeSpins = slot.freeSpins().isBonusMode();
        for (int spin = 0; isInFreeSpins && spin < slot.freeSpins().spinsLeft(); ++spin) {
            machine.next(spins::win());
        }
        machine.playUntil([&] { return slot.isInRound() || !slot.isSpinning(); }, "the end of the run");
        if (!slot.isInRound()) return;
        _pilot.wait(kRoundShown);
        shoot(name + "-round");
    }

    /// The popup of a round's top prize, which a stand-in of the machine's always wins.
    void showTopPrize(MachinePilot& machine, const std::string& name) {
        const SlotKind kind = machine.slot().getSlotKind();
        const auto row = std::ranges::find(kTopPrizes, kind, &TopPrize::kind);
        if (row == std::end(kTopPrizes)) return;
        const server::MachineStandIn standIn(kind, row->machine());
        machine.spin(spins::freeSpins());
        _pilot.waitFor([&] { return machine.slot().waitingButton() != nullptr; }, "the round's button");
        _pilot.tap(*machine.slot().waitingButton());
        _pilot.waitFor<JackpotSharePopup>({}, kLongestShow);
        _pilot.wait(kSettle);
        shoot(name + "-topprize");
        machine.waitUntilIdle();
    }

    fs::path _folder;
    const std::function<void(const fs::path&)>& _progress;
    WarningLog _log;
    Pilot _pilot;
    TourReport _report;
    std::set<std::string> _shot;
};

}  // namespace

TourReport takeTour(const fs::path& folder, const std::function<void(const fs::path&)>& progress,
                    const TourPlan& plan) {
    return Tour(folder, progress).run(plan);
}

}  // namespace vorpa
