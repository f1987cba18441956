/*
 * Shows a node while it plays a named timeline, at once or after a delay, and can hide it again
 * later.
 */
#include "Classes/Widgets/BaseAnimationNode.h"

#include <algorithm>

#include "Engine/Layout/TimelinePlayer.h"

namespace vorpa {

void BaseAnimationNode::runAnimationsSequenceNamed(std::string_view name) {
    _sequenceName = name;
    play();
}

void BaseAnimationNode::runAnimationsSequenceNamed(std::string_view name, Seconds delay, Seconds hideAfter) {
    _sequenceName = name;
    _startDelay = delay;
    _hideAfter = hideAfter;
    // A start that is already pending keeps its time; a second call only replaces the name and the
    // durations it will use.
    if (!hasTimer("start")) after("start", delay, [this] { runAnimationWithDelay(); });
}

void BaseAnimationNode::runAnimationsSequenceNamedAndCallback(std::string_view name, std::function<void()> callback) {
    runAnimationsSequenceNamed(name);
    timelines().setOnComplete(std::move(callback));
}

void BaseAnimationNode::resetAnimationCompletedCallback() {
    timelines().setOnComplete({});
}

void BaseAnimationNode::stopAnimate() {
    setVisible(false);
    _playing = false;
}

void BaseAnimationNode::play() {
    setVisible(true);
    _playing = true;
    playTimeline(_sequenceName);
}

void BaseAnimationNode::runAnimationWithDelay() {
    play();
    // The time to hide counts from the request, not from the start: a delay of 1 and a hide after
    // 3 leave 2 seconds on the screen. With 0 the node stays visible.
    if (_hideAfter > 0) after("hideAfterDelay", std::max(_hideAfter - _startDelay, 0.0), [this] { setVisible(false); });
}

}  // namespace vorpa
