#pragma once

#include "Classes/Core/NetworkLayer.h"
#include "Classes/Lobby/ExitPrompt.h"
#include "Engine/Platform/SocialPlugin.h"
#include "Engine/Scene/Scene.h"

namespace vorpa {

class Button;

/// The first screen of every run: signs the player in as a guest or through the social network.
class LoginScene : public NetworkLayer, public SocialListener {
public:
    static Ref<Scene> createScene();

    /// Goes on with the social login if the player is signed in there.
    void isFBLoggedIn();
    void appExit();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;
    void onNodeLoaded() override;

    void requestSuccess() override;
    void requestFailed() override;
    void requestRejected() override { hideLoading(); }

    void onLogin(bool isLoggedIn, const std::string& message) override;
    void onPermission(bool isLoggedIn, const std::string& message) override;
    void onAPI(const std::string& tag, const std::string& jsonText) override;
    void onSharedSuccess(const std::string& message) override;
    void onSharedFailed(const std::string& message) override;
    void onSharedCancel() override;

private:
    static void applyOptions();
    static void getDeviceUUID();

    void addVersionLabel();
    void touchGuest();
    void touchLogin();
    void startSocialLogin();
    void showLoading();
    void hideLoading();
    void showButtons(bool shown);
    void receivedGCMToken(const std::string& token);
    void onKeyReleased();

    Ref<Button> _fb;
    Ref<Button> _guest;
    Ref<Node> _fbAnimationNode;
    ExitPrompt _exitPrompt;
    bool _isLossTold = false;
};

}  // namespace vorpa
