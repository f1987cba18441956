#pragma once

#include <vector>

#include "Classes/Games/BaseSlot.h"
#include "Server/Machines/Spin.h"
#include "Tools/Pilot/Pilot.h"

namespace vorpa {

class Button;

/// Plays whichever machine is on the screen, and says what a player sees on it.
class MachinePilot {
public:
    /// Longer than any run of free spins that a test should sit through.
    static constexpr Seconds kLongestRun = 900;
    /// Longer than any show between the reels' stop and the result, such as a long chain of cascades.
    static constexpr Seconds kLongestResult = 180;

    explicit MachinePilot(Pilot& pilot) : _pilot(pilot) {}

    /// From anywhere, through the loading scene.
    BaseSlot& enter(SlotKind kind, int tier = 0);
    /// Fails when no machine is on the screen.
    BaseSlot& slot() const;

    /// Decides a coming spin, paid or free. Several queue up.
    void next(server::ForcedSpin spin);
    /// Taps the spin button for a spin that turns out so.
    void spin(server::ForcedSpin spin);
    /// Taps the speed button until it shows `speed`.
    void chooseSpeed(SpinSpeed speed);

    /// Until the reels that turn now, or next, have all stopped.
    void waitForReels();
    /// The same, and then until the result is on show, after whatever feature comes first.
    void waitForResult();
    /// Until the result of the reels that have just stopped is on show.
    void waitForResultOfStoppedReels();
    /// Steps until `condition` holds, closing the popups that come up meanwhile and tapping what waits for a tap: the
    /// machine's button, or the first item face down of a pick board.
    void playUntil(const std::function<bool()>& condition, std::string_view what = "the condition");
    /// Until the player may spin again.
    void waitUntilIdle();

    /// Read from the pictures. Of symbols that share one, it gives the icon's own.
    rules::Window shownSymbols() const;
    std::vector<int> shownLines() const;
    /// The visible cells that are not dimmed, reel after reel from the bottom up.
    std::vector<rules::Cell> litCells() const;
    Chips shownBalance() const;

    /// The machine's button that waits for a tap, or the first item face down of a pick board on the screen that waits
    /// for one; null when there is none.
    Button* waitingPickItem() const;

private:
    Pilot& _pilot;
};

/// Spins for `MachinePilot::spin` that suit every machine.
namespace spins {

/// Whether nothing but the result comes after it: no five of a kind and no big win.
bool opensNoPopup(const server::Outcome& outcome);
server::ForcedSpin ofClass(server::OutcomeClass outcomeClass);
server::ForcedSpin loss();
/// Of at least the bet, on at least `lines` lines, and with no popup to follow.
server::ForcedSpin win(int lines = 1);
/// With no popup to follow.
server::ForcedSpin freeSpins();
/// Like `win()`, and `symbol` is part of a run that pays.
server::ForcedSpin winWith(const rules::MachineRules& rules, rules::Symbol symbol);

}  // namespace spins
}  // namespace vorpa
