#pragma once

#include <array>
#include <vector>

#include "Classes/Core/NetworkLayer.h"
#include "Engine/Base/Subscription.h"
#include "Rules/Chips.h"
#include "Rules/SlotKind.h"

namespace vorpa {

class BaseBMLabel;
class BasePayoutMoney;
class Button;
class Sprite;

/// The floor of one machine: eighteen cabinets around its pillar, some taken by other players. A free one leads,
/// past the package download if need be, to the seat's record and from there into the machine.
class SlotLobby : public NetworkLayer {
public:
    static constexpr int kSeatCount = 18;

    /// The room of `GameInfo::currentSlotKind`, which it settles on when it enters.
    static Ref<SlotLobby> createScene();

    void onEnter() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;
    void onNodeLoaded() override;

    void initEventListener();
    void removeEventListener();
    void setSlotTouchEnabled(bool enabled);
    void setJackpotLabel();
    void removeJackpotLabel();
    void playSceneAnimation();
    void stopSceneAnimation();

    /// From a free seat, counted from 0, to its record.
    void enterGame(int seat);
    bool isSeatFree(int seat) const { return seat >= 0 && seat < kSeatCount && _seatFree[seat]; }
    SlotKind slotKind() const { return _slotKind; }

private:
    struct SeatRecord {
        Chips mostWin = 0;
        int winningRate = 0;
    };

    void settleTier() const;
    void readSeatRecords();
    void buildPillar();
    void seatPlayers();
    void showJackpotFigure();
    void updateJackpotLabel();

    void touchSlot(Node* sender);
    void showResDownloadManager(SlotKind kind);
    void showSlotLobbyInfoPopup(int seat);
    static void isFullPopup();

    Ref<Node> _pillarNode;
    Ref<Node> _slotBtnNode;
    Ref<Node> _chairNode;
    Ref<Sprite> _pillarImg;
    Ref<BasePayoutMoney> _jackpotMoneyLabel;
    Ref<BaseBMLabel> _bmJackpotLabel;

    std::array<Button*, kSeatCount> _seatButtons{};
    std::array<Sprite*, kSeatCount> _seatPeople{};
    std::array<bool, kSeatCount> _seatFree{};
    std::vector<SeatRecord> _seatInfoList;
    SlotKind _slotKind = SlotKind::Lobby;
    std::vector<Subscription> _eventListeners;
};

}  // namespace vorpa
