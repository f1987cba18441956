#pragma once

#include <array>
#include <string>

#include "Classes/Widgets/Wheel.h"

namespace vorpa {

/// The three wheels of the bonus that follows free spins with hits: of 12, 6 and 3 segments round one centre. Each
/// turns six times round and on to its index, the one that is turning lit and the others grey.
class VadozOraveBonusWheel : public Node {
public:
    static constexpr int kWheels = 3;

    /// How long wheel 0, 1 or 2 takes to come to rest on `index`.
    static Seconds spinTime(int wheel, int index);

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override { prepareWheel(); }

    /// Played as each wheel starts.
    void setSound(std::string sound) { _sound = std::move(sound); }
    /// Any index wrapped onto the wheel.
    int wrap(int wheel, int index) const { return _wheels[wheel].wrap(index); }
    /// All three at rest on their first segment, the first one lit.
    void prepareWheel();
    /// Starts wheel 0, 1 or 2 towards `index`.
    void spinWheel(int wheel, int index);
    /// The segment that the wheel rests on or is on its way to.
    int indexOf(int wheel) const { return _wheels[wheel].index(); }

private:
    void light(int wheel);

    std::array<Ref<Node>, kWheels> _discs;
    std::array<Wheel, kWheels> _wheels{Wheel{nullptr, 12}, Wheel{nullptr, 6}, Wheel{nullptr, 3}};
    std::string _sound;
};

}  // namespace vorpa
