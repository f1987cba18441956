/*
 * Runs a slot machine whose free spins start with a card pick, and which shows jackpots for three
 * to nine symbols. A spin's answer stores the jackpot pool, the symbol count and the cards. When
 * the bonus starts, a fading screen plays, the board opens beneath it, and the finished pick
 * writes its multiplier and free spins into the shared result before the base class takes over the
 * entry. Spins and picks go through one round object, told apart by a flag in the request. A
 * session resumed in mid-pick goes straight to the board.
 */
#include "Classes/Games/DovedUrudOdoda/DovedUrudOdoda.h"

#include <algorithm>

#include <fmt/format.h>

#include "Classes/Core/GameInfo.h"
#include "Classes/Core/ZvAudioEngine.h"
#include "Classes/Games/DovedUrudOdoda/DovedUrudOdodaIcon.h"
#include "Classes/Games/DovedUrudOdoda/DovedUrudOdodaJackpot.h"
#include "Engine/Base/Log.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Layout/TimelinePlayer.h"
#include "Rules/Machines/DovedUrudOdoda.h"

namespace vorpa {
namespace {

constexpr MachineFolder inFolder{"DovedUrudOdoda_v2"};

constexpr int kLowestJackpot = 3;
constexpr int kHighestJackpot = 9;
constexpr Seconds kBoardUnderShow = 0.333;
constexpr Seconds kAfterPick = 0.1;
// Stops at 9 because entries 10 and 11 of the symbol art are cards of the pay table, with no
// timeline to play.
constexpr rules::SymbolSet kEverySymbol{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

// Both paths are built at start-up and read by kDescription below, so they have to stay defined
// above it in this same source file.
const std::string kPickInMusic = inFolder("sound/bgm_night_bonus_pick_in.mp3");
const std::string kPickMusic = inFolder("sound/bgm_night_bonus_pick.mp3");

// An entry's position is the number by which the description refers to it: the wild is 7, the
// jackpot 9. Inserting or moving an entry would shift the pay table, the first symbols and the
// line mixes.
std::vector<SymbolArt> dovedUrudOdodaSymbols() {
    return symbolsIn(inFolder.name, {
                                        {"icon_beat_low3.png", "icon_beat_low3.lytb"},
                                        {"icon_beat_low2.png", "icon_beat_low2.lytb"},
                                        {"icon_beat_low1.png", "icon_beat_low1.lytb"},
                                        {"icon_beat_middle3.png", "icon_beat_middle3.lytb"},
                                        {"icon_beat_middle2.png", "icon_beat_middle2.lytb"},
                                        {"icon_beat_middle1.png", "icon_beat_middle1.lytb"},
                                        {"icon_beat_high.png", "icon_beat_high.lytb"},
                                        {"icon_beat_wild.png", "icon_beat_wild.lytb"},
                                        {"icon_beat_scatter.png", "icon_beat_scatter.lytb"},
                                        {"icon_beat_jackpot.png", "icon_beat_jackpot.lytb"},
                                        // The pay table's cards of the two mixed pairs.
                                        {"pay_beat_mixed_middle.png", "", ""},
                                        {"pay_beat_mixed_high.png", "", ""},
                                    });
}

// Keyed by the factor itself, not by its position in the rules' list: a factor of 5 would map to
// icon_beat_wild5.png.
std::map<int, std::string> wildPictures() {
    std::map<int, std::string> pictures;
    for (const int factor : rules::kDovedUrudOdodaFactors) {
        pictures[factor] = inFolder(fmt::format("icon_beat_wild{}.png", factor));
    }
    return pictures;
}

}  // namespace

// In the pay table each mixed card follows the pair it stands for: 11 comes after 6 and 5, and 10
// after 4 and 3, the same pairs that the line chain mixes. The scatter, 8, and the jackpot, 9, are
// left out of that list.
const MachineDescription DovedUrudOdoda::kDescription{
    .kind = SlotKind::DovedUrudOdoda,
    .name = "DovedUrudOdoda",
    .rules = rules::kDovedUrudOdoda,
    .layout = inFolder("DovedUrudOdoda.lytb"),
    .symbols = dovedUrudOdodaSymbols(),
    .reelShape = {.gap = {2, 0}, .bouncesOnceBy = 40, .firstSymbols = {7, 9, 9, 9, 6}},
    .payoutFont = {"res/BMFont/night_payout.plist", "night_payout_"},
    .payTable = {inFolder("paytable_beat.lytb"), {7, 6, 5, 11, 4, 3, 10, 2, 1, 0}},
    .music = {.normal = inFolder("sound/bgm_night_normal.mp3"),
              .bonus = inFolder("sound/bgm_night_bonus_spin.mp3"),
              .bonusIn = inFolder("sound/bgm_night_bonus_spin_in.mp3"),
              .bonusOut = inFolder("sound/bgm_night_bonus_out.mp3"),
              // Only a big win's popup turns the music down.
              .isLoweredByWins = false},
    .effects = {.expectation = inFolder("sound/eff_scatter_particle.mp3"),
                .win = inFolder("sound/eff_win.mp3"),
                .soundsEachLanding = false,
                .others = {kPickInMusic, kPickMusic, inFolder("sound/eff_bonus_pick_click.mp3"),
                           inFolder("sound/eff_bonus_pick_confirm.mp3"), inFolder("sound/eff_hit_bonus1.mp3"),
                           inFolder("sound/eff_hit_bonus2.mp3"), inFolder("sound/eff_hit_bonus3.mp3")}},
    .scatterTimeline = "eff_beat_scatter",
    .multiplier = {.superFastPictures = wildPictures(), .picturesOnlyInFreeSpins = true},
    .freeSpins = {.entry = FreeSpinEntry::FadingScreen, .hidesLinesAtEntry = true},
    .result = {.showsWholeWin = true,
               .lineChain = {.isOn = true, .mixes = {{3, 4}, {5, 6}}, .restoresAtLastReel = true}},
    .extraAmounts = {{.name = "bonus_money", .isPartOfWin = true}, {.name = "jackpot_money", .isPartOfWin = true}},
};

DovedUrudOdoda::DovedUrudOdoda() : BaseSlot(kDescription), _jackpots(rules::kDovedUrudOdodaJackpots) {
    // The base class works through this pointer, and prepare() connects the board to the same
    // object, so spins and picks share one round. It points at a member and must not outlive the
    // machine.
    _round = &_pickRound;
    _popups.define(kJackpotPopup, [this](const Achievement& jackpot) { return openJackpotPopup(jackpot); });
}

bool DovedUrudOdoda::onAssignMemberVariable(Node* target, std::string_view name, Node* node) {
    MemberBinder member{name, node};
    // A count's slot is the count less three, so _jackpot_x5_Label goes to slot 2. Nine has a
    // label but no caption, which is why there is one caption fewer than labels.
    for (int count = kLowestJackpot; count <= kHighestJackpot; ++count) {
        member(fmt::format("_jackpot_x{}_Label", count), _jackpotLabels[count - kLowestJackpot]);
        if (count < kHighestJackpot) {
            member(fmt::format("_jackpot_x{}_Sprite", count), _jackpotCaptions[count - kLowestJackpot]);
        }
    }
    return member("_bonusSelectMode", _bonusSelectMode)("_selectIn", _selectIn) ||
           BaseSlot::onAssignMemberVariable(target, name, node);
}

void DovedUrudOdoda::onNodeLoaded() {
    // prepare() and the fading screen use this node without a check, so a layout that lacks it
    // gets an empty one. A missing board is merely logged, because the later steps test for it.
    if (!_selectIn) _selectIn = addChild(create<Node>());
    if (!_bonusSelectMode) logging::warn("DovedUrudOdoda: the layout has no card pick");
    for (int count = kLowestJackpot; count <= kHighestJackpot; ++count) {
        const int index = count - kLowestJackpot;
        _jackpots.add(count, _jackpotLabels[index].get(),
                      count < kHighestJackpot ? _jackpotCaptions[index].get() : nullptr);
    }
    // Two jackpots share a page, from high to low. Nine is on none of the pages, though it was
    // added above.
    _jackpots.setPages({{8, 7}, {6, 5}, {4, 3}});
    _jackpots.showPage(0);
    BaseSlot::onNodeLoaded();
}

void DovedUrudOdoda::prepare() {
    _selectIn->setCascade(true);
    _selectIn->setVisible(false);
    if (_bonusSelectMode) {
        _bonusSelectMode->setVisible(false);
        _bonusSelectMode->connect(
            _pickRound,
            [this](int card) {
                // Built when a card is chosen, so the tier is the one current at that moment. The
                // flag of 1 marks a pick where spinRequest() sends 0, and the bet goes out as
                // zero.
                return RequestParams{{"slot_kind", toInt(getSlotKind())},
                                     {"total_bet", 0},
                                     {"tier", GameInfo::geti("tier")},
                                     {"is_select_mode", 1},
                                     {"select_card_idx", card}};
            },
            [this] { selectFinished(); });
    }
    BaseSlot::prepare();
}

void DovedUrudOdoda::onEnter() {
    BaseSlot::onEnter();
    // Hands over a function rather than a number, so that the jackpots can read the bet as it
    // stands whenever they call it.
    _jackpots.start(*this, [this] { return _totalBet; });
}

Ref<BaseIcon> DovedUrudOdoda::makeIcon(rules::Symbol symbol) {
    return create<DovedUrudOdodaIcon>(_description, symbol);
}

std::string DovedUrudOdoda::fiveOfAKindImagePathWithValue(rules::Symbol symbol) const {
    // Symbols numbered above the scatter do not reach the base class's lookup.
    return symbol <= rules::kDovedUrudOdodaScatter ? BaseSlot::fiveOfAKindImagePathWithValue(symbol) : "";
}

// A spin.

RequestParams DovedUrudOdoda::spinRequest() const {
    RequestParams request = BaseSlot::spinRequest();
    request.erase("slot_no");
    request.erase("is_respin");
    request["is_select_mode"] = 0;
    request["select_card_idx"] = 0;
    return request;
}

// The pool, count and cards keep their former values when the answer omits them, but the pick flag
// does not: without enter_select it turns false, so an earlier spin's pick cannot linger.
void DovedUrudOdoda::receivedGameResult() {
    BaseSlot::receivedGameResult();
    const ServerValue answer = response();
    // What the answer leaves out stays as it was.
    _bonusCount = answer["bonus_count"].toInt(_bonusCount);
    _jackpots.setPool(answer["jackpot_prize_pool"].toChips(_jackpots.pool()));
    _entersPick = answer["enter_select"].toInt() == 1;
    if (answer.has("select_arr_idx_list")) readPick(answer["select_arr_idx_list"], answer, "hit_multl");
}

// Copies no more cards than both lists hold: a short list leaves the remaining cards as they were,
// and a long one is cut off. Each count is looked up under the prefix followed by its factor, and
// a missing key keeps the old count.
void DovedUrudOdoda::readPick(const ServerValue& values, const ServerValue& hits, std::string_view hitPrefix) {
    const std::vector<int> told = values.toInts();
    std::copy_n(told.begin(), std::min(told.size(), _selectArrIdxList.size()), _selectArrIdxList.begin());
    for (std::size_t factor = 0; factor < _hitMultiCounts.size(); ++factor) {
        const std::string key = fmt::format("{}{}", hitPrefix, rules::kDovedUrudOdodaFactors[factor]);
        _hitMultiCounts[factor] = hits[key].toInt(_hitMultiCounts[factor]);
    }
}

void DovedUrudOdoda::showWin(Chips win) {
    BaseSlot::showWin(win);
    if (_result.amount("bonus_money") <= 0) return;
    for (BaseIcon* icon : _reels->visibleIcons()) {
        // Jackpot symbols pay by their number rather than on a line, so those not already marked
        // as hit are lit here. At super fast speed they get the colour without the animation.
        if (icon->isHit || icon->value != rules::kDovedUrudOdodaJackpot) continue;
        if (!isSuperFast()) icon->animate();
        icon->setHitColor();
    }
}

rules::SymbolSet DovedUrudOdoda::undimmedInCycle() const {
    // Without mirror balls paid, every winning symbol plays on while its lines are shown in turn.
    if (_result.amount("bonus_money") <= 0) return kEverySymbol;
    rules::SymbolSet lit = BaseSlot::undimmedInCycle();
    lit.insert(rules::kDovedUrudOdodaJackpot);
    // The scatters that opened the pick stay lit along with the jackpot symbols.
    if (_entersPick) lit.insert(rules::kDovedUrudOdodaScatter);
    return lit;
}

void DovedUrudOdoda::raiseBigWin(Chips win) {
    if (_bonusCount < rules::kDovedUrudOdodaCelebratedJackpot) return BaseSlot::raiseBigWin(win);
    // The popup's count is a step above the lowest celebrated jackpot, not the number of symbols.
    // Counts over nine are held at nine, so eleven symbols give the same step as nine.
    const int kind = std::min(_bonusCount, kHighestJackpot) - rules::kDovedUrudOdodaCelebratedJackpot;
    _popups.raise(kJackpotPopup, {.amount = win, .count = kind, .slotName = getSlotName()});
}

BasePopup* DovedUrudOdoda::openJackpotPopup(const Achievement& jackpot) {
    _audio.stopBackgroundMusic();
    return DovedUrudOdodaJackpot::open(jackpot.count, jackpot.amount);
}

// The pick.

void DovedUrudOdoda::startBonusIn() {
    // Passed twice for each bonus. The first time the flag is false and the pick begins;
    // selectFinished() then sets it and calls again, which goes on to the base class. Reading the
    // flag also clears it, so the next bonus starts with a pick of its own.
    if (!std::exchange(_isPicked, false)) return startSelectIn();
    BaseSlot::startBonusIn();
}

void DovedUrudOdoda::startSelectIn() {
    _lines->clear();
    ZvAudioEngine::getInstance().playBackgroundMusic(kPickInMusic, false);
    _winCounter.hide();
    playFadingScreen(*_selectIn, [this] { selectInAnimationEnded(); });
    // The board is set up a third of a second after the screen starts, apart from the callback
    // above, which just changes the music when the screen ends.
    after(kBoardUnderShow, [this] { prepareSelectMode(); });
}

void DovedUrudOdoda::prepareSelectMode() {
    if (_cabinet.normalBackground) _cabinet.normalBackground->setVisible(false);
    openBoard();
}

void DovedUrudOdoda::openBoard() {
    // Without a board the pick counts as finished at once, so the bonus still starts, with the
    // multiplier and spins that the result already holds.
    if (!_bonusSelectMode) return selectFinished();
    _bonusSelectMode->setVisible(true);
    _bonusSelectMode->setCardInfo(_selectArrIdxList, _hitMultiCounts);
}

void DovedUrudOdoda::selectInAnimationEnded() {
    ZvAudioEngine::getInstance().playBackgroundMusic(kPickMusic);
}

void DovedUrudOdoda::selectFinished() {
    after(kAfterPick, [this] {
        if (_bonusSelectMode) {
            // Copied before the bonus starts, since entryTimeline() builds its name from this
            // multiplier.
            _result.multiply = _bonusSelectMode->multiply();
            _result.leftBonusSpin = _bonusSelectMode->leftBonusSpin();
        }
        // Must be set before the call below, or startBonusIn() would open the pick again.
        _isPicked = true;
        startBonusIn();
    });
}

std::string DovedUrudOdoda::entryTimeline() const {
    // Names the timeline after the picked multiplier: 3 gives "x3".
    return fmt::format("x{}", _result.multiply);
}

void DovedUrudOdoda::prepareBonusMode() {
    BaseSlot::prepareBonusMode();
    // The board stays visible after the last card until this point, so it covers the wait between
    // the pick and the free spins.
    if (_bonusSelectMode) _bonusSelectMode->setVisible(false);
}

void DovedUrudOdoda::prepareNormalMode() {
    BaseSlot::prepareNormalMode();
    // Undoes prepareSelectMode(), which hid this background for the pick.
    if (_cabinet.normalBackground) _cabinet.normalBackground->setVisible(true);
}

void DovedUrudOdoda::resumeFromEntry(const ServerValue& gameInfo) {
    // Set ahead of the branch, so the pool is restored whether or not a pick was under way.
    _jackpots.setPool(gameInfo["jackpot_prize_pool"].toChips(_jackpots.pool()));
    if (gameInfo["is_select_mode"].toInt() == 0) return BaseSlot::resumeFromEntry(gameInfo);
    // The pick goes on where it stood, and holds the spin and the bet as it did.
    readPick(gameInfo["select_arr_idx_list"], gameInfo, "hit_multi");
    setSpinning(true);
    resumeBet(gameInfo);
    openBoard();
    // No fading screen plays on this path, so the music that would follow its end is started here.
    ZvAudioEngine::getInstance().playBackgroundMusic(kPickMusic);
}

}  // namespace vorpa
