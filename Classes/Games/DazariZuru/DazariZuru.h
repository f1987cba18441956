#pragma once

#include "Classes/Games/BaseSlot.h"

namespace vorpa {

/// Twenty-five lines around a ring. Its multiplying wild takes the server's "multiply"; three high symbols on the
/// middle reel turn it into one tall superwild for a respin that the machine starts itself; and in free spins three
/// strikes of the sword kill a dragon, for two more spins whose wins are fourfold.
class DazariZuru : public BaseSlot {
public:
    static const MachineDescription kDescription;

    DazariZuru() : BaseSlot(kDescription) {}

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;

protected:
    void prepare() override;
    void checkBeforeSpin() override;
    void checkGameResult() override;
    bool showMultiplier() override;
    void showWinningIcon(BaseIcon& icon) override;
    void raisePopups() override;
    Seconds pauseAfterResult() const override;
    void checkAutoSpin() override;
    bool entersBonus() const override;
    void announceBonus() override;
    void prepareBonusMode() override;
    void prepareNormalMode() override;

private:
    bool findBigWild() const;
    void makeBigWild();
    /// Every reel shows a wild, and among them the plain one and another kind.
    bool isWildCombination() const;
    void strikeTheDragon();
    void dragonAnimationEnded();

    Ref<Node> _animateGramAtBonus;
    Ref<Node> _animateAndvari;
    Ref<BaseAnimationNode> _transformAnimation;
    Ref<BaseAnimationNode> _andvari4X;
    /// Stands over the middle reel from the respin's start to the next spin's.
    Ref<BaseIcon> _bigWild;

    bool _hasHitTheDragon = false;
    int _dragonHits = 0;
    /// From the dragon's death to the end of the run.
    bool _isFourfold = false;
};

}  // namespace vorpa
