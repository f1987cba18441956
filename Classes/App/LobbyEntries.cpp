/*
 * Forwards host requests to the login screen or the lobby through one helper, which queues a
 * main-thread task that finds the screen in GameInfo and calls the given method on it. The last
 * two requests need no screen and just show a message.
 */
#include "Classes/App/LobbyEntries.h"

#include "Classes/Core/GameInfo.h"
#include "Classes/Lobby/LobbyScene.h"
#include "Classes/Lobby/LoginScene.h"
#include "Classes/Widgets/MessageBox.h"
#include "Classes/Widgets/Navigation.h"
#include "Engine/Director.h"

namespace vorpa::entry {
namespace {

template <class Screen>
void runOn(NetworkLayer* GameInfo::*live, void (Screen::*work)()) {
    director().runOnMainThread([=] {
        // The pointer is read when the task runs, not when it is queued. dynamic_cast gives null
        // both for an empty pointer and for a layer of another type, and the request then ends
        // here.
        if (auto* screen = dynamic_cast<Screen*>(GameInfo::getInstance().*live)) (screen->*work)();
    });
}

}  // namespace

void isFBLoggedIn() {
    runOn(&GameInfo::loginScene, &LoginScene::isFBLoggedIn);
}

void appExit() {
    runOn(&GameInfo::loginScene, &LoginScene::appExit);
}

void setEarnedCurrencyState(bool earned) {
    // A false value queues nothing.
    if (earned) runOn(&GameInfo::lobbyScene, &LobbyScene::checkTapjoy);
}

void setPushGiftID(int id) {
    // Queued ahead of the popup's task so that the id is in place for it. The id is stored even
    // when there is no lobby to open the popup.
    director().runOnMainThread([id] { GameInfo::getInstance().pushGiftId = id; });
    runOn(&GameInfo::lobbyScene, &LobbyScene::openPushGiftPopup);
}

void showIndicator() {
    runOn(&GameInfo::lobbyScene, &LobbyScene::showIndicator);
}

void hideIndicator() {
    runOn(&GameInfo::lobbyScene, &LobbyScene::hideIndicator);
}

void tellCannotOpen(std::string address) {
    director().runOnMainThread([address = std::move(address)] { vorpa::tellCannotOpen(address); });
}

void tellNoOfferWall() {
    director().runOnMainThread([] { showMessage("Offers of free chips are not available on this computer."); });
}

}  // namespace vorpa::entry
