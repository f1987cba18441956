/*
 * Builds the "user_info" record from a player's own data and what the features contribute, either
 * at once or after the request commits. Both ways share recordOf, which needs just an id and a
 * PlayerRecord and so can also run on a copy. The immediate way lets the features write into the
 * record itself; the late one collects their members first and merges them in when the record is
 * written. The VIP table is built apart, from the rules alone.
 */
#include "Server/UserInfo.h"

#include <algorithm>

#include <fmt/format.h>

#include "Server/FeatureRegistry.h"

namespace vorpa::server {
namespace {

/// Pets, boosts and the support desk do not exist here; the client still reads their members.
constexpr std::array kZeroMembers{"answer_registered",  "xp_used_time", "xp_boost_value",   "pet_xp_used_time",
                                  "pet_xp_boost_value", "pet_levelup",  "vip_slotunlock_ea"};

void addLevel(const PlayerRecord& player, Json& record) {
    // at() throws for a level outside the table, and the next level needs an entry too, so the
    // last entry serves just as an end.
    const std::int64_t start = rules::kLevelStarts.at(player.level);
    const std::int64_t end = rules::kLevelStarts.at(player.level + 1);
    record["level"] = player.level;
    record["exp"] = player.exp;
    record["exp_current"] = start;
    record["exp_next"] = end;
    // Multiplied before the integer division, which would otherwise give 0 until the level is
    // full: with starts of 1'000 and 3'000, 1'500 exp gives 50'000 / 2'000 = 25. The clamp covers
    // exp outside the level's span.
    record["exp_progress"] = std::clamp<std::int64_t>((player.exp - start) * 100 / (end - start), 0, 100);
    record["levelup"] = player.hasLevelUp();
    record["levelup_bonus"] = player.levelUpBonus();
}

void addVipStanding(const PlayerRecord& player, Json& record) {
    record["vip"] = player.vipLevel();
    record["vip_name"] = player.vip().name;
    record["vip_point"] = player.vipPoints;
    record["vip_point_current"] = player.vip().points;
    // At the top level the index stays put, so the next threshold is the top level's own.
    record["vip_point_next"] = rules::kVipLevels[std::min(player.vipLevel() + 1, rules::kTopVipLevel)].points;
}

void addTickets(const PlayerRecord& player, Json& record) {
    for (int tier = 0; tier < rules::kTicketTierCount; ++tier) {
        const std::string_view name = rules::kTicketTiers[tier].name;
        record["vorpa_jackpot"][fmt::format("{}_point", name)] = player.ticketPoints[tier];
        record["vorpa_jackpot"][fmt::format("{}_ticket", name)] = player.tickets[tier];
    }
}

// Dividing by 100.0 keeps the fraction: 150 becomes 1.5.
double asFactor(int percent) {
    return percent / 100.0;
}

/// What the player's own record shows.
Json recordOf(PlayerId id, const PlayerRecord& player) {
    Json record{{"user_id", id}, {"user_name", player.name}, {"balance", player.balance}, {"pet_kind", ""}};
    for (const char* member : kZeroMembers) {
        record[member] = 0;
    }
    addLevel(player, record);
    addVipStanding(player, record);
    addTickets(player, record);
    return record;
}

}  // namespace

Json userInfo(Request& request) {
    Json record = recordOf(request.player.id(), request.player);
    contribute(To::UserInfo, request, record);
    return record;
}

Json withUserInfo(Request& request, Json response) {
    response["user_info"] = userInfo(request);
    return response;
}

void writeUserInfoLater(Request& request) {
    // The features add only members of their own, or into an object of the record's such as "vorpa_jackpot".
    Json added = Json::object();
    // Gathered now, while the request is at hand; the late writer has just its copies.
    contribute(To::UserInfo, request, added);
    // A record whose level the tables do not reach refuses the request here, while it can still be undone.
    (void)rules::kLevelStarts.at(request.player.level);
    (void)rules::kLevelStarts.at(request.player.level + 1);
    request.writeLater("user_info",
                       [id = request.player.id(), player = PlayerRecord(request.player), added = std::move(added)] {
                           Json record = recordOf(id, player);
                           // The true merges nested objects. Without it a feature's
                           // "vorpa_jackpot" would replace the one that holds the tickets.
                           record.update(added, true);
                           return record;
                       });
}

Json vipInfo() {
    Json table = Json::array();
    for (const rules::VipLevel& level : rules::kVipLevels) {
        table.push_back({
            {"point_current", level.points},
            {"chip_multiplier", asFactor(level.chipPercent)},
            {"point_multiplier", level.pointMultiplier},
            {"dailybonus_multiplier", asFactor(level.dailyBonusPercent)},
            {"push_multiplier", level.pushMultiplier},
            {"quickbonus_multiplier", asFactor(level.quickBonusPercent)},
            {"support_service", level.hasSupportService},
        });
    }
    return table;
}

}  // namespace vorpa::server
