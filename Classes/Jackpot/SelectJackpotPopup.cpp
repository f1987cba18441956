/*
 * Shows the three jackpot prizes and leads on to a wheel or to a list of winners. onEnter puts a
 * dash on each prize and posts the request; requestSuccess then fills in the amounts, and a failed
 * request closes the popup. A touched tier is stored in GameInfo before its wheel is loaded.
 */
#include "Classes/Jackpot/SelectJackpotPopup.h"

#include "Classes/Core/GameInfo.h"
#include "Classes/Jackpot/RecentJackpotPopup.h"
#include "Classes/Widgets/Indicator.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Label.h"

namespace vorpa {
namespace {

// In the order of _prizes, bronze first, since one index serves both.
constexpr const char* kPrizeKeys[]{"bronze_prize", "silver_prize", "gold_prize"};

}  // namespace

bool SelectJackpotPopup::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_bronzeMoney", _prizes[0])("_silverMoney", _prizes[1])("_goldMoney", _prizes[2]);
}

Handler SelectJackpotPopup::onResolveControlSelector(Node* target, std::string_view name) {
    return HandlerBinder{this, name}("touchBronze", &SelectJackpotPopup::touchBronze)(
               "touchSilver", &SelectJackpotPopup::touchSilver)("touchGold", &SelectJackpotPopup::touchGold)(
               "touchBig", &SelectJackpotPopup::touchBig)("touchRecent", &SelectJackpotPopup::touchRecent)
        .orElse(BasePopup::onResolveControlSelector(target, name));
}

void SelectJackpotPopup::onEnter() {
    BasePopup::onEnter();
    advancePopupList = false;
    Indicator::showIndicator(this);
    for (const Ref<Label>& prize : _prizes)
        prize->setText("-");
    post("special", {{"kind", "jackpot_prize"}});
}

void SelectJackpotPopup::requestSuccess() {
    Indicator::hideIndicator();
    for (std::size_t tier = 0; tier < _prizes.size(); ++tier) {
        // A prize absent from the answer keeps the dash set in onEnter.
        if (const ServerValue prize = response()[kPrizeKeys[tier]])
            _prizes[tier]->setText(moneyString(prize.toChips()));
    }
}

void SelectJackpotPopup::requestFailed() {
    Indicator::hideIndicator();
    close();
}

void SelectJackpotPopup::playTier(int tier) {
    if (isClosing()) return;
    // The tier outlives this popup in GameInfo, where JackpotAgainPopup reads it to choose its
    // wheel picture.
    GameInfo::set("tier", tier);
    openLoading(jackpotWheelOfTier(tier));
}

void SelectJackpotPopup::openWinnersInstead(bool biggest) {
    if (isClosing()) return;
    openJackpotWinners(biggest);
    close();
}

}  // namespace vorpa
