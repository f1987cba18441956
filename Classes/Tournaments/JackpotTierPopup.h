#pragma once

#include <array>

#include "Classes/Widgets/BasePopup.h"
#include "Rules/SlotKind.h"

namespace vorpa {

class Button;
class CropNode;

/// Shows one machine and lets the player enter it at one of the four bet tiers, marking the tier that suits the
/// balance. It offers the machine's download while its package is missing or old, and with arrows it steps through
/// the lobby's machines.
class JackpotTierPopup : public BasePopup {
public:
    static constexpr const char* kLayout = "res/Popup/jackpot_tier.lytb";
    static constexpr int kThumbnailTag = 1;
    static constexpr float kThumbnailScale = 0.6f;

    /// Set before it enters the stage.
    SlotKind shownSlotKind = SlotKind::Classic;
    bool showArrows = false;

    void onEnter() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;
    void onNodeLoaded() override;

private:
    void setTumbnailAndDownloadBtn();
    void showBadge(int tier);
    void step(bool forward);
    void enterGame(int tier);

    void touchRight() { step(true); }
    void touchLeft() { step(false); }
    void touchDownload();
    void touchRookie() { enterGame(-1); }
    void touchBronze() { enterGame(0); }
    void touchSilver();
    void touchGold() { enterGame(2); }

    Ref<CropNode> _thumbnailParentNode;
    std::array<Ref<Node>, 4> _recommended;
    std::array<Ref<Button>, 4> _tierButtons;
    Ref<Button> _btnLeft;
    Ref<Button> _btnRight;
    Ref<Button> _btnDownload;
};

}  // namespace vorpa
