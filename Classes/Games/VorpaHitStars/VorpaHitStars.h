#pragma once

#include <array>

#include "Classes/Games/BaseSlot.h"
#include "Classes/Games/CountJackpotLabels.h"

namespace vorpa {

class BasePayoutMoney;
class VorpaHitStarsGetFreeSpinText;
class VorpaHitStarsReels;

/// Vorpa Hit Stars: forty lines of bars and sevens between blanks, stars on the first three reels that count up to
/// five jackpots of the bet and the shared pool, and a fifth reel of two tall wilds whose factor in free spins
/// multiplies the runs across all five reels. Three stars slow the reels that follow.
class VorpaHitStars : public BaseSlot {
public:
    static const MachineDescription kDescription;
    /// Opens after the big wins.
    static constexpr GamePopup kJackpotPopup{22};
    static constexpr int kLowestJackpot = 5;
    static constexpr int kHighestJackpot = 9;

    VorpaHitStars();

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override;
    void onEnter() override;

    const CountJackpotLabels& jackpots() const { return _jackpots; }
    /// The stars of the last spin: counted as the reels land, then as the server counts them.
    int starCount() const { return _starCount; }
    bool isSuperBonusMode() const { return _isSuperBonusMode; }
    VorpaHitStarsReels& starReels() const;

protected:
    std::unique_ptr<Reels> makeReels() override;
    Ref<BaseIcon> makeIcon(rules::Symbol symbol) override;
    void startSpin() override;
    void receivedGameResult() override;
    void playReelStopEffect(int column) override;
    void updateScatterInfoWhileSpinningWithCol(int column) override;
    void continueCheckGameResult() override;
    void showWin(Chips win) override;
    /// The counter of the stars plays meanwhile.
    Seconds figureDelay() const override;
    bool showMultiplier() override;
    void raiseBigWin(Chips win) override;
    void startBonusIn() override;
    void prepareBonusMode() override;
    void resumeFromEntry(const ServerValue& gameInfo) override;
    void prepareNormalMode() override;
    void changedBet(const BetChange& change) override;

private:
    void countStars(int column);
    void slowDown(int column);
    void markStars();
    void showJackpotCounter();
    void setSuperBonusMode(bool on);
    BasePopup* openJackpotPopup(const Achievement& jackpot);

    CountJackpotLabels _jackpots;
    /// By count, from 5 up to 9.
    std::array<Ref<BasePayoutMoney>, 5> _jackpotLabels;
    std::array<Ref<Node>, 5> _jackpotLights;
    Ref<Node> _backlight;
    Ref<Node> _superBonusAlarm;
    Ref<VorpaHitStarsGetFreeSpinText> _freeSpinText;
    int _starCount = 0;
    /// As the server counts them.
    int _toldStars = 0;
    int _extraBonusSpins = 0;
    bool _isSuperBonusMode = false;
};

}  // namespace vorpa
