/*
 * Takes a slot machine from set-up through each spin up to the moment its result is checked.
 * Loading binds the cabinet, registers the listeners and prepares bet, reels and lines; entering
 * then reads the server's strips and resumes an unfinished bonus. A spin passes from
 * `checkBeforeSpin` through `startSpin` to a posted request, whose answer tells the turning reels
 * where to land. The reels report back through two callbacks, the last of which leads to
 * `checkGameResult`. Taps, timers and answers arrive in between and are kept apart by
 * `_isSpinning`, `_stopRequested` and `_exitPending`.
 */
#include "Classes/Games/BaseSlot.h"

#include <algorithm>

#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Games/BasePayTable.h"
#include "Classes/Games/Wins/LevelUp.h"
#include "Classes/Widgets/BaseAnimationNode.h"
#include "Classes/Widgets/CollectChipEffect.h"
#include "Classes/Widgets/MessageBox.h"
#include "Classes/Widgets/MiniPopup.h"
#include "Classes/Widgets/Navigation.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Engine/Director.h"
#include "Engine/Graphics/PictureCache.h"
#include "Engine/Graphics/Texture.h"
#include "Engine/Nodes/Sprite.h"
#include "Engine/Platform/KeyValueStore.h"
#include "Rules/Bets.h"
#include "Rules/Levels.h"

namespace vorpa {
namespace {

/// What the machine shows later is decoded ahead if it is no larger than this: a light or a label that it switches on
/// while the reels turn would stall their frame. The large pictures of its hidden screens wait until first drawn.
constexpr std::int64_t kMostPixelsAhead = 256 * 256;

// Walks the whole tree, hidden nodes included. The limit is on the area, not the sides: 512 by 128
// is 65536 pixels and passes, 512 by 256 does not. The product is taken in 64 bits, so large sides
// cannot overflow it. A texture that several sprites share is listed once for each.
void collectSmallSpriteTextures(const Node& node, std::vector<Texture*>& textures) {
    const auto* sprite = dynamic_cast<const Sprite*>(&node);
    Texture* texture = sprite ? sprite->frame().texture.get() : nullptr;
    if (texture && std::int64_t{texture->width()} * texture->height() <= kMostPixelsAhead) textures.push_back(texture);
    for (const Ref<Node>& child : node.children())
        collectSmallSpriteTextures(*child, textures);
}

constexpr int kPostsPerSpin = 3;
/// Over the panels and the shows of a cabinet, which one built in code lays above its screens, and over the layers
/// that a machine lays on its cabinet, such as a pot beside the reels.
constexpr int kOverCabinet = 10;

constexpr std::string_view kReelTimer = "update";
constexpr std::string_view kRefusalTimer = "leaveAfterRefusal";

constexpr Seconds kResultDelay = 0.8;

int currentTier() {
    return GameInfo::geti("tier");
}

// The bet is kept under the machine's name, so a renamed machine no longer finds the one stored
// before.
std::string storedBetKey(const MachineDescription& machine) {
    return "betOf" + machine.name;
}

}  // namespace

// Setting up.

BaseSlot::BaseSlot(const MachineDescription& description) : _description(description) {}

Ref<Scene> BaseSlot::createScene(const MachineDescription& description) {
    const Ref<BaseSlot> machine = readLayout<BaseSlot>(description.layout);
    return machine ? create<Scene>(machine.get()) : nullptr;
}

// Does by hand what reading a layout does for other machines. `buildCabinet` has to come before
// `onNodeLoaded`, which completes the cabinet and prepares the machine from the nodes bound there.
Ref<Scene> BaseSlot::builtScene(const Ref<BaseSlot>& machine) {
    if (!machine) return nullptr;
    machine->setContentSize(kDesignSize);
    machine->buildCabinet();
    machine->onNodeLoaded();
    const Ref<Scene> scene = create<Scene>(machine.get());
    scene->setName(machine->_description.name + "Slot");
    return scene;
}

bool BaseSlot::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return _cabinet.bind(name, node);
}

// The exit button only sends the event, which this machine hears itself, so that leaving takes the
// one path through `receivedExitGame` whoever asks for it.
Handler BaseSlot::onResolveControlSelector(Node*, std::string_view name) {
    if (name != "touchExit:") return {};
    return [](Node*) { dispatch(events::kExitSlot); };
}

