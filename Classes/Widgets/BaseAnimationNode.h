#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Engine/Scene/Node.h"

namespace vorpa {

/// The root of an effect's layout. It shows itself whenever it starts one of its timelines.
class BaseAnimationNode : public Node {
public:
    void runAnimationsSequenceNamed(std::string_view name);
    /// Starts after `delay` and, unless `hideAfter` is 0, hides that long after this call.
    void runAnimationsSequenceNamed(std::string_view name, Seconds delay, Seconds hideAfter);
    /// `callback` runs at the end of this and every later timeline, until it is reset.
    void runAnimationsSequenceNamedAndCallback(std::string_view name, std::function<void()> callback);
    void resetAnimationCompletedCallback();
    /// Hides the node. The timeline and a delayed start go on.
    void stopAnimate();

    /// From a start until `stopAnimate`, whether or not the timeline has ended.
    bool isPlaying() const { return _playing; }
    /// The timeline last started, or about to start.
    const std::string& sequenceName() const { return _sequenceName; }

private:
    void play();
    void runAnimationWithDelay();

    std::string _sequenceName;
    Seconds _startDelay = 0;
    Seconds _hideAfter = 0;
    bool _playing = false;
};

}  // namespace vorpa
