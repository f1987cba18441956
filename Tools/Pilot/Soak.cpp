#include "Tools/Pilot/Soak.h"

#include <algorithm>
#include <csignal>
#include <deque>
#include <numeric>
#include <thread>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "Classes/Core/GameInfo.h"
#include "Classes/Games/BaseSlot.h"
#include "Classes/Games/PickBoard.h"
#include "Classes/Lobby/LobbyScene.h"
#include "Classes/Lobby/SlotScrollLayer.h"
#include "Classes/Rooms/SlotLobbyScene.h"
#include "Classes/Widgets/BasePopup.h"
#include "Engine/Base/Random.h"
#include "Engine/Director.h"
#include "Engine/Events/Event.h"
#include "Engine/Nodes/Button.h"
#include "Engine/Platform/Files.h"
#include "Host/PracticeStoreDialog.h"
#include "Rules/Bets.h"
#include "Rules/MachineCatalogue.h"
#include "Server/Machines/Machine.h"
#include "Server/Machines/MachineRegistry.h"
#include "Server/Machines/Seat.h"
#include "Server/Player.h"
#include "Tools/Pilot/ChildProcess.h"
#include "Tools/Pilot/Journeys.h"
#include "Tools/Pilot/MachinePilot.h"
#include "Tools/Pilot/Pilot.h"
#include "Tools/Pilot/WarningLog.h"

namespace vorpa {
namespace {

constexpr std::size_t kStepsKept = 30;
constexpr Seconds kLongestWithoutInput = 60;
/// A balance is compared with the server's after a reload this often, or at the end of the visit to a machine after.
constexpr Seconds kReloadEvery = 300;
/// The lobby is counted once it has been quiet for this long.
constexpr Seconds kLobbyQuiet = 3;
constexpr int kGrowthsInARow = 3;
constexpr double kFaultChance = 0.15;
constexpr double kRestartChance = 0.01;
/// On arriving at a machine the soak means to play this many paid spins there before it is drawn elsewhere: enough
/// that a first visit comes to what the server shows a newcomer, the machine's free spins and its feature.
constexpr int kFewestSpinsAVisit = 55;
constexpr int kMostSpinsAVisit = 120;
constexpr int kSpinWeightWhileStaying = 400;
/// While it stays, the soak plays as a player in a hurry: the fastest pace and auto play with a count, which it stops
/// once it means to leave.
constexpr int kHurryWeight = 800;
/// So that the machines at the end of the carousel are played as often as those in view at first.
constexpr int kDragWeight = 24;
constexpr int kTileWeight = 12;
/// What leads to the machine that the soak means to play next: its tile, the drag towards it while it is out of
/// view, its room's seats.
constexpr int kWishWeight = 300;
constexpr Seconds kLongestWatch = 5;
constexpr Seconds kWatchStep = 0.1;
/// While a machine owes something, on each action.
constexpr double kKillInsideChance = 0.15;
/// Of the kills inside, one in this many ends the game's own program instead of the pilot's run.
constexpr int kRealKillOneIn = 3;
constexpr auto kProgramPatience = std::chrono::seconds(60);
constexpr auto kProgramPoll = std::chrono::milliseconds(2);
/// The program is killed this long, at most, after its first screen is drawn.
constexpr int kLongestLifeMs = 1500;

/// What a machine owes the player between two requests, which no kill may lose. A respin is not among them: a visit
/// forfeits it.
struct Owed {
    SlotKind kind{};
    int tier = 0;
    server::Seat seat;
    std::string what;
};

server::Seat seatOf(server::PracticeServer& server, SlotKind kind) {
    return server.player().state<server::Seat>(kind);
}

std::string owedBy(const server::Seat& seat) {
    if (seat.roundOwed != 0) return "a round";
    if (seat.freeSpins > 0) return "free spins";
    if (!seat.kept.empty()) return "a kept table";
    return {};
}

const BaseSlot* machineShown() {
    const Scene* scene = director().runningScene();
    return scene ? scene->childOfType<BaseSlot>() : nullptr;
}

/// What a crash prints: the seed and the last steps, written before each step since a handler cannot format.
std::string crashNote;

void printCrashNote(int signal) {
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, crashNote.data(), crashNote.size());
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

/// A thing the soak may do next, and how much it is drawn to it.
struct Choice {
    std::string what;
    int weight = 1;
    std::function<void()> act;
    /// Whether the soak pauses after it, as a player does between taps.
    bool pausesAfter = true;
};

bool isClosing(std::string_view name) {
    return name == "exit" || name.find("close") != name.npos || name == "no";
}

/// The buttons above a machine that lead away from its reels.
bool isOnTopBar(std::string_view name) {
    constexpr std::array<std::string_view, 9> kTopBar{"exit",      "options", "support", "vip",     "tickets",
                                                      "levelInfo", "shop",    "news",    "payTable"};
    return std::ranges::find(kTopBar, name) != kTopBar.end();
}

int weightOf(std::string_view name) {
    if (name == "spin") return 40;
    if (isClosing(name)) return 4;
    if (name == "_guest") return 20;
    return 3;
}

int countNodes(const Node& node) {
    return std::accumulate(node.children().begin(), node.children().end(), 1,
                           [](int sum, const Ref<Node>& child) { return sum + countNodes(*child); });
}

/// The class of the frontmost layer, which names the screen or popup for the record.
std::string frontName() {
    const Scene* scene = director().runningScene();
    for (const Node* node : screen::shownNodes()) {
        if (node->parent() == scene) return screen::className(typeid(*node));
    }
    return "nothing";
}

class Soak {
public:
    explicit Soak(const SoakOptions& options)
        : _options(options), _random(options.seed), _pilot(options.seed), _wishes(server::builtMachines()) {
        std::ranges::shuffle(_wishes, _random);
    }

