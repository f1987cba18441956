/*
 * Runs a fixed list of popup checks by precedence and stops at the first that opens something, so
 * one call opens at most one popup. Each check reads its condition from `GameInfo`. All but the
 * daily stamp's then record a key in the caller's `VisitPopups`, so a later call with the same set
 * passes over that popup and can reach the next one that is due.
 */
#include "Classes/Lobby/PopupChain.h"

#include <utility>

#include "Classes/Core/GameInfo.h"
#include "Classes/Lobby/GiftItem.h"
#include "Classes/Store/ChipPlansCollect.h"
#include "Classes/Widgets/Navigation.h"
#include "Classes/Widgets/OpenPopup.h"

namespace vorpa {
namespace {

struct ChipPlan {
    int kind;
    std::string_view dueKey;
    std::string_view dayKey;
    std::string_view chipKey;
};

// Order matters: when both plans are due, kind 1 opens first and kind 0 has to wait for a later
// call.
constexpr ChipPlan kChipPlans[]{
    {1, "34.99_plan_receive", "34.99_day", "34.99_chip"},
    {0, "5.99_plan_receive", "5.99_day", "5.99_chip"},
};

/// The popups that need nothing but their flag, which must read 1.
constexpr std::pair<std::string_view, std::string_view> kFlaggedPopups[]{
    {"show_tournament_prize", "res/Popup/tourney_collect.lytb"},
    {"review", layouts::kRateUs},
    {"like_us", "res/Popup/like_us.lytb"},
    {"pet_reward", "res/Popup/pet_reward.lytb"},
};

/// Whether the popup of `key` has not been shown in this visit; from now on it has.
bool isNew(VisitPopups& shown, std::string_view key) {
    // `emplace` reports true only for a key that was not in the set yet. Asking already marks the
    // popup as shown, so callers test the flag first and ask last.
    return shown.emplace(key).second;
}

// Each of these tells whether its popup was due.

bool showSpecialGift(Node& lobby, VisitPopups& shown) {
    const ServerValue gift = GameInfo::getJSON("specialGiftInfo");
    // The id is part of the key, so a second gift in the same visit still shows: "gift 7" does not
    // block "gift 8".
    if (!gift.has("message") || !isNew(shown, "gift " + gift["id"].toText())) return false;
    openPopup<GiftItem>("res/Popup/item_collect.lytb", {.showDim = true, .parent = &lobby}, [&](GiftItem& popup) {
        popup.message = gift["message"].toText();
        popup.imagePath = gift["image_path"].toText();
        popup.itemType = gift["item_type"].toText();
        popup.giftId = gift["id"].toText();
        popup.isGift = gift["is_gift"].toInt() != 0;
        popup.isSupport = gift["gift_type"].toText() == "support";
        popup.isFanpage = gift["gift_type"].toText() == "fanpage";
    });
    return true;
}

bool showPlayDailyWinPopup(Node& lobby, VisitPopups&) {
    // This popup is remembered in `GameInfo` rather than in the visit's set, so a new visit alone
    // does not bring it back. The exchange runs only when the stamp is due; otherwise the mark
    // stays as it was.
    if (GameInfo::geti("daily_stamp") != 1 || std::exchange(GameInfo::getInstance().dailyStampShown, true))
        return false;
    openPopup(layouts::kDailyStamp, {.parent = &lobby}, [](BasePopup& card) { card.skipOpenAnimation = false; });
    return true;
}

bool showChipPlanPopup(Node& lobby, VisitPopups& shown) {
    const ServerValue plans = GameInfo::getJSON("chip_plan");
    for (const ChipPlan& plan : kChipPlans) {
        if (plans[plan.dueKey].toInt() != 1 || !isNew(shown, plan.dueKey)) continue;
        openPopup<ChipPlansCollect>("res/Popup/plans_collect.lytb", {.showDim = true, .parent = &lobby},
                                    [&](ChipPlansCollect& popup) {
                                        popup.planKind = plan.kind;
                                        popup.dayCount = plans[plan.dayKey].toInt();
                                        popup.chipAmount = plans[plan.chipKey].toChips();
                                    });
        return true;
    }
    return false;
}

bool showFlaggedPopup(Node& lobby, VisitPopups& shown) {
    for (const auto& [flag, layout] : kFlaggedPopups) {
        if (GameInfo::geti(flag) != 1 || !isNew(shown, flag)) continue;
        openPopup(layout, {.showDim = true, .parent = &lobby});
        return true;
    }
    return false;
}

bool showFeedBonusPopup(Node& lobby, VisitPopups& shown) {
    // Any value but 0 counts here, whereas the flagged popups need exactly 1.
    if (GameInfo::geti("clicker_bonus_popup") == 0 || !isNew(shown, "clicker_bonus_popup")) return false;
    openPopup("res/Popup/feed_bonus_popup", {.parent = &lobby});
    return true;
}

}  // namespace

void openFirstDuePopup(Node& lobby, VisitPopups& shown) {
    for (const auto show :
         {showSpecialGift, showPlayDailyWinPopup, showChipPlanPopup, showFlaggedPopup, showFeedBonusPopup}) {
        if (show(lobby, shown)) return;
    }
}

}  // namespace vorpa
