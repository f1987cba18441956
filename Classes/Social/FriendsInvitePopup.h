#pragma once

#include <vector>

#include "Classes/Widgets/BasePopup.h"

namespace vorpa {

class CropNode;
class ScrollView;

/// The social-network friends who do not play yet, two to a row, to tick and invite together.
class FriendsInvitePopup : public BasePopup {
public:
    void onEnter() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;

    void requestSuccess() override;
    void requestFailed() override;
    void onRequestInvitableFriends(const std::vector<SocialUser>& friends) override;
    void onAPI(const std::string& tag, const std::string& jsonText) override;
    void onInviteFriendsWithInviteIdsResult(bool ok, const std::string& message) override;

private:
    void touchInviteFriends(Node* sender);
    /// Does nothing, as players have always known it.
    void touchSelectAll(Node*) {}
    void layOut(const std::vector<SocialUser>& friends);

    Ref<CropNode> _cropNode;
    Ref<ScrollView> _scrollView;
    ServerValue _apiFriendList;
};

}  // namespace vorpa
