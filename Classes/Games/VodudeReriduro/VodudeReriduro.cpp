/*
 * Plays what happens between the landing of the reels and the check of the result. A paid spin
 * turns bombs and their crosses into the symbol the answer names, by timers. A free spin works out
 * its whole chain of respins at the first landing, then locks cells and turns the reels again step
 * by step. Both ways end in continueCheckGameResult(), which must be reached once the last step is
 * done.
 */
#include "Classes/Games/VodudeReriduro/VodudeReriduro.h"

#include <array>

#include <fmt/core.h>

#include "Classes/Core/Sounds.h"
#include "Classes/Games/HoldingReels.h"
#include "Classes/Games/VodudeReriduro/VodudeReriduroIcon.h"
#include "Rules/Machines/VodudeReriduro.h"

namespace vorpa {
namespace {

constexpr MachineFolder inFolder{"VodudeReriduro_v2"};

const std::string kBombSound = inFolder("sound/eff_bomb1.mp3");
const std::string kTransformSound = inFolder("sound/eff_bomb2.mp3");
const std::string kLockSound = inFolder("sound/eff_rainbow_lock.mp3");
const std::string kLockPicture = inFolder("icon_pum_rainbow.png");

/// From the bombs' own change to their crosses', and to the result.
constexpr Seconds kBlastDelay = 1.5;
constexpr Seconds kBombsDuration = 3;
/// The new locks are seen before the reels turn again.
constexpr Seconds kRespinDelay = 1;
constexpr float kLockLandingScale = 1.2f;
constexpr Seconds kLockLanding = 0.2;

/// The timeline that turns a symbol into each of the pumpkins that a bomb makes, from the first of them.
constexpr rules::Symbol kFirstColouredPumpkin = 4;
constexpr std::array<const char*, 4> kColours{"purple", "green", "blue", "orange"};

/// Empty for a pumpkin that has no timeline, which the symbols then take without one.
std::string colourOf(int target) {
    // Target 5 gives index 1, "green"; targets 3 and 8 give -1 and 4, both outside the list, and
    // so an empty name.
    const int index = target - kFirstColouredPumpkin;
    return index >= 0 && index < std::ssize(kColours) ? kColours[index] : "";
}

/// As the pay table's labels list them, from the rainbow pumpkin down: the two best show more than the lines pay.
rules::PayTable shownPays() {
    // The two rows written out come first, then the loop adds the rules' own rows for symbols 6
    // down to 0, nine rows in all.
    rules::PayTable pays{{0, 0, 5, 15, 50, 200}, {0, 0, 5, 15, 50, 180}};
    for (rules::Symbol symbol = 6; symbol >= 0; --symbol) {
        pays.push_back(rules::kVodudeReriduro.pays.at(symbol));
    }
    return pays;
}

// Has to cover each symbol of the description below, or one left out would not count as undimmed
// while everything dances.
constexpr rules::SymbolSet kEverySymbol{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

}  // namespace

// Reads the sound names defined above, which must stay before it, as objects of one source file
// are initialised in the order they are written.
const MachineDescription VodudeReriduro::kDescription{
    .kind = SlotKind::VodudeReriduro,
    .name = "Vodude Reriduro",
    .rules = rules::kVodudeReriduro,
    .layout = inFolder("VodudeReriduro.lytb"),
    .symbols = symbolsIn(inFolder.name,
                         {
                             {"icon_pum_low4.png", "icon_pum_low4.lytb"},
                             {"icon_pum_low3.png", "icon_pum_low3.lytb"},
                             {"icon_pum_low2.png", "icon_pum_low2.lytb"},
                             {"icon_pum_low1.png", "icon_pum_low1.lytb"},
                             {"icon_pum_middle4.png", "icon_pum_middle4.lytb"},
                             {"icon_pum_middle3.png", "icon_pum_middle3.lytb"},
                             {"icon_pum_middle2.png", "icon_pum_middle2.lytb"},
                             {"icon_pum_middle1.png", "icon_pum_middle1.lytb"},
                             {"icon_pum_rainbow_default.png", "icon_pum_rainbow.lytb"},
                             {"icon_pum_bomb.png", "icon_pum_bomb.lytb"},
                             {"icon_pum_scatter.png", "icon_pum_scatter.lytb"},
                         }),
    .reelShape = {.gap = {0, 0}, .respinStopTime = 150, .bouncesOnceBy = 40},
    .payoutFont = {"res/BMFont/pumpkins_payout.plist", "pumpkins_payout_"},
    .payTable = {.layout = inFolder("paytable_pum.lytb"), .shownPays = shownPays()},
    .music = {.normal = inFolder("sound/bgm_spooky_normal.mp3"),
              .bonus = inFolder("sound/bgm_spooky_bonus.mp3"),
              .bonusIn = inFolder("sound/bgm_spooky_bonus_in.mp3"),
              .bonusOut = inFolder("sound/bgm_spooky_bonus_out.mp3"),
              .isLoweredByWins = false},
    .effects = {.expectation = inFolder("sound/eff_scatter_particle.mp3"),
                .win = inFolder("sound/eff_win.mp3"),
                .soundsEachLanding = false,
                .others = {kBombSound, kTransformSound, kLockSound}},
    .scatterTimeline = "eff_pum_scatter",
    .freeSpins = {.entry = FreeSpinEntry::Screen, .hidesLinesAtEntry = true},
    .result = {.lineChain = {.isOn = true, .restoresAtLastReel = true}},
};

HoldingReels& VodudeReriduro::holdingReels() const {
    // The cast is unchecked and holds because makeReels() builds HoldingReels; the two must change
    // together.
    return static_cast<HoldingReels&>(*_reels);
}

std::unique_ptr<Reels> VodudeReriduro::makeReels() {
    return std::make_unique<HoldingReels>(_description);
}

Ref<BaseIcon> VodudeReriduro::makeIcon(rules::Symbol symbol) {
    return create<VodudeReriduroIcon>(_description, symbol);
}

void VodudeReriduro::receivedGameResult() {
    BaseSlot::receivedGameResult();
    // A free spin's "extraBonus" means nothing.
    _isExtraBonus = !_freeSpins.isBonusMode() && response()["extraBonus"].toInt() == 1;
    _bombTarget = response()["bomb"].toInt();
}

void VodudeReriduro::checkGameResult() {
    _reels->sortIconNode();
    _freeSpins.isBonusMode() ? lockRainbows() : explodeBombs();
}

// The bombs.

void VodudeReriduro::explodeBombs() {
    const std::vector<rules::Cell> bombs = rules::pumpkinBombs(_reels->window());
    // With no bomb, with the extra bonus or with a target that the rules do not accept, the result
    // follows at once and no timer is set.
    if (bombs.empty() || _isExtraBonus || !rules::isBombTarget(_bombTarget)) return continueCheckGameResult();
    const std::string colour = colourOf(_bombTarget);
    for (const rules::Cell bomb : bombs) {
        turnIntoTarget(_reels->at(bomb), colour);
        playEffect(kBombSound);
        // The column in the name keeps the timers of bombs on different reels apart. The bomb and
        // the colour are captured by copy, since the locals are gone when the timer fires.
        after(fmt::format("makecol{}", bomb.column), kBlastDelay, [=, this] { blastAround(bomb, colour); });
    }
    after("continueCheckGameResult", kBombsDuration, [this] { continueCheckGameResult(); });
}

void VodudeReriduro::blastAround(rules::Cell bomb, const std::string& colour) {
    playEffect(kTransformSound);
    for (const rules::Cell cell : rules::blastOf(bomb)) {
        BaseIcon* icon = _reels->iconAt(cell);
        // Passes over cells without an icon, scatters, and icons that already are the target. The
        // last covers the bombs themselves, changed before the delay, and a cell that two crosses
        // share, which changes only once.
        if (!icon || _description.rules.scatters.contains(icon->value) || icon->value == _bombTarget) continue;
        turnIntoTarget(*icon, colour);
    }
}

void VodudeReriduro::turnIntoTarget(BaseIcon& icon, const std::string& colour) const {
    if (!colour.empty()) icon.animate(colour, true);
    icon.changeIcon(_bombTarget);
}

// The rainbows.

void VodudeReriduro::lockRainbows() {
    // Step 0 marks the first landing of a free spin. The chain is computed here from the reels'
    // stop indices, and later landings only read it.
    if (_chainStep == 0) {
        rules::Stops landed;
        for (int column = 0; column < _reels->columns(); ++column) {
            landed.push_back((*_reels)[column].targetIndex);
        }
        _chain = rules::rainbowRespins(landed);
    }
    // The chain must have at least one step, even when nothing is to be locked, because at()
    // throws on an empty list.
    for (const rules::Cell cell : _chain.steps.at(_chainStep).held) {
        lock(cell);
    }
    // The step is raised before the timer is set, so the respin takes the stops of the coming
    // step. With three steps, the first two landings respin, and the third raises the count to 3
    // and falls through to the result.
    if (++_chainStep < _chain.steps.size()) {
        return after("continueRainbowSpin", kRespinDelay, [this] { respinReels(_chain.steps[_chainStep].stops); });
    }
    // Back to 0 so that the next free spin computes a chain of its own.
    _chainStep = 0;
    holdingReels().settle();
    continueCheckGameResult();
}

void VodudeReriduro::lock(rules::Cell cell) {
    BaseIcon& lock = holdingReels().hold(cell, rules::kRainbowPumpkin);
    lock.setImage(kLockPicture);
    // The lock starts a fifth too large and shrinks to its normal size in 0.2 seconds.
    lock.setScale(kLockLandingScale);
    lock.run(act::scaleTo(kLockLanding, 1));
    playEffect(kLockSound);
}

// The result.

void VodudeReriduro::showWin(Chips win) {
    BaseSlot::showWin(win);
    // With the extra bonus, the icons in view get their default colour back and all move, after
    // the base class has shown the win, so that its colouring does not remain.
    if (!_isExtraBonus) return;
    for (BaseIcon* icon : _reels->visibleIcons()) {
        icon->setDefaultColor();
        icon->animate();
    }
}

rules::SymbolSet VodudeReriduro::undimmedInCycle() const {
    return _isExtraBonus ? kEverySymbol : BaseSlot::undimmedInCycle();
}

void VodudeReriduro::checkAutoSpin() {
    // The locks stay while the win is shown and are let go here, before the base class goes on, so
    // that they do not carry over into a following spin.
    holdingReels().release();
    BaseSlot::checkAutoSpin();
}

void VodudeReriduro::prepareBonusMode() {
    BaseSlot::prepareBonusMode();
    holdingReels().release();
}

}  // namespace vorpa
