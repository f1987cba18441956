/*
 * Names the shared sound files by path and offers two shortcuts for playing them. Both shortcuts
 * go through the one ZvAudioEngine, so the effects' switch and mute flag apply to them.
 */
#pragma once

#include "Classes/Core/ZvAudioEngine.h"

namespace vorpa {

/// The sounds that screens and machines share.
namespace sounds {

// These are plain pointers, and a pointer converts to bool more readily than to a string_view. The
// const char* overload of stopBackgroundMusic() is what makes these names stop one piece of music
// and not all of it.
inline constexpr const char* kButton = "res/CommonSound/eff_btn.mp3";
inline constexpr const char* kPopupOpen = "res/CommonSound/eff_popup_open.mp3";
inline constexpr const char* kCoin = "res/CommonSound/eff_coin_short.mp3";
inline constexpr const char* kReelStop = "res/CommonSound/eff_reel_stop.mp3";
inline constexpr const char* kLobbyMusic = "res/CommonSound/bgm_lobby.mp3";

inline constexpr const char* kBigWin = "res/CommonSound/BigWin.mp3";
inline constexpr const char* kVorpaWin = "res/CommonSound/VorpaWin.mp3";
inline constexpr const char* kUltraWin = "res/CommonSound/UltraWin.mp3";
inline constexpr const char* kGrandWin = "res/CommonSound/GrandWin.mp3";
inline constexpr const char* kWinResult = "res/CommonSound/Result.mp3";

// Handed to playEffect(), one of these would join the effects' group, out of reach of duckMusic()
// and the music switch.
inline constexpr const char* kBigWinMusic = "res/CommonSound/bgm_bigwin.mp3";
inline constexpr const char* kVorpaWinMusic = "res/CommonSound/bgm_vorpawin.mp3";
inline constexpr const char* kGigaWinMusic = "res/CommonSound/bgm_gigawin.mp3";

inline constexpr const char* kLuckyWheelTurn = "res/WheelOfLuck/sound/eff_wheel.mp3";

inline constexpr const char* kRedOrBlueClick = "res/CommonSound/rORb_click.mp3";
inline constexpr const char* kRedOrBlueTurnCard = "res/CommonSound/rORb_turnCard.mp3";
inline constexpr const char* kRedOrBlueCorrect = "res/CommonSound/rORb_correct.mp3";
inline constexpr const char* kRedOrBlueWrong = "res/CommonSound/rORb_wrong.mp3";
inline constexpr const char* kRedOrBlueToken = "res/CommonSound/rORb_corvel.mp3";
inline constexpr const char* kRedOrBlueOut = "res/CommonSound/rORb_out.mp3";

}  // namespace sounds

/// Plays an effect once, at the effects' volume.
inline int playEffect(std::string_view filePath) {
    // Gives INVALID_AUDIO_ID while effects are muted or switched off.
    return ZvAudioEngine::getInstance().playEffect(filePath);
}

// Drops the id, so a click can be stopped only by its path or with all effects.
inline void playButtonSound() {
    playEffect(sounds::kButton);
}

}  // namespace vorpa
