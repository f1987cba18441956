/*
 * Moves the gems of the cascade, one frame for each `update`: those in `_leaving` fall out of the
 * window while the columns drop new ones in. `arm` works out the whole chain and drops its first
 * grid; after that the machine calls `removeCells` and `refill` for a step. A column's `icons`
 * already names the gems by their final rows while `falling` still holds those on their way.
 * `onAllStopped` follows the first grid, `onSettled` the end of the motion for which it was set.
 */
#include "Classes/Games/DuduDodaVavo/CascadeReels.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace vorpa {
namespace {

// Per frame, downwards.
constexpr float kFirstSpeed = 0.6f;
constexpr float kLeavingAcceleration = 2.8f;
// From the first speed of 0.6, a dropping gem moves 0.6, then 4.2, then 7.8 in its first three
// frames.
constexpr float kDropAcceleration = 3.6f;
/// Below the window by this much, a leaving gem is gone.
constexpr float kGoneBelow = 318;
/// A new gem may start once the one that dropped before it in its column is this far into the window.
constexpr float kSpacing = 160;

/// From the answer to the first column's drop, and between columns.
constexpr int kFirstDropFrames = 30;
constexpr int kColumnFrames = 6;

constexpr float kHopHeight = 40;

}  // namespace

void CascadeReels::build(Node& window, const IconMaker& makeIcon) {
    _makeIcon = makeIcon;
    Reels::build(window, makeIcon);
}

void CascadeReels::start() {
    Reels::start();
    _state = ReelState::Turning;
}

void CascadeReels::arm(const rules::Stops& stops) {
    // A column that the answer does not name starts where it did last time.
    rules::Stops starts;
    for (int index = 0; index < columns(); ++index) {
        if (index < std::ssize(stops)) column(index).targetIndex = stops[index];
        starts.push_back(column(index).targetIndex);
    }
    _chain = rules::cascade(_machine.rules, starts);
    // A chain without steps has its only grid in `last`.
    const rules::Window& first = _chain.steps.empty() ? _chain.last : _chain.steps.front().window;
    for (int index = 0; index < columns(); ++index) {
        GemColumn& gems = column(index);
        // The old gems must reach `_leaving` before their places in `icons` are overwritten, or
        // nothing would move them out of the window.
        for (Ref<BaseIcon>& icon : gems.icons) {
            _leaving.push_back({.icon = icon, .speed = -kFirstSpeed});
        }
        for (int row = 0; row < rows(); ++row) {
            gems.falling.push_back(newGem(index, row, first[{row, index}]));
            gems.icons[row] = gems.falling.back().icon;
        }
        gems.isLookedAt = true;
        gems.framesToStart = kFirstDropFrames + kColumnFrames * index;
    }
    _state = ReelState::Stopping;
}

void CascadeReels::removeCells(const std::vector<rules::Cell>& cells) {
    for (const rules::Cell cell : cells) {
        at(cell).removeFromParent();
    }
}

// Rows count from the bottom. With row 0 cleared, the gem of row 1 falls to row 0, that of row 2
// to row 1, and one new gem drops into row 2. A gem with no gap beneath it has as many staying
// gems below as its row number, and does not move.
void CascadeReels::refill(const rules::CascadeStep& step, int firstColumnDelay) {
    for (int index = 0; index < columns(); ++index) {
        GemColumn& gems = column(index);
        std::vector<Ref<BaseIcon>> staying;
        for (int row = 0; row < rows(); ++row) {
            if (std::ranges::find(step.cleared, rules::Cell{row, index}) == step.cleared.end()) {
                if (std::ssize(staying) < row) {
                    gems.falling.push_back(
                        {.icon = gems.icons[row], .landingY = gems.homes[staying.size()].y, .speed = -kFirstSpeed});
                }
                staying.push_back(gems.icons[row]);
            }
        }
        for (const rules::Symbol symbol : step.drops[index]) {
            const int row = static_cast<int>(staying.size());
            gems.falling.push_back(newGem(index, row, symbol));
            staying.push_back(gems.falling.back().icon);
        }
        gems.isLookedAt = true;
        gems.icons = std::move(staying);
        gems.framesToStart = firstColumnDelay + kColumnFrames * index;
    }
}

