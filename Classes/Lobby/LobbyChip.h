#pragma once

#include "Classes/Core/NetworkLayer.h"
#include "Rules/Chips.h"

namespace vorpa {

/// The coin that lies in the lobby during a chip event, and pays when it is picked up.
class LobbyChip : public NetworkLayer {
public:
    /// From the touch until the coin is gone or its request has failed.
    bool isCollecting() const { return _collecting; }

    void onEnter() override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;
    void onNodeLoaded() override;

    void requestSuccess() override;
    void requestFailed() override;
    void requestRejected() override { requestFailed(); }

private:
    void touchChip(Node* sender);
    void animationEnded();
    void vanish();

    bool _collecting = false;
    int _eventKind = 0;
    Chips _rewardAmount = 0;
    Vec2 _chipPosition;
};

}  // namespace vorpa
