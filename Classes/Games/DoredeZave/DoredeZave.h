#pragma once

#include <array>

#include "Classes/Games/BaseBonusIndicator.h"
#include "Classes/Games/BaseSlot.h"
#include "Classes/Games/DoredeZave/DoredeZavePick.h"
#include "Classes/Games/TimedScript.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Engine/Base/Random.h"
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

/// The summit of the five jars, each on its stand with its prize, and the ball of lightning that hops from jar to jar
/// and lands on the one that the server chose.
class DoredeZaveJackpotSelectScene : public Node {
public:
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override;
    /// Writes each jar's prize at `totalBet` with `pool` in the shared pool.
    void showPrizes(Chips pool, Chips totalBet);
    /// Lights the jar of `tier`, where the ball will land, and those of `litJars`, a bit for each tier.
    void prepare(int tier, int litJars);
    /// The ball drops onto the highest lit jar, hops from jar to jar and lands on the chosen one, which takes the grand
    /// jar's place and shows its prize; `landed` follows.
    void play(std::function<void()> landed);
    /// The hops that the ball makes before it lands.
    int hopsPlanned() const { return _hopsPlanned; }

private:
    struct Jar {
        Ref<Node> jar;
        Ref<Node> stand;
        Ref<Node> well;
        Ref<BasePayoutMoney> prize;
        Vec2 home;
        float scale = 1;
    };

    bool isLit(int jar) const { return (_lit >> jar & 1) != 0; }
    int nextJar(int from, int hopsLeft);
    void arriveAt(int jar);
    void hop(int from, int hopsLeft);
    void land();

    std::array<Jar, 5> _jars;
    Ref<Node> _sceneTitle;
    Ref<Node> _darkLayer;
    Ref<Node> _electricBall;
    Ref<Node> _electricAura;
    int _tier = 0;
    int _lit = 1;
    int _hopsPlanned = 0;
    /// The grand jar's label shows this tier's prize once the ball has landed on it.
    int _shownTier = 0;
    Chips _pool = 0;
    Chips _totalBet = 0;
    std::function<void()> _landed;
    Random _random{29};
};

/// Zeus's temple of forty lines. The god stages events while the reels turn: storms that end in free spins among the
/// clouds, Midas who turns the window to gold, Dionysus who multiplies a win. Its plaque shows the grand jackpot of the
/// jars, which follows the bet and the shared pool.
class DoredeZave : public BaseSlot {
public:
    static const MachineDescription kDescription;

    static constexpr int kPickTag = 17;

    DoredeZave() : BaseSlot(kDescription) { _round = &_pickRound; }

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override;

    rules::ZeusEvent event() const { return _event; }
    DoredeZaveJackpotSelectScene* summit() const { return _summit.get(); }
    DoredeZaveSelectMode* coins() const { return _coins.get(); }
    bool isSuperBonusMode() const { return _isSuperBonusMode; }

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
    void bonusProcessing() override;
    Chips roundWin(const ServerValue& response) const override;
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
    void showReels(bool visible);
    void showPanels(bool visible);

    /// Adds the root of one of the machine's layouts over the reels, plays `timeline` on it and removes it at the end.
    Node* playLayer(std::string_view layout, std::string_view timeline, std::function<void()> ended = {}) const;
    void showGrandJackpot();

    struct Pick {
        int tier = 0;
        int litJars = 1;
        int picks = 1;
        DoredeZaveSelectMode::Coins coins{};
    };

    rules::ZeusEvent _event = rules::ZeusEvent::None;
    bool _opensPick = false;
    bool _isSuperBonusMode = false;
    Pick _pick;
    BonusRound _pickRound{*this, kPickTag, "game"};
    Ref<DoredeZaveSelectMode> _coins;
    Chips _pool = 0;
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