bool CascadeReels::isSettled() const {
    return std::ranges::all_of(_reels, [](const auto& reel) { return static_cast<GemColumn&>(*reel).falling.empty(); });
}

void CascadeReels::update() {
    fallOut();
    for (int index = 0; index < columns(); ++index) {
        fall(index);
    }
    if (!isSettled() || !_leaving.empty()) return;
    // Only `arm` sets `Stopping`, so refills do not report a stop again.
    if (_state == ReelState::Stopping) {
        _state = ReelState::Idle;
        if (onAllStopped) onAllStopped();
    }
    // The callback is taken out before it is called, so that it can set a new `onSettled` for the
    // next drop.
    if (const auto settled = std::exchange(onSettled, nullptr)) settled();
}

void CascadeReels::fallOut() {
    for (FallingGem& gem : _leaving) {
        gem.icon->translate(0, gem.speed);
        gem.speed -= kLeavingAcceleration;
        if (gem.icon->position().y < column(0).homes.front().y - kGoneBelow) gem.icon->removeFromParent();
    }
    // Gems are erased after the loop, since erasing within it would invalidate its iterators.
    std::erase_if(_leaving, [](const FallingGem& gem) { return gem.icon->parent() == nullptr; });
}

void CascadeReels::fall(int index) {
    GemColumn& gems = column(index);
    if (gems.falling.empty()) return;
    if (gems.framesToStart > 0) {
        --gems.framesToStart;
        return;
    }
    // Cleared as it is read, so this look happens once a drop; the later ones come with landings.
    if (std::exchange(gems.isLookedAt, false)) startNewGem(gems);
    for (std::size_t place = 0; place < gems.falling.size() && gems.falling[place].hasStarted;) {
        FallingGem& gem = gems.falling[place];
        gem.icon->translate(0, gem.speed);
        gem.speed -= kDropAcceleration;
        if (gem.icon->position().y > gem.landingY) {
            ++place;
            continue;
        }
        // `gem` refers into `falling`, so it has to land before it is erased. After that `place`
        // names the next gem, which moves in this same frame if it has started.
        land(gem);
        gems.falling.erase(gems.falling.begin() + static_cast<std::ptrdiff_t>(place));
        startNewGem(gems);
    }
}

void CascadeReels::startNewGem(GemColumn& gems) const {
    const auto waiting = std::ranges::find_if(gems.falling, [](const FallingGem& gem) { return !gem.hasStarted; });
    if (waiting == gems.falling.end()) return;
    const float entry = gems.homes.front().y + pitch().y * static_cast<float>(rows());
    // The gem before must have fallen more than `kSpacing` below the entry height, or the new one
    // waits for the next landing.
    if (waiting != gems.falling.begin() && std::prev(waiting)->icon->position().y >= entry - kSpacing) return;
    waiting->hasStarted = true;
}

void CascadeReels::land(const FallingGem& gem) {
    BaseIcon& icon = *gem.icon;
    // The last frame may carry the gem past its row, so it is set back before the hop. The hop
    // goes up and down by the same height, and the gem already counts as settled during it.
    icon.setPositionY(gem.landingY);
    icon.run(act::sequence({
        act::moveBy(0.05, {0, kHopHeight}).eased(ease::out(1.5)),
        act::moveBy(0.1, {0, -kHopHeight}).eased(ease::out(3)),
    }));
    if (onGemLanded) onGemLanded();
}

// All new gems of a column are made at the same height, one row above the window, and wait there
// until `startNewGem` releases them in turn.
FallingGem CascadeReels::newGem(int index, int row, rules::Symbol symbol) {
    const GemColumn& gems = column(index);
    const Ref<BaseIcon> icon = _makeIcon(symbol);
    icon->setAnchor(kAnchorCorner);
    icon->setPosition({gems.homes.front().x, gems.homes.front().y + pitch().y * static_cast<float>(rows())});
    _window->addChild(icon);
    return {.icon = icon, .landingY = gems.homes[row].y, .hasStarted = false, .speed = -kFirstSpeed};
}

}  // namespace vorpa
