/*
 * Turns the rank reels and the suit column by counting calls of `update`. `start` fixes a stop
 * tick for each reel, `arm` brings the targets, and `aimAt` works back from both to the strip cell
 * to count from, so it must follow each change of either. `update` then lands, delays or turns the
 * reels. The suit column borrows the same `_tick`, so `showSuit` may be called only once the reels
 * stand.
 */
#include "Classes/Games/VozuvIduvo/VozuvIduvoReels.h"

#include <algorithm>

#include "Engine/Actions/Action.h"
#include "Rules/Machines/VozuvIduvo.h"

namespace vorpa {
namespace {

struct Pace {
    int ticksPerSymbol;
    /// How many symbols each reel passes before it stops, when the answer comes in time.
    std::array<int, 3> symbols;
};
/// By `SpinSpeed`.
constexpr Pace kPaces[]{{5, {21, 23, 25}}, {4, {11, 11, 11}}, {3, {5, 5, 5}}};

/// A reel stops no sooner than this many symbols after its stop is known.
constexpr int kLeadSymbols = 5;
constexpr int kStillRows = 1;
/// The suit column stands to the right of the reels, in the window's space.
constexpr float kSuitColumnX = 690;
/// Frames that the suit column turns at the least, beyond the suit's number and one symbol.
constexpr int kSuitLeadFrames = 13;

constexpr float kBounceDepth = 50;

// The two moves cancel out, so the icons end exactly where `slide` left them.
Action bounce() {
    return act::sequence({
        act::moveBy(0.2, {0, -kBounceDepth}).eased(ease::out(1.5)),
        act::moveBy(0.2, {0, kBounceDepth}).eased(ease::out(3)),
    });
}

}  // namespace

// The base call comes first, since the loop below adds to the icons and homes that it has made.
// The extra icon starts with the symbol of the lowest one and is the one seen entering from above
// while the reel turns.
void VozuvIduvoReels::build(Node& window, const IconMaker& makeIcon) {
    Reels::build(window, makeIcon);
    const Vec2 origin = corner(window);
    const auto addIcon = [&](rules::Symbol symbol, Vec2 home) {
        const Ref<BaseIcon> icon = makeIcon(symbol);
        icon->setAnchor(kAnchorCorner);
        icon->setPosition(home);
        window.addChild(icon);
        return icon;
    };
    for (int column = 0; column < columns(); ++column) {
        Reel& reel = *_reels[column];
        for (int row = rows(); row < rows() + kStillRows; ++row) {
            const Vec2 home = origin + Vec2{pitch().x * column, pitchY() * row};
            reel.icons.push_back(addIcon(reel.icons.front()->value, home));
            reel.homes.push_back(home);
        }
    }
    for (int row = 0; row < kSuitCount; ++row) {
        const Vec2 home{kSuitColumnX, origin.y + pitchY() * row};
        _suits.push_back(addIcon(rules::kSpade + row, home));
        _suitHomes.push_back(home);
    }
}

void VozuvIduvoReels::start() {
    const Pace& pace = kPaces[static_cast<int>(_speed)];
    // Copied for the whole spin: `_speed` is a reference, and a change of it halfway would leave
    // the stop ticks off the symbol boundaries.
    _ticksPerSymbol = pace.ticksPerSymbol;
    for (int column = 0; column < columns(); ++column) {
        CardReel& card = reel(column);
        card.motion = {};
        // Always a whole number of symbols, so that a reel stops with its icons on their homes. In
        // the first pace the stops are 21, 23 and 25 times 5: ticks 105, 115 and 125.
        card.stopTick = pace.symbols.at(column) * _ticksPerSymbol;
        for (BaseIcon* icon : card.icons) {
            icon->clean();
        }
    }
    _tick = 0;
    _state = ReelState::Turning;
}

void VozuvIduvoReels::arm(const rules::Stops& stops) {
    for (int column = 0; column < columns(); ++column) {
        // A reel for which the answer has no stop keeps its former target and still lands.
        if (column < std::ssize(stops)) reel(column).targetIndex = _strips.wrap(stops[column]);
        aimAt(column);
    }
    _state = ReelState::Stopping;
}

void VozuvIduvoReels::hurry() {
    if (_state != ReelState::Stopping || reel(0).motion.stopped) return;
    // Steps back to the last symbol boundary that is not after `_tick`. With 5 ticks a symbol, a
    // stop at 105 and `_tick` at 52, this ends at 50, and every reel then stops at 75.
    int lastPassed = reel(0).stopTick;
    while (lastPassed > _tick) {
        lastPassed -= _ticksPerSymbol;
    }
    for (int column = 0; column < columns(); ++column) {
        reel(column).stopTick = lastPassed + kLeadSymbols * _ticksPerSymbol;
        aimAt(column);
    }
}

void VozuvIduvoReels::aimAt(int column) {
    CardReel& card = reel(column);
    // For target 30, a stop at tick 44 and 4 ticks a symbol, 11 symbols pass, so counting starts
    // from cell 19, before wrapping. After the eleventh, the lowest row shows 19 + 11 = 30.
    card.firstCell = _strips.wrap(card.targetIndex - card.stopTick / _ticksPerSymbol);
}

void VozuvIduvoReels::update() {
    if (isShowingSuit()) return stepSuits();
    if (_state == ReelState::Idle) return;

    for (int column = 0; column < columns(); ++column) {
        if (!reel(column).motion.stopped && reel(column).stopTick == _tick) land(column);
    }
    if (std::ranges::all_of(_reels, [](const auto& each) { return each->motion.stopped; })) {
        // Set before the callback, so that a spin started from within it would not be put back to
        // idle.
        _state = ReelState::Idle;
        if (onAllStopped) onAllStopped();
        return;
    }
    // Until the answer comes, the stops keep their distance.
    if (_state == ReelState::Turning && reel(0).stopTick - kLeadSymbols * _ticksPerSymbol < _tick) {
        // All stops move by one whole symbol, which keeps them on boundaries and keeps the reels'
        // order. The distance matters because a symbol enters at the top: with four icons a reel,
        // the last four symbols to enter are those on show at rest, so the aim must be known
        // before they do.
        for (int column = 0; column < columns(); ++column) {
            reel(column).stopTick += _ticksPerSymbol;
        }
    }
    for (int column = 0; column < columns(); ++column) {
        if (_tick < reel(column).stopTick) turn(column);
    }
    ++_tick;
}

void VozuvIduvoReels::land(int column) {
    CardReel& card = reel(column);
    card.motion.stopped = true;
    for (BaseIcon* icon : card.icons) {
        icon->run(bounce());
    }
    if (onReelStopped) onReelStopped(column);
}

void VozuvIduvoReels::turn(int column) {
    CardReel& card = reel(column);
    // The tick is counted up only after all reels have turned, hence the one added here. The last
    // turn, at `stopTick` - 1, therefore reaches phase 0, and `land` finds the icons at home.
    const int moved = _tick + 1;
    slide(card.icons, card.homes, moved % _ticksPerSymbol);
    if (moved % _ticksPerSymbol != 0) return;
    const int topRow = static_cast<int>(card.icons.size()) - 1;
    // `slide` has just moved the icon that left at the bottom to the back, so it is the one to get
    // the next symbol.
    card.icons.back()->changeIcon(_strips.at(column, card.firstCell + moved / _ticksPerSymbol + topRow));
}

void VozuvIduvoReels::showSuit(rules::Symbol suit) {
    _shownSuit = suit;
    _tick = 0;
}

void VozuvIduvoReels::stepSuits() {
    // For suit symbol 6 at 4 ticks a symbol this is 6 + 13 + 4 = 23, so the first check that can
    // pass is at tick 24. The four suits come round in a cycle, so at most three more symbols pass
    // after that. A symbol that is not in the column would keep it turning for ever.
    const int leastFrames = _shownSuit + kSuitLeadFrames + _ticksPerSymbol;
    if (_tick >= leastFrames && _tick % _ticksPerSymbol == 0 && _suits[rules::kMiddleRow]->value == _shownSuit) {
        // Cleared before the callback, so that `isShowingSuit` is already false when it runs.
        _shownSuit = rules::kNoSymbol;
        for (BaseIcon* icon : _suits) {
            icon->run(bounce());
        }
        if (onSuitShown) onSuitShown();
        return;
    }
    ++_tick;
    slide(_suits, _suitHomes, _tick % _ticksPerSymbol);
}

void VozuvIduvoReels::slide(std::vector<Ref<BaseIcon>>& icons, const std::vector<Vec2>& homes, int phase) {
    // At phase 0 a whole symbol has passed: the lowest icon becomes the highest, and each of the
    // others takes the home one row down. Calling this twice for one boundary would skip a symbol.
    // Between boundaries only the offset grows, a quarter of the pitch per tick at 4 ticks a
    // symbol.
    if (phase == 0) std::rotate(icons.begin(), icons.begin() + 1, icons.end());
    const float offset = pitchY() * static_cast<float>(phase) / static_cast<float>(_ticksPerSymbol);
    for (std::size_t row = 0; row < icons.size(); ++row) {
        icons[row]->setPosition(homes[row] - Vec2{0, offset});
    }
}

}  // namespace vorpa
