#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "Classes/Core/Events.h"
#include "Classes/Core/NetworkLayer.h"
#include "Classes/Games/AutoPlay.h"
#include "Classes/Games/BonusRound.h"
#include "Classes/Games/FreeSpinRun.h"
#include "Classes/Games/LineDisplay.h"
#include "Classes/Games/MachineAudio.h"
#include "Classes/Games/PopupQueue.h"
#include "Classes/Games/ShownBalance.h"
#include "Classes/Games/SpinResult.h"
#include "Classes/Games/WinCounter.h"
#include "Classes/Widgets/TestSpinMenu.h"
#include "Engine/Scene/Scene.h"

namespace vorpa {

class BaseAnimationNode;
class BaseBMLabel;
class Button;

enum class SpinSpeed { Normal, Fast, SuperFast };

/// The base of every machine, and by itself the classic one. It conducts the units below through a spin, in the order
/// in which its virtual steps are declared; a machine gives it a description and overrides the steps where it differs.
/// The server decides every outcome. The lines are evaluated here only to know what to light.
class BaseSlot : public NetworkLayer {
public:
    /// The classic machine's. Every machine has one under this name, which the table of factories reads.
    static const MachineDescription kDescription;

    explicit BaseSlot(const MachineDescription& description = kDescription);

    /// A scene of the described layout. A machine that is built in code has its own, from `builtScene`.
    static Ref<Scene> createScene(const MachineDescription& description);
    /// The scene of a machine that builds its cabinet in code, named after it and "Slot": `buildCabinet`, then the
    /// set-up of a read one.
    static Ref<Scene> builtScene(const Ref<BaseSlot>& machine);

    const MachineDescription& description() const { return _description; }
    SlotKind getSlotKind() const { return _description.kind; }
    const std::string& getSlotName() const { return _description.name; }
    const Cabinet& cabinet() const { return _cabinet; }
    Reels& reels() const { return *_reels; }
    /// The rules by which the reels that turn now are read.
    const rules::MachineRules& playedRules() const { return *_playedRules; }
    const FreeSpinRun& freeSpins() const { return _freeSpins; }
    Chips totalBet() const { return _totalBet; }
    Chips lineBet() const { return _totalBet / _description.rules.lineCount(); }
    /// From the start of a spin until it has been shown and the next may begin.
    bool isSpinning() const { return _isSpinning; }
    bool isSuperFast() const { return _speed == SpinSpeed::SuperFast; }
    /// The pace that the speed button has chosen for the coming spins.
    SpinSpeed requestedSpeed() const { return _requestedSpeed; }
    const AutoPlay& autoPlay() const { return _autoPlay; }
    /// Whether the machine has a round of its own, such as its wheels, and whether it is being played.
    bool hasRound() const { return _round != nullptr; }
    bool isInRound() const { return _round && _round->isRunning(); }
    /// A button of the machine's feature that waits for the player's tap to go on, such as a wheel's spin button;
    /// null while there is none.
    virtual Button* waitingButton() const { return nullptr; }

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;
    void onNodeLoaded() override;
    void onEnter() override;
    void onExit() override;

    void requestSuccess() override;
    void requestFailed() override;
    void requestRejected() override;

protected:
    // Setting up.

    /// Where a machine built in code makes its nodes and binds those of the framework into `_cabinet`.
    virtual void buildCabinet() {}
    /// The events that the machine answers. A machine that answers more adds its own after these.
    virtual void registerListeners();
    /// The layout is bound; the machine is not yet on the stage.
    virtual void prepare();
    virtual std::unique_ptr<Reels> makeReels();
    virtual Ref<BaseIcon> makeIcon(rules::Symbol symbol);
    virtual void initIcons();
    /// Also comes before every spin.
    virtual void makeReelIndex();
    virtual void setWinPayoutFont();

    // A spin.

    /// Takes the bet or a free spin, or finds that there is none to take.
    virtual void checkBeforeSpin();
    virtual void startSpin();
    /// Sets the started reels in motion.
    virtual void checkModeBeforeSpin();
    virtual void touchSpinStop();
    /// From now on spins turn `reels`, whose lines are read by `rules` and drawn on `drawer`; the reels that turned so
    /// far come back in `reels`' place. A machine with a second set of reels, or rows by level, swaps them so.
    void switchReels(std::unique_ptr<Reels>& reels, const rules::MachineRules& rules, BaseLineDrawer& drawer);
    /// Turns the `chosen` reels again within the spin and lands them on `stops`, without a request: a respin whose
    /// outcome the rules know. The result step follows as after any spin.
    void respinReels(const rules::Stops& stops, unsigned chosen = Reels::kEveryReel);
    /// What each request of play tells of the machine: its kind, the total bet and the tier. A round's add their own.
    RequestParams betRequest() const;
    virtual RequestParams spinRequest() const;
    virtual void requestGameResult();
    /// Reads `response()` into `_result` and tells the reels where to stop.
    virtual void receivedGameResult();
    /// A reel has stopped.
    virtual void playReelStopEffect(int column);
    virtual void updateScatterInfoWhileSpinningWithCol(int column);
    virtual bool isScatterValue(rules::Symbol symbol, int column) const;

