#pragma once

#include <array>

#include "Classes/Games/BaseSlot.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Rules/CountJackpots.h"

namespace vorpa {

/// The looks of a grid machine that its description does not hold.
struct GridLook {
    const rules::CountJackpots& jackpots;
    rules::Symbol jackpotSymbol;
    /// Loaded over the machine when a count wins, with the timelines "4_jackpot" to "9_jackpot".
    std::string counterLayout;
    std::string jackpotSound;
    /// From the counter's start to its sound.
    Seconds jackpotSoundDelay = 0;
    PayoutFont jackpotFont;
};

/// A machine of three columns by three rows and forty lines, with six jackpots by the count of its jackpot symbols in
/// view, four to nine, that follow the bet and the shared pool. A win lights its cells at once; a count lights its
/// jackpot's row and shows the count over the grid, and the win is counted once the count has been seen.
class GridSlot : public BaseSlot {
public:
    static constexpr int kLowestJackpot = 4;
    static constexpr int kHighestJackpot = 9;

    GridSlot(const MachineDescription& description, const GridLook& look);

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override;
    void onEnter() override;

    /// What the label of `count` shows, and what the server pays for it.
    Chips jackpotOf(int count) const { return _look.jackpots.label(count, _totalBet, _pool); }
    Chips pool() const { return _pool; }
    /// The jackpot symbols that the last spin counted; the counter is shown from 4 to 9 only.
    int jackpotCount() const { return _bonusCount; }
    bool isCounterShown() const { return _counter != nullptr; }
    bool isCellLit(rules::Cell cell) const;

protected:
    void prepare() override;
    void startSpin() override;
    void receivedGameResult() override;
    void continueCheckGameResult() override;
    Chips shownWin() const override { return _result.winMoney + _result.extraWin; }
    void showWinningSymbols() override;
    void showWinningIcon(BaseIcon& icon) override;
    /// A column's own sound is the only one of its stop.
    void updateScatterInfoWhileSpinningWithCol(int /*column*/) override {}
    void changedBet(const BetChange& change) override;
    /// Takes up the pool; a machine that resumes free spins calls the base's too.
    void resumeFromEntry(const ServerValue& gameInfo) override;
    std::string fiveOfAKindImagePathWithValue(rules::Symbol) const override { return ""; }

    /// A jackpot symbol of a count, or of a line, that the win lights.
    virtual void animateJackpotSymbol(BaseIcon& icon) { icon.animate(); }
    bool winsJackpot() const { return _bonusCount >= kLowestJackpot && _bonusCount <= kHighestJackpot; }
    /// Counts the labels from what they show to what they are worth now.
    void writeJackpots();
    Node* reelLight(rules::Cell cell) const;

private:
    /// Counts the label of `count` from what it shows to `worth`.
    void countJackpotTo(int count, Chips worth);
    void showCounter();

    const GridLook& _look;
    std::array<Ref<Node>, 9> _reelLights;
    std::array<Ref<Node>, 6> _jackpotLights;
    std::array<Ref<BasePayoutMoney>, 6> _jackpotLabels;
    Ref<Node> _counter;
    Chips _pool = 0;
    int _bonusCount = 0;
};

}  // namespace vorpa
