/*
 * Adds to BaseSlot a respin under a tall superwild and a dragon fought during free spins.
 * `raisePopups` settles both for a result: it counts a strike and decides whether a respin
 * follows. `checkAutoSpin` then stages the superwild before the base starts the next spin, and
 * `checkGameResult` makes its reel count as superwild when that respin lands. The dragon's state,
 * `_dragonHits` and `_isFourfold`, lasts through a run of free spins, and the pause, the
 * multiplier show and later strikes depend on it.
 */
#include "Classes/Games/DazariZuru/DazariZuru.h"

#include <algorithm>

#include "Classes/Core/Sounds.h"
#include "Engine/Layout/Binders.h"
#include "Rules/LineEvaluation.h"
#include "Rules/Machines/DazariZuru.h"

namespace vorpa {
namespace {

constexpr MachineFolder inFolder{"DazariZuru_v2"};

constexpr Seconds kBigWildHide = 0.5;
constexpr Seconds kTransformDuration = 0.5;
constexpr Seconds kBigWildShown = 0.2;
constexpr Seconds kBigWildPlays = 0.5;
constexpr Seconds kBigWildRests = 2.0;
constexpr Seconds kRespinDelay = 2.0;
// Below zero, so that the superwild is drawn under the foreground's children of ordinary order.
constexpr int kBigWildZOrder = -2;

constexpr Seconds kEffectDelay = 0.5;
constexpr Seconds kEffectDuration = 0.6;
constexpr Seconds kBreathDelay = 0.25;
/// How much longer the pause after a strike is, and after the last.
constexpr Seconds kStrikePause = 3.0;
constexpr Seconds kKillPause = 6.0;

// These strings must stay above `kDescription`, which copies them: objects of one source file are
// initialized in the order of their definitions.
const std::string kHitSound = inFolder("sound/eff_dragon_hitted.mp3");
const std::string kDeathSound = inFolder("sound/eff_dragon_dead.mp3");
const std::string kBreathSound = inFolder("sound/eff_dragon_breath.mp3");

}  // namespace

// Symbols are numbered by their place in the list, from the wild at 0 to the superwild at 12. The
// pay table's list uses the same numbers: 12 comes third there, and 11, the scatter, is not in it.
// The superwild's art is 480 high, three times 160, to cover a whole reel.
const MachineDescription DazariZuru::kDescription{
    .kind = SlotKind::DazariZuru,
    .name = "DazariZuru",
    .rules = rules::kDazariZuru,
    .layout = inFolder("DazariZuru.lytb"),
    .symbols = symbolsIn(inFolder.name,
                         {
                             {"icon_wild.png", "icon_ring_wild.lytb"},
                             {"icon_multi.png", "icon_ring_multi.lytb", "x{}"},
                             {"icon_high.png", "icon_ring_high.lytb"},
                             {"icon_dazarizuru.png", "icon_ring_ring.lytb"},
                             {"icon_gram.png", "icon_ring_gram.lytb"},
                             {"icon_freyjanecklace.png", "icon_ring_freyja.lytb"},
                             {"icon_cape.png", "icon_ring_cape.lytb"},
                             {"icon_a.png", "icon_ring_a.lytb"},
                             {"icon_k.png", "icon_ring_k.lytb"},
                             {"icon_q.png", "icon_ring_q.lytb"},
                             {"icon_j.png", "icon_ring_j.lytb"},
                             {"icon_scatter.png", "icon_ring_scatter.lytb", "once"},
                             {"icon_superwild.png", "icon_ring_super.lytb", "once", {160, 480}},
                         }),
    .reelShape = {.gap = {0, 0}},
    .payoutFont = {"res/BMFont/golden_ring_payout.plist", "payoutnum_ring_"},
    .payTable = {inFolder("paytable_ring.lytb"), {0, 1, 12, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    .music = {.normal = inFolder("sound/bgm_golden_normal.mp3"),
              .bonus = inFolder("sound/bgm_golden_bonus.mp3"),
              .bonusIn = inFolder("sound/bgm_golden_bonus_in.mp3"),
              .bonusOut = inFolder("sound/bgm_golden_bonus_out.mp3")},
    .effects = {.expectation = inFolder("sound/eff_scatter_particle.mp3"),
                .win = inFolder("sound/eff_win.mp3"),
                .others = {kHitSound, kDeathSound, kBreathSound}},
    .scatterTimeline = "eff_ring_scatter",
    .multiplier = {.timeline = "eff_ring_multi",
                   .superFastPictures = {{2, inFolder("icon_multi_x2.png")},
                                         {3, inFolder("icon_multi_x3.png")},
                                         {4, inFolder("icon_multi_x4.png")}}},
    .freeSpins = {.entry = FreeSpinEntry::Screen},
    .pausesByOwnTotal = true,
};

bool DazariZuru::onAssignMemberVariable(Node* target, std::string_view name, Node* node) {
    MemberBinder member{name, node};
    member("_animateGramAtBonus", _animateGramAtBonus)("_animateAndvari", _animateAndvari);
    if (member("_transformAnimation", _transformAnimation)("_andvari4X", _andvari4X)) return true;
    return BaseSlot::onAssignMemberVariable(target, name, node);
}

void DazariZuru::prepare() {
    BaseSlot::prepare();
    standIn(_animateAndvari, _animateGramAtBonus);
    _animateAndvari->setVisible(false);
    _animateGramAtBonus->setVisible(false);
    // Goes through the addresses of the members, so that a new node lands in the member itself and
    // not in a copy of the reference.
    for (Ref<BaseAnimationNode>* effect : {&_transformAnimation, &_andvari4X}) {
        if (!*effect) *effect = create<BaseAnimationNode>();
        (*effect)->setVisible(false);
    }
    Node& stage = *_cabinet.foregroundNode;
    // This icon stands apart from the reels' own: it is made once, and later only shown, animated
    // and hidden.
    _bigWild = stage.addChild(makeIcon(rules::kSuperwild), kBigWildZOrder);
    _bigWild->setPosition(stage.contentSize().center());
    _bigWild->setVisible(false);
}

// The superwild's respin.

void DazariZuru::checkBeforeSpin() {
    // The superwild stands through its own respin, so that the reel it covers is seen to pay as wild.
    const bool isRespin = _isRespin;
    BaseSlot::checkBeforeSpin();
    if (!isRespin) {
        after("bigIconHide", kBigWildHide, [this] {
            _bigWild->stopAnimate();
            _bigWild->setVisible(false);
        });
    }
}

// In a respin the middle reel's icons take the superwild's value before the result is worked out.
// Only `value` is set, without `changeIcon`, because the tall superwild covers them.
// `showWinningIcon` later knows them by this value.
void DazariZuru::checkGameResult() {
    _reels->sortIconNode();
    if (_isRespin) {
        for (BaseIcon* icon : (*_reels)[rules::kSuperwildReel].icons) {
            icon->value = rules::kSuperwild;
        }
    }
    continueCheckGameResult();
}

// `_isRespin` was set by `raisePopups` for the spin about to start. The base call waits two
// seconds, so that the superwild has been shown and has played before the reels turn.
void DazariZuru::checkAutoSpin() {
    if (!_isRespin) return BaseSlot::checkAutoSpin();
    makeBigWild();
    after("DazariZurucheckAutoSpin", kRespinDelay, [this] { BaseSlot::checkAutoSpin(); });
}

bool DazariZuru::findBigWild() const {
    return rules::winsSuperwildRespin(_reels->window());
}

// All the timers count from this call and not from one another: at 0.2 s the superwild covers the
// reel, at 0.5 s it plays, and at 2 s it goes over to "none".
void DazariZuru::makeBigWild() {
    if (!findBigWild()) return;
    _transformAnimation->runAnimationsSequenceNamed("eff_ring_transform", 0, kTransformDuration);
    _audio.playScatterExpectationEffect();
    after("makeBigWild1", kBigWildShown, [this] {
        // The icons beneath become plain wilds at the moment the tall one appears, so the change
        // is covered.
        for (int row = 0; row < _reels->rows(); ++row) {
            _reels->at({row, rules::kSuperwildReel}).changeIcon(rules::kDazariZuruWild);
        }
        _bigWild->setVisible(true);
    });
    after("makeBigWild2", kBigWildPlays, [this] { _bigWild->animate(); });
    after("makeBigWild3", kBigWildRests, [this] { _bigWild->animate("none"); });
}

// The result.

bool DazariZuru::showMultiplier() {
    // Once the dragon is dead the fourfold effect takes the place of the base's multiplier show,
    // which is not called.
    if (!_isFourfold) return BaseSlot::showMultiplier();
    after("eff_ring_andvari", kEffectDelay,
          [this] { _andvari4X->runAnimationsSequenceNamed("eff_ring_andvari", 0, kEffectDuration); });
    return true;
}

void DazariZuru::showWinningIcon(BaseIcon& icon) {
    // The superwild's reel is covered by the superwild itself.
    if (icon.value != rules::kSuperwild) BaseSlot::showWinningIcon(icon);
}

// Strikes are counted first, as they may add spins before the base raises its popups. A respin
// cannot earn another: with `_isRespin` true the new value is false whatever the window shows.
void DazariZuru::raisePopups() {
    strikeTheDragon();
    _isRespin = !_isRespin && findBigWild();
    BaseSlot::raisePopups();
    if (isWildCombination()) _popups.raise(GamePopup::Wild, {.amount = _result.winMoney});
}

// Wilds of one kind alone do not count: a plain wild must be in view together with a multiplier or
// a superwild.
bool DazariZuru::isWildCombination() const {
    const rules::Window window = _reels->window();
    return rules::hasWildOnEveryReel(_description.rules, window) && window.count({rules::kDazariZuruWild}) > 0 &&
           window.count({rules::kDazariZuruMultiplier, rules::kSuperwild}) > 0;
}

Seconds DazariZuru::pauseAfterResult() const {
    const Seconds pause = BaseSlot::pauseAfterResult();
    if (!_hasHitTheDragon) return pause;
    // A spin that strikes a living dragon and ends with `_isFourfold` set has killed it, since
    // `strikeTheDragon` counts no strike after the death. That spin waits 6 s longer, the earlier
    // strikes 3 s.
    return pause + (_isFourfold ? kKillPause : kStrikePause);
}

// The dragon of the free spins.

void DazariZuru::strikeTheDragon() {
    const std::vector<BaseIcon*> icons = _reels->visibleIcons();
    // Needs the winning icons to be marked already, as only a sword with `isHit` strikes. Several
    // in one window make a single strike. The flag is assigned anew for each result, so an old
    // strike cannot lengthen a later pause.
    _hasHitTheDragon = _freeSpins.isBonusMode() && !_isFourfold && std::ranges::any_of(icons, [](const BaseIcon* icon) {
                           return icon->isHit && icon->value == rules::kGram;
                       });
    if (!_hasHitTheDragon) return;

    _cabinet.bonusIndicator->setHitCount(++_dragonHits);
    const bool kills = _dragonHits >= rules::kDragonLives;
    _animateGramAtBonus->setVisible(true);
    playEffect(kills ? kDeathSound : kHitSound);
    _animateGramAtBonus->playTimeline(kills ? "die" : "attack", [this] { dragonAnimationEnded(); });
    if (!kills) return;
    // Set as the death begins, so that `dragonAnimationEnded` finds it when "die" is over; after a
    // mere "attack" it is still false and nothing more is shown.
    _isFourfold = true;
    _freeSpins.addSpins(rules::kSpinsForTheDragon);
}

void DazariZuru::dragonAnimationEnded() {
    _animateGramAtBonus->setVisible(false);
    if (!_isFourfold || _animateAndvari->isVisible()) return;
    _animateAndvari->setVisible(true);
    _animateAndvari->playTimeline("once");
}

// Free spins.

bool DazariZuru::entersBonus() const {
    // A respin that is due goes first, and free spins are not entered while it is.
    return !_isRespin && BaseSlot::entersBonus();
}

// The sound starts at once and the icons follow 0.25 s later. Scatters light up and play, losing
// icons are dimmed, and other winners keep the look they have.
void DazariZuru::announceBonus() {
    after("breath", kBreathDelay, [this] {
        for (BaseIcon* icon : _reels->visibleIcons()) {
            if (_description.rules.scatters.contains(icon->value)) {
                icon->setHitColor();
                icon->animate();
            } else if (!icon->isHit) {
                icon->setNoHitColor();
            }
        }
    });
    playEffect(kBreathSound);
}

void DazariZuru::prepareBonusMode() {
    BaseSlot::prepareBonusMode();
    // Strikes count within one run; without this, those of an earlier run would bring the dragon's
    // death forward.
    _dragonHits = 0;
}

void DazariZuru::prepareNormalMode() {
    BaseSlot::prepareNormalMode();
    // Ends the fourfold state with the run, which also lets the dragon be struck again in the
    // next.
    _isFourfold = false;
}

}  // namespace vorpa