    SoakReport run() {
        const auto end = static_cast<std::int64_t>(_options.minutes * 60 * kStepsPerSecond);
        try {
            while (_steps < end && _report.failure.empty()) {
                timed([&] { act(); });
                check();
                // A visit that the soak means to go on with is not cut short by it.
                if (_sinceReload() >= kReloadEvery && !_isStaying) timed([&] { reload(); });
            }
            if (_report.failure.empty()) timed([&] { reload(); });
        } catch (const std::exception& error) {
            fail(error.what());
        }
        _report.lastSteps.assign(_lastSteps.begin(), _lastSteps.end());
        _report.spins = std::ssize(_pilot.server().requests("game"));
        countPaidSpins();
        return std::move(_report);
    }

private:
    /// Adds the game time that `work` takes to the soak's, across restarts.
    void timed(const std::function<void()>& work) {
        const std::int64_t before = director().stepCount();
        _restarted = false;
        work();
        const std::int64_t after = director().stepCount();
        _steps += _restarted ? after : after - before;
    }

    Seconds now() const { return static_cast<Seconds>(_steps) / kStepsPerSecond; }
    Seconds _sinceReload() const { return now() - _lastReload; }

    void note(std::string step) {
        _lastSteps.push_back(fmt::format("{:8.1f} s  {:<22} {}", now(), frontName(), step));
        if (_lastSteps.size() > kStepsKept) _lastSteps.pop_front();
        crashNote = fmt::format("The soak of seed {} crashed. Its last steps:\n{}\n", _options.seed,
                                fmt::join(_lastSteps, "\n"));
    }

    void fail(std::string why) {
        if (_report.failure.empty()) _report.failure = std::move(why);
    }

    // Acting.

