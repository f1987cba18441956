/*
 * Bridges the way to the lobby, a jackpot wheel or a machine. `open` stores the destination, the
 * request goes out once the transition has finished, and the answer is written to GameInfo before
 * the next scene replaces this one. isLobbyRoad splits both the request and the answer, so the two
 * sides must agree on it. The lobby is also the fallback when a wheel or machine cannot be opened.
 */
#include "Classes/Lobby/LoadingScene.h"

#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Packages.h"
#include "Classes/Core/Sounds.h"
#include "Classes/Games/MachineScenes.h"
#include "Classes/Jackpot/VorpaJackpotWheel.h"
#include "Classes/Lobby/LobbyAnswer.h"
#include "Classes/Lobby/LobbyScene.h"
#include "Engine/Director.h"
#include "Engine/Layout/Layout.h"
#include "Engine/Nodes/Sprite.h"
#include "Rules/MachineCatalogue.h"

namespace vorpa {

void LoadingScene::open(SlotKind destination) {
    const auto loading = create<LoadingScene>();
    loading->loadingKind = destination;
    // A destination without a catalogue entry leaves loadingImage empty, and requestMachine then
    // sets no picture.
    if (const rules::MachineEntry* machine = rules::findMachine(destination)) {
        loading->loadingImage = machine->loadingPicture;
    }
    director().replaceScene(create<Scene>(loading));
}

void LoadingScene::onEnter() {
    NetworkLayer::onEnter();
    listenToTouches();
    _loadingSprite = addChild(create<Sprite>());
    _loadingSprite->setPosition(kScreenCenter);
}

void LoadingScene::onEnterTransitionDidFinish() {
    GameInfo::getInstance().inLobby = isLobbyRoad();
    if (isLobbyRoad()) {
        requestLobby();
    } else {
        requestMachine();
    }
}

void LoadingScene::requestLobby() {
    for (const char* music : {sounds::kBigWinMusic, sounds::kVorpaWinMusic, sounds::kGigaWinMusic}) {
        ZvAudioEngine::getInstance().unloadEffect(music);
    }
    addChild(readLayout("res/Eff/loading.lytb"));
    post("user_info", {{"info_kind", "loading"}});
}

void LoadingScene::requestMachine() {
    ZvAudioEngine::getInstance().stopBackgroundMusic();
    for (const char* fanfare : {sounds::kBigWin, sounds::kVorpaWin, sounds::kUltraWin, sounds::kGrandWin}) {
        ZvAudioEngine::getInstance().preloadEffect(fanfare);
    }
    removeAllListeners();
    if (!loadingImage.empty()) _loadingSprite->setImage(loadingImage);
    post("enter_game", {{"slot_kind", toInt(loadingKind)}, {"tier", GameInfo::geti("tier")}});
}

void LoadingScene::requestSuccess() {
    if (isLobbyRoad()) {
        receivedLobby();
    } else {
        receivedMachine();
    }
}

void LoadingScene::receivedLobby() {
    // A jackpot wheel shares the lobby's request but skips this part; storeLobbyAnswer runs for
    // both.
    if (loadingKind == SlotKind::Lobby) {
        GameInfo::setGameInfo(answer());
        GameInfo::setJSON("specialGiftInfo", response()["special_gift_list"]);
    }
    storeLobbyAnswer(response());
    if (isJackpotWheel(loadingKind)) return openJackpotWheel();
    openLobby();
}

void LoadingScene::receivedMachine() {
    GameInfo::setGameInfo(answer());
    GameInfo::setJSON("lastGameInfo", response()["game_info"]);
    GameInfo::set("answer_registered", response()["user_info"]["answer_registered"].toText());
    for (const char* key : {"enter_tournament", "tournament_left_time", "tournament_prize", "tournament_list"}) {
        // Tournament keys that the answer lacks are passed over instead of being overwritten with
        // nothing.
        GameInfo::setIfPresent(key, response()[key]);
    }

    const Ref<Scene> machine = createMachineScene(loadingKind);
    // A scene that was built is still turned down if its package is marked as damaged. The
    // question comes after the build, so damage noted during it counts as well.
    if (!machine || packages::isDamaged(loadingKind)) {
        packages::forget(loadingKind);  // so that the next tap fetches it again
        return openLobby();
    }
    director().replaceScene(machine);
}

void LoadingScene::openJackpotWheel() const {
    const auto wheel = readLayout<VorpaJackpotWheel>(VorpaJackpotWheel::kLayout);
    // The lobby answer is already stored by now, so the lobby can open without another request.
    if (!wheel) return openLobby();
    wheel->setAnchor(kAnchorCorner);
    wheel->setPosition({});
    // The tier is set before the scene is replaced, so the wheel has it by the time it enters.
    wheel->wheelKind = tierOfJackpotWheel(loadingKind);
    director().replaceScene(create<Scene>(wheel));
}

void LoadingScene::openLobby() {
    director().replaceScene(LobbyScene::createScene());
}

}  // namespace vorpa
