#pragma once

#include "Classes/Core/ZvAudioEngine.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/BasePopup.h"

namespace vorpa {

class Button;

/// The player's settings: music, effects and push messages, which are saved at once, the social account, a way to
/// like the game's page and the store's restore. A lit switch is on.
class Options : public BasePopup {
public:
    static constexpr const char* kOptionsKey = "optionInfo";

    void onEnter() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;
    void onNodeLoaded() override;

    void requestSuccess() override;
    void requestFailed() override;
    void onLogin(bool isLoggedIn, const std::string& message) override;
    void onAPI(const std::string& tag, const std::string& jsonText) override;
    // The options share nothing, so a share's outcome is not theirs to act on.
    void onSharedSuccess(const std::string&) override {}
    void onSharedFailed(const std::string&) override {}
    void onSharedCancel() override {}

private:
    enum Request { kRestore = 1, kLogin };

    void touchMusic(Node* sender);
    void touchSound(Node* sender);
    void touchPush(Node* sender);
    void touchFacebook(Node* sender);
    void touchRate(Node* sender);
    void touchRestore(Node* sender);
    void toggleSound(Button& button, std::string_view key, bool (ZvAudioEngine::*isMuted)() const,
                     void (ZvAudioEngine::*setMuted)(bool));
    void confirmLogout();
    static void goToLogin();
    static void saveOption(std::string_view key, bool on);

    Ref<BasePayoutMoney> _userIDLabel;
    Ref<Button> _musicButton;
    Ref<Button> _soundButton;
    Ref<Button> _pushButton;
    Ref<Button> _facebookButton;
    Ref<Button> _restoreButton;
    Ref<Button> _rateButton;
};

}  // namespace vorpa