    // Its result.

    /// The reels stand. A feature that changes symbols comes here, and calls `continueCheckGameResult` when done.
    virtual void checkGameResult();
    virtual void continueCheckGameResult();
    /// The symbols as they count on the lines.
    virtual rules::Window prepareCalculateWinMoney() const;
    virtual rules::Evaluation evaluateLines() const;
    /// What the result shows as the spin's win: the lines', with the amounts that are part of the win where the
    /// description says so.
    virtual Chips shownWin() const {
        return _result.winMoney + (_description.result.showsWholeWin ? _result.extraWin : 0);
    }
    /// Only for a win above 0: `countWin`, then `showWinningSymbols`.
    virtual void showWin(Chips win);
    /// The large figure counts the win up and then collects it; in super-fast mode a run only adds it to its total.
    void countWin(Chips win);
    /// Lights the winning symbols and lines, dims the others and plays the win's sound.
    virtual void showWinningSymbols();
    /// The win in the panel, then the popups that the result raises; `bonusProcessing` follows them.
    void endResult(Chips win);
    /// How long the lit symbols stand alone before the figure counts the win and the popups come, while a show of the
    /// machine's own plays.
    virtual Seconds figureDelay() const { return 0; }
    /// The symbols that the cycle of lines leaves lit: the scatters of a spin that wins free spins.
    virtual rules::SymbolSet undimmedInCycle() const;
    /// Whether the lines shown in turn light their symbols, or leave them as the result left them.
    virtual bool lightsInCycle() const { return true; }
    /// Starts the effect of a multiplied win, and says whether it is one.
    virtual bool showMultiplier();
    virtual void showWinningIcon(BaseIcon& icon);
    /// Draws the lines that won, all at once or each in turn, unless the machine draws none.
    void showWinningLines();
    /// For a spin that wins free spins where they are announced with its result: marks the scatters as hit.
    void markScatters();
    /// For such a spin that won nothing: the marked symbols go on, and the others are dimmed.
    void showMarkedSymbols();
    /// Whether this spin's winning lines are drawn: by default as the machine's description says.
    virtual bool drawsLines() const { return _description.result.drawsLines; }
    /// A test build's item `number` is chosen, and the spin that asks for it starts unless one is under way.
    virtual void testSpinChosen(int number);
    virtual void normalModeWinMoneyEffect(Chips win);
    /// Starts `flight` of coins from `from` to the balance, which shows `win` collected.
    void collectWin(Chips win, void (*flight)(Chips, Vec2), Vec2 from);
    virtual void BonusModeWinMoneyEffect(Chips win);
    /// A round's win counted up and dropped into the round's total, then `next`; nothing won goes straight on.
    void countRoundWin(Chips win, std::function<void()> next);
    /// Once the popups of the result have been seen.
    virtual void showLevelUpPopup();
    /// The result is on show. A feature that follows from it comes here, and raises its own popups.
    virtual void raisePopups();
    /// Raises the popups of a ticket that an answer brings, and of a tournament's prize that waits.
    void raiseTicketAndPrize(std::optional<int> ticket);
    /// Raises the big win of the tier that `win` reaches by the machine's limits, if any; only outside a run.
    virtual void raiseBigWin(Chips win);
    /// The big win of the tier that `win` reaches by `limits` at the present bet; none below their lowest.
    std::optional<Achievement> bigWinBy(Chips win, const BigWinLimits& limits) const;
    virtual std::string fiveOfAKindImagePathWithValue(rules::Symbol symbol) const;
    virtual void showInGamePopupList();
    /// The popups are done: on to free spins, or to the pause.
    virtual void bonusProcessing();
    virtual Seconds pauseAfterResult() const;
    /// The cycle is over: spins again, or hands the machine back to the player.
    virtual void checkAutoSpin();

    // Free spins.

