/*
 * Describes a five-reel machine whose free spins put a shootout between the stop of the reels and
 * the result. `checkGameResult` either goes straight on or starts the shootout, which animates the
 * cells of the middle reel by timers and hands control back through `endWyattAnimation`. That
 * return must happen once for each free spin, or the result would never be shown. Before the free
 * spins begin, `startBonusIn` refills the reels so that the middle one already stands wild.
 */
#include "Classes/Games/Vuviroraduz/Vuviroraduz.h"

#include <fmt/core.h>

#include "Classes/Core/Sounds.h"
#include "Classes/Core/ZvAudioEngine.h"
#include "Engine/Director.h"
#include "Engine/Layout/Layout.h"
#include "Rules/Machines/Vuviroraduz.h"

namespace vorpa {
namespace {

constexpr MachineFolder inFolder{"Vuviroraduz_v2"};
constexpr int kMiddleReel = 2;

// The name completes both a layout, such as bonus_gun_jane.lytb, and a sound, such as
// eff_gun_bonus_jane.mp3. A new entry needs both, and its sound belongs in `.others` of the
// description as well.
struct Gunslinger {
    std::string_view name;
    /// How far beyond the left edge it waits.
    float offset;
};
constexpr Gunslinger kGunslingers[]{{"billy", 230}, {"butch", 230}, {"jane", 200}, {"jess", 230}};

constexpr Vec2 kWyattStart{1200, 250};
constexpr float kGunslingerY = 280;
// This and the times in `kShots` count from the start of the shootout, not from one another, and
// are matched to the layouts' timelines only by these numbers.
constexpr Seconds kShotSound = 0.5;
constexpr float kShotVolume = 1.5;
/// The middle reel's cells from the top down, and when the shots reach each.
constexpr std::pair<int, Seconds> kShots[]{{2, 2.0}, {1, 2.27}, {0, 3.23}};
constexpr Seconds kResultAfterShootout = 0.5;

/// The wilds that multiply share the wild's picture and layout, and win with the timeline of their factor.
SymbolArt multiplyingWild() {
    // Each factor has a symbol number of its own, so the description repeats this entry once for
    // each. The order of its list is the numbering of the symbols: an entry put in between would
    // shift all that follow.
    return {"icon_wild.png", "icon_gun_wild.lytb", "x{}"};
}

}  // namespace

const MachineDescription Vuviroraduz::kDescription{
    .kind = SlotKind::Vuviroraduz,
    .name = "Vuviroraduz",
    .rules = rules::kVuviroraduz,
    .layout = inFolder("Vuviroraduz.lytb"),
    .symbols = symbolsIn(inFolder.name,
                         {
                             {"icon_shoes.png", "icon_gun_shoes.lytb"},
                             {"icon_hat.png", "icon_gun_hat.lytb"},
                             {"icon_bullet.png", "icon_gun_bullet.lytb"},
                             {"icon_gun.png", "icon_gun_gun.lytb"},
                             {"icon_middle4.png", "icon_gun_middle4.lytb"},
                             {"icon_middle3.png", "icon_gun_middle3.lytb"},
                             {"icon_middle2.png", "icon_gun_middle2.lytb"},
                             {"icon_middle1.png", "icon_gun_middle1.lytb"},
                             {"icon_high.png", "icon_gun_high.lytb"},
                             {"icon_wild.png", "icon_gun_wild.lytb", "x1"},
                             {"icon_scatter.png", "icon_gun_scatter.lytb"},
                             multiplyingWild(),
                             multiplyingWild(),
                             multiplyingWild(),
                             multiplyingWild(),
                         }),
    .reelShape = {.gap = {0, 0}, .firstSymbols = {9, 8, 7, 6, 5}},
    .payoutFont = {"res/BMFont/vuviroraduz_payout.plist", "vuviroraduz_payout_"},
    .payTable = {inFolder("paytable_gun.lytb"), {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
    .music = {.normal = inFolder("sound/bgm_gun_normal.mp3"),
              .bonus = inFolder("sound/bgm_gun_bonus.mp3"),
              .bonusIn = inFolder("sound/bgm_gun_bonus_in.mp3"),
              .bonusOut = inFolder("sound/bgm_gun_bonus_out.mp3")},
    .effects = {.scatter = inFolder("sound/eff_scatter_particle.mp3"),
                .expectation = inFolder("sound/eff_gun_scatter_reel.mp3"),
                .win = inFolder("sound/eff_win.mp3"),
                .others = {inFolder("sound/eff_gun_bonus_billy.mp3"), inFolder("sound/eff_gun_bonus_butch.mp3"),
                           inFolder("sound/eff_gun_bonus_jane.mp3"), inFolder("sound/eff_gun_bonus_jess.mp3"),
                           inFolder("sound/eff_scatter_icon.mp3")}},
    .scatterTimeline = "eff_gun_scatter",
    .freeSpins = {.entry = FreeSpinEntry::Screen, .musicDelay = 0.3},
};

void Vuviroraduz::checkGameResult() {
    // Sorted before the branch, because the shootout addresses the wilds by row and column.
    _reels->sortIconNode();
    _freeSpins.isBonusMode() ? startGunShotAnimation() : continueCheckGameResult();
}

void Vuviroraduz::showWinningIcon(BaseIcon& icon) {
    // In the fastest play outside the bonus run, a plain wild only changes its picture and skips
    // the base class's way of showing a win. The multiplying wilds have other symbol numbers and
    // are not caught here.
    if (isSuperFast() && !_freeSpins.inBonusRun() && icon.value == rules::kVuviroraduzWild) {
        icon.setImage(inFolder("icon_wild_x1.png"));
        return;
    }
    BaseSlot::showWinningIcon(icon);
}

void Vuviroraduz::raisePopups() {
    BaseSlot::raisePopups();
    // Only for the spin that opens the bonus. One that wins more free spins during the bonus makes
    // no such sound here.
    if (!_freeSpins.isBonusMode() && _result.enterBonus) playEffect(inFolder("sound/eff_scatter_icon.mp3"));
}

void Vuviroraduz::startBonusIn() {
    // The lines go first, since they belong to the symbols that the reshuffle is about to replace.
    // The base class comes last, so that the entrance begins over reels that are already refilled.
    _lines->clear();
    reshuffleReels();
    BaseSlot::startBonusIn();
}

void Vuviroraduz::reshuffleReels() {
    const rules::StripSet& strips = _description.rules.strips[rules::kFreeSpinStrips];
    for (int column = 0; column < _reels->columns(); ++column) {
        const rules::Strip& strip = strips[column];
        // One cell is drawn for the whole column, so a symbol is as likely as its share of the
        // strip: one that fills 10 of 50 cells comes up one time in five. The strip must not be
        // empty, and there must be one for each reel.
        const rules::Symbol symbol = strip[director().random().below(static_cast<int>(strip.size()))];
        for (BaseIcon* icon : (*_reels)[column].icons) {
            icon->clean();
            icon->changeIcon(symbol);
        }
    }
    // Only the cells in sight turn wild; the hidden ones keep the drawn symbol.
    for (int row = 0; row < _reels->rows(); ++row) {
        _reels->at({row, kMiddleReel}).changeIcon(rules::kVuviroraduzWild);
    }
}

// The shootout of a free spin.

void Vuviroraduz::startGunShotAnimation() {
    // Drawn once and used for the layout, the position and the sound, so that the three belong to
    // the same figure.
    const Gunslinger& gunslinger = kGunslingers[director().random().below(static_cast<int>(std::size(kGunslingers)))];
    Node& stage = *_cabinet.foregroundNode;

    _wyatt = readLayout(inFolder("bonus_gun_wyatt.lytb"));
    if (_wyatt) {
        _wyatt->setAnchor({1, 0});
        // The anchor is the lower right corner, so adding the width puts the left edge at 1200: a
        // layout 400 wide is placed at x 1600.
        _wyatt->setPosition({_wyatt->contentSize().width + kWyattStart.x, kWyattStart.y});
        stage.addChild(_wyatt);
        // The end of this timeline is what lets the spin go on. The gunslinger's, below, only
        // removes its own node.
        _wyatt->playTimeline("once", [this] { endWyattAnimation(); });
    }
    _gunslinger = readLayout(inFolder(fmt::format("bonus_gun_{}.lytb", gunslinger.name)));
    if (_gunslinger) {
        _gunslinger->setAnchor({0, 0});
        // The right edge ends up `offset` beyond the left side of the stage: for an offset of 230
        // and a width of 500, x is -730 and the right edge -230.
        _gunslinger->setPosition({-_gunslinger->contentSize().width - gunslinger.offset, kGunslingerY});
        stage.addChild(_gunslinger);
        _gunslinger->playTimeline("once", [this] { _gunslinger->removeFromParent(); });
    }

    const std::string sound = inFolder(fmt::format("sound/eff_gun_bonus_{}.mp3", gunslinger.name));
    // The sound's path is captured by value, because the local string is gone when the timer
    // fires.
    after("GunShotEffectSound", kShotSound, [sound] { ZvAudioEngine::getInstance().playEffect(sound, kShotVolume); });
    for (int shot = 0; shot < std::ssize(kShots); ++shot) {
        const auto [row, delay] = kShots[shot];
        // Each shot has a timer name of its own, from makeMultiplyWild1 to makeMultiplyWild3. The
        // cell is looked up when the shot falls, so the icon animated is the one standing there
        // then.
        after(fmt::format("makeMultiplyWild{}", shot + 1), delay, [this, row] {
            _reels->at({row, kMiddleReel}).animate();
        });
    }
    // With no layout there is no timeline to end, so the spin is sent on from here instead of
    // waiting for ever.
    if (!_wyatt) endWyattAnimation();
}

void Vuviroraduz::endWyattAnimation() {
    // Also reached without a node, when the layout could not be read.
    if (_wyatt) _wyatt->removeFromParent();
    after("continueCheckGameResult", kResultAfterShootout, [this] { continueCheckGameResult(); });
}

}  // namespace vorpa