    void act() {
        if (director().hasEnded()) {
            note("the game has ended: start it again");
            return restart();
        }
        const std::string front = frontName();
        if (front != _lastFront) ++_report.visits[_lastFront = front];
        followMachine();
        if (_options.faults) maybeStrike();

        std::vector<Choice> choices = tapChoices();
        _hadInput = !choices.empty();
        choices.push_back({"back key", 2, [&] { _pilot.pressBack(); }});
        // A machine that the soak means to play is watched while it turns and shows its result.
        const BaseSlot* machine = machineShown();
        // A round or a pick waits for the player's taps instead.
        const bool watches = _isStaying && machine && machine->isSpinning() && !machine->isInRound() &&
                             !machine->waitingButton() && !_pilot.find<PickBoard>();
        if (watches) choices.push_back({"watch the machine", kSpinWeightWhileStaying, [&] { watch(); }, false});
        choices.push_back({"wait", 2, [&] { _pilot.wait(_random.uniform(1, 5)); }});
        if (auto* carousel = _pilot.find<SlotScrollLayer>(); carousel && !frontModal()) {
            // Towards the wished machine while it is out of view, else mostly on towards the machines further in,
            // since a return to the lobby scrolls back to the last one.
            const std::optional<float> wishedX = wishedTileX(*carousel);
            const bool seeksWish = wishedX && !screen::contains({*wishedX, kScreenCenter.y});
            const float sign = seeksWish ? (*wishedX > 0 ? -1.f : 1.f) : _random.below(3) ? -1.f : 1.f;
            const Vec2 from{568, carousel->toWorld({}).y + 150};
            choices.push_back({"drag the carousel", seeksWish ? kWishWeight : kDragWeight, [=, this] {
                                   _pilot.drag(from, from + Vec2{sign * 500, 0});
                               }});
        }
        const Choice& chosen = draw(choices);
        note(chosen.what);
        chosen.act();
        ++_report.taps;
        if (chosen.pausesAfter) _pilot.wait(_random.uniform(0.05f, 1.5f));
    }

    /// Until the spin has been shown, or for a few seconds of a long one.
    void watch() {
        for (Seconds watched = 0; watched < kLongestWatch; watched += kWatchStep) {
            const BaseSlot* machine = machineShown();
            if (!machine || !machine->isSpinning() || machine->waitingButton()) return;
            _pilot.wait(kWatchStep);
        }
    }

    /// Notes what the machine on the screen has come to, and whether the soak still means to play it.
    void followMachine() {
        const BaseSlot* slot = machineShown();
        if (slot != _machine) {
            _machine = slot;
            if (slot)
                _spinsToStay = paidSpinsAt(slot->getSlotKind()) + kFewestSpinsAVisit +
                               _random.below(kMostSpinsAVisit - kFewestSpinsAVisit + 1);
        }
        if (!slot) {
            _isStaying = false;
            return;
        }
        const server::Seat seat = keepSeat(slot->getSlotKind());
        _isStaying = seat.paidSpins < _spinsToStay;
        std::set<std::string>& reached = _report.reached[std::string(rules::machineEntry(slot->getSlotKind()).title)];
        const bool inFeature = slot->freeSpins().isUnderWay() || slot->isInRound();
        if (slot->freeSpins().isUnderWay()) reached.insert("free spins");
        if (slot->isInRound()) reached.insert("a round");
        if (_pilot.find<PickBoard>()) reached.insert("a pick");
        if (!slot->isSpinning() && !inFeature) return;
        for (const BasePopup* popup : _pilot.findAll<BasePopup>())
            reached.insert(screen::className(typeid(*popup)));
    }

    int paidSpinsAt(SlotKind kind) { return seatOf(_pilot.server(), kind).paidSpins; }

    /// The present player's seat at a machine, which is also kept for the report: a player who logs in another way
    /// is another player, whose seats start afresh.
    server::Seat keepSeat(SlotKind kind) {
        server::Player player = _pilot.server().player();
        server::Seat seat = player.state<server::Seat>(kind);
        _seats[{player.id(), kind}] = seat;
        return seat;
    }

    /// The paid spins of every player who played, and the spins of the machine's feature class as the server dealt
    /// them, such as a deal or a chain, which come within a spin.
    void countPaidSpins() {
        for (const SlotKind kind : server::builtMachines())
            keepSeat(kind);
        for (const auto& [key, seat] : _seats) {
            const SlotKind kind = key.second;
            if (seat.paidSpins == 0) continue;
            const std::string title(rules::machineEntry(kind).title);
            _report.paidSpins[title] += seat.paidSpins;
            if (seat.hasCome[static_cast<int>(server::OutcomeClass::Feature)])
                _report.reached[title].insert(featureName(server::findMachine(kind)->reach()));
        }
    }

