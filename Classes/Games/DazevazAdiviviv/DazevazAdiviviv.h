#pragma once

#include <memory>
#include <span>

#include "Classes/Games/TieredWheelSlot.h"

namespace vorpa {

class BuiltCabinet;
class DovedezBiteEffect;
class DovedezLineDrawer;

/// Crimson Manor, built in code on three screens one above another: the normal reels, the bonus reels behind their
/// curtains and the wheel behind its doors. Three moons on the first, third and fifth reels open a wheel of four
/// tiers, whose middle cell pays coins, the tier's jackpot, free spins or a step up to the next tier. Free spins play
/// on the bonus reels, a level higher at each run: 4, 5 and then 6 rows with 60, 80 and 100 lines.
class DazevazAdiviviv : public TieredWheelSlot {
public:
    static const MachineDescription kDescription;
    static constexpr int kLevels = 3;

    DazevazAdiviviv();
    static Ref<Scene> createScene(const MachineDescription& description);

    void onEnter() override;

    /// Screens from the bottom: 0 the normal reels, 1 the bonus reels, 2 the wheel.
    static constexpr int kBonusScreen = 1;
    static constexpr int kWheelScreen = 2;

    /// The times of the passage up to the free spins, from its start.
    struct FreeSpinPassage {
        Seconds scrollAt;
        Seconds scrollTime;
        Seconds curtainsAt;
        Seconds firstSpinAt;
    };

    int freeSpinLevel() const { return _level; }

protected:
    void buildCabinet() override;
    void prepare() override;
    Ref<BaseIcon> makeIcon(rules::Symbol symbol) override;
    void makeReelIndex() override;
    RequestParams spinRequest() const override;
    void receivedGameResult() override;
    void touchSpinStop() override;
    void startSpin() override;
    void updateScatterInfoWhileSpinningWithCol(int column) override;
    void checkGameResult() override;

    void startBonusIn() override;
    void bonusInAnimationEnded() override;
    void resumeFromEntry(const ServerValue& gameInfo) override;
    void checkAutoSpin() override;
    void bonusProcessing() override;
    Seconds pauseAfterResult() const override;
    void startBonusOut() override;
    void prepareNormalMode() override;

private:
    void buildNormalScreen(BuiltCabinet& built);
    void buildBonusScreen(BuiltCabinet& built);
    void buildWheelScreen(BuiltCabinet& built);

    Chips grandJackpot() const override;

    // The wheel.
    void openWheel();
    void startWheelSpin();
    void wheelAnswered(const ServerValue& response);
    void wheelRested();
    void afterWheelResult() override;
    int turnedTier() const override { return _spinWheelTier; }
    void closeDoors();
    /// The wheel paid coins or a jackpot: back down to the normal reels, where the round's total is paid.
    void leaveTheWheel(Seconds pause);
    void endRound();

    void showWinningSymbols() override;
    void followShownLines();
    /// Lays the tall pictures of the figures whose parts stand in `cells` over their reels, and hides the others.
    void showTallSymbolsOf(std::span<const rules::Cell> cells);
    /// Lays the tall picture of the figure that `part` belongs to over `column`, from `part`'s cell at `at`.
    void showTallSymbol(rules::Symbol part, Vec2 at, float cellHeight, int column);
    /// A bonus reel that lands with a bonus wild in view has it bitten, and the next reel waits for the bite; in the
    /// fast paces the bites all come once the last reel has landed, and after a tap on stop half a second after it.
    void biteAsItLands(int column);
    bool hasBonusWild(int column) const;
    void biteAllBonusWilds();
    /// Bites the bonus wilds in view on the reels from `first` up to `end` that are not yet bitten.
    void biteBonusWilds(int first, int end);

    /// A trigger that the sign announces: the reels turn on while bats fly over them.
    void playSign();
    void endSign();

    // Free spins on the bonus reels.
    void enterFreeSpins(int spinsLeft, const FreeSpinPassage& passage);
    void useBonusReels(bool bonus);
    void leaveBonusReels();
    void closeCurtains();

    std::unique_ptr<Reels> _otherReels;
    bool _onBonusReels = false;
    /// The wheel's round is over, and the popups of its total may come before its end.
    bool _isEndingRound = false;
    /// The free spins are over, and the machine is on its way down to the normal reels.
    bool _isLeavingBonusReels = false;

    Ref<Node> _bonusIconsNode;
    Ref<Node> _wheelPanelNode;
    Ref<DovedezLineDrawer> _bonusLines;
    Ref<BaseAnimationNode> _normalUi;
    Ref<BaseAnimationNode> _bonusUi;
    Ref<BaseAnimationNode> _wheelWinEffect;
    Ref<BaseAnimationNode> _signBats;
    Ref<BaseAnimationNode> _signSpins;
    /// By reel, over the normal reels and over the bonus reels.
    std::vector<Ref<Sprite>> _tallSymbols;
    std::vector<Ref<Sprite>> _bonusTallSymbols;
    std::vector<Ref<Sprite>>& tallSymbolsInPlay() { return _onBonusReels ? _bonusTallSymbols : _tallSymbols; }
    std::vector<Ref<DovedezBiteEffect>> _bites;

    /// A sign has played, and glows until the wheel's entry.
    bool _isSignOn = false;
    /// The tier of the turn under way, whose doors close after it.
    int _spinWheelTier = 0;
    int _level = 0;
    /// The level whose lines the bonus reels play.
    int _linesLevel = 0;
};

}  // namespace vorpa