// The listeners come before the refresh is sent, because the machine listens to that event too.
// The cabinet is completed before `prepare`, which uses its nodes without testing them.
void BaseSlot::onNodeLoaded() {
    _cabinet.complete();
    registerListeners();
    dispatch(events::kRefreshTopMenuInfo);
    _audio.preload();
    prepare();
}

void BaseSlot::registerListeners() {
    listen(events::kTouchSpin, &BaseSlot::touchStart);
    listen(events::kTouchSpinStop, &BaseSlot::touchSpinStop);
    listen(events::kTouchStop, &BaseSlot::touchStop);
    listen(events::kTouchAuto, &BaseSlot::touchAuto);
    listen(events::kTouchAutoSpinCount, &BaseSlot::touchAutoSpinCount);
    listen(events::kTouchBet, &BaseSlot::touchBet);
    listen(events::kTouchPayTable, &BaseSlot::touchPayTable);
    listen(events::kChangeBet, &BaseSlot::changedBet);
    if (_description.hasSpeedModes) {
        listen(events::kOnFast, [this] { _requestedSpeed = SpinSpeed::Fast; });
        listen(events::kOnSuperFast, [this] { _requestedSpeed = SpinSpeed::SuperFast; });
        listen(events::kOffFast, [this] { _requestedSpeed = SpinSpeed::Normal; });
    }
    listen(events::kShowInGamePopupList, &BaseSlot::showInGamePopupList);
    listen(events::kRefreshTopMenuInfo, [this] { _shownBalance.markRefreshed(); });
    listen(events::kShowOptions, [] { openPopup("res/Popup/options.lytb"); });
    listen(events::kShowQna, openSupportCenter);
    listen(events::kExitSlot, &BaseSlot::receivedExitGame);
}

// The order matters: the line display is built on the reels, so they must exist first, and the
// strips are loaded and selected before the symbols are built.
void BaseSlot::prepare() {
    restoreBet();
    _reels = makeReels();
    connectReels();
    _lines =
        std::make_unique<LineDisplay>(_description.rules, *_reels, *_cabinet.winLines, _description.result.lineChain);
    makeReelIndex();
    initIcons();
    setWinPayoutFont();

    _freeSpins.prepare();
    if (auto* levelUp = dynamic_cast<LevelUp*>(findChild("_levelUpBox")))
        levelUp->placeBox(_description.result.levelUpAt);
    for (Node* effect : {_cabinet.scatterEffect1, _cabinet.scatterEffect2, _cabinet.multiplyEffect}) {
        effect->setVisible(false);
    }
    _audio.playNormalBackgroundMusic();
}

// What is stored is the total bet, but the panels judge the line bet: with 20 lines a stored 2000
// is tested as 100. If they do not allow it, the tier's first line bet on every line is taken. The
// two values put into `GameInfo` are those that `changedBet` multiplies later.
void BaseSlot::restoreBet() {
    GameUI& panels = *_cabinet.gameUI;
    const int lines = _description.rules.lineCount();
    const Chips stored = keyValueStore().getInteger(storedBetKey(_description));
    _totalBet = panels.isEnableLineBet(stored / lines) ? stored : lines * rules::lineBetsOf(currentTier()).front();
    GameInfo::set("lineBet", lineBet());
    GameInfo::set("numberOfBetLines", lines);
    panels.setShowsLineBet(_description.showsLineBet);
    if (!_description.hasSpeedModes) panels.hideSpeedButton();
    panels.setTotalBet(_totalBet);
}

void BaseSlot::connectReels() {
    _reels->onReelStopped = [this](int column) { reelStopped(column); };
    _reels->onAllStopped = [this] { allReelsStopped(); };
}

// The old display is cleared while its reels are still in place, then built anew, as it belongs to
// one set of reels and one drawer. The callbacks are set again because the incoming reels may
// never have had them. `rules` is kept by address and must outlive its use here.
void BaseSlot::switchReels(std::unique_ptr<Reels>& reels, const rules::MachineRules& rules, BaseLineDrawer& drawer) {
    _lines->clear();
    std::swap(_reels, reels);
    connectReels();
    _playedRules = &rules;
    _lines = std::make_unique<LineDisplay>(rules, *_reels, drawer, _description.result.lineChain);
}

std::unique_ptr<Reels> BaseSlot::makeReels() {
    return std::make_unique<Reels>(_description);
}

Ref<BaseIcon> BaseSlot::makeIcon(rules::Symbol symbol) {
    return create<BaseIcon>(_description, symbol);
}

