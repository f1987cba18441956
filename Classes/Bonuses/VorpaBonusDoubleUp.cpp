/*
 * Runs the share offer that follows a credited bonus. A touch on the share button asks the server
 * for a clicker event; requestSuccess turns the answer into a link and hands it to the social
 * plugin, whose outcome arrives through the listener methods. Success, failure, a missing FB key
 * and touchClose end in endFlow, which passes control on to endVorpaBonusFlow; a cancelled share
 * leaves the popup open.
 */
#include "Classes/Bonuses/VorpaBonusDoubleUp.h"

#include "Classes/Bonuses/VorpaBonusResult.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Core/GameSettings.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/Indicator.h"
#include "Classes/Widgets/MessageBox.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Button.h"

namespace vorpa {
namespace {

// A build value other than 0 or 1 gives an empty page, and requestSuccess then leaves the link
// empty instead of making one from the query alone.
std::string clickerPage() {
    switch (GameInfo::getInstance().isLiveBuild) {
        case 0:
            return gameSettings().testClickerPage;
        case 1:
            return gameSettings().liveClickerPage;
        default:
            return {};
    }
}

}  // namespace

bool VorpaBonusDoubleUp::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_totalBonusLabel", _totalBonusLabel);
}

Handler VorpaBonusDoubleUp::onResolveControlSelector(Node* target, std::string_view name) {
    return HandlerBinder{this, name}("touchShare", &VorpaBonusDoubleUp::touchShare)
        .orElse(BasePopup::onResolveControlSelector(target, name));
}

void VorpaBonusDoubleUp::onNodeLoaded() {
    _totalBonusLabel->setSheet("vorpa_bonus_num");
    _totalBonusLabel->setAnchor({0.5, 0.5});
    _totalBonusLabel->setScale(0.3f);
}

void VorpaBonusDoubleUp::onEnter() {
    swallowTouches = true;
    BasePopup::onEnter();
    advancePopupList = false;
    _totalBonusLabel->setNumber(_totalBonus);
}

void VorpaBonusDoubleUp::touchShare(Node* sender) {
    auto* button = dynamic_cast<Button*>(sender);
    if (isClosing() || !button || !button->isEnabled()) return;
    _shareButton = button;
    post("special", {{"kind", "vorpa_bonus_clicker_bonus"}, {"chip", _totalBonus}});
}

void VorpaBonusDoubleUp::requestSuccess() {
    Indicator::hideIndicator();
    cancelDeleteDelay();
    // An answer to an earlier touch has started the share already.
    if (!_shareButton || !_shareButton->isEnabled()) return;
    _shareButton->setEnabled(false);
    _eventId = response()["event_id"].toText();
    _bonusChip = response()["bonus_chip"].toChips();
    const std::string page = clickerPage();
    // With event 42 the link is the page followed by ?event_id=42&type=vorpa_bonus.
    _clickerLink = page.empty() ? page : page + "?event_id=" + _eventId + "&type=vorpa_bonus";
    if (GameInfo::getFBKey().empty()) {
        showMessage(messages::kLoginToShare);
        endFlow();
        return close();
    }
    Indicator::showIndicator(this);
    // The listener is set before share(), so that an outcome reported at once finds this popup.
    keep(socialPlugin().setListener(*this));
    socialPlugin().share({_clickerLink, "$" + moneyString(_bonusChip) + " Bonus Chips for the First 5 Clickers!",
                          "Click here for bonus chips & have fun playing Vorpa Corvel slots!",
                          gameSettings().shareImageFolder + "fb_share_doubleup.png"});
}

void VorpaBonusDoubleUp::requestFailed() {
    Indicator::hideIndicator();
    if (_shareButton) _shareButton->setEnabled(true);
}

void VorpaBonusDoubleUp::shareEnded() {
    Indicator::hideIndicator();
    endFlow();
    close();
}

void VorpaBonusDoubleUp::onSharedCancel() {
    Indicator::hideIndicator();
}

void VorpaBonusDoubleUp::touchClose(Node* sender) {
    if (isClosing()) return;
    endFlow();
    BasePopup::touchClose(sender);
}

// The exchange returns the old flag, so endVorpaBonusFlow runs on the first call only. A share
// result that comes in after touchClose would otherwise start the next step twice.
void VorpaBonusDoubleUp::endFlow() {
    if (!std::exchange(_flowEnded, true)) endVorpaBonusFlow();
}

}  // namespace vorpa
