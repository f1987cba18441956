#pragma once

#include "Engine/Scene/Layer.h"

namespace vorpa {

class Button;

/// The panel that slides out from under a machine's top bar to send a player with a full set of tickets to the wheel.
class HeadPopup : public Layer {
public:
    /// While the panel is out already, its time starts again.
    void showHeadPopup();
    void hideHeadPopup();
    void setTouchablePlayVorpaJackpotBtn(bool touchable);

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;

private:
    void resetHeadPopup();
    void touchPlayVorpaJackpot();

    Ref<Node> _headPopup;
    Ref<Button> _playVorpaJackpotbtn;
    Vec2 _restPosition;
    bool _isTouchable = false;
    bool _isShown = false;
};

}  // namespace vorpa
