/*
 * Shows the total of a bonus run in one of two bound figures, chosen by the font.
 * setBonusOutSceneInfo() must come first, because it picks and resets the figure that
 * setLabelSchdule() later animates.
 */
#include "Classes/Games/BaseBonusOut.h"

#include "Engine/Layout/Binders.h"

namespace vorpa {
namespace {

constexpr Seconds kTotalDelay = 0.7;
constexpr Seconds kTotalHold = 3.7;
constexpr float kTotalScale = 0.5;

}  // namespace

void BaseBonusOut::setBonusOutSceneInfo(const PayoutFont& font, Chips totalWinMoney) {
    // Stored before the font is applied, since the head sprite's visibility depends on it.
    _totalWinMoney = totalWinMoney;
    setLabelOption(font);
}

void BaseBonusOut::setLabelSchdule() {
    if (!_label) return;
    _label->stopAllActions();
    after("labelAniEnd", kTotalDelay, [this] { showTotal(); });
}

bool BaseBonusOut::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    MemberBinder member{name, node};
    member("totalWinMoneyDrawer", _totalWinMoneyDrawer)("_BMtotalWinMoneyDrawer", _BMtotalWinMoneyDrawer);
    return member("_headSprite", _headSprite);
}

void BaseBonusOut::onNodeLoaded() {
    for (Node* node : std::initializer_list<Node*>{_totalWinMoneyDrawer, _BMtotalWinMoneyDrawer, _headSprite, this}) {
        if (node) node->setCascade(true);
    }
}

void BaseBonusOut::setLabelOption(const PayoutFont& font) {
    if (font.sheet.ends_with(".fnt")) {
        // Both pointers name the same object: one gives the node's methods, the other the
        // counting.
        _label = _BMtotalWinMoneyDrawer;
        _figure = _BMtotalWinMoneyDrawer;
        if (_label) _BMtotalWinMoneyDrawer->setOptions("0", font.sheet);
        setVisibleHeadSprite();
    } else {
        _label = _totalWinMoneyDrawer;
        _figure = _totalWinMoneyDrawer;
        if (_label) _totalWinMoneyDrawer->setOptions(font.sheet, font.framePrefix);
    }
    // Without a bound figure nothing is prepared, and setLabelSchdule() returns early too.
    if (!_label) return;
    _label->setVisible(false);
    _label->setAnchor(kAnchorCenter);
    // Scale 0 lets showTotal() grow the figure from nothing.
    _label->setScale(0);
    _label->setOpacity(255);
}

void BaseBonusOut::setVisibleHeadSprite() {
    if (_headSprite) _headSprite->setVisible(_totalWinMoney > 0);
}

void BaseBonusOut::showTotal() {
    _label->setVisible(true);
    _figure->increaseTo(_totalWinMoney);
    // Runs while the figure counts up. With the 0.7 second delay before it, the total is gone
    // after 0.7 + 0.2 + 3.7 + 0.15 = 4.75 seconds. The last step restores the scale unseen.
    _label->run(act::sequence({
        act::scaleTo(0.2, kTotalScale),
        act::delay(kTotalHold),
        act::fadeOut(0.15),
        act::hide(),
        act::scaleTo(0, 1),
    }));
}

}  // namespace vorpa
