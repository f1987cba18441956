#pragma once

#include <array>

#include "Classes/Games/BaseBonusIndicator.h"
#include "Classes/Games/BaseSlot.h"
#include "Classes/Games/TimedScript.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Rules/Machines/DoredeZave.h"

namespace vorpa {

/// The free spins left, as the counter of every machine shows them.
class DoredeZaveBonusIndicator : public BaseBonusIndicator {};

/// The banner of the free spins won, with the count of them.
class DoredeZaveGetFreeSpinText : public Node {
public:
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    /// Pops the count up under the banner while it shows.
    void showCount(int spins);

private:
    Ref<BasePayoutMoney> _freeSpinLabel;
};

/// The summit of the five jars, each on its stand with its prize, and the ball of lightning that picks one.
class DoredeZaveJackpotSelectScene : public Node {
public:
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override;
    /// Writes each jar's prize at `totalBet` with `pool` in the shared pool.
    void showPrizes(Chips pool, Chips totalBet);

private:
    struct Jar {
        Ref<Node> jar;
        Ref<Node> stand;
        Ref<BasePayoutMoney> prize;
    };

    std::array<Jar, 5> _jars;
    Ref<Node> _sceneTitle;
    Ref<Node> _darkLayer;
    Ref<Node> _electricBall;
    Ref<Node> _electricAura;
};

/// Zeus's temple of forty lines. The god stages events while the reels turn: storms that end in free spins among the
/// clouds, Midas who turns the window to gold, Dionysus who multiplies a win. Its plaque shows the grand jackpot of the
/// jars, which follows the bet and the shared pool.
class DoredeZave : public BaseSlot {
public:
    static const MachineDescription kDescription;

    DoredeZave() : BaseSlot(kDescription) {}

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override;

    rules::ZeusEvent event() const { return _event; }

protected:
    void prepare() override;
    void startSpin() override;
    void receivedGameResult() override;
    void updateScatterInfoWhileSpinningWithCol(int column) override;
    void checkGameResult() override;
    void announceBonus() override;
    void startBonusIn() override;
    void bonusInAnimationEnded() override;
    void startBonusInWhenEnterGame() override;
    void finishBonusRun(bool showsTotal) override;
    void resumeFromEntry(const ServerValue& gameInfo) override;

private:
    // The event show while the reels turn.
    void stageEvent();
    TimedScript stagedSteps() const;
    void holdReels(bool isHeld);
    void shakeMachine();
    void releaseReels();
    void showMidasWindow();
    void strikeClouds();
    void endReelEffect(std::string_view timeline);

    // The sky's pans between the reels' hall, the clouds of free spins and the summit.
    void panTo(float height, Seconds duration);
    void showReels(bool visible);

    /// Adds the root of one of the machine's layouts over the reels, plays `timeline` on it and removes it at the end.
    Node* playLayer(std::string_view layout, std::string_view timeline) const;
    void showGrandJackpot();

    rules::ZeusEvent _event = rules::ZeusEvent::None;
    Chips _pool = 0;
    int _awardedSpins = 0;
    /// From the entry into free spins until the clouds have parted.
    bool _isPanning = false;
    Ref<Node> _reelEffect;
    Ref<Node> _bigTreasure;
    Ref<DoredeZaveJackpotSelectScene> _summit;
    Ref<BasePayoutMoney> _grandJackpotLabel;
    Ref<Node> _darkLayer;
    Ref<Node> _superBonusDarkLayer;
    Ref<Node> _superBonusModeActivatedText;
    Ref<Node> _reelHideNode;
    Ref<Node> _doorNode;
    Ref<Node> _cloudNode;
    Ref<Node> _titleParentNode;
};

}  // namespace vorpa
