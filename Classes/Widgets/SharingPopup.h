#pragma once

#include "Classes/Widgets/BasePopup.h"
#include "Classes/Widgets/ShareTexts.h"

namespace vorpa {

/// A popup whose "touchShare" button posts an achievement to the social network. However the post ends, the server
/// grants a reward, which flies from the button to the balance; a guest is told to log in and gets nothing.
class SharingPopup : public BasePopup {
public:
    static constexpr const char* kProductTitle = shares::kProductTitle;

    Handler onResolveControlSelector(Node* target, std::string_view name) override;
    void onSharedSuccess(const std::string&) override { takeOutcome(); }
    void onSharedFailed(const std::string&) override { takeOutcome(); }
    void onSharedCancel() override { takeOutcome(); }
    void requestSuccess() override;
    void requestFailed() override;

protected:
    /// A record that links to the game's page; `imageFile` lies in the folder of share pictures.
    static SocialShare record(std::string title, std::string text, std::string_view imageFile);
    static SocialShare record(const ShareText& text, Chips number = 0, std::string_view slotName = {});

    virtual SocialShare shareRecord() const = 0;
    /// Works once.
    virtual void touchShare(Node* sender);
    /// Asks for the reward.
    virtual void shareEnded();
    /// The last step on every path: the guest's, the reward's and a failure's.
    virtual void closeAfterShare() { close(); }
    bool isSharing() const { return _sharing; }

    Vec2 _shareButtonPos;  ///< in the scene; the reward flies from here
    bool _blocksWhileSharing = true;

private:
    void takeOutcome();

    bool _awaitsOutcome = false;
    bool _sharing = false;
};

}  // namespace vorpa
