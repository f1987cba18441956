#pragma once

#include <optional>
#include <string>

#include "Engine/Events/Event.h"
#include "Rules/Chips.h"
#include "Rules/SlotKind.h"

namespace vorpa {

class Node;

/// What to add to the figures in the top bar. A balance of 0 only redraws them.
struct MoneyChange {
    Chips balance = 0;
    std::optional<std::int64_t> exp;
    std::optional<std::int64_t> petExp;
};

struct BetChange {
    int multiply = 0;  ///< the line multiplier that was chosen with the bet, or 0
};

struct ShopRequest {
    int showTab = 0;
};

/// A purchase that the store has confirmed.
struct ChipPurchase {
    std::string title;
    std::string itemCode;
    std::string price;
    std::string transactionID;
    std::string receipt;
    std::string receiptCipheredPayload;
};

struct DownloadState {
    SlotKind kind = SlotKind::NoDownload;
    int progress = 0;  ///< percent
};

struct FriendChoice {
    std::string friendID;
};

struct GiftChoice {
    std::string giftID;
};

/// The game's pages that may reward a visit; the value is the tag of the lobby's claim.
enum class PageReward { Review = 1001, LikeUs = 1002 };

struct PageVisit {
    PageReward page = PageReward::Review;
    bool rewarded = false;
};

/// How objects that do not own each other talk: `dispatch(events::kIncreaseMoney, {.balance = win})`.
namespace events {

// The control panels and the top bar drive the running machine.
inline constexpr Event<> kTouchSpin{"TOUCH_SPIN"};
inline constexpr Event<> kTouchSpinStop{"TOUCH_SPIN_STOP"};
inline constexpr Event<> kTouchStop{"TOUCH_STOP"};
inline constexpr Event<> kTouchBet{"TOUCH_BET"};
inline constexpr Event<> kTouchPayTable{"TOUCH_PAY_TABLE"};
inline constexpr Event<> kTouchAuto{"TOUCH_AUTO"};
inline constexpr Event<int> kTouchAutoSpinCount{"TOUCH_AUTO_SPIN_COUNT"};
inline constexpr Event<> kOnFast{"ON_FAST"};
inline constexpr Event<> kOnSuperFast{"ON_SUPER_FAST"};
inline constexpr Event<> kOffFast{"OFF_FAST"};
inline constexpr Event<BetChange> kChangeBet{"CHANGE_BET"};
inline constexpr Event<> kExitSlot{"EXIT_SLOT"};
inline constexpr Event<ShopRequest> kShowShop{"SHOW_SHOP"};
inline constexpr Event<> kShowOptions{"SHOW_OPTIONS"};
inline constexpr Event<> kShowQna{"SHOW_QNA"};
inline constexpr Event<> kShowInGamePopupList{"SHOW_INGAMEPOPUP_LIST"};

// The top bar, the lobby's bar and the panels of a machine.
inline constexpr Event<MoneyChange> kIncreaseMoney{"INCREASE_MONEY"};
inline constexpr Event<> kRefreshTopMenuInfo{"REFRESH_TOP_MENU_INFO"};
inline constexpr Event<> kShowJackpotNotification{"SHOW_JACKPOT_NOTIFICATION"};
inline constexpr Event<> kGetTicket{"GET_TICKET"};
inline constexpr Event<> kSpinStart{"SPIN_START"};
inline constexpr Event<> kSpinStop{"SPIN_STOP"};
inline constexpr Event<> kGetQuickBonus{"GET_QUICK_BONUS"};
inline constexpr Event<> kGetVorpaBonus{"GET_VORPA_BONUS"};
inline constexpr Event<> kEnableQuickBonus{"ENABLE_QUICK_BONUS"};
inline constexpr Event<> kDisableQuickBonus{"DISABLE_QUICK_BONUS"};
inline constexpr Event<> kEnableVorpaBonus{"ENABLE_VORPA_BONUS"};
inline constexpr Event<> kDisableVorpaBonus{"DISABLE_VORPA_BONUS"};
inline constexpr Event<> kEnableVorpaJackpot{"ENABLE_VORPA_JACKPOT"};
inline constexpr Event<> kTopMenuTierChange{"TOP_MENU_TIER_CHANGE"};
inline constexpr Event<> kTournamentTierChange{"TOURNAMENT_TIER_CHANGE"};
inline constexpr Event<> kSetGiftLabel{"SET_GIFT_LABEL"};
inline constexpr Event<> kRefreshGameLeftUi{"REFRESH_GAME_LEFT_UI"};
inline constexpr Event<> kRefreshGameTournamentUi{"REFRESH_GAME_TOURNAMENT_UI"};

// Finding the way in the lobby.
inline constexpr Event<Node*> kLobbyTouchGame{"LOBBY_TOUCH_GAME"};
inline constexpr Event<SlotKind> kTouchDownload{"TOUCH_DOWNLOAD"};
inline constexpr Event<> kShowNews{"SHOW_NEWS"};
inline constexpr Event<> kTouchFriends{"TOUCH_FRIENDS"};
inline constexpr Event<> kTouchVorpaTourney{"TOUCH_VORPA_TOURNEY"};
inline constexpr Event<> kTouchSpecial{"TOUCH_SPECIAL"};
inline constexpr Event<> kTouchVorpaJackpot{"TOUCH_VORPA_JACKPOT"};
inline constexpr Event<> kShowVorpaJackpot{"SHOW_VORPA_JACKPOT"};
inline constexpr Event<> kShowPopupList{"SHOW_POPUP_LIST"};
inline constexpr Event<> kPurchasedFirst{"PURCHASED_FIRST"};
inline constexpr Event<> kAmazingDeal{"AMAZING_DEAL"};
inline constexpr Event<PageVisit> kVisitPage{"VISIT_PAGE"};

// The store.
inline constexpr Event<ChipPurchase> kChipPurchased{"CHIP_PURCHASED"};
inline constexpr Event<> kChipFailed{"CHIP_FAILED"};
inline constexpr Event<> kChipCancelled{"CHIP_CANCELLED"};
inline constexpr Event<> kVorpaBounsEnd{"VORPA_BOUNS_END"};

// The bonuses and the jackpot wheel.
inline constexpr Event<> kWheelMaxPrizeClose{"WHEEL_MAX_PRIZE_CLOSE"};
inline constexpr Event<> kWheelOfLuck{"WHEEL_OF_LUCK"};
inline constexpr Event<> kRedOrBlue{"RED_OR_BLUE"};
inline constexpr Event<> kAgainVorpaJackpot{"AGAIN_VORPA_JACKPOT"};
inline constexpr Event<> kShowVorpaJackpotAgain{"SHOW_VORPA_JACKPOT_AGAIN"};

// Package downloads: to the lobby, to a machine room and to the tournament popup.
inline constexpr Event<DownloadState> kDownloadProgress{"DOWNLOAD_PROGRESS"};
inline constexpr Event<DownloadState> kDownloadDone{"DOWNLOAD_DONE"};
inline constexpr Event<DownloadState> kDownloadProgressSlotLobby{"DOWNLOAD_PROGRESS_SLOTLOBBY"};
inline constexpr Event<DownloadState> kDownloadDoneSlotLobby{"DOWNLOAD_DONE_SLOTLOBBY"};
inline constexpr Event<DownloadState> kDownloadProgressTournament{"DOWNLOAD_PROGRESS_TOURNAMENT"};
inline constexpr Event<DownloadState> kDownloadDoneTournament{"DOWNLOAD_DONE_TOURNAMENT"};

// Friends, sharing and push messages.
inline constexpr Event<FriendChoice> kSendGift{"SEND_GIFT"};
inline constexpr Event<GiftChoice> kCollectGift{"COLLECT_GIFT"};
inline constexpr Event<FriendChoice> kInvite{"INVITE"};
inline constexpr Event<> kShareSuccess{"SHARE_SUCCESS"};
inline constexpr Event<> kShareFailed{"SHARE_FAILED"};
inline constexpr Event<> kShareCancel{"SHARE_CANCEL"};
inline constexpr Event<> kCloseBigWin{"CLOSE_BIG_WIN"};
inline constexpr Event<std::string> kReceivedGcmNotification{"RECEIVED_GCM_NOTIFICATION"};
inline constexpr Event<std::string> kReceivedGcmToken{"RECEIVED_GCM_TOKEN"};

// The pick bonuses of DoredeZave.
inline constexpr Event<Chips> kZeusGetMoney{"ZEUS_GET_MONEY"};
inline constexpr Event<int> kZeusGetBonusSpin{"ZEUS_GET_BONUS_SPIN"};
inline constexpr Event<Chips> kZeusGetJackpotMoney{"ZEUS_GET_JACKPOT_MONEY"};
inline constexpr Event<> kZeusSetJackpotPrize{"ZEUS_SET_JACKPOT_PRIZE"};
inline constexpr Event<int> kZeusSetJackpotKind{"ZEUS_SET_JACKPOT_KIND"};
inline constexpr Event<> kZeusSelectModeEnd{"ZEUS_SELECT_MODE_END"};
inline constexpr Event<> kZeusJackpotSelectEnd{"ZEUS_JACKPOT_SELECT_END"};
inline constexpr Event<> kZeusJackpotEffectClose{"ZEUS_JACKPOT_EFFECT_CLOSE"};

}  // namespace events
}  // namespace vorpa
