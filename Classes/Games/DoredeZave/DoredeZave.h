#pragma once

#include <array>

#include "Classes/Games/BaseBonusIndicator.h"
#include "Classes/Games/BaseSlot.h"
#include "Classes/Widgets/BasePayoutMoney.h"

namespace vorpa {

/// The free spins left, as the counter of every machine shows them.
class DoredeZaveBonusIndicator : public BaseBonusIndicator {};

/// The banner of the free spins won, with the count of them.
class DoredeZaveGetFreeSpinText : public Node {
public:
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;

private:
    Ref<BasePayoutMoney> _freeSpinLabel;
};

/// The summit of the five jars, each on its stand with its prize, and the ball of lightning that picks one.
class DoredeZaveJackpotSelectScene : public Node {
public:
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override;
    /// Writes each jar's prize at `totalBet` with `pool` in the shared pool.
    void showPrizes(Chips pool, Chips totalBet);

private:
    struct Jar {
        Ref<Node> jar;
        Ref<Node> stand;
        Ref<BasePayoutMoney> prize;
    };

    std::array<Jar, 5> _jars;
    Ref<Node> _sceneTitle;
    Ref<Node> _darkLayer;
    Ref<Node> _electricBall;
    Ref<Node> _electricAura;
};

/// Zeus's temple of forty lines, whose storm clouds from the first reel on open free spins among the clouds. Its
/// plaque shows the grand jackpot of the jars, which follows the bet and the shared pool.
class DoredeZave : public BaseSlot {
public:
    static const MachineDescription kDescription;

    DoredeZave() : BaseSlot(kDescription) {}

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override;

protected:
    void prepare() override;
    void receivedGameResult() override;
    void resumeFromEntry(const ServerValue& gameInfo) override;

private:
    void showGrandJackpot();

    Chips _pool = 0;
    Ref<DoredeZaveJackpotSelectScene> _summit;
    Ref<BasePayoutMoney> _grandJackpotLabel;
    Ref<Node> _darkLayer;
    Ref<Node> _superBonusDarkLayer;
    Ref<Node> _superBonusModeActivatedText;
    Ref<Node> _reelHideNode;
    Ref<Node> _doorNode;
    Ref<Node> _cloudNode;
    Ref<Node> _titleParentNode;
};

}  // namespace vorpa
