#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Engine/Base/Json.h"
#include "Engine/Platform/SocialPlugin.h"
#include "Host/PracticePlugin.h"

namespace vorpa {

/// A social network of one local profile and a few made-up friends. Nothing leaves the machine.
class PracticeSocialNetwork : public PracticePlugin<SocialPlugin> {
public:
    enum class Outcome { Success, Failure, Cancel };

    /// The pictures lie on the server at `serverUrl`.
    explicit PracticeSocialNetwork(const std::string& serverUrl);

    void init() override {}
    bool isLoggedIn() const override;
    std::vector<std::string> grantedPermissions() const override;
    void logout() override;
    void login() override;
    void requestReadPermissions(const std::vector<std::string>& permissions) override;
    void api(const std::string& path, const std::string& method, const SocialParameters& parameters,
             const std::string& tag) override;
    void share(const SocialShare& share) override;
    void requestInvitableFriends(const SocialParameters& parameters) override;
    void inviteFriendsWithInviteIds(const std::vector<std::string>& ids, const std::string& title,
                                    const std::string& text) override;
    void inviteFriends(const std::string& link, const std::string& imageUrl) override;

    // For tests.

    /// How the next login, graph request, share, list of friends or invitation ends; later ones succeed again.
    void endNextWith(Outcome outcome) { _nextOutcome = outcome; }
    /// While set, neither a login nor a request grants the friends permission.
    void declineFriendsPermission(bool declines = true) { _declinesFriends = declines; }
    /// The next graph request is answered with this text.
    void answerNextApiWith(std::string text) { _nextApiAnswer = std::move(text); }

    SocialUser& profile() { return _profile; }
    std::vector<SocialUser>& friends() { return _friends; }
    std::vector<SocialUser>& invitableFriends() { return _invitableFriends; }
    /// What the game asked to be sent, whatever came of it.
    const std::vector<SocialShare>& shares() const { return _shares; }
    const std::vector<std::string>& invitedIds() const { return _invitedIds; }
    const std::vector<SocialShare>& invitations() const { return _invitations; }
    int permissionRequests() const { return _permissionRequests; }

private:
    Outcome takeOutcome();
    /// Whether a request that needs a login goes through.
    bool takeSuccess();
    Json graph(const std::string& path) const;

    SocialUser _profile;
    std::vector<SocialUser> _friends;
    std::vector<SocialUser> _invitableFriends;
    Outcome _nextOutcome = Outcome::Success;
    bool _declinesFriends = false;
    std::optional<std::string> _nextApiAnswer;
    std::vector<SocialShare> _shares;
    std::vector<std::string> _invitedIds;
    std::vector<SocialShare> _invitations;
    int _permissionRequests = 0;
};

}  // namespace vorpa