void BaseSlot::initIcons() {
    _reels->build(*_cabinet.iconsNode, [this](rules::Symbol symbol) { return makeIcon(symbol); });
}

void BaseSlot::makeReelIndex() {
    _reels->strips().loadBuiltIn();
    _reels->strips().select(_freeSpins.isBonusMode() ? rules::kFreeSpinStrips : rules::kNormalStrips);
}

void BaseSlot::setWinPayoutFont() {
    _winCounter.build(*this, _description.payoutFont, _description.result.figureAt);
}

void BaseSlot::onEnter() {
    NetworkLayer::onEnter();
    addTestSpinMenu();
    _cabinet.gameUI->setSelectSpinCountVisible(false);
    const ServerValue lastGameInfo = GameInfo::getJSON("lastGameInfo");
    _reels->strips().loadFromServer(lastGameInfo);
    decodePictures();
    resumeFromEntry(lastGameInfo);
    if (_description.redrawsBalanceOnEntry) dispatch(events::kIncreaseMoney, {});
}

void BaseSlot::addTestSpinMenu() {
    const TestSpins& spins = _description.testSpins;
    // The machine can enter the stage more than once; the first test keeps a second menu from
    // being built.
    if (_testSpinMenu || spins.items.empty() || !TestSpinMenu::isTestBuild()) return;
    _testSpinMenu.emplace(
        *this, *_cabinet.gameBasePositionNode, spins.items,
        [this, &spins] { return spins.opensWhileSpinning || !_isSpinning; },
        [this] { testSpinChosen(_testSpinMenu->number()); });
}

void BaseSlot::testSpinChosen(int) {
    touchStart();
}

// The symbols' pictures are listed whatever their size, and only the sprites found in the tree are
// held to the limit. The list carries bare pointers, for which `_symbolPictures` and the tree hold
// the textures. Clearing first keeps a second entry from adding the same frames again.
void BaseSlot::decodePictures() {
    _symbolPictures.clear();
    for (const SymbolArt& art : _description.symbols) {
        if (!art.picture.empty() && hasImage(art.picture)) _symbolPictures.push_back(pictures().frame(art.picture));
    }
    std::vector<Texture*> textures;
    for (const SpriteFrame& frame : _symbolPictures) {
        if (frame.texture) textures.push_back(frame.texture.get());
    }
    collectSmallSpriteTextures(*this, textures);
    Texture::decodeLater(textures);
}

void BaseSlot::resumeFromEntry(const ServerValue& gameInfo) {
    if (gameInfo["is_bonus_mode"].toInt() == 1) startBonusInWhenEnterGame();
}

void BaseSlot::onExit() {
    _audio.unload();
    for (const std::string& sheet : _cabinet.sheets) {
        unloadSheet(sheet);
    }
    NetworkLayer::onExit();
}

// A spin.

void BaseSlot::checkBeforeSpin() {
    if (_isSpinning) return;
    // The lock is set before anything is taken, so a second call cannot take a second bet. Each
    // way out below must see to its release: `showNoChips` does so at once, while a started spin
    // holds it until its cycle is over.
    setSpinning(true);
    if (!_freeSpins.inBonusRun()) dispatch(events::kRefreshTopMenuInfo);

    if (_freeSpins.isBonusMode()) {
        // With no spin left the run ends instead of turning the reels, and neither bet nor auto
        // play is touched.
        if (_freeSpins.spinsLeft() <= 0) return startBonusOut();
        _freeSpins.takeSpin();
    } else {
        // A respin is neither checked against the balance nor staked, yet it still counts as one
        // of the auto spins. With a balance of 500 and a bet of 1000, an ordinary spin ends here
        // before anything is taken off.
        if (!_isRespin && GameInfo::getBalance() < _totalBet) return showNoChips();
        if (!_isRespin) _shownBalance.stake(_totalBet);
        _autoPlay.takeSpin();
    }
    _cabinet.gameUI->setSelectSpinCountVisible(false);
    // Within a run the field keeps its figure from spin to spin.
    if (!_freeSpins.inBonusRun()) _cabinet.gameUI->setWinMoneyString(0);
    makeReelIndex();
    startSpin();
}

