/*
 * Slides a panel down by moving the whole layer, holds it, then pops it away and puts the layer
 * back where it started. showHeadPopup chains the steps in one action sequence that ends in
 * hideHeadPopup and resetHeadPopup. A touch on the button counts once per showing, and only while
 * the button is set touchable.
 */
#include "Classes/Jackpot/HeadPopup.h"

#include "Classes/Core/GameInfo.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Classes/Widgets/PopActions.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Button.h"

namespace vorpa {
namespace {

constexpr Vec2 kSlide{0, -100};
constexpr Seconds kSlideTime = 2;
constexpr Seconds kStayTime = 10;
constexpr float kHiddenScale = 0.2f;
constexpr Color kUntouchableColor{80, 80, 80};

}  // namespace

bool HeadPopup::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_headPopup", _headPopup)("_playVorpaJackpotbtn", _playVorpaJackpotbtn);
}

Handler HeadPopup::onResolveControlSelector(Node*, std::string_view name) {
    return HandlerBinder{this, name}("touchPlayVorpaJackpot", &HeadPopup::touchPlayVorpaJackpot);
}

void HeadPopup::showHeadPopup() {
    _isShown = true;
    _restPosition = _headPopup->position();
    // Cuts off the sequence of an earlier showing, so its pending hide cannot close the panel
    // early. The scale is reset because hiding ends in a pop out.
    stopAllActions();
    setScale(1);
    setVisible(true);
    run(act::sequence({
        act::moveTo(kSlideTime, _restPosition + kSlide),
        act::delay(kStayTime),
        act::call([this] { hideHeadPopup(); }),
    }));
}

void HeadPopup::hideHeadPopup() {
    run(act::sequence({act::popOut(kHiddenScale), act::call([this] { resetHeadPopup(); })}));
}

void HeadPopup::resetHeadPopup() {
    setVisible(false);
    setPosition(_restPosition);
}

void HeadPopup::setTouchablePlayVorpaJackpotBtn(bool touchable) {
    _playVorpaJackpotbtn->setColor(touchable ? kWhite : kUntouchableColor);
    _isTouchable = touchable;
}

void HeadPopup::touchPlayVorpaJackpot() {
    // A touch while untouchable leaves _isShown set, so the button still works once enabled; the
    // first accepted touch clears it.
    if (!_isTouchable || !std::exchange(_isShown, false)) return;
    GameInfo& info = GameInfo::getInstance();
    info.slotLeft = true;
    info.currentSlotKind = SlotKind::JackpotEntry;
    openLoading(SlotKind::Lobby);
}

}  // namespace vorpa
