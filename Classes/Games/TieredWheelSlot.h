#pragma once

#include <array>
#include <optional>
#include <string>

#include "Classes/Games/BaseSlot.h"
#include "Classes/Widgets/BaseBMLabel.h"
#include "Classes/Widgets/TieredWheel.h"

namespace vorpa {

/// A machine built in code whose round is a tiered wheel on a screen of its own, stacked with its reels on the base
/// node. The wheel's turns are requests of the round; at each rest the middle cell is lit and its coins or its tier's
/// jackpot are shown, and then the machine says what comes next.
class TieredWheelSlot : public BaseSlot {
public:
    static constexpr int kWheelTag = 2;

    const TieredWheel& wheel() const { return *_wheel; }
    /// The tier of the next turn of the wheel.
    int wheelTier() const { return _wheelTier; }
    /// Which screen is in view, counted from the reels up.
    int shownScreen() const;
    /// What the grand jackpot's label shows before the entry rolls it to the jackpot of the bet.
    static constexpr const char* kGrandLabelStart = "100000000";
    /// What the grand jackpot's label shows.
    const BaseBMLabel& grandLabel() const { return *_grandLabel; }

    /// The times of a jackpot's show from its start: the effect, then the figure counting up to the jackpot, which
    /// flies down into the TOTAL WIN field, and the next step once the effect is gone.
    struct JackpotShow {
        Seconds effectAt = 2;
        Seconds figureAt = 4;
        Seconds countTime = 6;
        Seconds flightAt = 11;
        /// When the figure has landed and the field takes the jackpot.
        Seconds landedAt = 12.5;
        Seconds endsAt = 13;
    };

protected:
    /// `restingCodes` are what the panels show between rounds, or none for panels that keep the cells they rest on.
    TieredWheelSlot(const MachineDescription& description, JackpotShow jackpotShow,
                    std::optional<std::array<int, TieredWheel::kPanels>> restingCodes);

    /// The machine takes the grand jackpot's pool as the entry tells it, before the rest of the entry.
    void onEnter() override;
    void receivedGameResult() override;
    void changedBet(const BetChange& change) override;
    void prepareNormalMode() override;
    /// A reel's stop sounds once, by what it shows: the machine plays it with the scatters' count.
    void playReelStopEffect(int /*column*/) override {}

    /// The base node shows `screen`: at once, or after a move of `time`.
    void scrollTo(int screen, Seconds time);
    /// The panels show the lowest tier with their doors shut, at the present bet.
    void showRestingWheel();
    /// Rolls the grand jackpot's label from what it shows to what the present bet makes it.
    void updateGrandLabel();
    virtual Chips grandJackpot() const = 0;
    /// Takes the pool that an answer of a spin or of a turn tells, as the machine reads it; the label follows it at the
    /// next result.
    void readJackpotPool(const ServerValue& response);
    /// What a turn's answer tells beside the wheel's cell: the pool, and a ticket that its popup shows once the turn is
    /// settled.
    void readTurn(const ServerValue& response);
    /// What the machine keeps of a pool that an answer tells.
    virtual Chips poolOfAnswer(Chips told) const { return told; }

    /// While a sign plays no reel heads for its stop; once it is over, each heads for it at its next turn.
    void holdReels(bool held);

    /// The first steps of a round taken up at the entry: its bet, locked, the round's total and its free spins left,
    /// on show. False when
    /// `gameInfo`'s `kind` names no round.
    bool resumeRound(const ServerValue& gameInfo, int kind, std::initializer_list<int> roundKinds);

    /// The turn's cell is lit and `afterWheelResult` follows, while its coins count into the round's total; or
    /// after its jackpot's show.
    void showWheelResult();
    /// What follows a turn's result, once the popups that it raised have been seen.
    virtual void afterWheelResult() = 0;
    /// A settled turn goes on to `afterWheelResult`, any other result as the machine's pause has it.
    void bonusProcessing() override;
    /// The tier whose jackpot the last turn paid.
    virtual int turnedTier() const = 0;
    /// As the jackpot's show starts.
    virtual void playJackpotSound(int /*tier*/) {}
    /// Which tier's timeline the jackpot's effect plays for a jackpot of `tier`; none outside the wheel's tiers.
    virtual int jackpotEffectTier(int tier) const { return tier; }

    std::optional<TieredWheel> _wheel;
    BonusRound _wheelRound{*this, kWheelTag, "game"};
    Ref<BaseAnimationNode> _wheelUi;
    Ref<BaseAnimationNode> _jackpotEffect;
    Ref<BaseBMLabel> _jackpotWinLabel;
    Ref<BaseBMLabel> _grandLabel;
    /// The pool that the grand jackpot's label is worked out from.
    Chips _jackpotPool = 0;
    int _wheelTier = 0;

private:
    void showJackpot(Chips jackpot);
    /// The turn's popups open one after another; then `afterWheelResult`.
    void settleTurn();

    JackpotShow _jackpotShow;
    std::optional<std::array<int, TieredWheel::kPanels>> _restingCodes;
    std::optional<int> _turnTicket;
    bool _isTurnSettling = false;
};

}  // namespace vorpa
