#pragma once

#include <array>
#include <string_view>

#include "Engine/Scene/Node.h"

namespace vorpa {

/// The progressive figures on the tiles of eight machines. They are show: each creeps through fractions of a base
/// that is worked out from the machine's pool.
class JackpotLabels {
public:
    static constexpr int kCount = 8;

    /// Whether `name` is one of the labels.
    bool bind(std::string_view name, Node* node);
    void setUp();
    /// Starts a count on every label that has none, and moves on to the next phase.
    void update();

private:
    std::array<Ref<Node>, kCount> _labels;
    int _jackpotPhase = 0;
};

}  // namespace vorpa
