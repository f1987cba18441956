#pragma once

#include <functional>
#include <span>

#include "Classes/Widgets/SharingPopup.h"
#include "Rules/Chips.h"

namespace vorpa {

class Sprite;

/// What a win popup leaves under the top bar when it closes by itself: one more chance to share. Play goes on around
/// it.
class StickerPopup : public SharingPopup {
public:
    static constexpr const char* kLayout = "res/MainUi/Sticker.lytb";

    /// Leaves a new sticker, which `describe` gives one of the setters below. Without a top bar it does nothing.
    ///
    ///     StickerPopup::handOver([&](StickerPopup& sticker) { sticker.setShareStarJackpotVariable(type, amount); });
    static void handOver(const std::function<void(StickerPopup&)>& describe);

    // A tier is 0 to 3. A jackpot's type is 0 to 2, for seven to nine symbols. Any other changes nothing.

    void setShareBigwinVariable(int tier, Chips amount, std::string_view slotTitle);
    void setShareNBFJackpoteVariable(int type, Chips amount);
    void setShareStarJackpotVariable(int type, Chips amount);
    void setShareMillionaireJackpotVariable(Chips amount);
    void setShareMillionaireMaxVariable();
    void setShareTournamentCollectVariable();

    /// Glides to a place in the stack; 0 is the lowest.
    void setStickerPos(int index);
    void moveFadeOutAnimation();

    void touchClose(Node* sender) override;
    void onEnter() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;

private:
    SocialShare shareRecord() const override { return _record; }
    void touchShare(Node* sender) override;
    void setJackpot(std::string_view picturePrefix, std::span<const ShareText> texts, int type, Chips amount);
    void setStickerSprite(std::string_view picture, SocialShare post);

    Ref<Sprite> _stickerSprite;
    SocialShare _record;
};

}  // namespace vorpa
