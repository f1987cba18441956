#pragma once

#include <array>

#include "Classes/Games/BaseBonusIndicator.h"

namespace vorpa {

/// The free spins left, and three marks that the first three hits of a run take away one by one.
class VadozOraveBonusIndicator : public BaseBonusIndicator {
public:
    /// Shows the three marks.
    void prepare() override;
    /// The run's hit number `count` takes away its mark; any other number than 1 to 3 changes nothing.
    void setHitCount(int count) override { showHit(count); }
    void showHit(int hit);

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;

private:
    std::array<Ref<Node>, 3> _hits;
};

}  // namespace vorpa
