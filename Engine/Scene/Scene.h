#pragma once

#include "Engine/Scene/Layer.h"

namespace vorpa {

/// The root of everything on the screen.
class Scene : public Layer {
public:
    Scene() = default;
    /// A scene with `content` as its first child.
    explicit Scene(Node* content) { addChild(content); }
};

}  // namespace vorpa
