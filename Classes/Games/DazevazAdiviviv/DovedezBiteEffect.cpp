/*
 * Keeps the bite animation hidden until a cell calls for it, then shows it there for a fixed time.
 */
#include "Classes/Games/DazevazAdiviviv/DovedezBiteEffect.h"

#include "Engine/Layout/Layout.h"

namespace vorpa {
namespace {

constexpr Size kSize{169, 103};

}  // namespace

void DovedezBiteEffect::init() {
    setContentSize(kSize);
    setAnchor(kAnchorCenter);
    _bite = addChild(readLayout("DazevazAdiviviv/vamp_bite.lytb"));
    if (_bite) _bite->setPosition(kSize.center());
    setVisible(false);
}

void DovedezBiteEffect::bite(Vec2 at) {
    setPosition(at);
    setVisible(true);
    if (_bite) _bite->playTimeline("once");
    // The timer, not the timeline's end, hides the node, so isBiting() turns false even without a
    // loaded layout.
    after("bite", kDuration, [this] {
        setVisible(false);
        if (_bite) _bite->playTimeline("none");
    });
}

}  // namespace vorpa