void BaseSlot::showNoChips() {
    GameUI& panels = *_cabinet.gameUI;
    // LATER lowers the bet only in the lowest tier, and only for a machine whose description
    // allows it; otherwise the bet stays as it was.
    const auto lowerBet = [&panels, this] {
        if (currentTier() != rules::kLowestTier || !_description.lowersBetWhenShort) return;
        panels.setTotalBet(panels.enableMaxTotalBet());
    };
    MessageBox box;
    box.message = panels.enableMaxTotalBet() > 0
                      ? "You do not have enough chips for this spin. Buy chips or decrease your bet. "
                        "You can select LATER and the maximum possible bet will be automatically set."
                      : "Buy chips now or check your Friend Points and Vorpa Bonus.";
    box.yes = YesButton::BuyChips;
    box.no = NoButton::Later;
    box.onYes = guarded([] { openPopup(layouts::kShop); });
    box.onNo = guarded(lowerBet);
    box.noCoinText = true;
    showMessageBox(box);

    // This does not wait for the player's choice: auto play is off and the machine is free again
    // while the box is still open.
    _autoPlay.stop();
    setSpinning(false);
    becomeIdle();
}

void BaseSlot::startSpin() {
    if (!_autoPlay.isOn() && !_freeSpins.isBonusMode()) _cabinet.gameUI->setBottomVisible(false);
    _cabinet.gameUI->setRightVisible(false);
    stopAllActions();
    cancelTimer(kResumeTimer);
    // Copied once, so all steps of this spin see the same pace. A tap on the speed button
    // meanwhile changes only `_requestedSpeed`, and counts from the next spin or respin.
    _speed = _requestedSpeed;
    _stopRequested = false;
    _scatterCount = 0;

    // The old lines go before the reels that carry their symbols move. The reels then turn while
    // the request is on its way, with no stops known yet.
    _lines->clear();
    _reels->start();
    checkModeBeforeSpin();
    requestGameResult();
    dispatch(events::kSpinStart);
}

void BaseSlot::checkModeBeforeSpin() {
    _reels->showBlur();
    everyStep(kReelTimer, [this] { _reels->update(); });
}

// Stays within the spin's lock and posts nothing. The stop flag and the scatter count start
// afresh, so the player may hurry these reels too, and only scatters landing now are counted.
void BaseSlot::respinReels(const rules::Stops& stops, unsigned chosen) {
    _speed = _requestedSpeed;
    _stopRequested = false;
    _scatterCount = 0;
    _reels->respin(stops, chosen);
    if (_speed != SpinSpeed::Normal) _reels->stopTogether();
    checkModeBeforeSpin();
    _cabinet.gameUI->enableRightSpinStopBtn(true);
}

RequestParams BaseSlot::betRequest() const {
    return {{"slot_kind", toInt(getSlotKind())}, {"total_bet", _totalBet}, {"tier", currentTier()}};
}

RequestParams BaseSlot::spinRequest() const {
    RequestParams params = betRequest();
    params.insert({{"slot_no", GameInfo::getInstance().slotNo},
                   {"is_bonus_mode", _freeSpins.isBonusMode() ? 1 : 0},
                   {"is_respin", _isRespin ? 1 : 0}});
    if (_testSpinMenu) _testSpinMenu->addTo(params);
    return params;
}

void BaseSlot::requestGameResult() {
    ++_gameRequestCount;
    // Under the spin's own tag, whatever a round posted last.
    post(0, "game", spinRequest());
}

// With a "win_money" of 500, an amount of 200 marked as part of the win and another of 50 that is
// not, this gives 700.
Chips BaseSlot::roundWin(const ServerValue& response) const {
    Chips win = response["win_money"].toChips();
    for (const ExtraAmount& amount : _description.extraAmounts) {
        if (amount.isPartOfWin) win += response[amount.name].toChips();
    }
    return win;
}

void BaseSlot::requestSuccess() {
    // The tag tells a round's answer from a spin's. A round's goes to the round and leaves the
    // count of posts alone; a spin's resets the count and moves the reels on.
    if (_round && _requestTag == _round->tag()) {
        // What a round wins the server has paid; the bar gains it when the round shows it.
        const Chips balanceBefore = GameInfo::getBalance();
        GameInfo::setGameInfo(answer());
        _shownBalance.settle(balanceBefore, GameInfo::getBalance(), roundWin(response()));
        return _round->answered(response());
    }
    _gameRequestCount = 0;
    GameInfo::setJSON("response", response());
    receivedGameResult();
}

