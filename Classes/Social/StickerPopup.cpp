/*
 * Hangs a small share sticker on the holder that GameInfo keeps. handOver opens it, lets the
 * caller's setter choose the picture and the post together, and then lists it with
 * StickerPopupManager, which from then on decides its place and when it is pushed out. A touch on
 * share or close takes the sticker off that list before anything else happens, so the manager no
 * longer moves one that is being dealt with.
 */
#include "Classes/Social/StickerPopup.h"

#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Social/StickerPopupManager.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Sprite.h"

namespace vorpa {
namespace {

// Shares its index with shares::kBigWins, so both must keep the same order and have an entry for
// each tier.
constexpr std::array kBigWinPictures{"big", "vorpa", "ultra", "grand"};
// Added to a jackpot's type to name its picture: type 2 with the prefix "star" gives 7 + 2 = 9,
// hence fb_share_star9.png.
constexpr int kFewestJackpotSymbols = 7;
constexpr float kPictureScale = 0.5f;

constexpr float kStackPitch = 5;
constexpr Seconds kGlideTime = 0.5;
constexpr int kGlideTag = 1;
constexpr Vec2 kPushOutDrop{0, -50};
constexpr Seconds kPushOutTime = 1;

}  // namespace

void StickerPopup::handOver(const std::function<void(StickerPopup&)>& describe) {
    Node* holder = GameInfo::getInstance().stickerPopup;
    if (!holder || !holder->isOnStage()) return;
    if (auto* sticker = openPopup<StickerPopup>(kLayout, {.parent = holder}, describe)) {
        StickerPopupManager::getInstance().addNewSticker(*sticker);
    }
}

bool StickerPopup::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_stickerSprite", _stickerSprite);
}

void StickerPopup::setShareBigwinVariable(int tier, Chips amount, std::string_view slotTitle) {
    if (tier < 0 || tier >= std::ssize(kBigWinPictures)) return;
    setStickerSprite(kBigWinPictures[tier], record(shares::kBigWins[tier], amount, slotTitle));
}

void StickerPopup::setShareNBFJackpoteVariable(int type, Chips amount) {
    setJackpot("beat_jackpot", shares::kBeatJackpots, type, amount);
}

void StickerPopup::setShareStarJackpotVariable(int type, Chips amount) {
    setJackpot("star", shares::kStarJackpots, type, amount);
}

void StickerPopup::setShareMillionaireJackpotVariable(Chips amount) {
    setStickerSprite("millijackpot", record(shares::kMillionaireJackpot, amount));
}

void StickerPopup::setShareMillionaireMaxVariable() {
    setStickerSprite("milliwheel", record(shares::kMillionaireMax));
}

void StickerPopup::setShareTournamentCollectVariable() {
    setStickerSprite("tourney", record(shares::kTournament));
}

void StickerPopup::setJackpot(std::string_view picturePrefix, std::span<const ShareText> texts, int type,
                              Chips amount) {
    // The texts set the upper bound, so a longer table also needs a picture for each added type.
    if (type < 0 || type >= std::ssize(texts)) return;
    setStickerSprite(fmt::format("{}{}", picturePrefix, kFewestJackpotSymbols + type), record(texts[type], amount));
}

void StickerPopup::setStickerSprite(std::string_view picture, SocialShare post) {
    _record = std::move(post);
    _stickerSprite->setImage(fmt::format("res/fp_share/fb_share_{}.png", picture));
    _stickerSprite->setScale(kPictureScale);
}

void StickerPopup::onEnter() {
    _blocksWhileSharing = false;
    SharingPopup::onEnter();
    advancePopupList = false;
    setPosition({0, 0});
}

void StickerPopup::setStickerPos(int index) {
    // A glide may still be under way when the stack changes again, and two moves at once would
    // pull the sticker to different places.
    stopAction(kGlideTag);
    // Index 2 goes to y = 5 * 2 = 10.
    run(act::moveTo(kGlideTime, {0, kStackPitch * index}), kGlideTag);
}

void StickerPopup::moveFadeOutAnimation() {
    setCascade(true);
    closeWith(act::parallel({act::moveBy(kPushOutTime, kPushOutDrop), act::fadeOut(kPushOutTime)}));
}

void StickerPopup::touchShare(Node* sender) {
    StickerPopupManager::getInstance().unlist(*this);
    SharingPopup::touchShare(sender);
    // Takes the origin of the parent, not the sticker's own place in the stack, and comes after
    // the base's call so that this value is the one that stays.
    _shareButtonPos = parent()->toWorld({0, 0});
    if (GameInfo::isLocal()) dispatch(events::kCloseBigWin);
}

void StickerPopup::touchClose(Node* sender) {
    StickerPopupManager::getInstance().unlist(*this);
    SharingPopup::touchClose(sender);
}

}  // namespace vorpa
