/*
 * Shows a player's VIP standing and, from there, the chart of all levels. VipClub compares the row
 * of the player's level in "vip_info" with the next row, using one table of benefits for binding
 * and for text, and then fills its bar by timer. VipBenefits is a separate popup that keeps at
 * most one explanation open, remembered by picture and by button tag.
 */
#include "Classes/Store/VipClub.h"

#include <algorithm>

#include <fmt/format.h>

#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Sounds.h"
#include "Classes/Core/Text.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Label.h"
#include "Engine/Nodes/ScrollView.h"

namespace vorpa {
namespace {

constexpr Seconds kFillDelay = 0.5;
constexpr Seconds kFillTick = 0.01;
constexpr float kFillStep = 0.03f;  ///< of the next level's points, each tick

/// The benefits, in the order of the labels "_currentChipBonus" ... "_currentSupportService".
enum class Shown { Text, Percent, YesNo };
struct Benefit {
    std::string_view label;
    std::string_view key;
    Shown shown;
};
// The position here is also the index into both label arrays. A new benefit needs its labels in
// the layout and a larger kBenefitCount in the class.
constexpr std::array<Benefit, 6> kBenefits{{
    {"ChipBonus", "chip_multiplier", Shown::Text},
    {"VipPointBonus", "point_multiplier", Shown::Text},
    {"VorpaBonus", "dailybonus_multiplier", Shown::Percent},
    {"PushBonus", "push_multiplier", Shown::Text},
    {"QuickBonus", "quickbonus_multiplier", Shown::Percent},
    {"SupportService", "support_service", Shown::YesNo},
}};

std::string benefitText(const ServerValue& value, Shown shown) {
    switch (shown) {
        case Shown::Percent:
            // Six significant digits hide the rounding of the product: 1.1 * 100 is slightly more
            // than 110 in a double, but prints as "110".
            return fmt::format("{:.6g}", value.toDouble() * 100);
        case Shown::YesNo:
            return value.toInt() != 0 ? "Yes" : "No";
        case Shown::Text:
            break;
    }
    return value.toText();
}

}  // namespace

bool VipClub::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    // A name like "_currentBigGoldImg" also fits the "_current" prefix, but would leave "BigGold"
    // there, which has to match no level.
    return bindVipBadge(name, node, "_currentBig", "Img", _currentBigBadges) ||
           bindVipBadge(name, node, "_current", "Img", _currentBadges) ||
           bindVipBadge(name, node, "_next", "Img", _nextBadges) || bindBenefit(name, node) ||
           MemberBinder{name, node}("_currentVipPoint", _currentVipPoint)("_needNextVipPoint", _needNextVipPoint)(
               "_vipExpBar", _vipExpBar);
}

bool VipClub::bindBenefit(std::string_view name, Node* node) {
    for (std::size_t index = 0; index < kBenefits.size(); ++index) {
        for (auto& [prefix, labels] : {std::pair{"_current", &_currentBenefits}, std::pair{"_next", &_nextBenefits}}) {
            // Full names are compared, so "_currentChipBonus" goes to the first place of the
            // current labels and "_nextChipBonus" to the first of the next ones.
            if (name == fmt::format("{}{}", prefix, kBenefits[index].label)) {
                (*labels)[index] = dynamic_cast<Label*>(node);
                return true;
            }
        }
    }
    return false;
}

Handler VipClub::onResolveControlSelector(Node* target, std::string_view name) {
    return HandlerBinder{this, name}("touchBenefits", &VipClub::touchBenefits)
        .orElse(BasePopup::onResolveControlSelector(target, name));
}

void VipClub::onEnter() {
    swallowTouches = true;
    BasePopup::onEnter();
    advancePopupList = false;

    const ServerValue table = GameInfo::getJSON("vip_info");
    const int level = GameInfo::geti("vip");
    const Chips points = GameInfo::getll("vip_point");
    // The top level has no next row, so table[level + 1] must not be read for it.
    const bool isTop = level >= rules::kTopVipLevel;
    showVipBadge(_currentBigBadges, level);
    showVipBadge(_currentBadges, level);
    // -1 matches no badge and so hides all the next-level ones.
    showVipBadge(_nextBadges, isTop ? -1 : level + 1);
    _currentVipPoint->setText(moneyString(points));
    showBenefits(table[level], _currentBenefits);

    float share = 1;  // the top level has nothing left to fill
    if (!isTop) {
        // With 5000 points and a next level at 8000, 3000 are still needed and the share is 5000 /
        // 8000 = 0.625. Points beyond the threshold show 0 needed, and a threshold of 0 counts as
        // full instead of dividing by it.
        const Chips next = table[level + 1]["point_current"].toChips();
        _needNextVipPoint->setText(
            fmt::format("{} VIP Points\nto the Next Status", moneyString(std::max<Chips>(next - points, 0))));
        showBenefits(table[level + 1], _nextBenefits);
        share = next > 0 ? static_cast<float>(points) / static_cast<float>(next) : 1;
    }
    // Emptied first, so the bar is seen to grow after the short delay.
    _vipExpBar->setContentSize({0, kBarHeight});
    // The clamp keeps the bar within its frame when the points exceed the threshold, and gives
    // fillBar an end it can reach.
    after(kFillDelay, [this, share] { fillBar(std::clamp(share, 0.f, 1.f)); });
}

