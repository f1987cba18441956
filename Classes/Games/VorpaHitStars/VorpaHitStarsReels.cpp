#include "Classes/Games/VorpaHitStars/VorpaHitStarsReels.h"

#include <algorithm>
#include <utility>

#include "Rules/Machines/VorpaHitStars.h"

namespace vorpa {
namespace {

constexpr float kWildHeight = 320;
/// The tall wilds move twice as far a step as the icons, and no more than this.
constexpr float kLongestWildStride = 130;
/// After the fourth reel has landed, in step units; longer when the factor multiplies a win.
constexpr int kWildStopTime = 400;
constexpr int kMultipliedWildStopTime = 2000;
constexpr int kHurriedWildStopTime = 150;
constexpr int kGentleSpeed = 10;

}  // namespace

void VorpaHitStarsReels::build(Node& window, const IconMaker& makeIcon) {
    Reels::build(window, makeIcon);
    // The symbols are taller than a cell, and stand on its centre so that they overlap the blanks between them.
    // The reels turn on from the start of their strips.
    const Vec2 half = Vec2{_shape.iconSize.width, _shape.iconSize.height} / 2;
    for (int column = 0; column < columns(); ++column) {
        Reel& reel = *_reels[column];
        renumber(reel, 0);
        for (std::size_t row = 0; row < reel.icons.size(); ++row) {
            BaseIcon& icon = *reel.icons[row];
            icon.setAnchor({0.5f, 0.5f});
            reel.homes[row] += half;
            icon.setPosition(reel.homes[row]);
        }
    }
    for (BaseIcon* icon : _reels[kWildReel]->icons) {
        icon->setVisible(false);
    }
    // The lower wild fills the window, and the upper stands on it.
    const Vec2 windowBottom = _reels[kWildReel]->homes[_hiddenRows] - Vec2{0, half.y};
    for (std::size_t index = 0; index < _wilds.size(); ++index) {
        _wildHomes[index] = windowBottom + Vec2{0, kWildHeight * (0.5f + static_cast<float>(index))};
        _wilds[index] = makeIcon(rules::kVorpaHitStarsTallWild);
        _wilds[index]->setAnchor({0.5f, 0.5f});
        _wilds[index]->setPosition(_wildHomes[index]);
        window.addChild(_wilds[index]);
    }
    showTurningRows();
}

void VorpaHitStarsReels::start() {
    Reels::start();
    _reels[kWildReel]->motion.waitsForLeftReel = true;
    _target = rules::kVorpaHitStarsTallWild;
    _waitsLonger = false;
    for (BaseIcon* wild : _wilds) {
        wild->clean();
        wild->changeBlurIcon(wild->value);
    }
}

void VorpaHitStarsReels::setWildTarget(rules::Symbol target, bool inFreeSpins, bool waitsLonger) {
    _target = target;
    _inFreeSpins = inFreeSpins;
    _waitsLonger = waitsLonger;
}

void VorpaHitStarsReels::arm(const rules::Stops& stops) {
    Reels::arm(stops);
    setWildStopTime(kWildStopTime);
}

void VorpaHitStarsReels::hurry() {
    for (int column = 0; column < kWildReel; ++column) {
        hurryReel(column);
    }
    if (!_reels[kWildReel]->motion.stopped) setWildStopTime(kHurriedWildStopTime);
}

void VorpaHitStarsReels::setWildStopTime(int time) {
    // A factor that multiplies a win keeps the tall wilds turning longer, after a stop tap too.
    _reels[kWildReel]->motion.stopTime = _waitsLonger ? kMultipliedWildStopTime : time;
}

void VorpaHitStarsReels::update() {
    const bool wildsTurn = _state != ReelState::Idle && !_reels[kWildReel]->motion.stopped;
    Reels::update();
    if (wildsTurn && !_reels[kWildReel]->motion.stopped) moveWilds(lastStep());
    showTurningRows();
}

void VorpaHitStarsReels::showTurningRows() {
    // A symbol beyond the window would reach into it over the blank between them, so it shows only while its reel
    // turns.
    for (int column = 0; column < kWildReel; ++column) {
        const Reel& reel = *_reels[column];
        const bool turns = _state != ReelState::Idle && !reel.motion.stopped;
        for (int hidden = 0; hidden < _hiddenRows; ++hidden) {
            reel.icons[hidden]->setVisible(turns);
            reel.icons[reel.icons.size() - 1 - hidden]->setVisible(turns);
        }
    }
}

void VorpaHitStarsReels::moveWilds(int step) {
    if (_wilds[0]->position().y < _wildHomes[0].y - kWildHeight) bringInWild();
    const float distance = std::min(2 * stride(*_reels[kWildReel], step), kLongestWildStride);
    for (BaseIcon* wild : _wilds) {
        wild->translate(0, -distance);
    }
}

void VorpaHitStarsReels::bringInWild() {
    std::swap(_wilds[0], _wilds[1]);
    BaseIcon& wild = *_wilds[1];
    const rules::Symbol symbol = passingWild();
    _reels[kWildReel]->motion.blurOn ? wild.changeBlurIcon(symbol) : wild.changeIcon(symbol);
    wild.translate(0, 2 * kWildHeight);
}

rules::Symbol VorpaHitStarsReels::passingWild() {
    // Once the fourth reel stands, the factor to come shows; before it, the others go by in turn.
    if (!_inFreeSpins) return rules::kVorpaHitStarsTallWild;
    if (_reels[kWildReel - 1]->motion.stopped) return _target;
    return rules::kVorpaHitStarsTallWild + 1 + (_passed++ % 4);
}

bool VorpaHitStarsReels::hasArrived(const Reel& reel) const {
    if (&reel != _reels[kWildReel].get()) return Reels::hasArrived(reel);
    // The tall wilds' reel stands once the fourth has and the lower wild, showing the symbol to come, is home: at the
    // fast paces at once, at the normal pace not before its time. Its hidden symbols do not hold it back.
    const Reel::Motion& motion = reel.motion;
    const bool isTimeUp = _stopMode == StopMode::ByTime || _elapsedSteps >= motion.stopTime;
    return !motion.stopped && _reels[kWildReel - 1]->motion.stopped && isTimeUp && _wilds[0]->value == _target &&
           _wilds[0]->position().y <= _wildHomes[0].y;
}

void VorpaHitStarsReels::stopReelIcon(int column) {
    if (column == kWildReel) {
        // Its hidden symbols may stand short of their stop; they take the server's at once, for the lines to read.
        Reel& reel = *_reels[kWildReel];
        renumber(reel, reel.targetIndex - _hiddenRows);
        for (BaseIcon* icon : reel.icons) {
            icon->changeIcon(_strips.at(kWildReel, icon->stripIndex));
        }
    }
    Reels::stopReelIcon(column);
    if (column != kWildReel) return;
    const bool bounces = _reels[kWildReel]->motion.speed > kGentleSpeed;
    for (std::size_t index = 0; index < _wilds.size(); ++index) {
        BaseIcon& wild = *_wilds[index];
        wild.changeIcon(_target);
        wild.setPosition(_wildHomes[index]);
        if (bounces) landInSteps(wild);
    }
}

void VorpaHitStarsReels::sortIconNode() {
    Reels::sortIconNode();
    for (std::size_t index = 0; index < _wilds.size(); ++index) {
        _wilds[index]->stopAllActions();
        _wilds[index]->setPosition(_wildHomes[index]);
        if (_wilds[index]->isPlayAnimate()) _wilds[index]->stopAnimate();
    }
}

}  // namespace vorpa
