/*
 * Runs the clock of a server-made offer, both in its popup and on its lobby badge. The popup asks
 * for the terms on entry, lets the subclass show them, and stores the seconds left in GameInfo
 * under the offer's key. The badge has no count of its own and reads GameInfo on every tick.
 */
#include "Classes/Store/TimedOffer.h"

#include "Classes/Core/Countdown.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Widgets/Indicator.h"
#include "Engine/Director.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Label.h"
#include "Rules/Products.h"

namespace vorpa {
namespace {

constexpr int kTermsRequest = 0;
constexpr Seconds kTick = 1;
constexpr Seconds kBadgeTick = 0.5;

}  // namespace

bool TimedOffer::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_timeLabel", _timeLabel);
}

void TimedOffer::onNodeLoaded() {
    // The wait for the terms counts against the offer.
    _startTime = director().now();
}

void TimedOffer::onEnter() {
    swallowTouches = true;
    SellingPopup::onEnter();
    advancePopupList = false;
    Indicator::showIndicator(this);
    post(kTermsRequest, "user_info", {{"info_kind", _offer.infoKind}});
}

void TimedOffer::receivedAnswer() {
    const ServerValue terms = response();
    showTerms(terms);
    // Either way the value goes through GameInfo and is read back rounded, so the popup and the
    // store of times agree.
    if (const ServerValue left = terms["left_time"]) {
        GameInfo::set(_offer.timeKey, left.toText());
    } else {
        GameInfo::set(_offer.timeKey, rules::kOfferSeconds);
    }
    _leftSeconds = nearest<int>(GameInfo::getf(_offer.timeKey));
    showTimeLeft();
    every("update", kTick, [this] { showTimeLeft(); });
}

void TimedOffer::showTimeLeft() {
    // Measured from the load, not counted per tick, so late ticks do not stretch the offer. Loaded
    // at 1000 with 60 seconds, it shows 45 at 1015 and 0 at 1060, and closes at 1061.
    const std::int64_t left = _startTime + _leftSeconds - director().now();
    if (left < 0) {
        cancelTimer("update");
        return close();
    }
    _timeLabel->setText(minutesAndSeconds(left));
}

void TimedOffer::touchMenu1(Node*) {
    // Still 0 until the terms arrive, so nothing can be bought before showTerms has had its turn
    // to set productName.
    if (_leftSeconds < 1) return;
    buy(productName);
}

void TimedOffer::purchaseCompleted() {
    dispatch(events::kRefreshTopMenuInfo);
    dispatch(_offer.endEvent);
    close();
}

bool OfferBadge::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_leftTimeLabel", _leftTimeLabel);
}

void OfferBadge::onEnter() {
    swallowTouches = false;
    playOpenSound = false;
    skipOpenAnimation = !_popsIn;
    BasePopup::onEnter();
    advancePopupList = false;
    every("update", kBadgeTick, [this] { update(); });
}

// The way back from a room asks the server nothing, so the wait is the one last told, run down since.
void OfferBadge::update() {
    const int left = GameInfo::getOfferLeftTime(_timeKey);
    if (left > 0) return _leftTimeLabel->setText(minutesAndSeconds(left));
    _leftTimeLabel->setText("");
    // Stopped before the event goes out, so the end is told once for each entry.
    cancelTimer("update");
    dispatch(_endEvent);
}

}  // namespace vorpa
