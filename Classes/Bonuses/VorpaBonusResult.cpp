/*
 * Shows the five parts of a bonus row by row while the total counts up, and lets the player take
 * the total or carry it to the double-up. Both touch handlers go through credit(), which succeeds
 * once. touchClose then calls endVorpaBonusFlow itself, whereas touchDoubleUp leaves that call to
 * the VorpaBonusDoubleUp popup it opens.
 */
#include "Classes/Bonuses/VorpaBonusResult.h"

#include "Classes/Bonuses/DailyBonusRespinPopup.h"
#include "Classes/Bonuses/VorpaBonusDoubleUp.h"
#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/CollectChipEffect.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Engine/Layout/Binders.h"

namespace vorpa {
namespace {

constexpr Seconds kRevealDelay = 0.7;
constexpr Seconds kRowGap = 0.2;
constexpr Seconds kRowTurn = 0.3;
constexpr Vec2 kCoinStart{568, 323};

}  // namespace

// A non-zero flag means the flow is over and listeners hear kVorpaBounsEnd; zero opens the re-spin
// popup, and the end event is not sent from here.
void endVorpaBonusFlow() {
    if (GameInfo::geti("canDailyBonusRespin") != 0) {
        dispatch(events::kVorpaBounsEnd);
    } else {
        openPopup(DailyBonusRespinPopup::kLayout, {.showDim = true});
    }
}

bool VorpaBonusResult::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    // Node and label names follow the layout letter by letter, even where the two differ, as in
    // _friendBonusNode and _friendsBonusLabel. Equal indexes in _rows and _rowLabels make one row,
    // and revealRow lists its amounts in the same order.
    return MemberBinder{name, node}("_vorpaBonusResultNode", _vorpaBonusResultNode)("_roulletteWinNode", _rows[0])(
        "_levelBonusNode", _rows[1])("_respinBonusNode", _rows[2])("_friendBonusNode", _rows[3])(
        "_vipBonusNode", _rows[4])("_rouletteWinLabel", _rowLabels[0])("_levelBonusLabel", _rowLabels[1])(
        "_respinBonusLabel", _rowLabels[2])("_friendsBonusLabel", _rowLabels[3])("_vipBonusLabel", _rowLabels[4])(
        "_totalBonusLabel", _totalBonusLabel);
}

Handler VorpaBonusResult::onResolveControlSelector(Node* target, std::string_view name) {
    return HandlerBinder{this, name}("touchDoubleUp", &VorpaBonusResult::touchDoubleUp)
        .orElse(BasePopup::onResolveControlSelector(target, name));
}

void VorpaBonusResult::onNodeLoaded() {
    for (std::size_t row = 0; row < kRowCount; ++row) {
        _rowLabels[row]->setSheet("shop_popup");
        _rowLabels[row]->setAnchor({1, 1});
        _rowLabels[row]->setScale(0.6f);
        _rows[row]->setVisible(false);
    }
    _totalBonusLabel->setSheet("vorpa_bonus_num");
    _totalBonusLabel->setAnchor({0.5, 0.5});
    _totalBonusLabel->setScale(0.5f);
}

void VorpaBonusResult::onEnter() {
    showDim = true;
    swallowTouches = true;
    BasePopup::onEnter();
    advancePopupList = false;
    after(kRevealDelay, [this] { afterProcessing(); });
}

void VorpaBonusResult::afterProcessing() {
    _totalBonusLabel->run(act::sequence({act::scaleTo(1.0, 1.0f), act::scaleTo(0.1, 0.9f)}));
    _totalBonusLabel->increaseTo(_prize.totalBonus, 0, 1.0);
    // Rows start 0, 0.2, 0.4, 0.6 and 0.8 seconds into the sequence. A turn takes 0.3, so
    // neighbours overlap.
    std::vector<Action> reveal;
    for (std::size_t row = 0; row < kRowCount; ++row) {
        if (row > 0) reveal.push_back(act::delay(kRowGap));
        reveal.push_back(act::call([this, row] { revealRow(row); }));
    }
    _vorpaBonusResultNode->run(act::sequence(std::move(reveal)));
}

void VorpaBonusResult::revealRow(std::size_t row) {
    const Chips amounts[kRowCount]{_prize.rouletteWin, _prize.levelBonus, _prize.respinBonus, _prize.friendsBonus,
                                   _prize.vipBonus};
    _rows[row]->setVisible(true);
    _rows[row]->run(act::flip(kRowTurn, 0, 360));
    _rowLabels[row]->setNumber(amounts[row]);
}

bool VorpaBonusResult::credit() {
    if (isClosing() || std::exchange(_credited, true)) return false;
    CollectChipEffect::start(0, kCoinStart);
    dispatch(events::kIncreaseMoney, {.balance = _prize.totalBonus});
    // The event carries the amount to add, while setBalance takes the new sum: 5,000 with a prize
    // of 2,000 is stored as 7,000. Outside the lobby only the event goes out.
    if (GameInfo::getInstance().inLobby) GameInfo::setBalance(GameInfo::getBalance() + _prize.totalBonus);
    return true;
}

void VorpaBonusResult::touchClose(Node*) {
    if (!credit()) return;
    endVorpaBonusFlow();
    close();
}

void VorpaBonusResult::touchDoubleUp(Node*) {
    if (!credit()) return;
    // Copied so that the callback holds the number and not this popup, which closes right after.
    const Chips total = _prize.totalBonus;
    openPopup<VorpaBonusDoubleUp>(VorpaBonusDoubleUp::kLayout, {.showDim = true},
                                  [total](VorpaBonusDoubleUp& offer) { offer.setTotalBonus(total); });
    close();
}

}  // namespace vorpa
