#pragma once

#include "Engine/Scene/Node.h"

namespace vorpa {

/// A node as large as the screen. It is placed by its lower left corner, and scales and turns about its centre.
class Layer : public Node {
public:
    Layer();
};

}  // namespace vorpa