    static std::string featureName(server::Reach reach) {
        switch (reach) {
            case server::Reach::Deal:
                return "a deal";
            case server::Reach::Chain:
                return "a chain";
            case server::Reach::Jackpot:
                return "a jackpot";
            default:
                return "its feature spin";
        }
    }

    /// The frontmost popup that keeps the touches from what lies behind it.
    const BasePopup* frontModal() const {
        for (const BasePopup* popup : _pilot.findAll<BasePopup>()) {
            if (!popup->isClosing() && (popup->swallowTouches || popup->showDim)) return popup;
        }
        return nullptr;
    }

    std::vector<Choice> tapChoices() {
        std::vector<Choice> choices;
        const auto* carousel = _pilot.find<SlotScrollLayer>();
        const BasePopup* modal = frontModal();
        const BaseSlot* machine = machineShown();
        const Button* waiting = machine ? machine->waitingButton() : nullptr;
        const std::optional<SlotKind> wish = machine ? std::nullopt : wished();
        for (Node* node : screen::shownNodes()) {
            auto* button = dynamic_cast<Button*>(node);
            if (!button || !screen::contains(screen::centerOf(*button))) continue;
            if (modal && !screen::liesWithin(button, modal)) continue;
            const bool isTile = carousel && button->parent() && button->parent()->parent() == carousel;
            if (!button->isEnabled() && !isTile) continue;
            const Vec2 place = screen::centerOf(*button);
            const std::string name = button->name().empty() ? fmt::format("#{}", button->tag()) : button->name();
            // A feature that waits for the player's tap is what a player in a hurry taps.
            const int weight = button == waiting                         ? kHurryWeight
                               : wish && leadsTo(*wish, *button, isTile) ? kWishWeight
                               : isTile                                  ? kTileWeight
                                                                         : weightAtMachine(name, modal);
            choices.push_back({"tap " + name, weight, [place, this] { _pilot.tapAt(place); }});
        }
        if (auto* dialog = _pilot.find<PracticeStoreDialog>()) {
            choices.push_back(
                {"decline the purchase", _isStaying ? kHurryWeight : 4, [dialog] { dialog->close(false); }});
            choices.push_back({"make the purchase", 2, [dialog] { dialog->close(true); }});
        }
        return choices;
    }

    /// The first machine of the wishes whose free spins and feature the server has not yet dealt, which the soak seeks
    /// in the lobby and the rooms: each run comes to a few of them, and over the seeds to every one.
    std::optional<SlotKind> wished() {
        for (const SlotKind kind : _wishes) {
            if (_wishesMet.contains(kind)) continue;
            if (!hasComeToAll(kind)) return kind;
            _wishesMet.insert(kind);
        }
        return std::nullopt;
    }

    bool hasComeToAll(SlotKind kind) {
        const server::Machine& machine = *server::findMachine(kind);
        const server::Seat seat = seatOf(_pilot.server(), kind);
        const auto hasCome = [&](server::OutcomeClass outcomeClass) {
            return seat.hasCome[static_cast<int>(outcomeClass)];
        };
        return (!machine.hasFreeSpins() || hasCome(server::OutcomeClass::FreeSpins)) &&
               (!machine.hasFeature() || hasCome(server::OutcomeClass::Feature));
    }

    /// Whether a button is on the way to the wished machine: its tile, a seat of its room and the seat's "ok", or the
    /// arrow of another room that turns the shorter way towards it.
    bool leadsTo(SlotKind wish, const Button& button, bool isTile) const {
        if (isTile) return SlotKind{button.tag()} == wish;
        if (!_pilot.find<SlotLobbyScene>()) return false;
        const SlotKind room = GameInfo::getInstance().currentSlotKind;
        const std::string& name = button.name();
        if (room == wish) return name.starts_with("seat") || name == "ok";
        const int ahead = (toInt(wish) - toInt(room) + kMachineCount) % kMachineCount;
        return name == (2 * ahead <= kMachineCount ? "right" : "left");
    }

