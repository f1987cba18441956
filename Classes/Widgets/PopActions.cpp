/*
 * Composes the popup bounces from timed scale steps.
 */
#include "Classes/Widgets/PopActions.h"

namespace vorpa::act {

Action popIn() {
    return sequence({scaleTo(0.1, 1.2f), scaleTo(0.05, 0.9f), scaleTo(0.1, 1)});
}

Action popOut(float endScale) {
    return sequence({scaleTo(0.1, 0.9f), scaleTo(0.05, 1.2f), scaleTo(0.1, endScale)});
}

// Scaled to 0 before `show`, so no full-size flash; a hold of 2 seconds lasts 2.5 in all.
Action popInAndOut(Seconds hold) {
    return sequence({scaleTo(0, 0), show(), popIn(), delay(hold), popOut(), hide()});
}

}  // namespace vorpa::act
