/*
 * Links the names that layouts use for the login and lobby scenes, and for the buttons, chips,
 * gifts and notices within them, to their classes.
 */
#include "Classes/Lobby/DownloadSlot.h"
#include "Classes/Lobby/GiftItem.h"
#include "Classes/Lobby/LikeUsPopup.h"
#include "Classes/Lobby/LobbyBottomButtons.h"
#include "Classes/Lobby/LobbyChip.h"
#include "Classes/Lobby/LobbyScene.h"
#include "Classes/Lobby/LoginScene.h"
#include "Classes/Lobby/NoticePopup.h"
#include "Classes/Lobby/ScrollableButton.h"
#include "Classes/Lobby/SlideAd.h"
#include "Classes/Lobby/SlotScrollLayer.h"
#include "Engine/Layout/Layout.h"

namespace vorpa {

void registerLobbyClasses(LayoutRegistry& registry) {
    registry.add<DownloadSlot>("DownloadSlot");
    registry.add<GiftItem>("GiftItem");
    registry.add<LikeUsPopup>("LikeUsPopup");
    registry.add<LobbyBottomButtons>("LobbyBottomButtons");
    registry.add<LobbyChip>("LobbyChip");
    registry.add<LobbyScene>("LobbyScene");
    // Application::launch() creates this class's scene right after start-up, so of all the screens
    // it is the first to need its registration.
    registry.add<LoginScene>("LoginScene");
    registry.add<NoticePopup>("NoticePopup");
    registry.add<ScrollableButton>("ScrollableButton");
    registry.add<SlideAd>("SlideAd");
    registry.add<SlotScrollLayer>("SlotScrollLayer");
}

}  // namespace vorpa
