#pragma once

#include "Engine/Scene/Node.h"

namespace vorpa {

class Button;
class GameUI;

/// The spin button and the stop button that takes its place, auto play with its counts, and the speed button.
class GameRightUI : public Node {
public:
    void showSpinButton(bool spin);
    void enableSpinStopBtn(bool enable);
    void setAutoSpinCountVisible(bool visible) { _autoSpinCount->setVisible(visible); }
    /// Takes the speed button away, for a machine that has one pace.
    void hideSpeedButton();

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;
    void onNodeLoaded() override;

    GameUI* gameUI = nullptr;

private:
    void touchSpin();
    void touchSpinStop();
    void touchAuto();
    void touchAutoSpinCount(Node* sender);
    void touchFast();
    void showSpeed(const Node* indicator);

    Ref<Node> _stopNode;
    Ref<Node> _spinNode;
    Ref<Button> _btnSpinStop;
    Ref<Node> _speedButton;
    Ref<Node> _autoSpinCount;
    Ref<Node> _selectNormal;
    Ref<Node> _selectFast;
    Ref<Node> _selectSuperFast;
};

}  // namespace vorpa
