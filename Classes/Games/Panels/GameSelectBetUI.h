#pragma once

#include "Engine/Scene/Layer.h"
#include "Rules/Chips.h"

namespace vorpa {

class GameUI;
class Label;

/// The bet chooser. It steps through the line bets of the player's tier, and past their ends into the next tier.
class GameSelectBetUI : public Layer {
public:
    /// "lineBet" times "numberOfBetLines".
    static Chips storedTotalBet();

    /// Shows or hides the chooser, and starts it from the stored line bet.
    void setOpen(bool open);
    void setBetMoneyLabel(Chips totalBet);

    bool isEnableLineBet(Chips lineBet) const;
    /// The highest total bet up to the tier's top that the balance covers; the lowest of all when it covers none.
    Chips enableMaxTotalBet() const;
    /// Stores and announces a bet that the machine has chosen.
    void setTotalBet(Chips total);
    /// Announces a machine's own multiplier of `total`; the stored line bet stays.
    void setTotalBet(Chips total, int factor);

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;
    void onNodeLoaded() override;

    GameUI* gameUI = nullptr;
    bool showsLineBet = false;

private:
    void touchIncreaseBet();
    void touchDecreaseBet();
    void touchDoneBet();

    Chips selectionInTier() const;
    void select(Chips lineBet);
    void commit(Chips lineBet);
    static Chips nextLineBet(Chips lineBet);
    static Chips prevLineBet(Chips lineBet);
    static void changeTier(int newTier);

    Ref<Label> _labelBetMoney;
    Ref<Label> _lineBetLabel;
    Chips _selectedLineBet = 0;
};

}  // namespace vorpa
