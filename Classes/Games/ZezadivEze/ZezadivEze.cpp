/*
 * Plays a slot in which reels full of their own letters lead to free spins, and a free spin turns
 * a pattern of cells wild before its result is read. While the reels stop, the full ones are
 * counted and the later ones may be held back for suspense. Once they stand, a normal spin goes
 * straight on to its result, and a free spin first goes through showComets() and
 * makeWildWithComets(). Both paths end in continueCheckGameResult(). What falls, its sounds and
 * the quake come from _show, so the same steps can serve another look.
 */
#include "Classes/Games/ZezadivEze/ZezadivEze.h"

#include <fmt/core.h>

#include "Classes/Core/Sounds.h"
#include "Engine/Director.h"
#include "Engine/Layout/Layout.h"
#include "Rules/Machines/ZezadivEze.h"

namespace vorpa {
namespace {

constexpr MachineFolder inFolder{"ZezadivEze_v2"};
constexpr int kCometZOrder = 2;
constexpr Seconds kCometInterval = 0.3;
/// After its comet starts, a cell plays its timeline "wild", which lasts until it is wild.
constexpr Seconds kFreezeDelay = 1.5;
// Counted from the first comet. The third starts at 0.6 and its cell begins to freeze at 2.1,
// which leaves that timeline 2.5 seconds before all the cells turn wild together.
constexpr Seconds kWildDelay = 4.6;
constexpr Seconds kResultAfterWild = 0.5;

// Forty moves of 0.05 seconds shake for 2 seconds, and one more brings the machine home.
constexpr int kQuakeMoves = 40;
constexpr Seconds kQuakeMove = 0.05;
constexpr float kQuakeReach = 40;

/// The reels after the third full one wait this much longer.
constexpr int kExpectedReels[]{3, 4};

}  // namespace

// The symbols are listed by their number, so the wild must stay first: makeWildWithComets() turns
// cells into symbol 0.
const MachineDescription ZezadivEze::kDescription{
    .kind = SlotKind::ZezadivEze,
    .name = "Zezadiv Eze",
    .rules = rules::kZezadivEze,
    .layout = inFolder("ZezadivEze.lytb"),
    .symbols = symbolsIn(inFolder.name,
                         {
                             {"icon_wild.png", "icon_age_wild.lytb"},
                             {"icon_high.png", "icon_age_high.lytb"},
                             {"icon_brachio.png", "icon_age_brachio.lytb"},
                             {"icon_trice.png", "icon_age_trice.lytb"},
                             {"icon_ankilo.png", "icon_age_ankilo.lytb"},
                             {"icon_stego.png", "icon_age_stego.lytb"},
                             {"icon_s.png", "icon_age_s.lytb"},
                             {"icon_t.png", "icon_age_t.lytb"},
                             {"icon_o.png", "icon_age_o.lytb"},
                             {"icon_r.png", "icon_age_r.lytb"},
                             {"icon_m.png", "icon_age_m.lytb"},
                         }),
    .reelShape = {.gap = {0, 0}},
    .payoutFont = {"res/BMFont/glacial_age_payout.plist", "payoutnum_age_"},
    .payTable = {inFolder("paytable_age.lytb"), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    .music = {.normal = inFolder("sound/bgm_glacial_normal.mp3"),
              .bonus = inFolder("sound/bgm_glacial_bonus.mp3"),
              .bonusIn = inFolder("sound/eff_glacial_bonus_in.mp3")},
    .effects = {.scatter = "",
                .expectation = inFolder("sound/eff_scatter_particle.mp3"),
                .win = inFolder("sound/eff_win.mp3"),
                .others = {inFolder("sound/eff_earthquake.mp3"), inFolder("sound/eff_glacial_icebrast.mp3")}},
    .scatterTimeline = "eff_age_scatter",
    .freeSpins = {.entry = FreeSpinEntry::Screen},
};

const WildPatternShow ZezadivEze::kShow{
    .fallLayout = inFolder("bonus_age_comet.lytb"),
    .sounds = {{0, inFolder("sound/eff_glacial_icebrast.mp3")}},
    .quake = inFolder("sound/eff_earthquake.mp3"),
};

void ZezadivEze::receivedGameResult() {
    BaseSlot::receivedGameResult();
    if (const ServerValue comet = response()["comet"]) _comet = comet.toInt();
}

// Works on the reel that has just stopped. In free spins no reel counts as full, so the count does
// not rise and no suspense is built.
void ZezadivEze::updateScatterInfoWhileSpinningWithCol(int column) {
    const bool isFull = !_freeSpins.isBonusMode() && rules::isFullOfItsLetter(_reels->window(), column);
    Reel::Motion& last = (*_reels)[_reels->columns() - 1].motion;
    if (!isFull) {
        // Without the fourth letter the word cannot be spelled, and the last reel stops in its usual time.
        if (column == 3 && _scatterCount == 3) {
            last.isExpected = false;
            last.stopTime = Reel::kDefaultStopTime;
        }
        return;
    }
    // Three full reels at column 2 means that the first three are all full. A count that reaches
    // three only at column 3 has a gap before it, and starts no suspense.
    if (++_scatterCount == 3 && column == 2) {
        if (!buildsSuspense()) return;
        for (const int later : kExpectedReels) {
            _reels->expect(later);
        }
    }
    // The effects are numbered against the reels: the second belongs to the fourth reel, and the
    // first to the last reel.
    if (column == 2 && (*_reels)[3].motion.isExpected) showExpectation(*_cabinet.scatterEffect2);
    if (column == 3 && last.isExpected) showExpectation(*_cabinet.scatterEffect1);
}

// The letters are numbered in a row from kFirstLetter, one for each reel. On column 2 only
// kFirstLetter + 2 counts, and the same letter on another reel does not.
bool ZezadivEze::isScatterValue(rules::Symbol symbol, int column) const {
    return symbol == rules::kFirstLetter + column;
}

void ZezadivEze::checkGameResult() {
    _reels->sortIconNode();
    _freeSpins.isBonusMode() ? showComets() : continueCheckGameResult();
}

void ZezadivEze::announceBonus() {
    if (_show.quake.empty()) return;
    Node& machine = *_cabinet.gameBasePositionNode;
    // Each shift is measured from this one resting place rather than from the move before, so the
    // shaking cannot drift. A shift goes from 0 to 40 along each axis.
    const Vec2 home = machine.position();
    std::vector<Action> moves;
    for (int move = 0; move < kQuakeMoves; ++move) {
        const Vec2 shift{director().random().uniform(0, 1), director().random().uniform(0, 1)};
        moves.push_back(act::moveTo(kQuakeMove, home + shift * kQuakeReach));
    }
    moves.push_back(act::moveTo(kQuakeMove, home));
    machine.run(act::sequence(std::move(moves)));
    playEffect(_show.quake);
}

// The pattern of a free spin.

void ZezadivEze::showComets() {
    const rules::WildPattern* pattern = rules::wildPattern(_comet);
    // A number that names no pattern brings no comets, and the result is shown as it stands.
    if (!pattern) return continueCheckGameResult();
    for (int cell = 0; cell < std::ssize(*pattern); ++cell) {
        showOneCometWithIndex(cell, (*pattern)[cell]);
    }
    // One timer serves the whole pattern, so the cells change together although their comets start
    // 0.3 seconds apart.
    after(kWildDelay, [this] { makeWildWithComets(); });
}

void ZezadivEze::showOneCometWithIndex(int cell, rules::Cell at) {
    BaseIcon& icon = _reels->at(at);
    const Ref<Node> comet = readLayout(_show.fallLayout);
    const Seconds start = kCometInterval * cell;
    // Without a layout nothing falls, but the sounds and the cell's timeline still run, and the
    // cell turns wild on time.
    if (comet) {
        comet->setAnchor({0.5, 0.5});
        comet->setPosition(icon.position() + _show.fallOffset);
        comet->setVisible(false);
        _cabinet.iconsNode->addChild(comet, kCometZOrder);
        _comets.push_back(comet);
        after(fmt::format("showComet{}", cell), start, [comet] {
            comet->setVisible(true);
            comet->playTimeline("once");
        });
    }
    for (int sound = 0; sound < std::ssize(_show.sounds); ++sound) {
        const auto& [delay, file] = _show.sounds[sound];
        // The file name is held by reference into _show, so the show that is passed to the
        // constructor must outlive the machine. kShow, being static, does.
        after(fmt::format("cometSound{}{}", sound, cell), start + delay, [&file] { playEffect(file); });
    }
    after(fmt::format("showCometToWild{}", cell), start + kFreezeDelay, [&icon] { icon.animate("wild"); });
}

// The cells must be changed before continueCheckGameResult(), or the lines would be read without
// the wilds. The half second between lets the new wilds be seen.
void ZezadivEze::makeWildWithComets() {
    if (const rules::WildPattern* pattern = rules::wildPattern(_comet)) {
        for (const rules::Cell cell : *pattern) {
            _reels->at(cell).changeIcon(0);
            _reels->at(cell).stopAnimate();
        }
    }
    for (const Ref<Node>& comet : _comets) {
        comet->removeFromParent();
    }
    // Emptied so that the next free spin does not take these comets off again along with its own.
    _comets.clear();
    after(kResultAfterWild, [this] { continueCheckGameResult(); });
}

}  // namespace vorpa
