#pragma once

#include "Classes/Games/MachineDescription.h"

namespace vorpa {

/// Plays the music and the effects that a machine's description names.
class MachineAudio {
public:
    explicit MachineAudio(const MachineDescription& machine) : _music(machine.music), _effects(machine.effects) {}

    void preload() const;
    /// Ends the music and gives the volume back, for whatever screen comes next.
    void unload() const;

    void playNormalBackgroundMusic() const;
    void playBonusBackgroundMusic() const;
    void playBonusInMusic() const;
    void playBonusOutMusic() const;
    void stopBackgroundMusic() const;

    void playReelStopEffect() const;
    /// `index` is 0 for the first scatter of a spin.
    void playScatterEffect(int index, bool superFast) const;
    void playScatterExpectationEffect() const;
    void playWinEffect(bool superFast) const;

private:
    /// The entry's or the end's sound, as music or as an effect.
    void playInOrOut(const std::string& file) const;
    std::string scatterSound(int index) const;
    std::string reelStopSound() const;
    std::string superFastWinSound() const;
    std::vector<std::string> allEffects() const;

    const MachineMusic& _music;
    const MachineEffects& _effects;
};

}  // namespace vorpa
