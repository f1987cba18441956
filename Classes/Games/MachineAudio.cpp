/*
 * Maps the moments of a game to the files named in a machine's description and hands them to the
 * audio engine. It holds only two references into that description, which must outlive it.
 * `preload` and `unload` both take their effects from `allEffects`, so an effect added there is
 * loaded and released alike.
 */
#include "Classes/Games/MachineAudio.h"

#include <fmt/core.h>

#include "Classes/Core/Sounds.h"

namespace vorpa {
namespace {

constexpr const char* kSuperFastWin = "res/DeverOrirozi/sound/eff_superfastWin2.mp3";
constexpr float kMusicUnderWin = 0.5;

ZvAudioEngine& engine() {
    return ZvAudioEngine::getInstance();
}

void playMusic(const std::string& file, bool loop) {
    if (!file.empty()) engine().playBackgroundMusic(file, loop);
}

void playIfNamed(const std::string& effect) {
    if (!effect.empty()) playEffect(effect);
}

}  // namespace

void MachineAudio::preload() const {
    for (const std::string& file : {_music.normal, _music.bonus, _music.bonusIn, _music.bonusOut}) {
        if (!file.empty()) engine().preloadBackgroundMusic(file);
    }
    engine().preloadEffects(allEffects());
}

void MachineAudio::unload() const {
    stopBackgroundMusic();
    engine().restoreMusic();
    for (const std::string& file : allEffects()) {
        engine().unloadEffect(file);
    }
}

void MachineAudio::playNormalBackgroundMusic() const {
    playMusic(_music.normal, true);
}

void MachineAudio::playBonusBackgroundMusic() const {
    playMusic(_music.bonus, _music.loopsBonus);
}

void MachineAudio::playBonusInMusic() const {
    playInOrOut(_music.bonusIn);
}

void MachineAudio::playBonusOutMusic() const {
    playInOrOut(_music.bonusOut);
}

// As effects, the music stops before the name is looked at, unless it plays on under them, so even
// an empty name ends it. As music, an empty name leaves the current one playing.
void MachineAudio::playInOrOut(const std::string& file) const {
    if (!_music.bonusInAndOutAreEffects) return playMusic(file, _music.loopsBonusInAndOut);
    if (!_music.playsOnUnderInAndOut) stopBackgroundMusic();
    playIfNamed(file);
}

void MachineAudio::stopBackgroundMusic() const {
    engine().stopBackgroundMusic();
}

void MachineAudio::playReelStopEffect() const {
    playEffect(reelStopSound());
}

void MachineAudio::playScatterEffect(int index, bool superFast) const {
    playIfNamed(superFast && _effects.hasSuperFastScatter ? kSuperFastWin : scatterSound(index));
}

void MachineAudio::playScatterExpectationEffect() const {
    playIfNamed(_effects.expectation);
}

void MachineAudio::playWinEffect(bool superFast) const {
    // Comes before the lowering, so that a machine that does not sound its wins keeps its music as
    // it is.
    if (!_effects.soundsWins) return;
    if (_music.isLoweredByWins) engine().duckMusic(kMusicUnderWin);
    playIfNamed(superFast ? superFastWinSound() : _effects.win);
}

std::string MachineAudio::superFastWinSound() const {
    return _effects.superFastWin.empty() ? kSuperFastWin : _effects.superFastWin;
}

std::string MachineAudio::reelStopSound() const {
    return _effects.reelStop.empty() ? sounds::kReelStop : _effects.reelStop;
}

std::string MachineAudio::scatterSound(int index) const {
    // The pattern is known only at run time, hence `fmt::runtime`. Index 0 turns "scatter_0{}"
    // into "scatter_01"; an empty pattern gives an empty name, which is not played.
    return fmt::format(fmt::runtime(_effects.scatter), index + 1);
}

std::vector<std::string> MachineAudio::allEffects() const {
    std::vector<std::string> files = _effects.others;
    files.insert(files.end(), {scatterSound(0), scatterSound(1), scatterSound(2), _effects.expectation, reelStopSound(),
                               _effects.win, _effects.superFastWin});
    if (_music.bonusInAndOutAreEffects) files.insert(files.end(), {_music.bonusIn, _music.bonusOut});
    // Unnamed sounds are dropped here, so that neither loading nor unloading is asked for an empty
    // path.
    std::erase(files, "");
    return files;
}

}  // namespace vorpa
