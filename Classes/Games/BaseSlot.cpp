#include "Classes/Games/BaseSlot.h"

#include <algorithm>

#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Core/ZvAudioEngine.h"
#include "Classes/Games/BasePayTable.h"
#include "Classes/Widgets/BaseAnimationNode.h"
#include "Classes/Widgets/BaseBMLabel.h"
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

/// What the machine shows later, such as a label that lights with the bet, is decoded with the rest.
void collectSpriteTextures(const Node& node, std::vector<Texture*>& textures) {
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node); sprite && sprite->frame()) {
        textures.push_back(sprite->frame().texture.get());
    }
    for (const Ref<Node>& child : node.children())
        collectSpriteTextures(*child, textures);
}

constexpr int kPostsPerSpin = 3;
/// Over the panels and the shows of a cabinet, which one built in code lays above its screens.
constexpr int kOverCabinet = 3;
constexpr Vec2 kTotalWinField{565, 30};

constexpr std::string_view kReelTimer = "update";
constexpr std::string_view kResumeTimer = "startBonusInWhenEnterGame";
constexpr std::string_view kBonusInMusicTimer = "bonusInMusic";
constexpr std::string_view kRefusalTimer = "leaveAfterRefusal";

constexpr Seconds kResultDelay = 0.8;
constexpr Seconds kMultiplierDelay = 0.5;
constexpr Seconds kMultiplierDuration = 0.6;
constexpr Seconds kBonusAnnouncement = 3;
constexpr Seconds kBannerDuration = 2;
/// A jackpot won in a round stays on show for so long.
constexpr Seconds kRoundJackpotShown = 11;
constexpr Seconds kSceneryUnderScreen = 0.333;
constexpr Seconds kPauseAfterScreen = 1;
constexpr Seconds kResumeDelay = 3;
constexpr Seconds kCollectDuration = 2;

struct Pause {
    Seconds afterWin;
    Seconds afterLoss;
};
/// By `SpinSpeed`.
constexpr Pause kPauses[]{{4, 0.5}, {3, 0.5}, {0.5, 0.3}};

int currentTier() {
    return GameInfo::geti("tier");
}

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

Ref<Scene> BaseSlot::builtScene(const Ref<BaseSlot>& machine) {
    if (!machine) return nullptr;
    machine->setContentSize(kDesignSize);
    machine->buildCabinet();
    machine->onNodeLoaded();
    return create<Scene>(machine.get());
}

bool BaseSlot::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return _cabinet.bind(name, node);
}

Handler BaseSlot::onResolveControlSelector(Node*, std::string_view name) {
    if (name != "touchExit:") return {};
    return [](Node*) { dispatch(events::kExitSlot); };
}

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

void BaseSlot::prepare() {
    restoreBet();
    _reels = makeReels();
    connectReels();
    _lines = std::make_unique<LineDisplay>(_description.rules, *_reels, *_cabinet.winLines);
    makeReelIndex();
    initIcons();
    setWinPayoutFont();

    _freeSpins.prepare();
    for (Node* effect : {_cabinet.scatterEffect1, _cabinet.scatterEffect2, _cabinet.multiplyEffect}) {
        effect->setVisible(false);
    }
    _audio.playNormalBackgroundMusic();
}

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

void BaseSlot::switchReels(std::unique_ptr<Reels>& reels, const rules::MachineRules& rules, BaseLineDrawer& drawer) {
    _lines->clear();
    std::swap(_reels, reels);
    connectReels();
    _playedRules = &rules;
    _lines = std::make_unique<LineDisplay>(rules, *_reels, drawer);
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
    if (_testSpinMenu || spins.items.empty() || !TestSpinMenu::isTestBuild()) return;
    _testSpinMenu.emplace(
        *this, *_cabinet.gameBasePositionNode, spins.items,
        [this, &spins] { return spins.opensWhileSpinning || !_isSpinning; }, [this] { touchStart(); });
}

