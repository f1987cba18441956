#pragma once

#include "Classes/Games/BaseSlot.h"

namespace vorpa {

/// Three reels of fruit and sevens that pay their middle row in total bets. The line menu plays one, two or three
/// times the bet, and three scatters in the middle row win free spins.
class VevurAzedo : public BaseSlot {
public:
    static const MachineDescription kDescription;

    VevurAzedo() : BaseSlot(kDescription) {}

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;

    /// How many times the bet of all lines is played: 1, 2 or 3.
    int lineCount() const { return _lineCount; }

protected:
    void prepare() override;
    Ref<BaseIcon> makeIcon(rules::Symbol symbol) override;
    void playReelStopEffect(int column) override;
    void startBonusIn() override;
    void prepareNormalMode() override;
    void changedBet(const BetChange& change) override;

private:
    void touchLineMenu();
    void showLineCount();

    Ref<Node> _uiFrame;
    Ref<Node> _line2Sprite;
    Ref<Node> _line3Sprite;
    Ref<Node> _line2BtnHighlight;
    Ref<Node> _line3BtnHighlight;
    int _lineCount = 1;
};

}  // namespace vorpa