// The order of the tests decides who deals with the failure. A round that keeps the player comes
// first, then a refusal by the server, then any other round. Only a spin left without an answer is
// posted again.
void BaseSlot::requestFailed() {
    const auto leave = guarded([this] {
        dispatch(events::kRefreshTopMenuInfo);  // the bar has taken off a bet that the server has not
        exitGame();
    });
    const bool isRounds = _round && _requestTag == _round->tag();
    if (isRounds && _round->keepsThePlayerWhenRefused()) return _round->failed();
    // The server's box says why it refused, and asking again would be refused again: the player leaves once it is read.
    if (!gotNoAnswer()) {
        // Looks at each step whether the box is still up. The timer cancels itself before leaving,
        // so that the player is sent out once.
        return everyStep(kRefusalTimer, [this, leave] {
            if (director().runningScene()->childOfType<MiniPopup>()) return;
            cancelTimer(kRefusalTimer);
            leave();
        });
    }
    if (isRounds) return _round->failed();
    // The count includes the post that has just failed: the first failure finds 1 and the second
    // 2, and both post again without asking. The third finds 3 and goes on to the box. Retry does
    // not reset the count, so if its post fails too, the box comes back at once.
    if (_gameRequestCount < kPostsPerSpin) return requestGameResult();
    // A player who has already asked to leave is not asked whether to try again.
    if (_exitPending) return leave();

    MessageBox box;
    box.message = messages::kCheckConnection;
    box.yes = YesButton::Retry;
    box.no = NoButton::Later;
    box.onYes = guarded([this] { requestGameResult(); });
    box.onNo = leave;
    showMessageBox(box);
}

void BaseSlot::requestRejected() {
    showMessage(messages::kCheckConnection, guarded([this] { exitGame(); }));
}

// The old balance is read before the answer is stored. The reels must have their stops before they
// can be told to stop together, and the stop button is enabled last, once there is a landing to
// hurry.
void BaseSlot::receivedGameResult() {
    const Chips balanceBefore = GameInfo::getBalance();
    storeSpinAnswer(answer());
    if (_testSpinMenu) _testSpinMenu->read(response());
    _result.read(response(), _description.keepsUntoldSpinsLeft, _description.extraAmounts);
    // The amounts that are part of the win are in the balance too, and are shown and collected with it.
    _shownBalance.settle(balanceBefore, GameInfo::getBalance(),
                         _result.winMoney + _result.extraWin + _result.creditedApart);
    if (_result.entersFreeSpins()) _freeSpins.countAward();

    _reels->arm(_result.stops);
    if (_speed != SpinSpeed::Normal) _reels->stopTogether();
    dispatch(events::kRefreshGameLeftUi);
    _cabinet.gameUI->enableRightSpinStopBtn(true);
}

// With five reels, the second effect ends as column 3 lands and the first as column 4 does. Both
// are stopped before the scatters are counted, as that step may start the first effect for the
// last reel.
void BaseSlot::reelStopped(int column) {
    if (_description.effects.soundsEachLanding) playReelStopEffect(column);
    const int reelsToCome = _reels->columns() - 1 - column;
    if (reelsToCome == 1) _cabinet.scatterEffect2->stopAnimate();
    if (reelsToCome == 0) _cabinet.scatterEffect1->stopAnimate();
    updateScatterInfoWhileSpinningWithCol(column);
}

void BaseSlot::updateScatterInfoWhileSpinningWithCol(int column) {
    const rules::ScatterRule& rule = _description.rules.scatterRule;
    const rules::Window window = _reels->window();
    const rules::Symbols cells = window.column(column);
    // A rule that names a row looks at that one cell; a negative row means the whole column.
    const auto counted = rule.onlyRow < 0 ? cells : cells.subspan(rule.onlyRow, 1);
    const bool hasScatter =
        std::ranges::any_of(counted, [&](rules::Symbol symbol) { return isScatterValue(symbol, column); });
    // A reel adds at most one, even with two scatters on it. `scatter` stays 0 for a reel without
    // any, so a plain landing after two scatters does not set off their sound again.
    const int scatter = hasScatter ? ++_scatterCount : 0;

    std::vector<int> laterReels;
    for (int later = column + 1; later < _reels->columns(); ++later) {
        if (rule.canHoldOne(later)) laterReels.push_back(later);
    }
    // Say suspense begins after 2 and the scatters land on columns 0 and 2 of five: columns 3 and
    // 4 are then expected, each only if the rule lets it hold a scatter. With no such reel to
    // come, slowing would lead to nothing, and the landing gets one of the sounds below.
    if (scatter == rule.suspenseAfter && rule.canHoldOne(column) && !laterReels.empty()) {
        if (!buildsSuspense()) return;
        _audio.playScatterEffect(1, isSuperFast());
        for (const int later : laterReels) {
            _reels->expect(later);
        }
    } else if (scatter == 1 && column == 0 && _speed == SpinSpeed::Normal) {
        _audio.playScatterEffect(0, isSuperFast());
    } else if (scatter >= 3) {
        _audio.playScatterEffect(2, isSuperFast());
    } else {
        _audio.playReelStopEffect();
    }

    const int last = _reels->columns() - 1;
    // With five reels this holds when column 3 has landed and only the last still turns. The
    // effect plays from here until `reelStopped` ends it at column 4.
    if (column + 1 == last && (*_reels)[last].motion.isExpected) showExpectation(*_cabinet.scatterEffect1);
}

