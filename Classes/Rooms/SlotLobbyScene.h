#pragma once

#include "Classes/Core/NetworkLayer.h"

namespace vorpa {

class Button;
class SlotLobby;

/// Shows the room of `GameInfo::currentSlotKind`, read from "res/MainUi/SlotLobbyScene.lytb" by whoever opens it, and
/// walks along the row of machines to its neighbours, past those
/// that are coming soon.
class SlotLobbyScene : public NetworkLayer {
public:
    void onEnter() override;
    void onExit() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;

    /// The room on show; during a slide, the one that arrives.
    SlotLobby* room() const;
    bool isSliding() const { return _firstRoom && _secondRoom; }

private:
    void touchLeft() { step(-1); }
    void touchRight() { step(+1); }
    void step(int direction);
    void removePrevLobbyScene(SlotLobby* leaving);
    void setArrowsEnabled(bool enabled);

    Ref<Button> _leftBtn;
    Ref<Button> _rightBtn;
    SlotLobby* _firstRoom = nullptr;
    SlotLobby* _secondRoom = nullptr;
};

}  // namespace vorpa
