/*
 * Claims a level's reward from the server and shows the answer in a box that pops in, holds and
 * pops out by itself. _isLevelUpRequestReady keeps claims from overlapping: onEnter() raises it,
 * postLevelUpInfo() lowers it as it sends, and requestSuccess() raises it again once the answer is
 * stored.
 */
#include "Classes/Games/Wins/LevelUp.h"

#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/CollectChipEffect.h"
#include "Classes/Widgets/PopActions.h"
#include "Engine/Layout/Binders.h"

namespace vorpa {
namespace {

constexpr float kFigureScale = 0.9f;
constexpr Seconds kHoldTime = 1.5;
/// The widest that the bonus may be drawn inside the box.
constexpr float kBonusWidth = 102;
constexpr Vec2 kChipSource{955, 455};

}  // namespace

bool LevelUp::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_levelUpBox", _levelUpBox)("_levelBMLabel", _levelBMLabel)("_bonusBMLabel",
                                                                                                _bonusBMLabel);
}

void LevelUp::onNodeLoaded() {
    _levelBMLabel->setOptions("res/BMFont/shop_popup.plist", "shop_popup_", false);
    _bonusBMLabel->setOptions("res/BMFont/vorpa_jackpot_num.plist", "vorpa_jackpot_num_", false);
    _levelBMLabel->setScale(kFigureScale);
    _bonusBMLabel->setScale(kFigureScale);
}

void LevelUp::onEnter() {
    playOpenSound = false;
    BasePopup::onEnter();
    _levelUpBox->setVisible(false);
    _isLevelUpRequestReady = true;
}

void LevelUp::postLevelUpInfo() {
    // The order of the tests matters: with no level due, the flag is not touched and stays up for
    // a later call. With one due, it is lowered before the post, so a repeated call sends nothing.
    if (GameInfo::userInfo()["levelup"].toInt() == 0 || !std::exchange(_isLevelUpRequestReady, false)) return;
    post("receive", {{"kind", "levelup"}});
}

void LevelUp::requestSuccess() {
    if (const ServerValue level = response()["user_info"]["level"]) _levelBMLabel->setNumber(level.toInt());
    if (const ServerValue bonus = response()["levelup_bonus"]) {
        showWithin(*_bonusBMLabel, bonus.toChips(), kFigureScale, kBonusWidth);
    }
    // Stored before the box is shown, because showLevelUpBox() also sends out the refresh of the
    // top bar.
    GameInfo::setIfPresent("userInfo", response()["user_info"]);
    showLevelUpBox();
    _isLevelUpRequestReady = true;  // only now, so that the refresh of the top bar cannot claim this level again
}

void LevelUp::showLevelUpBox() {
    // A sequence left from an earlier level would otherwise hide the box in the middle of the new
    // showing.
    _levelUpBox->stopAllActions();
    _levelUpBox->setVisible(true);
    _levelUpBox->setScale(0);
    _levelUpBox->run(act::sequence({
        act::popIn(),
        act::call([] { CollectChipEffect::start(0, kChipSource); }),
        act::delay(kHoldTime),
        act::popOut(),
        act::hide(),
    }));
    dispatch(events::kRefreshTopMenuInfo);
}

}  // namespace vorpa
