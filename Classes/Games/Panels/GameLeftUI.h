#pragma once

#include "Engine/Scene/Node.h"

namespace vorpa {

class Sprite;

/// The badge that shows while the pet boosts the player's experience.
class GameLeftUI : public Node {
public:
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override;
    void onEnter() override;

private:
    void refresh();

    Ref<Node> _rightGroupNode;
    Ref<Sprite> _rightSprite;
};

}  // namespace vorpa
