/*
 * Holds the game's state as one document of keyed server values, kept in memory and written to a
 * file. Answers come in through setGameInfo, which picks out the known members, and single values
 * through setJSON; both, like the load at start-up, go through store(). That method also restarts
 * the countdown of a bonus key, so leftTime follows whatever was stored last. setGameInfo changes
 * memory only; saveInfo, or a setter that calls it, writes the file.
 */
#include "Classes/Core/GameInfo.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/Core/HostMethods.h"
#include "Engine/Base/Log.h"
#include "Engine/Director.h"
#include "Engine/Platform/BackgroundWork.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/KeyValueStore.h"
#include "Rules/MachineCatalogue.h"

namespace vorpa {
namespace {

constexpr std::string_view kFileName = "gameinfo.dat";
constexpr int kMinute = 60;
constexpr int kHour = 60 * kMinute;

/// The members of the player's record that also stand at the top level of the document.
// clang-format off
constexpr std::string_view kRecordFields[] = {
    "user_id", "user_name", "balance", "friend_point", "answer_registered", "is_received_grand_open",
    "jackpot_notification", "vorpa_jackpot", "ordinary_special_offer", "special_offer",
    "level", "levelup", "levelup_bonus", "exp", "exp_current", "exp_next", "exp_progress",
    "xp_used_time", "xp_boost_value", "pet_xp_used_time", "pet_xp_boost_value",
    "equip_pet_id", "is_equip", "pet_kind", "pet_level", "pet_levelup", "pet_exp", "pet_exp_current", "pet_exp_next",
    "pet_xp1", "pet_xp2", "pet_xp3", "pet_fp1", "pet_fp2", "pet_fp3", "pet_fp4",
    "vip", "vip_name", "vip_point", "vip_point_current", "vip_point_next", "vip_slotunlock_level", "vip_slotunlock_ea",
};
// clang-format on

}  // namespace

/// The members of a response that are kept, each under its key in the document, sorted by member.
struct GameInfo::KeptMember {
    // A view, so it must point at text that outlives the static list, such as a literal or the
    // catalogue; key owns its text because some keys are put together at run time.
    std::string_view member;
    std::string key;
};

const std::vector<GameInfo::KeptMember>& GameInfo::keptMembers() {
    static const std::vector<KeptMember> kept = [] {
        std::vector<KeptMember> members{
            {"user_info", "userInfo"},
            {"special_gift_list", "specialGiftInfo"},
            {"daily_bonus", std::string{kVorpaBonusKey}},
            {"quick_bonus", std::string{kQuickBonusKey}},
            {"wheel_of_luck", std::string{kWheelOfLuckKey}},
            {"red_or_blue", std::string{kRedOrBlueKey}},
        };
        for (const rules::MachineEntry& machine : rules::kMachineCatalogue) {
            if (machine.hasPackage()) members.push_back({machine.versionKey, std::string{machine.versionKey}});
            // A machine at lobby position 7 has its state kept under slot7.
            members.push_back({machine.lobbyStateMember, fmt::format("slot{}", machine.lobbyPosition)});
        }
        // setGameInfo searches this list by halves with equal_range, which needs it sorted by
        // member. Entries with the same member stay side by side and each gets the value.
        std::ranges::stable_sort(members, {}, &KeptMember::member);
        return members;
    }();
    return kept;
}

// The waits must be in place before loadInfo(), because store() starts a countdown only for keys
// it finds here.
GameInfo::GameInfo()
    : _bonusWaits{{kVorpaBonusKey, {12 * kHour}},
                  {kQuickBonusKey, {15 * kMinute}},
                  {kWheelOfLuckKey, {6 * kHour}},
                  {kRedOrBlueKey, {3 * kHour}},
                  // An offer that the server has not named is not running.
                  {kFirstPurchaseKey, {0}},
                  {kAmazingDealKey, {0}}} {
    loadInfo();
}

GameInfo& GameInfo::getInstance() {
    return director().service<GameInfo>();
}

void GameInfo::set(std::string_view key, std::string_view text) {
    setJSON(key, ServerValue::ofText(text));
}

void GameInfo::setJSON(std::string_view key, const ServerValue& value, bool save) {
    getInstance().store(key, value);
    if (save) saveInfo();
}

void GameInfo::setIfPresent(std::string_view key, const ServerValue& value) {
    if (value) setJSON(key, value);
}

ServerValue GameInfo::getJSON(std::string_view key) {
    const auto& data = getInstance()._data;
    const auto entry = data.find(key);
    return entry == data.end() ? ServerValue{} : entry->second;
}

ServerValue GameInfo::getData() {
    // Stays null until the first key is assigned, so an empty store is saved as the text null,
    // which loadInfo accepts.
    Json document;
    for (const auto& [key, value] : getInstance()._data)
        document[key] = value.json();
    return ServerValue{std::move(document)};
}

void GameInfo::setGameInfo(const ServerValue& answer) {
    GameInfo& info = getInstance();
    // What an answer replaces is mostly the answer before, whose many small pieces take a while to free.
    std::vector<ServerValue> replaced;
    const auto keep = [&](std::string_view key, const ServerValue& value) {
        // A value that tests false leaves the entry as it was.
        if (value) replaced.push_back(info.store(key, value));
    };
    // Each member is looked at once: an answer holds far fewer than the document could take from it.
    const ServerValue response = answer["response"];
    const std::vector<KeptMember>& kept = keptMembers();
    response.forEachMember([&](std::string_view member, const ServerValue& value) {
        for (const KeptMember& each : std::ranges::equal_range(kept, member, {}, &KeptMember::member))
            keep(each.key, value);
    });
    static const auto kSortedRecordFields = [] {
        auto fields = std::to_array(kRecordFields);
        std::ranges::sort(fields);
        return fields;
    }();
    // The record is stored whole under userInfo and these fields again at the top level, so a
    // level of 7 is found in both places.
    response["user_info"].forEachMember([&](std::string_view field, const ServerValue& value) {
        if (std::ranges::binary_search(kSortedRecordFields, field)) keep(field, value);
    });
    for (const std::string_view count : {"active_friends_count", "inactive_friends_count"})
        keep(count, response["friends_count"][count]);
    BackgroundWork::shared().letGo(std::move(replaced));
}

void GameInfo::saveInfo() {
    // The closing NUL is cut off again in loadInfo before the text is compared with null.
    files().write(kFileName, getData().dump() + '\0');
}

void GameInfo::setBalance(Chips balance) {
    setJSON("userInfo", userInfo().with("balance", ServerValue::ofNumber(balance)));
}

std::string GameInfo::getLocalKey() {
    return keyValueStore().getString("uuid");
}

void GameInfo::setLocalKey(std::string_view key) {
    logging::trace("GameInfo::setLocalKey()");
    keyValueStore().setString("uuid", key);
}

void GameInfo::setFBKey(std::string_view key) {
    getInstance()._fbKey = key;
    setAndSave("FBKey", key);
}

void GameInfo::setPushState(bool on) {
    keyValueStore().setBool("push", on);
    host::setPushState(on);
}

int GameInfo::leftTime(std::string_view key) {
    // The key must be one of the six listed in the constructor, since at() does not add a missing
    // one.
    return getInstance()._bonusWaits.at(key).countdown.left();
}

void GameInfo::setAndSave(std::string_view key, std::string_view text) {
    set(key, text);
    saveInfo();
}

void GameInfo::loadInfo() {
    const auto bytes = files().readWritable(kFileName);
    if (!bytes) return;
    const ServerValue document = ServerValue::parse(*bytes);
    // A document that was never written is saved as null; anything else that is no object is damage, which the next
    // save would overwrite.
    if (!document.isObject() && std::string_view(*bytes).substr(0, bytes->find('\0')) != "null") {
        logging::warn("{} is damaged; it is kept as {}, and the game starts from an empty document", kFileName,
                      files().keepAside(kFileName, *bytes));
    }
    // setJSON would go through getInstance() while the constructor is still running, so store() is
    // called directly. It also starts the countdowns of saved waits.
    for (const auto& [key, value] : document.members())
        store(key, value);
}

// Hands back the old value instead of freeing it, so setGameInfo can collect it; a new key gives
// back an empty one.
ServerValue GameInfo::store(std::string_view key, const ServerValue& value) {
    ++_changes;
    ServerValue replaced;
    if (const auto known = _data.find(key); known != _data.end()) {
        replaced = std::exchange(known->second, value);
    } else {
        _data.emplace(key, value);
    }
    if (const auto wait = _bonusWaits.find(key); wait != _bonusWaits.end()) {
        // The stored seconds count from now: 600 for the quick bonus makes leftTime 600. The full
        // wait, here 900, is the fallback handed to toInt.
        wait->second.countdown = Countdown{value.toInt(wait->second.fullWait)};
    }
    return replaced;
}

}  // namespace vorpa
