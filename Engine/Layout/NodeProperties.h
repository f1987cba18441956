#pragma once

#include "Engine/Base/Json.h"
#include "Engine/Scene/Node.h"

namespace vorpa::layout {

/// A node of one of the built-in types. Throws for an unknown type.
Ref<Node> makeNodeOfType(const std::string& type);

/// Gives `node` the place and the look that `source` describes. Throws on a value of the wrong shape.
void applyProperties(const Json& source, Node& node);

}  // namespace vorpa::layout