    /// Where the wished machine's tile lies across the screen, if it has one.
    std::optional<float> wishedTileX(const SlotScrollLayer& carousel) {
        const std::optional<SlotKind> kind = wished();
        if (!kind) return std::nullopt;
        for (Node* node : screen::shownNodes()) {
            auto* button = dynamic_cast<Button*>(node);
            const bool isTile = button && button->parent() && button->parent()->parent() == &carousel;
            if (isTile && SlotKind{button->tag()} == *kind) return screen::centerOf(*button).x;
        }
        return std::nullopt;
    }

    /// How much a button draws the soak, which hurries at a machine that it means to play: it closes what opens in
    /// front of the reels and seldom turns to the top bar.
    int weightAtMachine(std::string_view name, const BasePopup* modal) const {
        const BaseSlot* machine = machineShown();
        if (!machine) return weightOf(name);
        const bool autoPlays = machine->autoPlay().isOn();
        if (!_isStaying) return name == "autoStop" && autoPlays ? kHurryWeight : weightOf(name);
        if (modal) return isClosing(name) ? kHurryWeight : weightOf(name);
        if (name == "spin") return kSpinWeightWhileStaying;
        // It leaves only once it has played there as long as it meant to.
        if (name == "exit") return 0;
        if (name == "speed" && machine->requestedSpeed() != SpinSpeed::SuperFast) return kHurryWeight;
        if (name == "auto" && !autoPlays) return kHurryWeight;
        // The counts of auto play, shown once "auto" is tapped.
        if (name.starts_with("auto") && name != "autoStop" && !autoPlays) return 4 * kHurryWeight;
        return isOnTopBar(name) ? 1 : weightOf(name);
    }

    const Choice& draw(const std::vector<Choice>& choices) {
        int total = 0;
        for (const Choice& choice : choices)
            total += choice.weight;
        int pick = _random.below(total);
        for (const Choice& choice : choices) {
            if ((pick -= choice.weight) < 0) return choice;
        }
        return choices.back();
    }

    // Faults.

    void maybeStrike() {
        if (_heldUntil && now() >= *_heldUntil) {
            _pilot.server().releaseAnswers();
            _heldUntil.reset();
        }
        if (const std::optional<Owed> owed = owedHere(); owed && _random.uniform(0, 1) < kKillInsideChance) {
            return killInside(*owed);
        }
        if (_random.uniform(0, 1) < kRestartChance) {
            note("kill and restart");
            ++_report.faults;
            return restart();
        }
        if (_random.uniform(0, 1) >= kFaultChance) return;
        ++_report.faults;
        server::PracticeServer& server = _pilot.server();
        switch (_random.below(6)) {
            case 0:
                note("fault: the next request is dropped");
                return server.dropRequests();
            case 1:
                note("fault: the next answer is lost after the server acted");
                return server.loseAnswers();
            case 2:
                if (_heldUntil) return;
                note("fault: the next answer is delayed");
                _heldUntil = now() + _random.uniform(1, 20);
                return server.holdAnswers();
            case 3:
                note("fault: the next answer is cut short");
                return server.replaceAnswers(R"({"response":{"balance":)");
            default:
                note("fault: the next answer is damaged");
                return server.rewriteAnswers([seed = _random()](Json& answer) { damage(answer, seed); });
        }
    }

    /// Removes a member, or changes its type or its range, somewhere in the answer.
    static void damage(Json& answer, std::uint64_t seed) {
        Random random(seed);
        Json* target = &answer;
        for (int depth = 0; depth < 4 && target->is_object() && !target->empty(); ++depth) {
            auto member = target->begin();
            std::advance(member, random.below(static_cast<int>(target->size())));
            if (!member->is_object() || random.below(3) == 0) {
                switch (random.below(4)) {
                    case 0:
                        target->erase(member.key());
                        return;
                    case 1:
                        *member = member->is_string() ? Json(7) : Json("seven");
                        return;
                    case 2:
                        *member = "-99999999999999999999";
                        return;
                    default:
                        *member = Json::array({nullptr});
                        return;
                }
            }
            target = &*member;
        }
    }

