/*
 * Turns times counted from the start into waits between calls: steps at 0, 1.5, 1.5 and 3 wait 0,
 * 1.5, 0 and 1.5 seconds.
 */
#include "Classes/Games/TimedScript.h"

#include "Engine/Actions/Action.h"

namespace vorpa {

void play(Node& node, const TimedScript& script) {
    std::vector<Action> steps;
    Seconds now = 0;
    for (const TimedStep& step : script) {
        if (step.at > now) steps.push_back(act::delay(step.at - now));
        steps.push_back(act::call(step.step));
        now = std::max(now, step.at);
    }
    node.run(act::sequence(std::move(steps)));
}

}  // namespace vorpa
