#include "Classes/Lobby/LobbyAnswer.h"

#include <array>

#include "Classes/Core/GameInfo.h"
#include "Rules/MachineCatalogue.h"

namespace vorpa {
namespace {

enum class As {
    Text,          ///< the fallback when absent
    Number,        ///< the integer that the text begins with
    Flag,          ///< "1" unless that integer is 0
    Count,         ///< the entries of a list; a single value is one
    Whole,         ///< the value as it is; the stored one stays when absent
    Offer,         ///< seconds left, with the flag `partner`; both "0" unless some are left
    Announcement,  ///< the value as it is, with the flag `partner`; only the flag is cleared when it is empty
    Link,          ///< a text that is stored only when the member `partner` is present
};

struct Copy {
    std::string_view key;
    As as = As::Text;
    std::array<std::string_view, 4> path{};  ///< from "response"; the member `key` when empty
    std::string_view partner{};
    std::string_view fallback = "0";
};

// clang-format off
constexpr Copy kCopies[]{
    {"slot_lobby_info", As::Whole},
    {"raza_hat_event"},
    {"lobby_chip_event"},
    {"sale_event"},
    {"daily_stamp"},
    {"randombox_open"},
    {.key = "received_randombox", .path = {"user_info", "is_received_first_randombox"}, .fallback = "1"},
    {"jackpot_bronze_prize", As::Text, {"user_info", "vorpa_jackpot", "vorpa_jackpot_money", "bronze_prize"}},
    {"jackpot_silver_prize", As::Text, {"user_info", "vorpa_jackpot", "vorpa_jackpot_money", "silver_prize"}},
    {"jackpot_gold_prize", As::Text, {"user_info", "vorpa_jackpot", "vorpa_jackpot_money", "gold_prize"}},
    {"chip_plan", As::Whole},
    {"chip_plan_state", As::Text, {"chip_plan", "plan_state"}},
    {"vip_info", As::Whole, {"user_info", "vip_info"}},
    {"ui_transform_event"},
    {"ui_transform_halloween_event"},
    {"ui_transform_thanksgiving_event"},
    {"ui_transform_happyholidays_event"},
    {.key = "thanksgiving_stamp", .fallback = "-1"},
    {.key = "happyholidays_stamp", .fallback = "-1"},
    {"first_purchase", As::Offer, {}, "show_first_purchase"},
    {"amazing_deal", As::Offer, {}, "show_amazing_deal"},
    {"chip_plan_sale"},
    {"new_slot", As::Number},
    {"new_slot_url", As::Link, {}, "new_slot"},
    {"sale", As::Number},
    {"sale_url", As::Link, {}, "sale"},
    {"notice", As::Number},
    {"notice_url", As::Link, {}, "notice"},
    {"notice_popup_url", As::Link, {}, "notice"},
    {"review"},
    {"like_us"},
    {"vorpa_jackpot_tutorial"},
    {"gift_friend", As::Count},
    {"gift_friend_daily_bonus", As::Flag},
    {"receive_tournament_prize", As::Announcement, {}, "show_tournament_prize"},
    {"jackpot_notification", As::Announcement, {"user_info", "jackpot_notification"}, "show_jackpot_notification"},
    {"clicker_bonus_popup", As::Number},
    {"pet_reward", As::Number},
};
// clang-format on

ServerValue sourceOf(const Copy& copy, ServerValue value) {
    if (copy.path.front().empty()) return value[copy.key];
    for (const std::string_view member : copy.path) {
        if (!member.empty()) value = value[member];
    }
    return value;
}

int entryCount(const ServerValue& value) {
    if (value.isArray() || value.isObject()) return value.size();
    return value ? 1 : 0;
}

void storeFlag(std::string_view key, bool on) {
    GameInfo::set(key, on ? 1 : 0);
}

void store(const Copy& copy, const ServerValue& response) {
    const ServerValue value = sourceOf(copy, response);
    const ServerValue text = value.isText() ? value : ServerValue();
    switch (copy.as) {
        case As::Text:
            return GameInfo::set(copy.key, text.toText(copy.fallback));
        case As::Number:
            return GameInfo::set(copy.key, text.toInt());
        case As::Flag:
            return storeFlag(copy.key, text.toInt() != 0);
        case As::Count:
            return GameInfo::set(copy.key, entryCount(value));
        case As::Whole:
            return GameInfo::setIfPresent(copy.key, value);
        case As::Offer:
            GameInfo::set(copy.key, text.toInt() > 0 ? text.toText() : "0");
            return storeFlag(copy.partner, text.toInt() > 0);
        case As::Announcement:
            if (entryCount(value) > 0) GameInfo::setJSON(copy.key, value);
            return storeFlag(copy.partner, entryCount(value) > 0);
        case As::Link:
            if (response[copy.partner].isText()) GameInfo::set(copy.key, text.toText());
            return;
    }
}

}  // namespace

void storeLobbyAnswer(const ServerValue& response) {
    for (const Copy& copy : kCopies) {
        store(copy, response);
    }
    for (const rules::MachineEntry& machine : rules::kMachineCatalogue) {
        if (machine.hasJackpotLabel()) store({machine.jackpotPoolKey}, response);
    }
    storeFlag("gift_state", GameInfo::geti("gift_friend") != 0 || GameInfo::geti("gift_pet") != 0 ||
                                GameInfo::geti("gift_friend_daily_bonus") != 0);
}

}  // namespace vorpa
