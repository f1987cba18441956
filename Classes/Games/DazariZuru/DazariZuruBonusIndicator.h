#pragma once

#include <array>

#include "Classes/Games/BaseBonusIndicator.h"

namespace vorpa {

/// The free spins left, as pictures, and a mark for each strike at the dragon.
class DazariZuruBonusIndicator : public BaseBonusIndicator {
public:
    DazariZuruBonusIndicator() : BaseBonusIndicator("DazariZuru_v2/age_spin_") {}

    /// Hides the marks.
    void prepare() override;
    /// Shows `count` marks; any other number than 1 to 3 shows none.
    void setHitCount(int count) override;

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;

private:
    /// From the first strike's.
    std::array<Ref<Node>, 3> _hits;
};

}  // namespace vorpa
