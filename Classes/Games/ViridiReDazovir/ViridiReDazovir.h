#pragma once

#include <optional>

#include "Classes/Games/BaseSlot.h"
#include "Classes/Widgets/BaseBMLabel.h"
#include "Classes/Widgets/TieredWheel.h"

namespace vorpa {

class BuiltCabinet;

/// Jade Wyrm, built in code on two screens one above the other: the temple's three reels, paid on the centre row in
/// total bets, and the dragon's wheel above them. The machine opens on the wheel and comes down to the reels. Three
/// pearls on the centre row open the wheel, of five tiers, whose middle cell pays coins, the tier's free spins or its
/// jackpot, which raises the wheel a tier until grand's ends the round.
class ViridiReDazovir : public BaseSlot {
public:
    static const MachineDescription kDescription;
    static constexpr int kWheelTag = 2;

    ViridiReDazovir();
    static Ref<Scene> createScene(const MachineDescription& description);

    void onEnter() override;

    const TieredWheel& wheel() const { return *_wheel; }
    /// The tier of the wheel in view.
    int wheelTier() const { return _wheelTier; }
    /// Which screen is in view: 0 the reels, 1 the wheel.
    int shownScreen() const;
    const BaseBMLabel& grandLabel() const { return *_grandLabel; }

protected:
    void buildCabinet() override;
    void prepare() override;
    std::unique_ptr<Reels> makeReels() override;
    Ref<BaseIcon> makeIcon(rules::Symbol symbol) override;
    void receivedGameResult() override;
    void changedBet(const BetChange& change) override;

    bool entersBonus() const override;
    void startBonusIn() override;
    void bonusInAnimationEnded() override;
    void resumeFromEntry(const ServerValue& gameInfo) override;
    void prepareNormalMode() override;

private:
    void buildReelScreen(BuiltCabinet& built);
    void buildWheelScreen(BuiltCabinet& built);
    void buildShows(BuiltCabinet& built);
    void comeDownToTheReels();
    void scrollTo(int screen, Seconds time);
    void updateGrandLabel();
    void playSign();
    void holdReels(int stopTime);

    // The wheel.
    void openWheel();
    void startWheelSpin();
    WheelMotion wheelMotion();
    void wheelAnswered(const ServerValue& response);
    void wheelRested();
    void showWheelResult();
    void showJackpot(Chips jackpot);
    void afterWheelResult();
    void riseATier();
    void awardFreeSpins();
    void endRound();
    void closeDoors();
    /// Back down to the reels, whose doors open the first time; `then` follows.
    void leaveTheWheel(Seconds after, std::function<void()> then);

    std::optional<TieredWheel> _wheel;
    BonusRound _wheelRound{*this, kWheelTag, "game"};

    Ref<Node> _wheelPanelNode;
    Ref<BaseAnimationNode> _ui;
    Ref<BaseAnimationNode> _wheelUi;
    Ref<BaseAnimationNode> _tierRise;
    Ref<BaseAnimationNode> _spinStart;
    Ref<BaseAnimationNode> _jackpotEffect;
    Ref<BaseBMLabel> _jackpotWinLabel;
    Ref<BaseBMLabel> _grandLabel;
    Ref<BaseAnimationNode> _dragon;
    Ref<BaseAnimationNode> _signTitle;
    Ref<BaseAnimationNode> _signSpins;

    /// The tier in view; a jackpot raises it as soon as the answer tells it, so the turn that paid was a tier lower.
    int _wheelTier = 0;
    bool _isTierIncrease = false;
    /// The machine was entered in the middle of the wheel, and stays on it.
    bool _isEnteredInTheWheel = false;
    /// The doors over the reels are open, since the machine was entered.
    bool _areDoorsOpen = false;
    bool _isSignOn = false;
};

}  // namespace vorpa
