#pragma once

#include "Classes/Games/TieredWheelSlot.h"

namespace vorpa {

class BuiltCabinet;
class ViridiReDazovirBonusIndicator;

/// Jade Wyrm, built in code on two screens one above the other: the temple's three reels, paid on the centre row in
/// total bets, and the dragon's wheel above them. The machine opens on the wheel and comes down to the reels. Three
/// pearls on the centre row open the wheel, of five tiers, whose middle cell pays coins, the tier's free spins or its
/// jackpot, which raises the wheel a tier until grand's ends the round.
class ViridiReDazovir : public TieredWheelSlot {
public:
    static const MachineDescription kDescription;
    /// Screens from the bottom: 0 the reels, 1 the wheel.
    static constexpr int kWheelScreen = 1;

    /// The times of the way down from the wheel to the reels, from its start.
    struct Descent {
        Seconds doorsClose;
        Seconds scrollAt;
        /// From the reels' arrival to the last step, the first time their doors open and every other time.
        Seconds lastAfterOpening;
        Seconds lastAfter;
    };

    ViridiReDazovir();
    static Ref<Scene> createScene(const MachineDescription& description);

    void onEnter() override;

protected:
    void buildCabinet() override;
    void prepare() override;
    std::unique_ptr<Reels> makeReels() override;
    Ref<BaseIcon> makeIcon(rules::Symbol symbol) override;
    void receivedGameResult() override;
    void continueCheckGameResult() override;
    void testSpinChosen(int number) override;

    bool entersBonus() const override;
    /// The pearls have been lit with the result.
    void announceBonus() override {}
    void startBonusIn() override;
    void bonusInAnimationEnded() override;
    void resumeFromEntry(const ServerValue& gameInfo) override;
    void bonusProcessing() override;

private:
    void buildReelScreen(BuiltCabinet& built);
    void buildWheelScreen(BuiltCabinet& built);
    void buildShows(BuiltCabinet& built);
    void comeDownToTheReels();
    Chips grandJackpot() const override;
    Chips poolOfAnswer(Chips told) const override;
    void playSign();

    // The wheel.
    void openWheel();
    void startWheelSpin();
    WheelMotion wheelMotion();
    void wheelAnswered(const ServerValue& response);
    void wheelRested();
    void afterWheelResult() override;
    int turnedTier() const override { return _turnedTier; }
    void playJackpotSound(int tier) override;
    int jackpotEffectTier(int tier) const override;
    /// The tier that a jackpot of `tier` leaves the wheel on: one up when its answer raises it.
    int raisedTier(int tier) const { return tier + (_isTierIncrease ? 1 : 0); }
    void riseATier();
    void awardFreeSpins();
    void endRound();
    void closeDoors();
    /// Back down to the reels, whose doors open the first time; `then` follows.
    void leaveTheWheel(const Descent& descent, std::function<void()> then);

    Ref<Node> _wheelPanelNode;
    Ref<BaseAnimationNode> _ui;
    Ref<BaseAnimationNode> _tierRise;
    Ref<BaseAnimationNode> _spinStart;
    Ref<BaseAnimationNode> _dragon;
    Ref<BaseAnimationNode> _signTitle;
    Ref<BaseAnimationNode> _signSpins;
    Ref<ViridiReDazovirBonusIndicator> _counter;

    /// A jackpot raises the tier as soon as the answer tells it; the turn that paid keeps its own.
    int _turnedTier = 0;
    /// The machine was entered in the middle of the wheel, and stays on it.
    bool _isEnteredInTheWheel = false;
    /// Its result is still to be checked again, which turns the wheel on without closing its doors.
    bool _isWheelResumed = false;
    /// The doors over the reels are open, since the machine was entered.
    bool _areDoorsOpen = false;
    bool _isSignOn = false;
    /// The last turn raised the tier.
    bool _isTierIncrease = false;
};

}  // namespace vorpa
