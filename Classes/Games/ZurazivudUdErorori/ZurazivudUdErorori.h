#pragma once

#include <array>

#include "Classes/Games/GridSlot.h"
#include "Classes/Games/HoldingReels.h"

namespace vorpa {

/// Ninefold Riches: three by three cells of gems and crown treasures, six jackpots by the count of crown jewels, and a
/// medallion in the centre cell that wins free spins. In them every crown jewel that lands round the centre is held to
/// the end of the run and sends a jewel into the medallion, which stands over the centre; the last free spin pays the
/// jackpot of the jewels held and one in the centre. Free spins won in play are paid spin by spin, as any other spin,
/// and end without a total.
class ZurazivudUdErorori : public GridSlot {
public:
    static const MachineDescription kDescription;
    static const GridLook kLook;

    ZurazivudUdErorori() : GridSlot(kDescription, kLook) {}

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;

    const rules::HeldCells& held() const { return holdingReels().held(); }
    /// Null outside free spins.
    const BaseIcon* medallion() const { return _medallion.get(); }
    /// The jewels that have landed in the medallion.
    int jewelsInMedallion() const { return _jewelsLanded; }
    /// Jewels on their way from their cells into the medallion.
    bool hasJewelsInFlight() const;

protected:
    std::unique_ptr<Reels> makeReels() override;
    Ref<BaseIcon> makeIcon(rules::Symbol symbol) override;
    void prepare() override;
    void initIcons() override;
    void checkGameResult() override;
    void continueCheckGameResult() override;
    rules::Evaluation evaluateLines() const override;
    void animateJackpotSymbol(BaseIcon& icon) override;
    void bonusProcessing() override;
    /// The medallion's shine after the spin is all that announces free spins.
    void announceBonus() override {}
    void startBonusIn() override;
    void resumeFromEntry(const ServerValue& gameInfo) override;
    void startBonusInWhenEnterGame() override;
    void startBonusOut() override;
    void prepareNormalMode() override;

private:
    HoldingReels& holdingReels() const { return static_cast<HoldingReels&>(*_reels); }
    void placeMedallion();
    void holdNewJewels();
    BaseIcon& holdJewel(rules::Cell cell);
    void flyJewel(rules::Cell cell);
    void landJewels();
    void addJewel(rules::Cell cell);
    void shineMedallion();

    Ref<Node> _reelRect;
    Ref<BaseIcon> _medallion;
    /// By the slot of the cell in the ring, clockwise from the top left.
    std::array<Ref<Node>, 8> _flyingJewels;
    int _jewelsLanded = 0;
};

}  // namespace vorpa
