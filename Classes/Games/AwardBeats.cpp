/*
 * Builds the award figure's beat as one sequence, for the caller to run.
 */
#include "Classes/Games/AwardBeats.h"

namespace vorpa::act {
namespace {

constexpr Seconds kBeat = 0.132;
constexpr float kSwell = 1.1f;
constexpr Seconds kFirstPause = 0.726;
constexpr Seconds kSecondPause = 0.957;

}  // namespace

Action beatTwiceAndVanish() {
    // Six beats of 0.132 and both pauses add up to 2.475 seconds.
    return sequence({scaleTo(kBeat, kSwell), scaleTo(kBeat, 1), delay(kFirstPause), scaleTo(kBeat, kSwell),
                     scaleTo(kBeat, 1), delay(kSecondPause), scaleTo(kBeat, kSwell), scaleTo(kBeat, 0)});
}

}  // namespace vorpa::act
