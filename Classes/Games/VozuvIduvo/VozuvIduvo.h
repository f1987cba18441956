#pragma once

#include "Classes/Games/BaseSlot.h"
#include "Classes/Games/VozuvIduvo/CardTable.h"

namespace vorpa {

class VozuvIduvoReels;

/// Three reels of card ranks that pay their middle row in total bets. Three of one rank there also deal a card of that
/// rank to the upper table, in the suit that the server draws; the fifth card makes a poker hand, which the server
/// pays. A different bet, chosen after a warning, discards the cards on the table.
class VozuvIduvo : public BaseSlot {
public:
    static const MachineDescription kDescription;
    /// The hands that are celebrated, from the flush up.
    static constexpr int kFirstCelebratedHand = static_cast<int>(rules::Hand::Flush);

    VozuvIduvo() : BaseSlot(kDescription) {}

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onExit() override;

    const CardTable& table() const { return _table; }

protected:
    void prepare() override;
    std::unique_ptr<Reels> makeReels() override;
    Ref<BaseIcon> makeIcon(rules::Symbol symbol) override;
    void makeReelIndex() override;
    void startSpin() override;
    RequestParams spinRequest() const override;
    void receivedGameResult() override;
    void playReelStopEffect(int column) override;
    void updateScatterInfoWhileSpinningWithCol(int) override {}
    void raisePopups() override;
    void showInGamePopupList() override;
    void resumeFromEntry(const ServerValue& gameInfo) override;
    void touchBet() override;
    void changedBet(const BetChange& change) override;

private:
    VozuvIduvoReels& cardReels() const;
    void reelsStopped();
    void stopShuffle();

    // The card sequence, in its order.
    bool startDeal();
    void dealCard();
    void markHand();
    void celebrate();
    void showHandMoney();
    void endDeal(bool hasCompletedHand);
    void raiseTicket();

    CardTable _table;
    CardTable::Places _cardPlaces;
    Ref<Node> _madeEffectAnimation;
    Ref<Node> _madeMarker;

    /// Of the answer: the suit to deal (a suit symbol, or anything), the hand and what it pays.
    int _dealtSuit = 0;
    int _handCode = 0;
    Chips _handMoney = 0;
    rules::Symbol _dealtRank = rules::kTen;
    bool _isDealing = false;
    /// The bet button has been pressed since the last change of bet.
    bool _betTouched = false;
    int _shuffleSound = 0;
};

}  // namespace vorpa
