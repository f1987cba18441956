#pragma once

#include <memory>
#include <optional>

#include "Classes/Games/BaseSlot.h"
#include "Classes/Widgets/BaseBMLabel.h"
#include "Classes/Widgets/TieredWheel.h"

namespace vorpa {

class BuiltCabinet;
class DovedezBiteEffect;
class DovedezLineDrawer;

/// Crimson Manor, built in code on three screens one above another: the normal reels, the bonus reels behind their
/// curtains and the wheel behind its doors. Three moons on the first, third and fifth reels open a wheel of four
/// tiers, whose middle cell pays coins, the tier's jackpot, free spins or a step up to the next tier. Free spins play
/// on the bonus reels, a level higher at each run: 4, 5 and then 6 rows with 60, 80 and 100 lines.
class DazevazAdiviviv : public BaseSlot {
public:
    static const MachineDescription kDescription;
    static constexpr int kWheelTag = 2;
    static constexpr int kLevels = 3;

    DazevazAdiviviv();
    static Ref<Scene> createScene(const MachineDescription& description);

    void onEnter() override;

    const TieredWheel& wheel() const { return *_wheel; }
    /// The tier of the next turn of the wheel, and that of the one under way.
    int wheelTier() const { return _wheelTier; }
    int freeSpinLevel() const { return _level; }
    /// Which screen is in view: 0 the normal reels, 1 the bonus reels, 2 the wheel.
    int shownScreen() const;
    /// What the grand jackpot's label shows.
    const BaseBMLabel& grandLabel() const { return *_grandLabel; }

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
    void changedBet(const BetChange& change) override;

    void startBonusIn() override;
    void bonusInAnimationEnded() override;
    void resumeFromEntry(const ServerValue& gameInfo) override;
    void checkAutoSpin() override;
    void startBonusOut() override;
    void prepareNormalMode() override;

private:
    void buildNormalScreen(BuiltCabinet& built);
    void buildBonusScreen(BuiltCabinet& built);
    void buildWheelScreen(BuiltCabinet& built);

    // The wheel.
    void scrollTo(int screen, Seconds time);
    void openWheel();
    void startWheelSpin();
    void wheelAnswered(const ServerValue& response);
    void wheelRested();
    void showWheelResult();
    void showJackpot(Chips jackpot);
    void afterWheelResult();
    void closeDoors();
    void endRound();

    /// Lays the tall pictures over the reels that stand as a whole count or countess.
    void showTallSymbols();
    /// A bonus reel that lands with a bonus wild in view has it bitten, and the next reel waits for the bite; in the
    /// fast paces, or after a tap on stop, the bites all come once the last reel has landed.
    void biteAsItLands(int column);
    bool hasBonusWild(int column) const;
    /// Bites the bonus wilds in view on the reels from `first` up to `end` that are not yet bitten.
    void biteBonusWilds(int first, int end);

    /// A trigger that the sign announces: the reels turn on while bats fly over them.
    void playSign();
    void endSign();

    // Free spins on the bonus reels.
    void enterFreeSpins(int spinsLeft);
    void useBonusReels(bool bonus);
    void updateGrandLabel();

    std::optional<TieredWheel> _wheel;
    BonusRound _wheelRound{*this, kWheelTag, "game"};
    std::unique_ptr<Reels> _otherReels;
    bool _onBonusReels = false;
    /// The wheel's round is over, and the popups of its total may come before its end.
    bool _isEndingRound = false;

    Ref<Node> _bonusIconsNode;
    Ref<Node> _wheelPanelNode;
    Ref<DovedezLineDrawer> _bonusLines;
    Ref<BaseAnimationNode> _normalUi;
    Ref<BaseAnimationNode> _bonusUi;
    Ref<BaseAnimationNode> _wheelUi;
    Ref<BaseAnimationNode> _wheelWinEffect;
    Ref<BaseAnimationNode> _jackpotEffect;
    Ref<BaseBMLabel> _jackpotWinLabel;
    Ref<BaseBMLabel> _grandLabel;
    Ref<BaseAnimationNode> _signBats;
    Ref<BaseAnimationNode> _signSpins;
    /// By reel, of the reels in play.
    std::vector<Ref<Sprite>> _tallSymbols;
    std::vector<Ref<DovedezBiteEffect>> _bites;

    /// Of the next turn, and of the turn under way, whose doors close after it.
    int _wheelTier = 0;
    int _spinWheelTier = 0;
    int _level = 0;
};

}  // namespace vorpa
