#pragma once

#include <array>
#include <functional>

#include "Classes/Games/PickBoard.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/SharingPopup.h"
#include "Engine/Nodes/Button.h"
#include "Engine/Nodes/Sprite.h"

namespace vorpa {

/// What a coin of the pick shows.
enum class ZeusCoin { Jackpot = 0, FreeSpins = 1, MegaChips = 2, TwentyBets = 3, TenBets = 4 };

/// The plate of five coins that the player opens one at a time, each by a request of the machine's round. A coin pays
/// chips, free spins or the jackpot of the jar that the ball chose; the board hands each prize to the machine and goes
/// on once it has been shown.
class DoredeZaveSelectMode : public PickBoard {
public:
    static constexpr int kCoins = 5;
    /// As the server tells a coin: 10 and its face once open, else below 10.
    using Coins = std::array<int, kCoins>;

    /// What the board hands to the machine. `shown` lets the pick go on.
    struct Prizes {
        std::function<void(Chips chips)> chips;
        std::function<void(int spins)> freeSpins;
        std::function<void(int tier, Chips amount, std::function<void()> shown)> jackpot;
        /// The shared pool that an answer tells.
        std::function<void(Chips pool)> pool;
    };

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;
    void onNodeLoaded() override;

    void setPrizes(Prizes prizes) { _prizes = std::move(prizes); }
    /// Starts a pick, or takes one up, with the coins that the server tells.
    void setCoinInfo(const Coins& coins);
    /// The plate rises with its coins, and leaves again.
    void slideIn();
    void slideOut();
    /// What the last coin opened left of the run's free spins.
    int leftBonusSpin() const { return _leftBonusSpin; }

protected:
    void drawItem(int number, bool canBeTapped) override;
    void showAsking(int number) override;
    bool readAnswer(const ServerValue& answer) override;
    void showFound(int number, std::function<void()> done) override;
    void showReveal(std::function<void()> done) override;

private:
    struct Coin {
        Ref<Node> closed;
        Ref<Node> opened;
        Ref<Button> button;
    };

    /// The face of a coin as the layout draws it: the face inside the closed coin, or that of the opened one.
    static void showFace(Node* coin, int face, bool isInside);
    void popFace(int coin, int face);
    void handOver(std::function<void()> shown);
    void showCaption();

    std::array<Coin, kCoins> _coins;
    Ref<Node> _baseNode;
    Ref<Node> _pickCoinText;
    Prizes _prizes;
    /// The faces of the coins as the last answer tells them, the closed ones' too once the pick is over.
    Coins _faces{};
    int _found = 0;
    int _tier = 0;
    Chips _money = 0;
    Chips _jackpotMoney = 0;
    int _spins = 0;
    int _leftBonusSpin = 0;
};

/// The celebration of a jackpot that a coin found: the jar's prize counts up, and the player may share it before
/// collecting.
class DoredeZaveJackpotEffectScene : public SharingPopup {
public:
    /// Null if the celebration cannot be read.
    static DoredeZaveJackpotEffectScene* open(int tier, Chips amount, std::function<void()> closed);

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onEnter() override;
    /// Every way out, the player's and its own, hands the pick back once.
    void close() override;
    void popupDelete() override;

private:
    SocialShare shareRecord() const override;
    /// However the share ends, the guest's included, the celebration falls silent as it closes.
    void closeAfterShare() override;
    void handBack();

    Ref<BasePayoutMoney> _jackpotMoneyLabel;
    Ref<Sprite> _jarPicture;
    int _tier = 0;
    Chips _amount = 0;
    std::function<void()> _closed;
    bool _isGone = false;
};

}  // namespace vorpa
