#pragma once

#include <array>

#include "Classes/Games/BaseSlot.h"
#include "Classes/Games/CountJackpotLabels.h"
#include "Classes/Games/DigitBonusIndicator.h"
#include "Classes/Games/DoredeZave/DoredeZavePick.h"
#include "Classes/Games/DoredeZave/DoredeZaveSummit.h"
#include "Classes/Games/TimedScript.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Engine/Base/Random.h"
#include "Rules/Machines/DoredeZave.h"

namespace vorpa {

/// The free spins left, in the temple's digits.
class DoredeZaveBonusIndicator : public DigitBonusIndicator {
public:
    DoredeZaveBonusIndicator()
        : DigitBonusIndicator("res/BMFont/ziravo_zuvi_bonus_spin.plist", "ziravo_zuvi_bonus_spin_") {}
};

/// Zeus's temple of forty lines. The god stages events while the reels turn: storms that end in free spins among the
/// clouds, Midas who turns the window to gold, Dionysus who multiplies a win. Its plaque shows the grand jackpot of the
/// jars, which follows the bet and the shared pool.
class DoredeZave : public BaseSlot {
public:
    static const MachineDescription kDescription;

    static constexpr int kPickTag = 17;

    DoredeZave() : BaseSlot(kDescription), _jackpots(rules::kDoredeZaveJackpots, {.countsUpFirst = true}) {
        _round = &_pickRound;
    }

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override;

    rules::ZeusEvent event() const { return _event; }
    DoredeZaveJackpotSelectScene* summit() const { return _summit.get(); }
    DoredeZaveSelectMode* coins() const { return _coins.get(); }
    bool isSuperBonusMode() const { return _isSuperBonusMode; }

protected:
    void prepare() override;
    void startSpin() override;
    void touchSpinStop() override;
    void receivedGameResult() override;
    void updateScatterInfoWhileSpinningWithCol(int column) override;
    void checkGameResult() override;
    void continueCheckGameResult() override;
    rules::Evaluation evaluateLines() const override;
    std::string fiveOfAKindImagePathWithValue(rules::Symbol symbol) const override;
    void announceBonus() override;
    void startBonusIn() override;
    void bonusInAnimationEnded() override;
    void prepareBonusMode() override;
    void startBonusInWhenEnterGame() override;
    void finishBonusRun(bool showsTotal) override;
    void resumeFromEntry(const ServerValue& gameInfo) override;
    void bonusProcessing() override;
    Chips roundWin(const ServerValue& response) const override;
    void changedBet(const BetChange& change) override;
    /// The gold of Midas wins every line, and none is drawn over it.
    bool drawsLines() const override { return !rules::isMidas(_event); }

private:
    // The event show while the reels turn.
    void stageEvent();
    TimedScript stagedSteps();
    /// Zeus rises over the reels and keeps watch beside them until the show he began goes on, or his time runs out.
    void showZeus(std::string_view timeline);
    void sendZeusAway();
    void holdReels(bool isHeld);
    void shakeMachine();
    void releaseReels();
    void showMidasWindow();
    /// Bolts strike `symbol` into the window row by row from the bottom, all three rows or the middle one; `landed`
    /// follows.
    void strikeSymbols(rules::Symbol symbol, std::string_view timeline, bool isWhole, std::function<void()> landed);
    /// With no event staged, the storm clouds that bring free spins and the jars that open the pick are lit where
    /// they stand in a row of reels from the first.
    void lightFeatureSymbols();
    /// The cells of the reels in a row from the first that each show `symbol`.
    std::vector<BaseIcon*> leadingSymbols(rules::Symbol symbol) const;
    /// A storm's clouds in a row of reels from the first are lit; after them, and on the lines of the win, the storms
    /// that strike no clouds dim what they find.
    void lightStormClouds();
    void loadReelEffect(std::string_view timeline);
    void endReelEffect(std::string_view timeline);

    // The super bonus: lightning round the reels, a shade and a blinking sign while the server keeps it on.
    void setSuperBonusMode(bool on);
    void showSuperBonus(bool shown);
    /// Free spins among the clouds put the super bonus's show aside, and bring it back when they end.
    void putSuperBonusAside(bool aside);

    // The pick of a jar and of coins on the summit.
    void readPick(const ServerValue& told, std::string_view coinPrefix);
    void lightJars();
    void startPick(bool isResumed);
    void showCoins();
    void endPick();
    void showFreeSpinsWon(int spins);

    // The sky's pans between the reels' hall, the clouds of free spins and the summit.
    void panTo(float height, Seconds duration);
    /// The hall's doors and the sky's clouds move with their sounds.
    void moveDoors(std::string_view timeline);
    void moveClouds(std::string_view timeline);
    void showReels(bool visible);
    void showPanels(bool visible);

    /// Adds the root of one of the machine's layouts over the reels, plays `timeline` on it and removes it at the end.
    Node* playLayer(std::string_view layout, std::string_view timeline, std::function<void()> ended = {}) const;

    struct Pick {
        int tier = 0;
        int litJars = 1;
        int picks = 1;
        DoredeZaveSelectMode::Coins coins{};
    };

    rules::ZeusEvent _event = rules::ZeusEvent::None;
    bool _opensPick = false;
    /// An event has used this spin's stop.
    bool _isStopUsed = false;
    bool _isSuperBonusMode = false;
    Pick _pick;
    /// A coin whose request fails is told and left to be picked again: nothing is posted by itself.
    BonusRound _pickRound{*this, kPickTag, "game", BonusRound::OnFailure::GiveBack};
    Ref<DoredeZaveSelectMode> _coins;
    CountJackpotLabels _jackpots;
    Chips _answeredPool = 0;
    int _awardedSpins = 0;
    /// From the entry into free spins until the clouds have parted.
    bool _isPanning = false;
    Ref<Node> _reelEffect;
    Ref<Node> _zeus;
    Ref<Node> _bigTreasure;
    Ref<DoredeZaveJackpotSelectScene> _summit;
    Ref<BasePayoutMoney> _grandJackpotLabel;
    Ref<Node> _grandJackpotPlaque;
    Ref<Node> _darkLayer;
    Ref<Node> _superBonusDarkLayer;
    Ref<Node> _superBonusModeActivatedText;
    Ref<Node> _reelHideNode;
    Ref<Node> _doorNode;
    Ref<Node> _cloudNode;
    Ref<Node> _titleParentNode;
};

}  // namespace vorpa
