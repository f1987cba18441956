#include "Classes/Games/VozuvIduvo/VozuvIduvo.h"

#include <fmt/core.h>

#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Sounds.h"
#include "Classes/Games/VozuvIduvo/VozuvIduvoIcon.h"
#include "Classes/Games/VozuvIduvo/VozuvIduvoReels.h"
#include "Classes/Widgets/MessageBox.h"
#include "Engine/Base/Log.h"
#include "Engine/Layout/Binders.h"
#include "Rules/Machines/VozuvIduvo.h"

namespace vorpa {
namespace {

constexpr MachineFolder inFolder{"VozuvIduvo"};

const std::string kShuffleSound = inFolder("sound/shuffle.mp3");
const std::string kCardSound = inFolder("sound/reel_stop.mp3");

struct Celebration {
    const char* timeline;
    std::string sound;
};
/// By hand, from the flush.
const std::array<Celebration, 5> kCelebrations{{
    {"goodjob", inFolder("sound/goodjob.mp3")},
    {"great", inFolder("sound/greatjob.mp3")},
    {"amazing", inFolder("sound/amazing.mp3")},
    {"stunning", inFolder("sound/stunning.mp3")},
    {"incredible", inFolder("sound/incredible.mp3")},
}};

constexpr Seconds kResultDelay = 0.35;
constexpr Seconds kCardSoundDelay = 0.3;
constexpr Seconds kMarkDelay = 1;
constexpr Seconds kCelebrationDelay = 2;
/// After the fifth card: for a hand that is celebrated, and for one that is not.
constexpr Seconds kCelebratedMoneyDelay = 5;
constexpr Seconds kPlainMoneyDelay = 1;
/// From the count of the hand money to the popups, whatever the figure is doing.
constexpr Seconds kMoneyDuration = 2;
constexpr Seconds kNextCardDelay = 1.5;

/// The marker points at the hand's row of the pay list.
constexpr float kMarkerRowHeight = 26.4f;
constexpr float kMarkerFirstRow = 12;

constexpr const char* kDiscardWarning =
    "Are you sure? Cards on the upper table will be discarded if you change your bet now.";

SymbolArt animated(std::string_view picture, std::string_view layout) {
    return {fmt::format("icon_{}.png", picture), fmt::format("icon_royal_{}.lytb", layout), "loop", {200, 200}};
}

bool isHand(int code) {
    return code >= 0 && code < rules::kHandCount;
}

bool isCelebrated(int code) {
    return isHand(code) && code >= VozuvIduvo::kFirstCelebratedHand;
}

}  // namespace

const MachineDescription VozuvIduvo::kDescription{
    .kind = SlotKind::VozuvIduvo,
    .name = "VozuvIduvo",
    .rules = rules::kVozuvIduvo,
    .layout = inFolder("VozuvIduvo.lytb"),
    .symbols = symbolsIn(inFolder.name,
                         {
                             {},
                             {},
                             {},
                             {},
                             {},
                             animated("marks_spade", "spade"),
                             animated("marks_heart", "heart"),
                             animated("marks_dia", "diamond"),
                             animated("marks_clover", "clover"),
                             // The biscuit, which nothing deals.
                             {},
                             animated("10", "10"),
                             animated("j", "j"),
                             animated("q", "q"),
                             animated("k", "k"),
                             animated("a", "a"),
                         }),
    .reelShape =
        {.iconSize = {200, 200}, .gap = {25, 0}, .offset = {-86, 0}, .hiddenRows = 0, .firstSymbols = {10, 11, 12}},
    .payoutFont = {"res/DeverOrirozi/classic_payout.plist", "payoutnum_vegas_"},
    .payTable = {inFolder("paytable_royal.lytb"), {14, 13, 12, 11, 10}},
    .music = {.normal = inFolder("sound/bg_poker.mp3")},
    // A win makes no sound of its own, and leaves the music as loud.
    .effects = {.soundsWins = false,
                .others = {kShuffleSound, kCardSound, kCelebrations[0].sound, kCelebrations[1].sound,
                           kCelebrations[2].sound, kCelebrations[3].sound, kCelebrations[4].sound}},
    .bigWins = {rules::PayUnit::TotalBet, {12, 24, 36, 72}},
    // Its one line is the middle row, whose winning symbols play alone. The figure stands under the middle of the
    // cabinet, clear of the hands' pays beside it.
    .result = {.drawsLines = false, .dimsTheRest = false},
    .extraAmounts = {{.name = "card_money", .isPartOfWin = true}},
    .lowersBetWhenShort = false,
};

bool VozuvIduvo::onAssignMemberVariable(Node* target, std::string_view name, Node* node) {
    MemberBinder member{name, node};
    member("_cardSprite", _cardPlaces)("_madeEffectAnimation", _madeEffectAnimation)("_madeMarker", _madeMarker);
    return member || BaseSlot::onAssignMemberVariable(target, name, node);
}

void VozuvIduvo::prepare() {
    standIn(_madeEffectAnimation, _madeMarker);
    _madeEffectAnimation->setVisible(false);
    _madeMarker->setVisible(false);
    _table.bind(_cardPlaces);
    BaseSlot::prepare();
    _reels->onAllStopped = [this] { reelsStopped(); };
    cardReels().onSuitShown = [this] { dealCard(); };
}

std::unique_ptr<Reels> VozuvIduvo::makeReels() {
    return std::make_unique<VozuvIduvoReels>(_description, _speed);
}

VozuvIduvoReels& VozuvIduvo::cardReels() const {
    return static_cast<VozuvIduvoReels&>(*_reels);
}

Ref<BaseIcon> VozuvIduvo::makeIcon(rules::Symbol symbol) {
    return create<VozuvIduvoIcon>(_description, symbol);
}

void VozuvIduvo::makeReelIndex() {
    BaseSlot::makeReelIndex();
    // The machine's own strips stand in for any that the server sends, and so does their length.
    _reels->strips().setLength(static_cast<int>(rules::kVozuvIduvoStrips.front().size()));
}

void VozuvIduvo::onExit() {
    stopShuffle();
    BaseSlot::onExit();
}

// A spin.

void VozuvIduvo::startSpin() {
    _madeMarker->setVisible(false);
    _table.clearShown();
    BaseSlot::startSpin();
    _shuffleSound = playEffect(kShuffleSound);
}

RequestParams VozuvIduvo::spinRequest() const {
    RequestParams request = BaseSlot::spinRequest();
    // So that the server drops a table that the player has discarded.
    request["card_count"] = static_cast<int>(_table.cards().size());
    return request;
}

void VozuvIduvo::receivedGameResult() {
    BaseSlot::receivedGameResult();
    _dealtSuit = response()["card_type"].toInt(-1);
    _handCode = response()["card_made"].toInt(-1);
    _handMoney = _result.amount("card_money");
    // A player who asked to leave while the answer was out goes as soon as it is in, not once the reels stand.
    if (isExitPending()) exitGame();
}

void VozuvIduvo::playReelStopEffect(int) {
    // The rank reels land in silence, and once one has, the others can no longer be hurried.
    _cabinet.gameUI->enableRightSpinStopBtn(false);
}

void VozuvIduvo::reelsStopped() {
    _cabinet.gameUI->enableRightSpinStopBtn(false);
    stopShuffle();
    dispatch(events::kSpinStop);
    _cabinet.gameUI->setBottomVisible(true);
    after(kResultDelay, [this] { checkGameResult(); });
}

void VozuvIduvo::stopShuffle() {
    if (_shuffleSound != 0) ZvAudioEngine::getInstance().stopEffect(std::exchange(_shuffleSound, 0));
}

void VozuvIduvo::raisePopups() {
    // The deal raises them when it is over. A line win alone opens no big win.
    if (!startDeal()) raiseTicket();
}

void VozuvIduvo::raiseTicket() {
    if (_result.ticket) _popups.raise(GamePopup::GetTicket, {.count = *_result.ticket});
}

void VozuvIduvo::showInGamePopupList() {
    if (!_isDealing) BaseSlot::showInGamePopupList();
}

// The card sequence.

bool VozuvIduvo::startDeal() {
    const std::optional<rules::Symbol> rank = rules::dealtRank(_reels->window());
    if (!rank) return false;
    if (!rules::isSuit(_dealtSuit - rules::kSpade)) {
        logging::warn("VozuvIduvo: the answer deals no suit that the table knows: {}", _dealtSuit);
        return false;
    }
    _dealtRank = *rank;
    _isDealing = true;
    _shuffleSound = playEffect(kShuffleSound);
    cardReels().showSuit(_dealtSuit);
    return true;
}

void VozuvIduvo::dealCard() {
    stopShuffle();
    playEffect(sounds::kReelStop);
    _table.deal({_dealtRank, _dealtSuit - rules::kSpade});
    after(kCardSoundDelay, [] { playEffect(kCardSound); });
    if (!_table.isFull()) return after(kNextCardDelay, [this] { endDeal(false); });

    after(kMarkDelay, [this] { markHand(); });
    if (isCelebrated(_handCode)) {
        _madeEffectAnimation->setVisible(true);
        after(kCelebrationDelay, [this] { celebrate(); });
    } else {
        _winCounter.hide();
    }
    const Seconds money = isCelebrated(_handCode) ? kCelebratedMoneyDelay : kPlainMoneyDelay;
    after(money, [this] { showHandMoney(); });
    after(money + kMoneyDuration, [this] { endDeal(true); });
}

void VozuvIduvo::markHand() {
    const rules::MadeHand made = rules::evaluateHand(_table.hand());
    // The marker follows the server's hand, and points nowhere for one that it does not know.
    if (isHand(_handCode)) {
        _madeMarker->setPositionY(static_cast<float>(_handCode) * kMarkerRowHeight + kMarkerFirstRow);
        _madeMarker->setVisible(true);
    }
    _table.markHand(made.places);
}

void VozuvIduvo::celebrate() {
    const Celebration& celebration = kCelebrations.at(_handCode - kFirstCelebratedHand);
    _madeEffectAnimation->playTimeline(celebration.timeline);
    playEffect(celebration.sound);
}

void VozuvIduvo::showHandMoney() {
    // The large figure may still be counting the line win of the spin, which reaches the balance first.
    _winCounter.settle();
    if (_handMoney > 0) _winCounter.countUp(_handMoney, false, [this] { normalModeWinMoneyEffect(_handMoney); });
}

void VozuvIduvo::endDeal(bool hasCompletedHand) {
    _isDealing = false;
    if (hasCompletedHand) raiseBigWin(_handMoney);
    raiseTicket();
    if (GameInfo::geti("show_tournament_prize") == 1) _popups.raise(GamePopup::TournamentCollect);
    runPopupQueue();
}

// Leaving and coming back, and the bet.

void VozuvIduvo::resumeFromEntry(const ServerValue& gameInfo) {
    BaseSlot::resumeFromEntry(gameInfo);
    bool isFirstRestored = false;
    for (int place = 1; place < rules::kHandSize; ++place) {
        const int rank = gameInfo[fmt::format("card{}", place)].toInt();
        const int suit = gameInfo[fmt::format("card_type{}", place)].toInt(-1);
        if (rank <= 0) continue;
        if (!rules::isRank(rank) || !rules::isSuit(suit)) {
            logging::warn("VozuvIduvo: card {} of the unfinished hand is not a card: {} of {}", place, rank, suit);
            continue;
        }
        _table.deal({rank, suit});
        isFirstRestored |= place == 1;
    }
    const Chips bet = gameInfo["total_bet"].toChips();
    if (isFirstRestored && rules::readBet(_description.rules, bet)) _cabinet.gameUI->setTotalBet(bet);
}

void VozuvIduvo::touchBet() {
    if (_cabinet.gameUI->isBetLocked) return;
    _betTouched = true;
    if (_table.cards().empty()) return;
    showMessageBox(
        {.message = kDiscardWarning, .yes = YesButton::Yes, .no = NoButton::No, .onNo = guarded([this] {
                                                                                    _cabinet.gameUI->touchDoneBet();
                                                                                })});
}

void VozuvIduvo::changedBet(const BetChange& change) {
    const Chips bet = GameInfo::getll("lineBet") * GameInfo::geti("numberOfBetLines");
    if (std::exchange(_betTouched, false) && bet != totalBet()) _table.discard();
    BaseSlot::changedBet(change);
}

}  // namespace vorpa
