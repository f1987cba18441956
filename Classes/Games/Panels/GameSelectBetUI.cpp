/*
 * Lets the player step the line bet, and stores it when DONE is tapped or a machine sets a total.
 * _selectedLineBet is a draft: select() changes it and the labels, while commit() writes the
 * stored value and announces it. Closing the chooser reloads the draft from the store, which fixes
 * the order of steps in commit() and in the setTotalBet that takes a factor. The tier is
 * different, as stepping past a tier's end stores the new one at once.
 */
#include "Classes/Games/Panels/GameSelectBetUI.h"

#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Sounds.h"
#include "Classes/Games/Panels/GameUI.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Label.h"
#include "Rules/Bets.h"

namespace vorpa {
namespace {

// Clamped, so that a stored tier outside the known range still finds a band of line bets.
int tier() {
    return std::clamp(GameInfo::geti("tier"), rules::kLowestTier, rules::kHighestTier);
}

// At least 1, because totals are divided by this number.
int lines() {
    return std::max(1, GameInfo::geti("numberOfBetLines"));
}

Chips storedLineBet() {
    return std::clamp<Chips>(GameInfo::getll("lineBet"), 0, rules::kLineBets.back());
}

}  // namespace

bool GameSelectBetUI::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_labelBetMoney", _labelBetMoney)("_lineBetLabel", _lineBetLabel);
}

Handler GameSelectBetUI::onResolveControlSelector(Node*, std::string_view name) {
    return HandlerBinder{this, name}("touchIncreaseBet", &GameSelectBetUI::touchIncreaseBet)(
        "touchDecreaseBet", &GameSelectBetUI::touchDecreaseBet)("touchDoneBet", &GameSelectBetUI::touchDoneBet);
}

void GameSelectBetUI::onNodeLoaded() {
    listenToTouches();
}

Chips GameSelectBetUI::storedTotalBet() {
    return storedLineBet() * lines();
}

void GameSelectBetUI::setOpen(bool open) {
    setVisible(open);
    // Reloaded on closing too, so steps that were not confirmed with DONE are forgotten.
    _selectedLineBet = storedLineBet();
    // It opens on the bet that DONE would play.
    if (open) select(selectionInTier());
}

// Without showsLineBet both labels show the total.
void GameSelectBetUI::setBetMoneyLabel(Chips totalBet) {
    _labelBetMoney->setText(moneyString(totalBet, false, true));
    _lineBetLabel->setText(moneyString(showsLineBet ? _selectedLineBet : totalBet, false, true));
}

bool GameSelectBetUI::isEnableLineBet(Chips lineBet) const {
    return rules::isLineBetOf(tier(), lineBet);
}

Chips GameSelectBetUI::enableMaxTotalBet() const {
    const Chips limit = std::min(GameInfo::getBalance() / lines(), rules::lineBetsOf(tier()).back());
    // Searches the whole list and not just the tier's band, so a small balance can give a bet
    // below the tier. With 20 lines and a balance of 1000 the limit is at most 50, and the highest
    // line bet up to that is taken. Starting at the second entry leaves std::prev the first to
    // fall back on.
    const auto beyond = std::upper_bound(rules::kLineBets.begin() + 1, rules::kLineBets.end(), limit);
    return *std::prev(beyond) * lines();
}

void GameSelectBetUI::setTotalBet(Chips total) {
    _selectedLineBet = total / lines();
    commit(_selectedLineBet);
}

void GameSelectBetUI::setTotalBet(Chips total, int factor) {
    gameUI->touchDoneBet();
    // Set after touchDoneBet(), which closes the chooser and would overwrite it with the stored
    // line bet. A total of 500 on 25 lines gives 20 here.
    _selectedLineBet = total / lines();
    gameUI->showBetMoneyString(factor);
    dispatch(events::kChangeBet, {.multiply = factor});
}

void GameSelectBetUI::touchIncreaseBet() {
    playButtonSound();
    select(nextLineBet(selectionInTier()));
}

void GameSelectBetUI::touchDecreaseBet() {
    playButtonSound();
    select(prevLineBet(selectionInTier()));
}

void GameSelectBetUI::touchDoneBet() {
    commit(selectionInTier());
}

// A line bet from outside the present tier is replaced by the tier's lowest.
Chips GameSelectBetUI::selectionInTier() const {
    return isEnableLineBet(_selectedLineBet) ? _selectedLineBet : rules::lineBetsOf(tier()).front();
}

void GameSelectBetUI::select(Chips lineBet) {
    _selectedLineBet = lineBet;
    setBetMoneyLabel(lineBet * lines());
}

void GameSelectBetUI::commit(Chips lineBet) {
    // Stored before the chooser closes, since closing reads the line bet back and the labels are
    // then worked out from the store.
    GameInfo::set("lineBet", lineBet);
    gameUI->touchDoneBet();
    gameUI->showBetMoneyString();
    dispatch(events::kChangeBet, {});
}

Chips GameSelectBetUI::nextLineBet(Chips lineBet) {
    const std::span band = rules::lineBetsOf(tier());
    if (lineBet < band.back()) return *std::ranges::upper_bound(band, lineBet);
    // Past the top of the tier comes the lowest bet of the next, which is then the one shown and the one played.
    if (tier() == rules::kHighestTier || GameInfo::getBalance() < band.front() * lines()) return lineBet;
    changeTier(tier() + 1);
    // The band is looked up again, because the earlier span still covers the tier just left.
    return rules::lineBetsOf(tier()).front();
}

Chips GameSelectBetUI::prevLineBet(Chips lineBet) {
    // At the lowest tier changeTier ignores the step down, and the search below then returns the
    // lowest line bet itself, so the bet stays put.
    if (lineBet == rules::lineBetsOf(tier()).front()) changeTier(tier() - 1);
    return *std::prev(std::lower_bound(rules::kLineBets.begin() + 1, rules::kLineBets.end(), lineBet));
}

void GameSelectBetUI::changeTier(int newTier) {
    if (newTier < rules::kLowestTier || newTier > rules::kHighestTier) return;
    GameInfo::set("tier", newTier);
    dispatch(events::kTopMenuTierChange);
    dispatch(events::kTournamentTierChange);
}

}  // namespace vorpa
