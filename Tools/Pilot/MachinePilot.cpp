/*
 * Plays a machine by queueing forced spins on the built-in server, tapping the buttons and
 * stepping the game until a condition holds. The waits rest on playUntil(), which closes popups
 * and taps pick items so that a feature cannot hold up the run. What a player sees is read from
 * the nodes on the screen, the pictures, colours and win lines, and not from the server's outcome.
 * The spins at the end pair an outcome class with a filter that the server's outcome must pass.
 */
#include "Tools/Pilot/MachinePilot.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "Classes/Core/Events.h"
#include "Classes/Games/PickBoard.h"
#include "Engine/Director.h"
#include "Tools/Pilot/Journeys.h"

namespace vorpa {

BaseSlot& MachinePilot::enter(SlotKind kind, int tier) {
    journeys::enterMachine(_pilot, kind, tier);
    return slot();
}

BaseSlot& MachinePilot::slot() const {
    auto* machine = director().runningScene()->childOfType<BaseSlot>();
    if (!machine) _pilot.fail("no machine is on the screen");
    return *machine;
}

void MachinePilot::next(server::ForcedSpin spin) {
    _pilot.server().script(std::move(spin));
}

void MachinePilot::spin(server::ForcedSpin spin) {
    next(std::move(spin));
    _pilot.tap("spin");
}

void MachinePilot::chooseSpeed(SpinSpeed speed) {
    constexpr std::array kLights{"_selectNormal", "_selectFast", "_selectSuperFast"};
    // The light's index is the enum's number, so the names above must keep the order of SpinSpeed.
    // A speed that is already chosen needs no tap.
    while (!_pilot.find(kLights[static_cast<int>(speed)])) {
        _pilot.tap("speed");
    }
}

void MachinePilot::waitForReels() {
    // Reels that turn already pass this at once. Popups and picks are dealt with only before the
    // turn; the second wait just lets time go by.
    playUntil([&] { return slot().reels().state() != ReelState::Idle; }, "the reels to turn");
    _pilot.waitFor([&] { return slot().reels().state() == ReelState::Idle; }, "the reels to stop");
}

void MachinePilot::waitForResult() {
    waitForReels();
    waitForResultOfStoppedReels();
}

void MachinePilot::waitForResultOfStoppedReels() {
    bool isShown = false;
    // The subscription lasts as long as this call, and a result announced before it is not heard.
    // So it has to begin between the reels' stop and the announcement.
    const Subscription listener = subscribe(events::kRefreshGameTournamentUi, [&] { isShown = true; });
    _pilot.waitFor([&] { return isShown; }, "the result", kLongestResult);
}

void MachinePilot::playUntil(const std::function<bool()>& condition, std::string_view what) {
    Button* item = nullptr;
    const auto doneOrPicking = [&] {
        if (condition()) return true;
        item = waitingPickItem();
        if (item) return true;
        auto* popup = director().runningScene()->childOfType<BasePopup>();
        if (popup && !popup->isClosing()) popup->close();
        return false;
    };
    // One wait ends either because the condition holds or because something wants a tap, and
    // `item` tells which. It is cleared on each round so that an earlier item is not tapped again.
    // The tap stays outside the condition since it steps the game itself, and the time limit
    // starts anew after it.
    for (;;) {
        item = nullptr;
        _pilot.waitFor(doneOrPicking, what, kLongestRun);
        if (!item) return;
        _pilot.tap(*item);
    }
}

Button* MachinePilot::waitingPickItem() const {
    // The machine is the scene's own layer, which needs no search.
    const auto* machine = director().runningScene()->childOfType<BaseSlot>();
    if (machine && machine->isShown() && machine->waitingButton()) return machine->waitingButton();
    for (const PickBoard* board : PickBoard::existing()) {
        if (!board->isShown() || !board->waitsForTap()) continue;
        for (int number = 1; number <= board->itemCount(); ++number) {
            if (!board->item(number).isOpen) return board->item(number).button.get();
        }
    }
    return nullptr;
}

void MachinePilot::waitUntilIdle() {
    playUntil([&] { return !slot().isSpinning() && !slot().freeSpins().isUnderWay(); }, "the machine to come to rest");
}

rules::Window MachinePilot::shownSymbols() const {
    const MachineDescription& machine = slot().description();
    // The icon's own symbol is tried first because symbols may share a picture. If symbols 3 and 7
    // do and the icon's value is 7, the answer is 7, where the search alone would give 3. A
    // picture that no symbol has gives kNoSymbol.
    const auto symbolOf = [&](const BaseIcon* icon) {
        const SymbolArt* own = machine.artOf(icon->value);
        if (own && own->picture == icon->image()) return icon->value;
        const auto found = std::ranges::find(machine.symbols, icon->image(), &SymbolArt::picture);
        return found == machine.symbols.end() ? rules::kNoSymbol : static_cast<int>(found - machine.symbols.begin());
    };
    // The reels' window lends its shape; its symbols are then overwritten in the order of the
    // visible icons.
    rules::Window window = slot().reels().window();
    std::ranges::transform(slot().reels().visibleIcons(), window.symbols().begin(), symbolOf);
    return window;
}

std::vector<int> MachinePilot::shownLines() const {
    return slot().cabinet().winLines->shownLines();
}

std::vector<rules::Cell> MachinePilot::litCells() const {
    const Reels& reels = slot().reels();
    std::vector<rules::Cell> cells;
    for (int index = 0; index < reels.rows() * reels.columns(); ++index) {
        // Cells run up one reel before the next: with 3 rows, index 7 is row 7 % 3 = 1 of reel 7 /
        // 3 = 2.
        const rules::Cell cell{index % reels.rows(), index / reels.rows()};
        if (reels.at(cell).color() == kWhite) cells.push_back(cell);
    }
    return cells;
}

Chips MachinePilot::shownBalance() const {
    return journeys::shownBalance(_pilot);
}

namespace spins {

bool opensNoPopup(const server::Outcome& outcome) {
    return outcome.lines.fiveOfAKind == rules::kNoSymbol && outcome.pay < rules::kBigWinPay;
}

server::ForcedSpin ofClass(server::OutcomeClass outcomeClass) {
    return {.outcomeClass = outcomeClass};
}

server::ForcedSpin loss() {
    return {.outcomeClass = server::OutcomeClass::Loss, .where = opensNoPopup};
}

server::ForcedSpin win(int lines) {
    // `lines` is captured by value because the filter is called after this function has returned.
    const auto fits = [=](const server::Outcome& outcome) {
        return opensNoPopup(outcome) && std::ssize(outcome.lines.wins) >= lines;
    };
    return {.outcomeClass = server::OutcomeClass::GoodWin, .where = fits};
}

server::ForcedSpin freeSpins() {
    return {.outcomeClass = server::OutcomeClass::FreeSpins, .where = opensNoPopup};
}

server::ForcedSpin winWith(const rules::MachineRules& rules, rules::Symbol symbol) {
    server::ForcedSpin spin = win();
    // The filter of win() is copied into the new one before it is replaced. `rules` is held by
    // reference, so it must live until the server has decided the spin.
    spin.where = [&rules, symbol, fits = spin.where](const server::Outcome& outcome) {
        return fits(outcome) && rules::winsWith(rules, outcome.window, outcome.lines, symbol);
    };
    return spin;
}

}  // namespace spins
}  // namespace vorpa
