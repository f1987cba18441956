#pragma once

#include <string>

#include "Classes/Core/NetworkLayer.h"
#include "Rules/SlotKind.h"

namespace vorpa {

class Sprite;

/// The hub between screens: asks the server for what the lobby, a jackpot wheel or a machine needs, and opens it.
/// Whatever goes wrong, the player ends up in the lobby.
class LoadingScene : public NetworkLayer {
public:
    /// Replaces the running scene with a loading scene that leads to `destination`, behind a machine's own picture.
    static void open(SlotKind destination);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    void requestSuccess() override;
    void requestFailed() override { openLobby(); }
    void requestRejected() override { openLobby(); }

    SlotKind loadingKind{};
    std::string loadingImage;

private:
    static void openLobby();

    bool isLobbyRoad() const { return toInt(loadingKind) < 0; }
    void requestLobby();
    void requestMachine();
    void receivedLobby();
    void receivedMachine();
    void openJackpotWheel() const;

    Ref<Sprite> _loadingSprite;
};

}  // namespace vorpa
