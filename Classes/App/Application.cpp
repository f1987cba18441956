/*
 * Brings the game up in a fixed order: plug-ins, search paths, layout classes, director services,
 * game facts, and then the first scene. launch() ends by subscribing to push events, and each
 * event's gift id is handed to a main-thread task that stores it in GameInfo and may open the gift
 * popup.
 */
#include "Classes/App/Application.h"

#include "Classes/App/Registry/Registry.h"
#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Core/GameSettings.h"
#include "Classes/Core/HostMethods.h"
#include "Classes/Core/PushGiftScreen.h"
#include "Classes/Lobby/LoadingScene.h"
#include "Classes/Lobby/LoginScene.h"
#include "Classes/Store/MyIAPListener.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Classes/Widgets/ServerNoticeBoxes.h"
#include "Engine/Director.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/PurchasePlugin.h"
#include "Engine/Platform/SocialPlugin.h"

namespace vorpa {
namespace {

void initPlugins() {
    socialPlugin().init();
    director().service<MyIAPListener>().listenToStore();
    purchasePlugin().init();
    purchasePlugin().enableUserSideVerification(true);
}

// The id is stored before the checks, so it stays in GameInfo even when no popup opens: for an id
// of 0 or less, with no running scene, or on a scene without a PushGiftScreen child.
void showPushRewardPopup(int pushId) {
    GameInfo::set("pushID", pushId);
    const Scene* scene = director().runningScene();
    if (pushId > 0 && scene && scene->childOfType<PushGiftScreen>()) {
        openPopup("res/Popup/free_chip_collect.lytb", {.showDim = true});
    }
}

void receivedGCMNotification(const std::string& message) {
    // The id is read out before the task is queued, so the task carries a plain number and does
    // not depend on `message` still existing.
    director().runOnMainThread([pushId = ServerValue::ofText(message).toInt()] { showPushRewardPopup(pushId); });
}

}  // namespace

void Application::launch() {
    initPlugins();
    files().addSearchPath(files().writableFolder());
    files().addSearchPath("res");
    // LoginScene is one of the classes registered here, so this comes before its scene is created.
    initNodeLoader();
    director().provide<ServerNotices>(std::make_shared<ServerNoticeBoxes>());
    director().provide<LoadingRoad>(std::make_shared<LoadingRoad>(&LoadingScene::open));

    GameInfo& info = GameInfo::getInstance();
    info.isLiveBuild = gameSettings().isTestServer ? 0 : 1;
    info.appVersion = host::getAppVersion().value_or("");

    director().replaceScene(LoginScene::createScene());
    director().service<Application>().listenForPushes();
}

void Application::listenForPushes() {
    _pushes = subscribe(events::kReceivedGcmNotification, &receivedGCMNotification, ListenerLife::WholeRun);
}

}  // namespace vorpa
