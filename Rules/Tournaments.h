#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "Rules/Chips.h"
#include "Rules/SlotKind.h"

namespace vorpa::rules {

/// A round of the slot tournament, in seconds. Rounds follow one another without a pause.
inline constexpr std::int64_t kTournamentRound = 600;

/// The part of the pool that each of the first six places wins.
inline constexpr std::array<double, 6> kTournamentShares{0.35, 0.15, 0.05, 0.02, 0.01, 0.005};

/// The pool that each tier's round starts with, before the players' points add to it; by tier from Rookie.
inline constexpr std::array<Chips, 4> kTournamentSeedPools{500'000, 5'000'000, 25'000'000, 125'000'000};
/// Every this many points of the players add a chip to the pool.
inline constexpr Chips kPointsPerPoolChip = 20;

/// The points that a round's busiest rival reaches by its end, by tier from Rookie: a hundred spins of a middling bet
/// of the tier on 25 lines.
inline constexpr std::array<Chips, 4> kRivalPace{250'000, 6'250'000, 31'250'000, 250'000'000};

/// The rounds that the lobby's history keeps.
inline constexpr int kTournamentHistoryLength = 20;

/// The machines in the order of the tournament lobby, each with the member of "tournament_info" that lists it and
/// the name of its entry in the lobby's layout.
struct TournamentEntry {
    SlotKind kind;
    std::string_view joinKey;
    std::string_view member;
};

// clang-format off
inline constexpr auto kTournamentEntries = std::to_array<TournamentEntry>({
    {SlotKind::Classic, "join_vegas", "vegas"},
    {SlotKind::VeridaDerOdaver, "join_hansel", "hansel"},
    {SlotKind::DuduDodaVavo, "join_gems", "gems"},
    {SlotKind::ZezadivEze, "join_glacial", "glacial"},
    {SlotKind::VevaZadada, "join_frog", "frog"},
    {SlotKind::DazariZuru, "join_ring", "golden"},
    {SlotKind::VozuvIduvo, "join_royal", "royal"},
    {SlotKind::VadozOrave, "join_lucky", "lucky"},
    {SlotKind::VevurAzedo, "join_seven", "seven"},
    {SlotKind::Ridide, "join_circus", "circus"},
    {SlotKind::VevidoDezuzar, "join_lovely", "lovely"},
    {SlotKind::Vuviroraduz, "join_gun", "gun"},
    {SlotKind::DidIrived, "join_vip", "vip"},
    {SlotKind::VodudeReriduro, "join_spooky", "spooky"},
    {SlotKind::DovedUrudOdoda, "join_beat", "beat"},
    {SlotKind::ZurazivudUdErorori, "join_doroviz", "doroviz"},
    {SlotKind::VezavizorOzozovev, "join_reravezud", "reravezud"},
    {SlotKind::DoredeZave, "join_zeus", "zeus"},
    {SlotKind::VorpaHitStars, "join_stars", "star"},
    {SlotKind::DuveroveruzOrera, "join_millionaire", "milli"},
    {SlotKind::VadozOrave2, "join_lucky2", "lucky2"},
    {SlotKind::ViridiReDazovir, "join_dragon", "dragon"},
    {SlotKind::DazevazAdiviviv, "join_dovedez", "vamp"},
});
// clang-format on

/// The rivals whom the practice server sets against the player.
struct TournamentRival {
    std::string_view name;
    std::string_view picture;  ///< Its path on the practice server; empty for none.
    int pace;                  ///< In hundredths of the tier's pace.
};

inline constexpr auto kTournamentRivals = std::to_array<TournamentRival>({
    {"Marta Quince", "/pictures/person_7.png", 100},
    {"Jonas Pike", "/pictures/person_8.png", 74},
    {"Aiko Fern", "/pictures/person_9.png", 55},
    {"Bram Hollis", "", 41},
    {"Celia Moss", "/pictures/person_10.png", 30},
    {"Dev Arun", "", 22},
    {"Elsa Kite", "/pictures/person_11.png", 15},
    {"Femi Cole", "", 9},
    {"Greta Lund", "", 4},
});

}  // namespace vorpa::rules
