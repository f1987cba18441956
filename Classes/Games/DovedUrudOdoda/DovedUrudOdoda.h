#pragma once

#include <array>

#include "Classes/Games/BaseSlot.h"
#include "Classes/Games/CountJackpotLabels.h"
#include "Classes/Games/DovedUrudOdoda/DovedUrudOdodaSelectMode.h"

namespace vorpa {

/// The Mirrorball: twenty-five lines with two pairs of symbols that pay mixed, seven jackpots by the count of mirror
/// balls that follow the bet and the shared pool, and three scatters for a pick of cards that finds the factor of the
/// wilds in five free spins.
class DovedUrudOdoda : public BaseSlot {
public:
    static const MachineDescription kDescription;
    /// The request tag of the card pick.
    static constexpr int kPickTag = 2;
    /// Opens after the big wins.
    static constexpr GamePopup kJackpotPopup{22};

    DovedUrudOdoda();

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override;
    void onEnter() override;

    const CountJackpotLabels& jackpots() const { return _jackpots; }
    DovedUrudOdodaSelectMode& selectMode() const { return *_bonusSelectMode; }
    /// The jackpot symbols of the last spin, as the server counts them.
    int jackpotCount() const { return _bonusCount; }

protected:
    void prepare() override;
    Ref<BaseIcon> makeIcon(rules::Symbol symbol) override;
    RequestParams spinRequest() const override;
    void receivedGameResult() override;
    void showWin(Chips win) override;
    rules::SymbolSet undimmedInCycle() const override;
    void raiseBigWin(Chips win) override;
    std::string fiveOfAKindImagePathWithValue(rules::Symbol symbol) const override;
    bool entersBonus() const override { return _entersPick && !_freeSpins.isBonusMode(); }
    void startBonusIn() override;
    std::string entryTimeline() const override;
    void prepareBonusMode() override;
    void resumeFromEntry(const ServerValue& gameInfo) override;
    void prepareNormalMode() override;

private:
    void readPick(const ServerValue& values, const ServerValue& hits, std::string_view hitPrefix);
    void startSelectIn();
    void prepareSelectMode();
    void selectInAnimationEnded();
    void openBoard();
    void selectFinished();
    BasePopup* openJackpotPopup(const Achievement& jackpot);

    /// A pick that fails is told, and the board takes a tap again.
    BonusRound _pickRound{*this, kPickTag, "game", BonusRound::OnFailure::GiveBack};
    CountJackpotLabels _jackpots;
    Ref<DovedUrudOdodaSelectMode> _bonusSelectMode;
    Ref<Node> _selectIn;
    /// By count, from 3 up to 9; only the 9's has no caption.
    std::array<Ref<Label>, 7> _jackpotLabels;
    std::array<Ref<Node>, 6> _jackpotCaptions;

    DovedUrudOdodaSelectMode::Cards _selectArrIdxList{};
    DovedUrudOdodaSelectMode::Hits _hitMultiCounts{};
    int _bonusCount = 0;
    bool _entersPick = false;
    /// From the end of the pick until its free spins have begun.
    bool _isPicked = false;
};

}  // namespace vorpa
