/*
 * Strings taps, waits and direct calls into the game together into the routes that tests start
 * from. A scene change goes through the loading scene, and the lobby counts as reached only after
 * a fixed pause, in which its first popup can open. The popups are then closed one after another
 * until none is in the way. Entering a machine builds on the other routes: it logs in if need be,
 * installs the package, writes the seat and tier, and then loads.
 */
#include "Tools/Pilot/Journeys.h"

#include <utility>

#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Packages.h"
#include "Classes/Games/Wins/LevelUp.h"
#include "Classes/Lobby/LoadingScene.h"
#include "Classes/Lobby/LobbyScene.h"
#include "Classes/Lobby/LoginScene.h"
#include "Classes/Lobby/SlotScrollLayer.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/ChipFlight.h"
#include "Classes/Widgets/DownloadManager.h"
#include "Classes/Widgets/MiniPopup.h"
#include "Engine/Director.h"
#include "Engine/Nodes/Button.h"
#include "Tools/Pilot/Pilot.h"

namespace vorpa::journeys {
namespace {

/// Longer than the carousel's scroll and than the wait for the first popup.
constexpr Seconds kLobbySettles = 0.5;

// The step between opening and waiting gives the loading scene a chance to appear; a wait for its
// absence might otherwise be over at once.
void passLoadingScene(Pilot& pilot, SlotKind destination) {
    LoadingScene::open(destination);
    pilot.step();
    pilot.waitUntilGone<LoadingScene>();
}

}  // namespace

bool isInTheWay(const BasePopup& popup) {
    if (dynamic_cast<const LevelUp*>(&popup)) return false;  // it is a part of the top bar
    return popup.swallowTouches || popup.showDim || popup.contentSize() == kDesignSize;
}

void logIn(Pilot& pilot) {
    pilot.tap("_guest");
    waitForLobby(pilot);
    dismissPopups(pilot);
}

void logInSocially(Pilot& pilot) {
    pilot.tap("_fb");
    // The notice does not have to appear, so its absence is no failure.
    if (auto* transferNotice = pilot.find<MiniPopup>()) transferNotice->touchMenu1();
    waitForLobby(pilot);
    dismissPopups(pilot);
}

void waitForLobby(Pilot& pilot) {
    pilot.waitFor<LobbyScene>();
    pilot.wait(kLobbySettles);
}

void dismissPopups(Pilot& pilot) {
    // Runs again after each step, so popups that open late are closed too. One that is still
    // closing keeps the wait going but is not closed twice.
    pilot.waitFor(
        [&] {
            bool quiet = true;
            for (BasePopup* popup : pilot.findAll<BasePopup>()) {
                if (!isInTheWay(*popup)) continue;
                quiet = false;
                if (!popup->isClosing()) popup->close();
            }
            return quiet;
        },
        "the popups to close");
}

void revisitLobby(Pilot& pilot) {
    passLoadingScene(pilot, SlotKind::Lobby);
    waitForLobby(pilot);
}

void tapTile(Pilot& pilot, SlotKind kind) {
    auto& carousel = pilot.waitFor<SlotScrollLayer>();
    if (kind == SlotKind::JackpotTile) {
        dispatch(events::kTouchVorpaJackpot);
    } else {
        carousel.setSlotPos(kind);
    }
    pilot.wait(kLobbySettles);
    for (const Button* button : pilot.findAll<Button>()) {
        // A tile's button is a grandchild of the carousel and carries the machine's number as its
        // tag; buttons at another depth are passed over, even with an equal tag.
        const bool isOnTile = button->parent()->parent() == &carousel;
        if (isOnTile && button->tag() == toInt(kind)) return pilot.tapAt(screen::centerOf(*button));
    }
    pilot.fail("the carousel has no such tile");
}

void installPackage(Pilot& pilot, SlotKind kind) {
    if (!packages::needsDownload(kind)) return;
    // The tile's badge would open the room if it heard of the download.
    bool& inLobby = GameInfo::getInstance().inLobby;
    const bool wasInLobby = std::exchange(inLobby, false);
    DownloadManager::start(kind, *director().runningScene());
    pilot.waitUntilGone<DownloadManager>();
    inLobby = wasInLobby;
    if (packages::needsDownload(kind)) pilot.fail("the package was not installed");
}

void enterMachine(Pilot& pilot, SlotKind kind, int tier) {
    if (pilot.find<LoginScene>()) logIn(pilot);
    installPackage(pilot, kind);
    // The choices that the room would make have to be in place before the loading scene opens.
    GameInfo::getInstance().currentSlotKind = kind;
    GameInfo::getInstance().slotNo = 1;
    GameInfo::set("tier", tier);
    passLoadingScene(pilot, kind);
    if (LobbyScene::live()) pilot.fail("the machine did not open");
}

Chips shownBalance(Pilot& pilot) {
    // The Ref keeps the figure alive through the steps of the wait, as it is read once more
    // afterwards.
    const Ref<BasePayoutMoney> figure = &pilot.waitFor<BasePayoutMoney>("_balance");
    pilot.waitFor([&] { return !pilot.find<ChipFlight>() && !figure->isCounting(); }, "the balance to settle");
    return figure->currentValue();
}

}  // namespace vorpa::journeys
