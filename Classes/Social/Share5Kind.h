#pragma once

#include "Classes/Social/SharePopup.h"
#include "Classes/Widgets/Achievement.h"
#include "Engine/Nodes/Sprite.h"

namespace vorpa {

/// Offers to share five of a kind, and shows the symbol.
class Share5Kind : public SharePopup, public AchievementPopup {
public:
    Share5Kind() : SharePopup(shares::kFiveOfAKind, Entry::Timed) {}

    /// A file, or a frame of a loaded sheet.
    void setIcon(std::string_view picture);
    void setAchievement(const Achievement& achievement) override;

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;

private:
    Ref<Sprite> _iconSprite;
};

}  // namespace vorpa