    std::optional<Owed> owedHere() {
        const BaseSlot* slot = machineShown();
        if (!slot) return std::nullopt;
        Owed owed{slot->getSlotKind(), rules::tierOfLineBet(slot->lineBet()),
                  seatOf(_pilot.server(), slot->getSlotKind())};
        owed.what = owedBy(owed.seat);
        if (owed.what.empty()) return std::nullopt;
        return owed;
    }

    /// Kills the game while the machine owes something, goes straight back to it and sees it owed still, at the same
    /// bet, with nothing paid on the way.
    void killInside(const Owed& owed) {
        const bool isReal = !_options.program.empty() && _random.below(kRealKillOneIn) == 0;
        const std::string_view title = rules::machineEntry(owed.kind).title;
        note(fmt::format("kill {} inside {} of {}", isReal ? "the program" : "the run", owed.what, title));
        ++_report.faults;
        const server::Player player = _pilot.server().player();
        if (isReal) {
            killTheProgram();
        } else {
            restart();
        }
        // The same player comes back, by the way that they came before.
        if (player.isSocial) journeys::logInSocially(_pilot);
        journeys::enterMachine(_pilot, owed.kind, owed.tier);
        checkTakenUp(owed, player.books.wins);
        ++_report.killsInside;
        ++_report.killedInside[std::string(title)][owed.what];
    }

    void checkTakenUp(const Owed& owed, Chips winsBefore) {
        const server::Seat seat = seatOf(_pilot.server(), owed.kind);
        const server::Seat& was = owed.seat;
        if (seat.totalBet != was.totalBet || seat.freeSpins != was.freeSpins || seat.roundOwed != was.roundOwed ||
            seat.kept != was.kept) {
            return fail(fmt::format(
                "after a kill inside {} the server's seat went from a bet of {}, {} free spins and "
                "round {} to {}, {} and {}",
                owed.what, was.totalBet, was.freeSpins, was.roundOwed, seat.totalBet, seat.freeSpins, seat.roundOwed));
        }
        const Chips paid = _pilot.server().player().books.wins - winsBefore;
        if (paid != 0) return fail(fmt::format("after a kill inside {} the way back paid {} chips", owed.what, paid));
        const BaseSlot& slot = MachinePilot(_pilot).slot();
        _pilot.waitFor([&] { return slot.totalBet() == was.totalBet; }, "the machine to show the bet that it owes at");
        if (was.roundOwed == 0 && was.freeSpins == 0) return;
        _pilot.waitFor([&] { return slot.isInRound() || slot.freeSpins().isUnderWay() || _pilot.find<PickBoard>(); },
                       "the machine to take up " + owed.what);
    }

    void restart() {
        forgetTheRun();
        _pilot.restartGame();
        checkBooks();
    }

    /// Runs the game's own program on the player's files and the same server, and ends it by SIGKILL at a moment
    /// drawn from the seed, while it starts, logs in or loads.
    void killTheProgram() {
        forgetTheRun();
        _pilot.endGame();
        const TempFolder folder;
        const std::filesystem::path map = folder.path() / "buttons";
        ChildProcess program(
            {_options.program.string(), "--data", _pilot.dataFolder().string(), "--server", _pilot.server().url()},
            {"VORPA_CIPHER_KEY=" + _pilot.cipherKey(), "SDL_VIDEODRIVER=offscreen", "SDL_RENDER_DRIVER=software",
             "SDL_AUDIODRIVER=dummy", "VORPA_BUTTON_MAP=" + map.string()},
            folder.path() / "output");
        const auto deadline = std::chrono::steady_clock::now() + kProgramPatience;
        while (!program.status() && std::chrono::steady_clock::now() < deadline && !readFile(map))
            std::this_thread::sleep_for(kProgramPoll);
        std::this_thread::sleep_for(std::chrono::milliseconds(_random.below(kLongestLifeMs)));
        if (const int status = program.kill(); status != 128 + SIGKILL) {
            fail(fmt::format("the game's program ended by itself, with {}: {}", status,
                             readFile(folder.path() / "output").value_or("")));
        }
        ++_report.realKills;
        _pilot.restartGame();
        checkBooks();
    }

