/*
 * Runs a win through two stages on one large figure: it counts up over the reels, then fades out
 * or sinks into the total. Each stage ends by calling the function it was given, which is kept in
 * _onCounted or _onGone while it is owed. build() has to come first, since the other steps reach
 * the figure through the cabinet.
 */
#include "Classes/Games/WinCounter.h"

namespace vorpa {
namespace {

constexpr float kPulseScale = 2;
/// About the width of the reels' window, which the figure stands over.
constexpr float kMostWidth = 840;

}  // namespace

void WinCounter::build(Node& machine, const PayoutFont& font, Vec2 home) {
    _home = home;
    _cabinet.winMoneyBigDrawer = machine.addChild(BasePayoutMoney::createWithOptions(font.sheet, font.framePrefix));
    figure().setName("winCounter");
    figure().setAnchor(kAnchorCenter);
    figure().setPosition(_home);
    figure().setCascade(true);
    figure().setMaxWidth(kMostWidth);
    hide();
}

void WinCounter::countUp(Chips win, bool pulses, std::function<void()> then, Seconds duration) {
    figure().setVisible(true);
    figure().increaseTo(win, 0, duration);
    auto counted = std::make_shared<std::function<void()>>(std::move(then));
    _onCounted.push_back(counted);
    // The callback waits for the pulse or a flat second, not for `duration`. A pulse takes 0.5 +
    // 0.15 + 0.5 + 0.15 = 1.3 seconds.
    figure().run(
        act::sequence({pulses ? pulse() : act::delay(1), act::call([this, counted] { runCounted(counted); })}));
}

Action WinCounter::pulse() const {
    return act::sequence({
        act::delay(0.5),
        act::scaleTo(0.15, kPulseScale),
        act::delay(0.5),
        act::scaleTo(0.15, 1),
    });
}

void WinCounter::runCounted(const std::shared_ptr<std::function<void()>>& counted) {
    std::erase(_onCounted, counted);
    if (*counted) std::exchange(*counted, {})();
}

void WinCounter::fadeAway(std::function<void()> then) {
    leaveBy(act::sequence({act::delay(0.3), act::fadeOut(0.3)}), std::move(then));
}

void WinCounter::dropIntoTotal(std::function<void()> then) {
    leaveBy(act::sequence({
                act::parallel({act::moveTo(0.5, {580, 20}), act::scaleTo(0.5, 0.3f)}).eased(ease::in(3)),
                act::parallel({act::moveTo(0.3, {580, 37}), act::fadeOut(0.3)}),
            }),
            std::move(then));
}

// Stopping the actions also stops a pending count's callback, so the list is emptied with them.
// The figure goes home before `gone` runs, because `gone` may start the next count, which goHome()
// would otherwise hide.
void WinCounter::leaveBy(const Action& exit, std::function<void()> then) {
    figure().stopAllActions();
    _onCounted.clear();
    _onGone = std::move(then);
    figure().run(act::sequence({exit, act::call([this] {
                                    goHome();
                                    if (auto gone = std::exchange(_onGone, {})) gone();
                                })}));
}

// Undoes what either exit changed, so that the next count starts in place, at full size and
// opaque.
void WinCounter::goHome() {
    hide();
    figure().setPosition(_home);
    figure().setScale(1);
    figure().setOpacity(255);
}

void WinCounter::settle() {
    // What comes once the count is up may set the figure leaving, which is settled in turn.
    while (!_onCounted.empty() || _onGone) {
        figure().stopAllActions();
        if (!_onCounted.empty()) {
            runCounted(_onCounted.front());
            continue;
        }
        goHome();
        if (auto gone = std::exchange(_onGone, {})) gone();
    }
}

}  // namespace vorpa
