#pragma once

#include <vector>

#include "Classes/Social/StickerPopup.h"

namespace vorpa {

/// Stacks the stickers, and pushes the oldest out when a fourth arrives. One that has left with its scene is forgotten.
class StickerPopupManager {
public:
    static StickerPopupManager& getInstance();

    /// The sticker is already a child of the top bar's holder.
    void addNewSticker(StickerPopup& sticker);
    /// The others keep their places. Nothing happens if it is not listed.
    void unlist(const StickerPopup& sticker);

private:
    void deleteOldSticker();
    void checkStickerList();

    std::vector<Ref<StickerPopup>> _stickers;  ///< oldest first
};

}  // namespace vorpa