    void forgetTheRun() {
        _restarted = true;
        _machine = nullptr;
        _pilot.server().clearFaults();
        _pilot.server().releaseAnswers();
        _heldUntil.reset();
        _lastLobbyCounts.reset();
        _growths = 0;
    }

    // Checking.

    void check() {
        for (const std::string& warning : _log.takeNew()) {
            if (!_options.faults && !isAllowed(warning)) fail("a warning: " + warning);
        }
        if (_hadInput) _lastInput = now();
        if (now() - _lastInput > kLongestWithoutInput) fail("the screen has offered nothing to tap for a minute");
        checkLobbyGrowth();
    }

    void checkBooks() {
        const server::Player player = _pilot.server().player();
        const server::Books& books = player.books;
        if (books.balance() == player.balance) return;
        fail(
            fmt::format("the server holds {} chips, but its books say {}: {} to start with, {} bet, {} won and {} "
                        "credited",
                        player.balance, books.balance(), books.start, books.bets, books.wins, books.credits));
    }

    bool isAllowed(const std::string& warning) const {
        return std::ranges::any_of(_options.allowedWarnings,
                                   [&](const std::string& part) { return warning.find(part) != warning.npos; });
    }

    void checkLobbyGrowth() {
        LobbyScene* lobby = LobbyScene::live();
        if (lobby != _lobby) {
            _lobby = lobby;
            _lobbyArrival = now();
            _lobbyCounted = false;
        }
        if (!lobby || _lobbyCounted || now() - _lobbyArrival < kLobbyQuiet || frontModal()) return;
        _lobbyCounted = true;
        const std::pair counts{countNodes(*director().runningScene()), listenerCount()};
        if (_lastLobbyCounts) {
            const auto& [nodes, listeners] = *_lastLobbyCounts;
            _growths = counts.first > nodes || counts.second > listeners ? _growths + 1 : 0;
        }
        _lastLobbyCounts = counts;
        _report.lobbyCounts.push_back(counts);
        if (_growths >= kGrowthsInARow) {
            fail(fmt::format("the lobby has grown on {} visits in a row, to {} nodes and {} listeners", _growths,
                             counts.first, counts.second));
        }
    }

    void reload() {
        note("reload and compare the balance");
        _lastReload = now();
        ++_report.reloads;
        const bool wasSocial = _pilot.server().player().isSocial;
        restart();
        // The same player, so that the books and the machines' seats go on.
        if (wasSocial) {
            journeys::logInSocially(_pilot);
        } else {
            journeys::logIn(_pilot);
        }
        const Chips shown = journeys::shownBalance(_pilot);
        if (shown != _pilot.server().balance()) {
            fail(fmt::format("after a reload the lobby shows {} chips and the server has {}", shown,
                             _pilot.server().balance()));
        }
    }

    SoakOptions _options;
    Random _random;
    WarningLog _log;
    Pilot _pilot;
    SoakReport _report;
    /// The machines in the order that the soak means to play them, drawn from the seed.
    std::vector<SlotKind> _wishes;
    std::set<SlotKind> _wishesMet;
    std::map<std::pair<server::PlayerId, SlotKind>, server::Seat> _seats;
    std::deque<std::string> _lastSteps;
    std::int64_t _steps = 0;
    bool _restarted = false;
    Seconds _lastReload = 0;
    Seconds _lastInput = 0;
    bool _hadInput = true;
    std::string _lastFront;
    std::optional<Seconds> _heldUntil;
    const BaseSlot* _machine = nullptr;
    int _spinsToStay = 0;
    bool _isStaying = false;
    LobbyScene* _lobby = nullptr;
    Seconds _lobbyArrival = 0;
    bool _lobbyCounted = false;
    int _growths = 0;
    std::optional<std::pair<int, int>> _lastLobbyCounts;
};

}  // namespace

SoakReport soak(const SoakOptions& options) {
    for (const int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        std::signal(signal, printCrashNote);
    SoakReport report = Soak(options).run();
    for (const int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        std::signal(signal, SIG_DFL);
    return report;
}

}  // namespace vorpa
