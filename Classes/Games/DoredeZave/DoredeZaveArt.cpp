/*
 * Turns short sound names into the machine's files, plays them, and gives jackpot figures their
 * shared font.
 */
#include "Classes/Games/DoredeZave/DoredeZaveArt.h"

#include <fmt/format.h>

#include "Classes/Core/ZvAudioEngine.h"

namespace vorpa::zeus {

// "jackpot" becomes sound/sfx_zeus_jackpot.mp3, put through the machine's folder.
std::string sound(std::string_view name) {
    return inFolder(fmt::format("sound/sfx_zeus_{}.mp3", name));
}

void playSound(std::string_view name) {
    ZvAudioEngine::getInstance().playEffect(sound(name));
}

void useJackpotFont(BasePayoutMoney* figure) {
    // A null figure is skipped, so callers need no check.
    if (!figure) return;
    figure->setOptions(kJackpotFont.sheet, kJackpotFont.framePrefix, false);
    figure->setAnchor({0.5, 0.5});
}

}  // namespace vorpa::zeus
