#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "Engine/Scene/Node.h"
#include "Rules/Chips.h"

namespace vorpa {

/// The progressive figures on the tiles of eight machines. They are show: each creeps through fractions of a base
/// that is worked out from the machine's pool. A return to the lobby takes a figure up where the player last saw it,
/// unless its pool has paid out since.
class JackpotLabels {
public:
    static constexpr int kCount = 8;

    /// What a label showed last, and the pool it was worked out from.
    struct Shown {
        Chips figure = 0;
        Chips pool = 0;
    };
    /// The figures of the run, which outlive the lobby.
    struct ShownFigures {
        std::array<std::optional<Shown>, kCount> shown{};
    };

    /// Whether `name` is one of the labels.
    bool bind(std::string_view name, Node* node);
    void setUp();
    /// Starts a count on every label that has none, and moves on to the next phase.
    void update();
    /// Keeps what the labels show for the next visit.
    void keepShown() const;

private:
    std::array<Ref<Node>, kCount> _labels;
    /// The labels whose next count starts no lower than they show, having been taken up from an earlier visit.
    std::array<bool, kCount> _isTakenUp{};
    int _jackpotPhase = 0;
};

}  // namespace vorpa