void VipClub::showBenefits(const ServerValue& level, BenefitLabels& labels) const {
    for (std::size_t index = 0; index < kBenefits.size(); ++index) {
        // Expects each label to be bound, so the layout must carry all six for both columns.
        labels[index]->setText(benefitText(level[kBenefits[index].key], kBenefits[index].shown));
    }
}

void VipClub::fillBar(float share) {
    every("VipExpPar", kFillTick, [this, share] {
        // The minimum makes the last step land exactly on the share, which ends the timer. A share
        // of 0.625 takes 21 ticks, the last from 0.6 to 0.625, and leaves the bar 0.625 * 185 =
        // 115.625 wide.
        _shownShare = std::min(_shownShare + kFillStep, share);
        _vipExpBar->setContentSize({_shownShare * kBarWidth, kBarHeight});
        if (_shownShare >= share) cancelTimer("VipExpPar");
    });
}

void VipClub::touchBenefits() {
    playButtonSound();
    openPopup("res/VipClub/vip_chart.lytb", {.parent = this});
}

bool VipBenefits::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_vipScrollView", _vipScrollView)("_chipInfoImg", _chipInfoImg)(
        "_vipPointInfoImg", _vipPointInfoImg)("_vorpaBonusInfoImg", _vorpaBonusInfoImg)("_pushInfoImg", _pushInfoImg)(
        "_quickBonusInfoImg", _quickBonusInfoImg)("_supportInfoImg", _supportInfoImg);
}

Handler VipBenefits::onResolveControlSelector(Node* target, std::string_view name) {
    return HandlerBinder{this, name}("touchInfo", &VipBenefits::touchInfo)
        .orElse(BasePopup::onResolveControlSelector(target, name));
}

void VipBenefits::onNodeLoaded() {
    auto* scroll = dynamic_cast<ScrollView*>(_vipScrollView.get());
    // Bound as a plain Node, so the type is checked here; any other kind of node is left as the
    // layout placed it.
    if (!scroll) return;
    scroll->setBounce(false);
    scroll->setOffset({0, scroll->minOffset().y});  // the top of the chart, where the levels are named
}

void VipBenefits::onEnter() {
    swallowTouches = true;
    BasePopup::onEnter();
    advancePopupList = false;
    _currentInfoImg = nullptr;
    // 100 lies outside the tags that infoOfTag knows, so it cannot be mistaken for an open
    // explanation.
    _openInfoTag = kNoneOpen;
}

Node* VipBenefits::infoOfTag(int tag) const {
    // The tags are set in the layout. 1 has no explanation and yields null, as does any unknown
    // tag.
    switch (tag) {
        case 0:
            return _chipInfoImg.get();
        case 2:
            return _vipPointInfoImg.get();
        case 3:
            return _vorpaBonusInfoImg.get();
        case 4:
            return _pushInfoImg.get();
        case 5:
            return _quickBonusInfoImg.get();
        case 6:
            return _supportInfoImg.get();
        default:
            return nullptr;
    }
}

void VipBenefits::touchInfo(Node* sender) {
    const int tag = sender ? sender->tag() : kNoneOpen;
    // Hides the old explanation before choosing the next. Tapping 2, then 3, swaps their pictures;
    // tapping 3 again only closes it, and clearing the tag lets a further tap on 3 open it anew.
    if (_currentInfoImg) {
        _currentInfoImg->setVisible(false);
        if (tag == _openInfoTag) {
            _openInfoTag = kNoneOpen;
            return;
        }
    }
    _currentInfoImg = infoOfTag(tag);
    // A button without an explanation still closes the one that was open.
    if (!_currentInfoImg) return;
    _currentInfoImg->setVisible(!_currentInfoImg->isVisible());
    _openInfoTag = tag;
}

bool VipBenefits::onTouchBegan(const Touch& touch) {
    // Any touch that reaches the popup clears the explanations, before the base class decides what
    // to do with it.
    for (const Ref<Node>& info :
         {_chipInfoImg, _vipPointInfoImg, _vorpaBonusInfoImg, _pushInfoImg, _quickBonusInfoImg, _supportInfoImg}) {
        info->setVisible(false);
    }
    return BasePopup::onTouchBegan(touch);
}

}  // namespace vorpa
