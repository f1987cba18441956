#pragma once

#include <functional>

#include "Classes/Games/Cabinet.h"

namespace vorpa {

/// A run of free spins: how many are left, what they have won, and the counter, the scenery and the screens that
/// show it. The machine says when.
/// Shows `screen` and plays its timeline; at its end the screen fades away and `onEnd` comes, as it does at once when
/// the timeline is missing.
void playFadingScreen(Node& screen, std::function<void()> onEnd, std::string_view timeline = "once");

class FreeSpinRun {
public:
    FreeSpinRun(const MachineDescription& machine, Cabinet& cabinet) : _machine(machine), _cabinet(cabinet) {}

    /// From the entry until the total is settled: wins go to the total.
    bool inBonusRun() const { return _inBonusRun; }
    /// Spins cost nothing and turn the free-spin strips.
    bool isBonusMode() const { return _isBonusMode; }
    /// Free spins are played, whether or not their wins go to a total.
    bool isUnderWay() const { return _inBonusRun || _isBonusMode; }
    int spinsLeft() const { return _spinsLeft; }
    /// How many the run was awarded in all.
    int spinsWon() const { return _spinsWon; }
    Chips totalWin() const { return _totalWin; }

    /// Hides everything that belongs to a run.
    void prepare();
    void countAward();
    /// Starts a total, unless one is running.
    void begin();
    /// The same for a run that the player left. It finds the scenery as it is, with no timeline to change it.
    void resume();
    void playBanner();
    void playEntryScreen(std::function<void()> onEnd, std::string_view timeline = "once");
    void enterBonusMode(int spinsLeft);
    /// Shows the counter at `spinsLeft`, with its caption, before the reels take to free spins.
    void showCounter(int spinsLeft);

    void takeSpin();
    /// The counter shows them when the next spin starts.
    void addSpins(int count) { _spinsLeft += count; }
    void addWin(Chips win) { _totalWin += win; }

    /// Hands the total to the end screen and forgets the run.
    void end();
    /// The total of the run that ended last.
    Chips endedTotal() const { return _endedTotal; }
    void playEndScreen(std::function<void()> onEnd);
    /// Plays the end screen's timeline and leaves it hidden.
    void playEndScreenUnseen(std::function<void()> onEnd);
    void leaveBonusMode();
    void hideEndScreen();

private:
    void playScenery(std::string_view timeline);
    void showBonusScenery(bool shown);

    const MachineDescription& _machine;
    Cabinet& _cabinet;
    bool _inBonusRun = false;
    bool _isBonusMode = false;
    int _spinsLeft = 0;
    int _spinsWon = 0;
    Chips _totalWin = 0;
    Chips _endedTotal = 0;
};

}  // namespace vorpa
