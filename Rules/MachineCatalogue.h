#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "Rules/SlotKind.h"

namespace vorpa::rules {

/// The names under which the lobby, the rooms, the downloads, the server and the baker know one machine.
struct MachineEntry {
    SlotKind kind;
    std::string_view className;
    std::string_view title;             ///< What the player reads on its tile and cabinet.
    std::string_view slotImgName;       ///< Forms the names of its room's pictures and layouts.
    std::string_view lobbyStateMember;  ///< The member of an answer that carries its `LobbyState`.
    int lobbyPosition;                  ///< Its place in the carousel, which is not its kind.
    int betLines;
    std::string_view folder;  ///< Its files: under "res/" when it is built in, else the folder in its package.
    std::string_view loadingPicture;
    std::string_view versionKey;      ///< The member that announces its package's version; empty when it is built in.
    std::string_view packageFile;     ///< On the package server; empty when it is built in.
    std::string_view versionFile;     ///< Likewise.
    std::string_view jackpotPoolKey;  ///< The member that carries its progressive pool; empty when it has none.

    constexpr bool hasPackage() const { return !versionKey.empty(); }
    constexpr bool hasJackpotLabel() const { return !jackpotPoolKey.empty(); }
};

/// How the lobby presents a machine.
enum class LobbyState : int { Plain = 0, New = 1, Hot = 2, ComingSoon = 3 };

// clang-format off
/// Every machine, in the order of its kind.
inline constexpr std::array<MachineEntry, kMachineCount> kMachineCatalogue{{
    {SlotKind::VadozOrave, "VadozOrave", "Clover Carousel", "lucky", "vadozorave", 7, 25,
     "VadozOrave_v2", "VadozOrave_v2/loading_lucky.png",
     "lucky_res_ver", "VadozOrave_v2.zip", "VadozOrave_ver2.txt", ""},
    {SlotKind::VeridaDerOdaver, "VeridaDerOdaver", "Gingerbread Trail", "hansel", "hansel", 1, 25,
     "res/VeridaDerOdaver", "res/VeridaDerOdaver/loading_hansel.png",
     "", "", "", ""},
    {SlotKind::DazariZuru, "DazariZuru", "Ring of Embers", "ring", "golden", 5, 25,
     "DazariZuru_v2", "DazariZuru_v2/loading_ring.png",
     "ring_res_ver", "DazariZuru_v2.zip", "DazariZuru_ver2.txt", ""},
    {SlotKind::VevaZadada, "VevaZadada", "Lilypad Crown", "frog", "frog", 4, 25,
     "VevaZadada_v2", "VevaZadada_v2/loading_frog.png",
     "frog_res_ver", "VevaZadada_v2.zip", "VevaZadada_ver2.txt", ""},
    {SlotKind::ZezadivEze, "ZezadivEze", "Mammoth Frost", "age", "glacial", 3, 40,
     "ZezadivEze_v2", "ZezadivEze_v2/loading_age.png",
     "glacial_res_ver", "ZezadivEze_v2.zip", "ZezadivEze_ver2.txt", ""},
    {SlotKind::Classic, "BaseSlot", "Neon Boulevard", "vegas", "vegas", 0, 25,
     "res/DeverOrirozi", "res/DeverOrirozi/loading_classic.png",
     "", "", "", ""},
    {SlotKind::DuduDodaVavo, "DuduDodaVavo", "Tumbling Jewels", "gem", "gems", 2, 25,
     "DuduDodaVavo_v2", "DuduDodaVavo_v2/loading_gem.png",
     "gems_res_ver", "DuduDodaVavo_v2.zip", "DuduDodaVavo_ver2.txt", ""},
    {SlotKind::VozuvIduvo, "VozuvIduvo", "Velvet Poker", "royal", "royal", 6, 25,
     "VozuvIduvo", "VozuvIduvo/loading_5poker.png",
     "royal_res_ver", "VozuvIduvo.zip", "VozuvIduvo_ver.txt", ""},
    {SlotKind::VevurAzedo, "VevurAzedo", "Seven Sparks", "fever", "seven", 8, 25,
     "VevurAzedo_v2", "VevurAzedo_v2/loading_vevurazedo.png",
     "seven_res_ver", "VevurAzedo_v2.zip", "VevurAzedo_ver2.txt", ""},
    {SlotKind::Ridide, "Ridide", "Big Top Parade", "circus", "circus", 9, 25,
     "Circus_v2", "Circus_v2/loading_circus.png",
     "circus_res_ver", "Circus_v2.zip", "Circus_ver2.txt", ""},
    {SlotKind::Vuviroraduz, "Vuviroraduz", "Cactus Gulch", "gun", "gun", 11, 40,
     "Vuviroraduz_v2", "Vuviroraduz_v2/loading_west.png",
     "gun_res_ver", "Vuviroraduz_v2.zip", "Vuviroraduz_ver2.txt", ""},
    {SlotKind::VevidoDezuzar, "VevidoDezuzar", "Whisker Lane", "lovely", "lovely", 10, 40,
     "VevidoDezuzar_v2", "VevidoDezuzar_v2/loading_kitties.png",
     "lovely_res_ver", "VevidoDezuzar_v2.zip", "VevidoDezuzar_ver2.txt", ""},
    {SlotKind::DidIrived, "DidIrived", "Penthouse Suite", "vip", "vip", 12, 25,
     "DidIrived_v2", "DidIrived_v2/loading_vip.png",
     "vip_res_ver", "DidIrived_v2.zip", "DidIrived_ver2.txt", ""},
    {SlotKind::VodudeReriduro, "VodudeReriduro", "Lantern Hollow", "pum", "spooky", 13, 40,
     "VodudeReriduro_v2", "VodudeReriduro_v2/loading_pum.png",
     "spooky_res_ver", "VodudeReriduro_v2.zip", "VodudeReriduro_ver2.txt", ""},
    {SlotKind::DovedUrudOdoda, "DovedUrudOdoda", "Mirrorball", "beat", "night", 14, 25,
     "DovedUrudOdoda_v2", "DovedUrudOdoda_v2/loading_beat.png",
     "beat_res_ver", "DovedUrudOdoda_v2.zip", "DovedUrudOdoda_ver2.txt", "beat_jackpot_prize_pool"},
    {SlotKind::ZurazivudUdErorori, "ZurazivudUdErorori", "Ninefold Riches", "doroviz", "doroviz", 15, 40,
     "ZurazivudUdErorori", "ZurazivudUdErorori/loading_doroviz.png",
     "doroviz_res_ver", "ZurazivudUdErorori.zip", "ZurazivudUdErorori_ver.txt", "doroviz_jackpot_prize_pool"},
    {SlotKind::VezavizorOzozovev, "VezavizorOzozovev", "Doubloon Cove", "carib", "reravezud", 16, 40,
     "VezavizorOzozovev", "VezavizorOzozovev/loading_carib.png",
     "reravezud_res_ver", "VezavizorOzozovev.zip", "VezavizorOzozovev_ver.txt", "reravezud_jackpot_pool"},
    {SlotKind::DoredeZave, "DoredeZave", "Thunder Throne", "zeus", "zeus", 17, 40,
     "DoredeZave", "DoredeZave/loading_zeus.png",
     "zeus_res_ver", "DoredeZave.zip", "DoredeZave_ver.txt", "zeus_jackpot_pool"},
    {SlotKind::VorpaHitStars, "VorpaHitStars", "Vorpa Hit Stars", "star", "stars", 18, 40,
     "VorpaHitStars", "VorpaHitStars/loading_star.png",
     "stars_res_ver", "VorpaHitStars.zip", "VorpaHitStars_ver.txt", "stars_jackpot_pool"},
    {SlotKind::DuveroveruzOrera, "DuveroveruzOrera", "Tycoon Turn", "milli", "millionaire", 19, 40,
     "DuveroveruzOrera", "DuveroveruzOrera/loading_milli.png",
     "millionaire_res_ver", "DuveroveruzOrera.zip", "DuveroveruzOrera_ver.txt", "millionaire_jackpot_pool"},
    {SlotKind::VadozOrave2, "VadozOrave2", "Clover Carousel II", "lucky2", "vadozorave2", 20, 25,
     "Vadozorave2", "Vadozorave2/loading_lucky2.png",
     "lucky2_res_ver", "Vadozorave2.zip", "VadozOrave2_ver.txt", ""},
    {SlotKind::ViridiReDazovir, "ViridiReDazovir", "Jade Wyrm", "df", "viridiredazovir", 21, 25,
     "ViridiReDazovir", "ViridiReDazovir/loading_dragon.png",
     "dragon_res_ver", "ViridiReDazovir.zip", "ViridiReDazovir_ver.txt", "viridiredazovir_jackpot_pool"},
    {SlotKind::DazevazAdiviviv, "DazevazAdiviviv", "Crimson Manor", "vamp", "dazevazadiviviv", 22, 40,
     "DazevazAdiviviv", "DazevazAdiviviv/loading_dovedez.png",
     "dovedez_res_ver", "DazevazAdiviviv.zip", "DazevazAdiviviv_ver.txt", "dazevazadiviviv_jackpot_pool"},
}};
// clang-format on

/// `kind` must be a machine.
constexpr const MachineEntry& machineEntry(SlotKind kind) {
    return kMachineCatalogue[static_cast<std::size_t>(kind)];
}

/// Null when `kind` is not a machine.
constexpr const MachineEntry* findMachine(SlotKind kind) {
    return isMachine(kind) ? &machineEntry(kind) : nullptr;
}

/// Null when the carousel has no such position.
constexpr const MachineEntry* machineAtLobbyPosition(int position) {
    for (const MachineEntry& machine : kMachineCatalogue) {
        if (machine.lobbyPosition == position) return &machine;
    }
    return nullptr;
}

}  // namespace vorpa::rules
