#pragma once

#include <array>

#include "Engine/Scene/Node.h"
#include "Rules/Chips.h"

namespace vorpa {

class BasePayoutMoney;

/// The outcome of a turn of the wheel: a plate in the colour of the segment with its prize, which flies onto a base
/// that unfolds with the bet and the win.
class DuveroveruzOreraBonusResult : public Node {
public:
    static constexpr int kSegments = 20;

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override;

    /// Shows one result from the start; a segment outside the wheel shows no plate.
    void setBonusResultSceneInfo(int segment, Chips bet, Chips win);
    int segment() const { return _segment; }

private:
    void reset(Node& node);
    void landPlate();

    Ref<Node> _resultWheelNode;
    Ref<Node> _resultBaseNode;
    Ref<BasePayoutMoney> _lineBetBMLabel;
    Ref<BasePayoutMoney> _totalWinBMLabel;
    /// In the order of the colour indices and the number indices of the segments.
    std::array<Ref<Node>, 8> _colors;
    std::array<Ref<Node>, 11> _numbers;
    Vec2 _platePosition;
    /// The figures' own, from the layout; a long one is drawn smaller.
    float _figureScale = 1;
    int _segment = -1;
};

}  // namespace vorpa
