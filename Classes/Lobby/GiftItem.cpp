/*
 * Shows a gift or a plain message and claims the gift from the server. The opener fills the public
 * fields first, because onEnter picks the texts, the button and the picture from them. touchMenu1
 * posts the claim; requestSuccess then closes at once or, when the answer carries chips, leaves
 * the closing to payOut.
 */
#include "Classes/Lobby/GiftItem.h"

#include <algorithm>
#include <filesystem>

#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Widgets/CollectChipEffect.h"
#include "Classes/Widgets/Indicator.h"
#include "Engine/Base/Log.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Button.h"
#include "Engine/Nodes/Label.h"
#include "Engine/Nodes/Sprite.h"

namespace vorpa {
namespace {

constexpr Vec2 kFlightStart{393, 171};
constexpr Seconds kCloseDelay = 1;

constexpr std::pair<std::string_view, std::string_view> kStandardPictures[]{
    {"chip", "res/Eff/chip.png"}, {"box", "res/Eff/randombox.png"}, {"fp", "res/Eff/fp.png"}};

/// The server names its pictures with "/Image" folders, which the game's resources do not have.
std::string withoutImageFolders(std::string path) {
    constexpr std::string_view kFolder = "/Image";
    // The search starts from the front after each cut, so a match formed by the joined ends goes
    // as well. "shop/Image/a.png" becomes "shop/a.png".
    for (auto at = path.find(kFolder); at != path.npos; at = path.find(kFolder)) {
        path.erase(at, kFolder.size());
    }
    return path;
}

bool climbsUp(const std::filesystem::path& path) {
    return std::any_of(path.begin(), path.end(), [](const auto& part) { return part == ".."; });
}

}  // namespace

bool GiftItem::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_itemSprite", _itemSprite)("_messageLabel", _messageLabel)(
        "_supportTextSprite", _supportTextSprite)("_fanpageTextSprite", _fanpageTextSprite)("_collectBtn", _collectBtn)(
        "_okBtn", _okBtn);
}

void GiftItem::onEnter() {
    swallowTouches = true;
    BasePopup::onEnter();
    _fanpageTextSprite->setVisible(isFanpage);
    _supportTextSprite->setVisible(isSupport);
    _collectBtn->setVisible(isGift);
    _okBtn->setVisible(!isGift);
    showPicture();
    _messageLabel->setText(message);
    // LoadingScene fills this entry from the lobby answer; it is emptied here once the popup has
    // taken the stage.
    GameInfo::setJSON("specialGiftInfo", {});
}

void GiftItem::showPicture() {
    if (imagePath.empty()) {
        for (const auto& [type, picture] : kStandardPictures) {
            // A type that is not in the table leaves the sprite as it was.
            if (type == itemType) _itemSprite->setImage(picture);
        }
        return;
    }
    const std::string picture = "res/" + withoutImageFolders(imagePath);
    // The check has to follow the cutting, which can itself form a climbing part: "./Image./a.png"
    // turns into "../a.png".
    if (climbsUp(picture)) return logging::warn("the picture of a gift lies outside the resources: {}", picture);
    _itemSprite->setImage(picture);
}

void GiftItem::touchMenu1(Node*) {
    if (isClosing()) return;
    Indicator::showIndicator(this);
    post("receive", {{"kind", "special_gift"}, {"gift_id", giftId}});
}

void GiftItem::requestSuccess() {
    Indicator::hideIndicator();
    GameInfo::setJSON("special_gift_list", {});
    if (!isGift) return close();

    if (const ServerValue record = response()["user_info"]; record.isObject()) GameInfo::setJSON("userInfo", record);
    if (const ServerValue chips = response()["chip"]) return payOut(chips.toChips());
    dispatch(events::kRefreshTopMenuInfo);
    close();
}

void GiftItem::payOut(Chips amount) {
    CollectChipEffect::start(amount, kFlightStart);
    GameInfo::setBalance(GameInfo::getBalance() + amount);
    // The popup stays open for kCloseDelay while the chips fly, so the button is disabled to keep
    // the gift from being claimed again meanwhile.
    _collectBtn->setEnabled(false);
    after("playCollectChipEffect", kCloseDelay, [this] {
        dispatch(events::kShowPopupList);
        close();
    });
}

// The popup stays open, so the player can try the claim again. A rejected request ends here too.
void GiftItem::requestFailed() {
    Indicator::hideIndicator();
}

}  // namespace vorpa
