#pragma once

namespace vorpa {

/// A machine, by the number under which the client and the server know it, or another place the player can be sent.
enum class SlotKind : int {
    VadozOrave = 0,
    VeridaDerOdaver = 1,
    DazariZuru = 2,
    VevaZadada = 3,
    ZezadivEze = 4,
    Classic = 5,
    DuduDodaVavo = 6,
    VozuvIduvo = 7,
    VevurAzedo = 8,
    Ridide = 9,
    Vuviroraduz = 10,
    VevidoDezuzar = 11,
    DidIrived = 12,
    VodudeReriduro = 13,
    DovedUrudOdoda = 14,
    ZurazivudUdErorori = 15,
    VezavizorOzozovev = 16,
    DoredeZave = 17,
    VorpaHitStars = 18,
    DuveroveruzOrera = 19,
    VadozOrave2 = 20,
    ViridiReDazovir = 21,
    DazevazAdiviviv = 22,

    Lobby = -1,
    BronzeJackpotWheel = -200,
    SilverJackpotWheel = -201,
    GoldJackpotWheel = -202,
    JackpotTile = 99,    ///< The tag of the jackpot wheel's button in the lobby.
    NoDownload = 100,    ///< No package is being fetched.
    JackpotEntry = 999,  ///< The lobby is to open at the jackpot wheel.
};

inline constexpr int kMachineCount = 23;

constexpr int toInt(SlotKind kind) {
    return static_cast<int>(kind);
}

constexpr bool isMachine(SlotKind kind) {
    return toInt(kind) >= 0 && toInt(kind) < kMachineCount;
}

constexpr bool isJackpotWheel(SlotKind kind) {
    return kind <= SlotKind::BronzeJackpotWheel && kind >= SlotKind::GoldJackpotWheel;
}

/// The wheel of a tier: 0 bronze, 1 silver, 2 gold.
constexpr SlotKind jackpotWheelOfTier(int tier) {
    return static_cast<SlotKind>(toInt(SlotKind::BronzeJackpotWheel) - tier);
}

constexpr int tierOfJackpotWheel(SlotKind wheel) {
    return toInt(SlotKind::BronzeJackpotWheel) - toInt(wheel);
}

}  // namespace vorpa