    virtual bool entersBonus() const;
    /// What is seen and heard in the three seconds before `startBonusIn`.
    virtual void announceBonus();
    /// Lights the scatters that open the bonus, or without `animates` only lets them stand out, and dims the rest.
    void showTriggeringScatters(bool animates);
    virtual void startBonusIn();
    /// What `_bonusIn` plays at the entry.
    virtual std::string entryTimeline() const { return "once"; }
    virtual void prepareBonusMode();
    virtual void bonusInAnimationEnded();
    /// Takes up what the player left unfinished, from the answer that let the player in.
    virtual void resumeFromEntry(const ServerValue& gameInfo);
    /// Has the symbols' pictures and the machine's small sprites, shown or not, decoded beside the first frames, which
    /// decode at once what they show. The large pictures of what it shows only later, such as its feature's screens,
    /// are decoded when first drawn, and never if they are not.
    void decodePictures();
    virtual void startBonusInWhenEnterGame();
    /// For a feature taken up at the entry: its bet from `gameInfo`'s "total_bet", locked, and the right bar out.
    void resumeBet(const ServerValue& gameInfo);
    /// No free spin is left. Comes again after the popups, if it raises any.
    virtual void startBonusOut();
    /// The run that ends now has shown the popups that its total raised.
    bool hasShownBonusOutPopups() const { return _hasShownBonusOutPopups; }
    /// Flies the run's total from its field to the balance, and counts the field down.
    void collectBonusTotal();
    /// The total of the run has been collected: its end screen, or what a machine plays before it.
    virtual void finishBonusRun(bool showsTotal);
    /// Plays `_bonusOut` with the total, and goes back to the normal scenery so far into it.
    void showEndScreen(Seconds normalModeAfter);
    virtual void prepareNormalMode();
    virtual void bonusOutAnimationEnded();
    /// Once a run's end screen is over: the next spin, to the normal music.
    void playOnAfterBonusRun();

    // The player's other wishes.

    virtual void touchBet() {}
    virtual void touchPayTable();
    /// The texts of the pay table's labels, in their order, at the present bet.
    virtual std::vector<std::string> payTableLabels() const;
    virtual void changedBet(const BetChange& change);
    /// Plays `total` from now on, and keeps it for the next visit where the tier is the lowest.
    void keepTotalBet(Chips total);

    /// Opens the popups that have been raised; `bonusProcessing` follows the last.
    void runPopupQueue();
    /// Whether two scatters are worth slowing the reels for: not in the fast modes, nor after a tap on stop.
    bool buildsSuspense() const { return _speed == SpinSpeed::Normal && !_stopRequested; }
    /// The player has asked to leave while the reels turned, and the machine leaves once they stand.
    bool isExitPending() const { return _exitPending; }
    /// Plays the scatter timeline on `effect`, with its sound.
    void showExpectation(BaseAnimationNode& effect);
    void exitGame();
    /// From the start of a spin until its cycle is over, the spin and the bet are locked.
    void setSpinning(bool spinning);
    /// Runs `step` after `delay`, or now when there is none.
    void thenAfter(Seconds delay, std::function<void()> step);

    const MachineDescription& _description;
    Cabinet _cabinet;
    std::unique_ptr<Reels> _reels;
    std::unique_ptr<LineDisplay> _lines;
    WinCounter _winCounter{_cabinet};
    FreeSpinRun _freeSpins{_description, _cabinet};
    AutoPlay _autoPlay{_cabinet};
    PopupQueue _popups{_description};
    MachineAudio _audio{_description};
    /// Held, so that a symbol coming into view for the first time does not stall the reels' frame.
    std::vector<SpriteFrame> _symbolPictures;
    ShownBalance _shownBalance;

    /// What a round's answer credits, which the round's show collects from `_shownBalance`: by default "win_money".
    virtual Chips roundWin(const ServerValue& response) const;

    /// The round whose answers come to the machine, if it has one.
    BonusRound* _round = nullptr;
    SpinResult _result;
    Chips _totalBet = 0;
    SpinSpeed _speed = SpinSpeed::Normal;
    /// On the reels that have stopped so far.
    int _scatterCount = 0;
    /// The next spin starts by itself and costs nothing. The machines that have respins set and clear it.
    bool _isRespin = false;

private:
    /// Takes up auto play after a run resumed on entry; a spin cancels it.
    static constexpr std::string_view kResumeTimer = "startBonusInWhenEnterGame";

    void restoreBet();
    void touchStart();
    void touchStop();
    void touchAuto();
    void touchAutoSpinCount(int count);
    void receivedExitGame();

    void connectReels();
    void becomeIdle();
    void showNoChips();
    void addTestSpinMenu();
    void reelStopped(int column);
    void allReelsStopped();
    void playBonusInMusicAfter(Seconds delay);
    bool raiseBonusOutPopups();
    /// A run that won nothing ends without a total, yet play waits for its end screen as though it were shown.
    void endEmptyRunUnseen();

    const rules::MachineRules* _playedRules = &_description.rules;
    SpinSpeed _requestedSpeed = SpinSpeed::Normal;
    /// Posts since the last answer.
    int _gameRequestCount = 0;
    bool _isSpinning = false;
    bool _stopRequested = false;
    bool _exitPending = false;
    /// The popups that end a run have been raised.
    bool _bonusOutQueued = false;
    bool _hasShownBonusOutPopups = false;
    /// On a test build, for a machine that has test spins.
    std::optional<TestSpinMenu> _testSpinMenu;
};

}  // namespace vorpa
