#pragma once

#include "Classes/Core/NetworkLayer.h"

namespace vorpa {

/// A hat lying in the lobby. One touch finds the prize that the lobby was told of, and it flies to the balance.
class RazaHat : public NetworkLayer {
public:
    void onEnter() override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;
    void requestSuccess() override;
    void requestFailed() override { playTimeline("basic"); }

private:
    void touchHat(Node* sender);
    void animationEnded();

    int hatEventKind = 0;
    Chips hatPrize = 0;
    Vec2 hatPosition;
};

}  // namespace vorpa
