#include "Classes/Core/GameInfo.h"

#include <nlohmann/json.hpp>

#include "Classes/Core/HostMethods.h"
#include "Engine/Base/Log.h"
#include "Engine/Director.h"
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
    Json document;
    for (const auto& [key, value] : getInstance()._data)
        document[key] = value.json();
    return ServerValue{std::move(document)};
}

void GameInfo::setGameInfo(const ServerValue& answer) {
    const ServerValue response = answer["response"];
    for (const rules::MachineEntry& machine : rules::kMachineCatalogue) {
        if (machine.hasPackage()) setIfPresent(machine.versionKey, response[machine.versionKey]);
        // Named only when the answer has it: most answers carry no machine's state.
        if (const ServerValue state = response[machine.lobbyStateMember])
            setJSON(fmt::format("slot{}", machine.lobbyPosition), state);
    }

    const ServerValue record = response["user_info"];
    setIfPresent("userInfo", record);
    for (const std::string_view field : kRecordFields)
        setIfPresent(field, record[field]);

    setIfPresent("specialGiftInfo", response["special_gift_list"]);
    setIfPresent(kVorpaBonusKey, response["daily_bonus"]);
    setIfPresent(kQuickBonusKey, response["quick_bonus"]);
    setIfPresent(kWheelOfLuckKey, response["wheel_of_luck"]);
    setIfPresent(kRedOrBlueKey, response["red_or_blue"]);
    for (const std::string_view count : {"active_friends_count", "inactive_friends_count"})
        setIfPresent(count, response["friends_count"][count]);
}

void GameInfo::saveInfo() {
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
    return getInstance()._bonusWaits.at(key).countdown.left();
}

void GameInfo::setAndSave(std::string_view key, std::string_view text) {
    set(key, text);
    saveInfo();
}

void GameInfo::loadInfo() {
    const ServerValue document = ServerValue::parse(files().readWritable(kFileName).value_or(""));
    for (const auto& [key, value] : document.members())
        store(key, value);
}

void GameInfo::store(std::string_view key, const ServerValue& value) {
    if (const auto known = _data.find(key); known != _data.end()) {
        known->second = value;
    } else {
        _data.emplace(key, value);
    }
    if (const auto wait = _bonusWaits.find(key); wait != _bonusWaits.end()) {
        wait->second.countdown = Countdown{value.toInt(wait->second.fullWait)};
    }
}

}  // namespace vorpa