void BaseSlot::decodePictures() {
    _symbolPictures.clear();
    for (const SymbolArt& art : _description.symbols) {
        if (!art.picture.empty() && hasImage(art.picture)) _symbolPictures.push_back(pictures().frame(art.picture));
    }
    std::vector<Texture*> textures;
    for (const SpriteFrame& frame : _symbolPictures) {
        if (frame.texture) textures.push_back(frame.texture.get());
    }
    collectSpriteTextures(*this, textures);
    Texture::decodeTogether(textures);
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
    setSpinning(true);
    if (!_freeSpins.inBonusRun()) dispatch(events::kRefreshTopMenuInfo);

    if (_freeSpins.isBonusMode()) {
        if (_freeSpins.spinsLeft() <= 0) return startBonusOut();
        _freeSpins.takeSpin();
    } else {
        if (!_isRespin && GameInfo::getBalance() < _totalBet) return showNoChips();
        if (!_isRespin) _shownBalance.stake(_totalBet);
        _autoPlay.takeSpin();
    }
    _cabinet.gameUI->setSelectSpinCountVisible(false);
    if (!_freeSpins.inBonusRun()) _cabinet.gameUI->setWinMoneyString(0);
    makeReelIndex();
    startSpin();
}

void BaseSlot::showNoChips() {
    GameUI& panels = *_cabinet.gameUI;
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

    _autoPlay.stop();
    setSpinning(false);
    becomeIdle();
}

