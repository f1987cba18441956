/*
 * Keeps at most three stickers and derives each one's height from its index, which is why every
 * addition places them all anew.
 */
#include "Classes/Social/StickerPopupManager.h"

#include "Engine/Director.h"

namespace vorpa {
namespace {

constexpr std::size_t kMostStickers = 3;

}  // namespace

StickerPopupManager& StickerPopupManager::getInstance() {
    return director().service<StickerPopupManager>();
}

void StickerPopupManager::addNewSticker(StickerPopup& sticker) {
    // Must run before the count, or stickers that have left the stage would push out a visible
    // one.
    std::erase_if(_stickers, [](const StickerPopup* listed) { return !listed->isOnStage(); });
    // A full list is never empty, as front() in deleteOldSticker requires.
    if (_stickers.size() == kMostStickers) deleteOldSticker();
    _stickers.emplace_back(&sticker);
    checkStickerList();
}

void StickerPopupManager::unlist(const StickerPopup& sticker) {
    std::erase_if(_stickers, [&](const StickerPopup* listed) { return listed == &sticker; });
}

void StickerPopupManager::deleteOldSticker() {
    _stickers.front()->moveFadeOutAnimation();
    _stickers.erase(_stickers.begin());
}

void StickerPopupManager::checkStickerList() {
    for (int index = 0; index < std::ssize(_stickers); ++index)
        _stickers[index]->setStickerPos(index);
}

}  // namespace vorpa