void BaseSlot::playReelStopEffect(int) {
    _audio.playReelStopEffect();
}

bool BaseSlot::isScatterValue(rules::Symbol symbol, int) const {
    return _description.rules.scatters.contains(symbol);
}

void BaseSlot::showExpectation(BaseAnimationNode& effect) {
    effect.runAnimationsSequenceNamed(_description.scatterTimeline);
    _audio.playScatterExpectationEffect();
}

void BaseSlot::allReelsStopped() {
    // The reels stand, so their step timer has no more to do; each spin or respin sets it again in
    // `checkModeBeforeSpin`. A pending exit goes before the show of the result, whose answer has
    // been taken in already.
    cancelTimer(kReelTimer);
    _cabinet.gameUI->enableRightSpinStopBtn(false);
    if (_exitPending) return exitGame();
    after(kResultDelay, [this] { checkGameResult(); });
}

// The player's wishes.

void BaseSlot::touchStart() {
    // The lock is tested here as well as in `checkBeforeSpin`, so a machine that overrides that
    // step still ignores a tap during a spin.
    if (!_isSpinning) checkBeforeSpin();
}

void BaseSlot::touchSpinStop() {
    _cabinet.gameUI->enableRightSpinStopBtn(false);
    // The order of the two tests matters: the flag is set only when the reels are stopping, so an
    // earlier tap does not use it up. Once set, it keeps further taps from hurrying the reels
    // again, and `buildsSuspense` slows them no more.
    if (_reels->state() == ReelState::Stopping && !std::exchange(_stopRequested, true)) _reels->hurry();
}

void BaseSlot::touchStop() {
    _autoPlay.stop();
    if (_isSpinning) _cabinet.gameUI->setBottomVisible(false);
}

void BaseSlot::touchAuto() {
    _autoPlay.toggle();
    // During a spin this start is ignored, and auto play goes on from `checkAutoSpin` when the
    // cycle is over.
    if (_autoPlay.isOn()) touchStart();
}

void BaseSlot::touchAutoSpinCount(int count) {
    _autoPlay.start(count);
    if (!_isSpinning) checkAutoSpin();
}

void BaseSlot::touchPayTable() {
    // Read anew at each opening, so the labels show the pays at the present bet. They exist once
    // the layout is read, hence the texts come after it.
    if (BasePayTable* payTable = addChild(readLayout<BasePayTable>(_description.payTable.layout), kOverCabinet)) {
        payTable->setPayLabelValues(payTableLabels());
    }
}

std::vector<std::string> BaseSlot::payTableLabels() const {
    return payTableTexts(_description, _description.rules.unitOf(_totalBet));
}

void BaseSlot::changedBet(const BetChange&) {
    // The event's own value is not used: a line bet of 100 on 20 lines, both read from `GameInfo`,
    // makes 2000.
    keepTotalBet(GameInfo::getll("lineBet") * GameInfo::geti("numberOfBetLines"));
}

void BaseSlot::keepTotalBet(Chips total) {
    _totalBet = total;
    if (currentTier() == rules::kLowestTier) keyValueStore().setInteger(storedBetKey(_description), _totalBet);
}

// While the reels are turning the wish is only noted. `allReelsStopped` acts on it once they
// stand, or `requestFailed` when the posts are used up. In any other state of the reels the
// machine leaves at once.
void BaseSlot::receivedExitGame() {
    if (!_isSpinning) GameInfo::getInstance().slotLeft = true;
    _exitPending = true;
    if (_reels->state() != ReelState::Turning) exitGame();
}

void BaseSlot::exitGame() {
    openLoading(SlotKind::Lobby);
}

}  // namespace vorpa