void BaseSlot::startSpin() {
    if (!_autoPlay.isOn() && !_freeSpins.isBonusMode()) _cabinet.gameUI->setBottomVisible(false);
    _cabinet.gameUI->setRightVisible(false);
    stopAllActions();
    cancelTimer(kResumeTimer);
    _speed = _requestedSpeed;
    _stopRequested = false;
    _scatterCount = 0;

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

void BaseSlot::respinReels(const rules::Stops& stops, unsigned chosen) {
    _speed = _requestedSpeed;
    _stopRequested = false;
    _scatterCount = 0;
    _reels->respin(stops, chosen);
    if (_speed != SpinSpeed::Normal) _reels->stopTogether();
    checkModeBeforeSpin();
    _cabinet.gameUI->enableRightSpinStopBtn(true);
}

RequestParams BaseSlot::spinRequest() const {
    RequestParams params{{"slot_kind", toInt(getSlotKind())},
                         {"total_bet", _totalBet},
                         {"tier", currentTier()},
                         {"slot_no", GameInfo::getInstance().slotNo},
                         {"is_bonus_mode", _freeSpins.isBonusMode() ? 1 : 0},
                         {"is_respin", _isRespin ? 1 : 0}};
    if (_testSpinMenu) _testSpinMenu->addTo(params);
    return params;
}

void BaseSlot::requestGameResult() {
    ++_gameRequestCount;
    // Under the spin's own tag, whatever a round posted last.
    post(0, "game", spinRequest());
}

Chips BaseSlot::roundWin(const ServerValue& response) const {
    Chips win = response["win_money"].toChips();
    for (const ExtraAmount& amount : _description.extraAmounts) {
        if (amount.isPartOfWin) win += response[amount.name].toChips();
    }
    return win;
}

void BaseSlot::requestSuccess() {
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

void BaseSlot::requestFailed() {
    const auto leave = guarded([this] {
        dispatch(events::kRefreshTopMenuInfo);  // the bar has taken off a bet that the server has not
        exitGame();
    });
    // The server's box says why it refused, and asking again would be refused again: the player leaves once it is read.
    if (!gotNoAnswer()) {
        return everyStep(kRefusalTimer, [this, leave] {
            if (director().runningScene()->childOfType<MiniPopup>()) return;
            cancelTimer(kRefusalTimer);
            leave();
        });
    }
    if (_round && _requestTag == _round->tag()) return _round->failed();
    if (_gameRequestCount < kPostsPerSpin) return requestGameResult();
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

void BaseSlot::reelStopped(int column) {
    playReelStopEffect(column);
    const int reelsToCome = _reels->columns() - 1 - column;
    if (reelsToCome == 1) _cabinet.scatterEffect2->stopAnimate();
    if (reelsToCome == 0) _cabinet.scatterEffect1->stopAnimate();
    updateScatterInfoWhileSpinningWithCol(column);
}

void BaseSlot::updateScatterInfoWhileSpinningWithCol(int column) {
    const rules::ScatterRule& rule = _description.rules.scatterRule;
    const rules::Window window = _reels->window();
    const rules::Symbols cells = window.column(column);
    const auto counted = rule.onlyRow < 0 ? cells : cells.subspan(rule.onlyRow, 1);
    const bool hasScatter =
        std::ranges::any_of(counted, [&](rules::Symbol symbol) { return isScatterValue(symbol, column); });
    const int scatter = hasScatter ? ++_scatterCount : 0;

    std::vector<int> laterReels;
    for (int later = column + 1; later < _reels->columns(); ++later) {
        if (rule.canHoldOne(later)) laterReels.push_back(later);
    }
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
    cancelTimer(kReelTimer);
    _cabinet.gameUI->enableRightSpinStopBtn(false);
    if (_exitPending) return exitGame();
    after(kResultDelay, [this] { checkGameResult(); });
}

// Its result.

void BaseSlot::checkGameResult() {
    _reels->sortIconNode();
    continueCheckGameResult();
}

void BaseSlot::continueCheckGameResult() {
    const Chips win = shownWin();
    _lines->mark(evaluateLines(), _result.multiply);
    dispatch(events::kRefreshGameTournamentUi);

    if (win > 0) {
        showWin(win);
    } else if (_freeSpins.isBonusMode() && _description.rules.givesBackLosingSpin) {
        _freeSpins.addSpins(1);
    }
    if (!_freeSpins.inBonusRun()) _cabinet.gameUI->setWinMoneyString(win);
    raisePopups();
    runPopupQueue();
}

rules::Window BaseSlot::prepareCalculateWinMoney() const {
    return _reels->window();
}

rules::Evaluation BaseSlot::evaluateLines() const {
    return rules::evaluate(*_playedRules, prepareCalculateWinMoney(), _result.multiply);
}

void BaseSlot::showWin(Chips win) {
    if (!isSuperFast()) {
        _winCounter.countUp(
            win, showMultiplier(),
            [=, this] { _freeSpins.inBonusRun() ? BonusModeWinMoneyEffect(win) : normalModeWinMoneyEffect(win); },
            _description.result.countUp);
    } else if (_freeSpins.inBonusRun()) {
        _freeSpins.addWin(win);
        _cabinet.gameUI->setWinMoneyString(win);
    }

    for (BaseIcon* icon : _reels->visibleIcons()) {
        icon->isHit ? showWinningIcon(*icon) : icon->setNoHitColor();
    }
    showWinningLines();
    _audio.playWinEffect(isSuperFast());
}

void BaseSlot::showWinningLines() {
    if (!drawsLines()) return;
    const bool allAtOnce = (_freeSpins.isBonusMode() && !_description.freeSpins.cyclesLines) || _autoPlay.isOn();
    if (allAtOnce) {
        _lines->drawAll(isSuperFast());
    } else {
        _lines->cycle(isSuperFast(), undimmedInCycle());
    }
}

rules::SymbolSet BaseSlot::undimmedInCycle() const {
    return _result.entersFreeSpins() ? _description.rules.scatters : rules::SymbolSet{};
}

bool BaseSlot::showMultiplier() {
    const std::string& timeline = _description.multiplier.timeline;
    if (_lines->hasMultiplier() && !timeline.empty()) {
        after("eff_multi", kMultiplierDelay,
              [&] { _cabinet.multiplyEffect->runAnimationsSequenceNamed(timeline, 0, kMultiplierDuration); });
    }
    return _lines->hasMultiplier();
}

void BaseSlot::showWinningIcon(BaseIcon& icon) {
    if (!isSuperFast()) return icon.animate();

    const MultiplierShow& show = _description.multiplier;
    const auto picture = show.superFastPictures.find(icon.multiply);
    if (picture == show.superFastPictures.end() || !_description.rules.multipliers.contains(icon.value)) return;
    if (_freeSpins.isBonusMode() || !show.picturesOnlyInFreeSpins) icon.setImage(picture->second);
}

void BaseSlot::normalModeWinMoneyEffect(Chips win) {
    _winCounter.fadeAway([=, this] {
        CollectChipEffect::start(0, _winCounter.home());
        MoneyChange change;
        change.balance = _shownBalance.collect(win);
        dispatch(events::kIncreaseMoney, change);
    });
}

void BaseSlot::BonusModeWinMoneyEffect(Chips win) {
    _freeSpins.addWin(win);
    _cabinet.gameUI->hideTotalWinMoney();
    _winCounter.dropIntoTotal([=, this] { _cabinet.gameUI->setWinMoneyString(win); });
}

void BaseSlot::countRoundWin(Chips win, std::function<void()> next) {
    if (win <= 0) return next();
    _winCounter.countUp(win, false, [this, win, next = std::move(next)] {
        BonusModeWinMoneyEffect(win);
        next();
    });
    _audio.playWinEffect(isSuperFast());
}

void BaseSlot::showRoundJackpot(BaseAnimationNode& effect, BaseBMLabel& figure, const std::string& tier, Chips jackpot,
                                std::function<void()> next) {
    effect.setVisible(true);
    effect.runAnimationsSequenceNamed(tier);
    figure.setVisible(true);
    figure.increaseTo(jackpot);
    _freeSpins.addWin(jackpot);
    _cabinet.gameUI->setWinMoneyString(jackpot);
    after(kRoundJackpotShown, [shown = &effect, next = std::move(next)] {
        shown->setVisible(false);
        next();
    });
}

void BaseSlot::showLevelUpPopup() {
    dispatch(events::kRefreshTopMenuInfo);
}

void BaseSlot::raisePopups() {
    if (!_freeSpins.inBonusRun()) raiseBigWin(_result.winMoney + _result.extraWin);
    if (const rules::Symbol symbol = _lines->evaluation().fiveOfAKind; symbol != rules::kNoSymbol) {
        _popups.raise(GamePopup::FiveKind, {.picture = fiveOfAKindImagePathWithValue(symbol)});
    }
    if (_result.ticket) _popups.raise(GamePopup::GetTicket, {.count = *_result.ticket});
    if (GameInfo::geti("show_tournament_prize") == 1) _popups.raise(GamePopup::TournamentCollect);
}

void BaseSlot::raiseBigWin(Chips win) {
    if (const std::optional<Achievement> bigOne = bigWinBy(win, _description.bigWins)) {
        _popups.raise(GamePopup::BigWin, *bigOne);
    }
}

std::optional<Achievement> BaseSlot::bigWinBy(Chips win, const BigWinLimits& limits) const {
    return bigWin(win, limits.unit == rules::PayUnit::TotalBet ? _totalBet : lineBet(), limits);
}

std::string BaseSlot::fiveOfAKindImagePathWithValue(rules::Symbol symbol) const {
    const SymbolArt* art = _description.artOf(symbol);
    return art ? art->picture : "";
}

void BaseSlot::runPopupQueue() {
    _popups.beginPass();
    dispatch(events::kShowInGamePopupList);
}

void BaseSlot::showInGamePopupList() {
    if (!_popups.advance()) return;
    // Only now, since the level-up box would be hidden behind a big win.
    if (GameInfo::userInfo()["levelup"].toInt() != 0) showLevelUpPopup();
    bonusProcessing();
}

void BaseSlot::bonusProcessing() {
    const auto goOnAfter = [this](Seconds pause) {
        run(act::sequence({act::delay(pause), act::call([this] { checkAutoSpin(); })}));
    };
    ZvAudioEngine::getInstance().restoreMusic();
    if (_bonusOutQueued) {
        collectBonusTotal();
        return goOnAfter(kCollectDuration);
    }

    // Super-fast mode counts no win into the balance, so the top bar fetches it.
    if (isSuperFast() && (entersBonus() || !_freeSpins.inBonusRun())) dispatch(events::kRefreshTopMenuInfo);
    if (!entersBonus()) return goOnAfter(pauseAfterResult());
    announceBonus();
    after(kBonusAnnouncement, [this] { startBonusIn(); });
}

Seconds BaseSlot::pauseAfterResult() const {
    const bool hasWon = _description.pausesByOwnTotal ? _lines->evaluation().total > 0 : shownWin() > 0;
    const Pause& pause = kPauses[static_cast<int>(_speed)];
    return hasWon ? pause.afterWin : pause.afterLoss;
}

void BaseSlot::checkAutoSpin() {
    setSpinning(false);
    _cabinet.gameUI->setBottomVisible(true);
    _autoPlay.hasSpinsLeft() || _freeSpins.isBonusMode() || _isRespin ? checkBeforeSpin() : becomeIdle();
}

void BaseSlot::setSpinning(bool spinning) {
    _isSpinning = spinning;
    _cabinet.gameUI->isBetLocked = spinning;
}

void BaseSlot::becomeIdle() {
    _cabinet.gameUI->setRightVisible(true);
    _cabinet.gameUI->setSpinCountVisible(false);
    _shownBalance.reconcile();
    dispatch(events::kSpinStop);
}

// Free spins.

bool BaseSlot::entersBonus() const {
    return _result.entersFreeSpins() && (_description.rules.retriggers || !_freeSpins.isBonusMode());
}

void BaseSlot::announceBonus() {
    const int scatterRow = _description.rules.scatterRule.onlyRow;
    for (int column = 0; column < _reels->columns(); ++column) {
        for (int row = 0; row < _reels->rows(); ++row) {
            BaseIcon& icon = _reels->at({row, column});
            if ((scatterRow < 0 || row == scatterRow) && _description.rules.scatters.contains(icon.value)) {
                icon.setHitColor();
                icon.animateOnce();
            } else if (!icon.isHit) {
                icon.setNoHitColor();
            }
        }
    }
}

void BaseSlot::startBonusIn() {
    const FreeSpinStyle& style = _description.freeSpins;
    const bool isBanner = style.entry == FreeSpinEntry::Banner;
    _freeSpins.begin();
    if (style.hidesLinesAtEntry) _lines->clear();
    if (!isBanner || !_freeSpins.isBonusMode()) playBonusInMusicAfter(style.musicDelay);
    after(isBanner ? kBannerDuration : kSceneryUnderScreen, [this] { prepareBonusMode(); });

    if (isBanner) {
        _freeSpins.playBanner();
        after(kBannerDuration, [this] { bonusInAnimationEnded(); });
    } else {
        _winCounter.hide();
        _freeSpins.playEntryScreen([this] { bonusInAnimationEnded(); }, entryTimeline());
    }
}

void BaseSlot::playBonusInMusicAfter(Seconds delay) {
    if (delay <= 0) return _audio.playBonusInMusic();
    after(kBonusInMusicTimer, delay, [this] { _audio.playBonusInMusic(); });
}

void BaseSlot::prepareBonusMode() {
    _freeSpins.enterBonusMode(_result.leftBonusSpin);
    _scatterCount = 0;
}

void BaseSlot::bonusInAnimationEnded() {
    after(kPauseAfterScreen, [this] {
        checkAutoSpin();
        _audio.playBonusBackgroundMusic();
    });
}

void BaseSlot::startBonusInWhenEnterGame() {
    const ServerValue run = GameInfo::getJSON("lastGameInfo");
    _result.leftBonusSpin = run["left_bonus_spin"].toInt();
    _freeSpins.resume();
    _audio.playBonusBackgroundMusic();
    prepareBonusMode();
    resumeBet(run);
    after(kResumeTimer, kResumeDelay, [this] { checkAutoSpin(); });
}

void BaseSlot::resumeBet(const ServerValue& gameInfo) {
    GameUI& panels = *_cabinet.gameUI;
    const Chips bet = gameInfo["total_bet"].toChips();
    if (rules::readBet(_description.rules, bet)) panels.setTotalBet(bet);
    panels.isBetLocked = true;
    panels.setRightVisible(false);
}

void BaseSlot::startBonusOut() {
    const bool isCollected = std::exchange(_bonusOutQueued, false);
    if (!isCollected && raiseBonusOutPopups()) {
        _bonusOutQueued = true;
        return runPopupQueue();
    }

    const bool showsTotal = isCollected || _freeSpins.totalWin() > 0 || _description.freeSpins.showsTotalOfZero;
    if (showsTotal && !isCollected) collectBonusTotal();
    _freeSpins.end();
    after(kCollectDuration, [=, this] { finishBonusRun(showsTotal); });
}

void BaseSlot::finishBonusRun(bool showsTotal) {
    _winCounter.hide();
    prepareNormalMode();
    if (!showsTotal) return bonusOutAnimationEnded();
    _audio.playBonusOutMusic();
    _freeSpins.playEndScreen([this] { bonusOutAnimationEnded(); });
}

bool BaseSlot::raiseBonusOutPopups() {
    if (_description.freeSpins.offersToShareLongRun && _freeSpins.spinsWon() >= rules::kSharedFreeSpinRun) {
        _popups.raise(GamePopup::LeftBonusSpin, {.count = _freeSpins.spinsWon()});
    }
    if (const std::optional<Achievement> bigOne = bigWin(_freeSpins.totalWin(), lineBet())) {
        _popups.raise(GamePopup::BonusBigWin, *bigOne);
    }
    return !_popups.isEmpty();
}

void BaseSlot::collectBonusTotal() {
    const Chips total = _freeSpins.totalWin();
    if (total > 0) CollectChipEffect::start(_shownBalance.collect(total), kTotalWinField);
    _cabinet.gameUI->decreaseWinMoney(true);
}

void BaseSlot::prepareNormalMode() {
    _freeSpins.leaveBonusMode();
    if (_autoPlay.hasSpinsLeft()) _cabinet.gameUI->setSpinCountVisible(true);
}

void BaseSlot::bonusOutAnimationEnded() {
    _freeSpins.hideEndScreen();
    after(kPauseAfterScreen, [this] {
        checkAutoSpin();
        _audio.playNormalBackgroundMusic();
    });
}

// The player's wishes.

void BaseSlot::touchStart() {
    if (!_isSpinning) checkBeforeSpin();
}

void BaseSlot::touchSpinStop() {
    _cabinet.gameUI->enableRightSpinStopBtn(false);
    if (_reels->state() == ReelState::Stopping && !std::exchange(_stopRequested, true)) _reels->hurry();
}

void BaseSlot::touchStop() {
    _autoPlay.stop();
    if (_isSpinning) _cabinet.gameUI->setBottomVisible(false);
}

void BaseSlot::touchAuto() {
    _autoPlay.toggle();
    if (_autoPlay.isOn()) touchStart();
}

void BaseSlot::touchAutoSpinCount(int count) {
    _autoPlay.start(count);
    if (!_isSpinning) checkAutoSpin();
}

void BaseSlot::touchPayTable() {
    if (BasePayTable* payTable = addChild(readLayout<BasePayTable>(_description.payTable.layout), kOverCabinet)) {
        payTable->setPayLabelValues(payTableTexts(_description, _description.rules.unitOf(_totalBet)));
    }
}

void BaseSlot::changedBet(const BetChange&) {
    _totalBet = GameInfo::getll("lineBet") * GameInfo::geti("numberOfBetLines");
    if (currentTier() == rules::kLowestTier) keyValueStore().setInteger(storedBetKey(_description), _totalBet);
}

void BaseSlot::receivedExitGame() {
    if (!_isSpinning) GameInfo::getInstance().slotLeft = true;
    _exitPending = true;
    if (_reels->state() != ReelState::Turning) exitGame();
}

void BaseSlot::exitGame() {
    openLoading(SlotKind::Lobby);
}

}  // namespace vorpa
