#include "Classes/Games/DuduDodaVavo/DuduDodaVavo.h"

#include <array>

#include "Classes/Core/Sounds.h"
#include "Classes/Core/ZvAudioEngine.h"
#include "Classes/Games/DuduDodaVavo/CascadeReels.h"
#include "Classes/Games/DuduDodaVavo/DuduDodaVavoIcon.h"
#include "Engine/Layout/Binders.h"
#include "Rules/Machines/DuduDodaVavo.h"

namespace vorpa {
namespace {

constexpr MachineFolder inFolder{"DuduDodaVavo_v2"};

const std::string kSwirlSound = inFolder("sound/gems_swirl.mp3");
const std::string kHitSound = inFolder("sound/gems_hit.mp3");
const std::string kDropSound = inFolder("sound/gems_drop.mp3");
const std::string kBlastSound = inFolder("sound/gems_blast.mp3");
const std::string kTextSound = inFolder("sound/gems_text.mp3");

constexpr std::string_view kDropTimer = "cascade";

/// From the answer to the chain's first evaluation, while the old gems fall out and the new ones drop in.
constexpr Seconds kFirstStepDelay = 1.8;

/// The share popup of a long chain, in its place among the popups of a result.
constexpr GamePopup kComboPopup{43};

// The times of a step, from its evaluation.
constexpr Seconds kProgressDelay = 1;
constexpr Seconds kFirstDelay = 0.5;
/// Until the step's win is shown, while the bar still fills.
constexpr Seconds kClimbDelay = 1.5;
constexpr Seconds kAnnouncementDuration = 2;
constexpr Seconds kWinDuration = 1;
constexpr Seconds kWinPulse = 0.15;
constexpr Seconds kWinHold = 0.7;
constexpr Seconds kNextStepAfterBlast = 3;
constexpr Seconds kRemovalAfterBlast = 1;
/// From the removal of the blasted gems to the first column's refill, in frames; each further column follows a little
/// later.
constexpr int kRefillFrames = 30;
constexpr Seconds kMusicDucked = 3;
constexpr float kWinPulseScale = 2;

/// The steps of a chain that the bar shows, from the first; the later ones leave it as it is.
constexpr std::array<const char*, 10> kProgress{"x2_1", "x2_2", "x3_1",  "x3_2",  "x3_3",
                                                "x5_1", "x5_2", "x10_1", "x10_2", "x10_3"};
constexpr const char* kProgressAtRest = "rest";

/// The step at which each new multiplier is announced, and its timeline.
struct Announcement {
    int step;
    const char* timeline;
};
constexpr std::array<Announcement, 4> kAnnouncements{{{2, "1st"}, {5, "2nd"}, {7, "3rd"}, {10, "4th"}}};

const char* announcementOf(int step) {
    for (const Announcement& announcement : kAnnouncements) {
        if (announcement.step == step) return announcement.timeline;
    }
    return nullptr;
}

SymbolArt gem(std::string_view picture, std::string_view layout) {
    return {fmt::format("{}.png", picture), fmt::format("icon_gems_{}.lytb", layout)};
}

}  // namespace

const MachineDescription DuduDodaVavo::kDescription{
    .kind = SlotKind::DuduDodaVavo,
    .name = "DuduDodaVavo",
    .rules = rules::kDuduDodaVavo,
    .layout = inFolder("DuduDodaVavo.lytb"),
    .symbols = symbolsIn(inFolder.name,
                         {
                             gem("wild_00", "wild"),
                             gem("high_00", "high"),
                             gem("middle_01_00", "middle1"),
                             gem("middle_02_00", "middle2"),
                             gem("middle_03_00", "middle3"),
                             gem("middle_04_00", "middle4"),
                             gem("low_01_00", "low1"),
                             gem("low_02_00", "low2"),
                             gem("low_03_00", "low3"),
                             gem("low_04_00", "low4"),
                         }),
    .reelShape = {.gap = {10, 0}, .offset = {0, -2}, .hiddenRows = 0},
    .payoutFont = {inFolder("gem_payout.plist"), "payoutnum_gem_"},
    .payTable = {inFolder("paytable_gems.lytb"), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    .music = {.normal = inFolder("sound/gems_bgm.mp3")},
    .effects = {.win = kHitSound, .others = {kSwirlSound, kDropSound, kBlastSound, kTextSound}},
    // The box of a new level covers the title, clear of the multiplier's bar beneath it.
    .result = {.levelUpAt = {1076, 470}},
    .hasSpeedModes = false,
};

bool DuduDodaVavo::onAssignMemberVariable(Node* target, std::string_view name, Node* node) {
    MemberBinder member{name, node};
    member("_gemsUI", _gemsUI)("_multiplyProgress", _multiplyProgress)("_multiplyResult", _multiplyResult);
    return member || BaseSlot::onAssignMemberVariable(target, name, node);
}

void DuduDodaVavo::prepare() {
    standIn(_gemsUI, _multiplyProgress, _multiplyResult);
    for (Node* part : {_gemsUI.get(), _multiplyProgress.get(), _multiplyResult.get()}) {
        part->setVisible(false);
    }
    BaseSlot::prepare();
    _popups.define(kComboPopup, "res/Popup/fb_share_gems.lytb");
    gems().onGemLanded = [] { playEffect(kDropSound); };
}

std::unique_ptr<Reels> DuduDodaVavo::makeReels() {
    return std::make_unique<CascadeReels>(_description);
}

CascadeReels& DuduDodaVavo::gems() const {
    return static_cast<CascadeReels&>(*_reels);
}

Ref<BaseIcon> DuduDodaVavo::makeIcon(rules::Symbol symbol) {
    return create<DuduDodaVavoIcon>(_description, symbol);
}

void DuduDodaVavo::onExit() {
    stopSwirl();
    BaseSlot::onExit();
}

// A spin.

void DuduDodaVavo::startSpin() {
    BaseSlot::startSpin();
    _spinWinMoney = 0;
    _comboCount = 0;
    _winCounter.hide();
    _multiplyProgress->setVisible(false);
    _multiplyResult->setVisible(false);
    _swirlSound = playEffect(kSwirlSound);
}

void DuduDodaVavo::stopSwirl() {
    if (_swirlSound != 0) ZvAudioEngine::getInstance().stopEffect(std::exchange(_swirlSound, 0));
}

void DuduDodaVavo::receivedGameResult() {
    BaseSlot::receivedGameResult();
    stopSwirl();
    after("continueCheckGameResult", kFirstStepDelay, [this] { continueCheckGameResult(); });
}

// The chain.

void DuduDodaVavo::checkGameResult() {
    // The first grid has landed; the gems of the chain's steps fall from now on.
    everyStep(kDropTimer, [this] { gems().update(); });
}

void DuduDodaVavo::continueCheckGameResult() {
    // A step waits for the gems of the one before to land.
    if (!gems().isSettled()) {
        gems().onSettled = [this] { continueCheckGameResult(); };
        return;
    }
    const std::vector<rules::CascadeStep>& steps = gems().chain().steps;
    for (BaseIcon* icon : _reels->visibleIcons()) {
        icon->setDefaultColor();
    }
    if (_comboCount >= std::ssize(steps)) return finishChain();
    showStep(steps[_comboCount]);
}

void DuduDodaVavo::showStep(const rules::CascadeStep& cascadeStep) {
    ++_comboCount;
    _lines->mark(cascadeStep.lines, 0);
    for (BaseIcon* icon : _reels->visibleIcons()) {
        icon->isHit ? icon->animate() : icon->setNoHitColor();
    }
    _audio.playWinEffect(false);
    after("recoverBGVolume", kMusicDucked, [] { ZvAudioEngine::getInstance().restoreMusic(); });
    _gemsUI->setVisible(true);
    _gemsUI->playTimeline("once");

    const int step = _comboCount;
    after("showMultiplyProgress", kProgressDelay, [this, step] {
        if (step > std::ssize(kProgress)) return;
        _multiplyProgress->setVisible(true);
        _multiplyProgress->playTimeline(kProgress[step - 1]);
    });
    Seconds delay = kFirstDelay;
    if (step <= std::ssize(kProgress)) delay += kClimbDelay;
    if (announcementOf(step)) {
        after("showMultiply", delay, [this] { announceMultiplier(); });
        delay += kAnnouncementDuration;
    }
    _spinWinMoney += cascadeStep.pay * lineBet();
    after("showWinMoney", delay, [this] { showStepWin(); });
    delay += kWinDuration;
    after("showHit", delay, [this, step] { blast(gems().chain().steps[step - 1]); });
    run(act::sequence({act::delay(delay + kNextStepAfterBlast), act::call([this] { continueCheckGameResult(); })}));
}

void DuduDodaVavo::announceMultiplier() {
    playEffect(kTextSound);
    _multiplyResult->setVisible(true);
    _multiplyResult->playTimeline(announcementOf(_comboCount));
}

void DuduDodaVavo::showStepWin() {
    BasePayoutMoney& figure = *_cabinet.winMoneyBigDrawer;
    const bool isFirst = _comboCount == 1 || !figure.isVisible();
    figure.setVisible(true);
    if (isFirst) {
        figure.increaseTo(_spinWinMoney);
    } else {
        figure.increaseTo(_spinWinMoney, figure.currentValue(), kWinDuration);
        figure.run(
            act::sequence({act::scaleTo(kWinPulse, kWinPulseScale), act::delay(kWinHold), act::scaleTo(kWinPulse, 1)}));
    }
    _cabinet.gameUI->setWinMoneyString(_spinWinMoney);
}

void DuduDodaVavo::blast(const rules::CascadeStep& step) {
    for (const rules::Cell cell : step.cleared) {
        _reels->at(cell).animate("blast", true);
        playEffect(kBlastSound);
    }
    _lines->clear();
    after("showHit_1", kRemovalAfterBlast, [this, &step] {
        gems().removeCells(step.cleared);
        gems().refill(step, kRefillFrames);
    });
}

void DuduDodaVavo::finishChain() {
    cancelTimer(kDropTimer);
    // The bar stays until the next spin, its lights out: the chain's factor no longer holds.
    if (_multiplyProgress->isVisible()) _multiplyProgress->playTimeline(kProgressAtRest);
    const Chips finalWin = _result.winMoney;
    dispatch(events::kRefreshGameTournamentUi);
    dispatch(events::kSpinStop);
    if (_cabinet.winMoneyBigDrawer->isVisible()) normalModeWinMoneyEffect(finalWin);
    endResult(finalWin);
}

void DuduDodaVavo::raisePopups() {
    BaseSlot::raisePopups();
    // Any step's five of a kind counts, the lowest symbol first.
    if (const rules::Symbol symbol = gems().chain().fiveOfAKind; symbol != rules::kNoSymbol) {
        _popups.raise(GamePopup::FiveKind, {.picture = fiveOfAKindImagePathWithValue(symbol)});
    }
    if (_comboCount >= rules::kCelebratedChain) _popups.raise(kComboPopup, {.count = _comboCount});
}

}  // namespace vorpa
