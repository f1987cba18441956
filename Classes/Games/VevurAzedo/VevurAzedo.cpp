#include "Classes/Games/VevurAzedo/VevurAzedo.h"

#include <algorithm>

#include "Classes/Games/Panels/GameSelectBetUI.h"
#include "Classes/Games/VevurAzedo/VevurAzedoIcon.h"
#include "Engine/Layout/Binders.h"
#include "Rules/Bets.h"
#include "Rules/Machines/VevurAzedo.h"

namespace vorpa {
namespace {

constexpr MachineFolder inFolder{"VevurAzedo_v2"};

constexpr int kMostLines = 3;
constexpr Seconds kSceneryUnderBanner = 0.3333;
constexpr Seconds kBonusInDuration = 2;

}  // namespace

const MachineDescription VevurAzedo::kDescription{
    .kind = SlotKind::VevurAzedo,
    .name = "VevurAzedo",
    .rules = rules::kVevurAzedo,
    .layout = inFolder("VevurAzedo.lytb"),
    .symbols = symbolsIn(inFolder.name,
                         {
                             {"icon_cherry.png", "icon_fever_cherry.lytb", "loop", {200, 200}},
                             {"icon_prune.png", "icon_fever_prune.lytb", "loop", {200, 200}},
                             {"icon_pear.png", "icon_fever_pear.lytb", "loop", {200, 200}},
                             {"icon_bar1.png", "icon_fever_bar1.lytb", "loop", {200, 200}},
                             {"icon_bar2.png", "icon_fever_bar2.lytb", "loop", {200, 200}},
                             {"icon_bar3.png", "icon_fever_bar3.lytb", "loop", {200, 200}},
                             {"icon_goldenball.png", "icon_fever_bell.lytb", "loop", {200, 200}},
                             {"icon_seven1.png", "icon_fever_7.lytb", "loop", {200, 200}},
                             {"icon_seven2.png", "icon_fever_77.lytb", "loop", {200, 200}},
                             {"icon_seven3.png", "icon_fever_777.lytb", "loop", {200, 200}},
                             {"icon_scatter.png", "icon_fever_scatter.lytb", "loop", {200, 200}},
                         }),
    .reelShape = {.gap = {35, 0}, .leadCells = 5, .firstSymbols = {0, 1, 2}},
    .payoutFont = {"res/DeverOrirozi/classic_payout.plist", "payoutnum_vegas_"},
    .payTable = {inFolder("paytable_fever.lytb"), {7, 8, 9, 6, 5, 4, 3, 2, 1, 0}},
    // The music plays on through the free spins, under the sound of their entry, and a win leaves it as loud.
    .music = {.normal = inFolder("sound/bgm_seven.mp3"),
              .bonusIn = inFolder("sound/bonus_seven.mp3"),
              .bonusInAndOutAreEffects = true,
              .playsOnUnderInAndOut = true,
              .isLoweredByWins = false},
    .effects = {.scatter = inFolder("sound/eff_seven_scatter_0{}.mp3"),
                .expectation = inFolder("sound/eff_scatter_particle.mp3"),
                .win = inFolder("sound/eff_win.mp3")},
    .scatterTimeline = "eff_fever_scatter",
    // Its frame alone shows a run: the booth behind stays as it is.
    .freeSpins = {.playsEndScreenUnseen = true, .switchesScenery = false},
    .bigWins = {rules::PayUnit::TotalBet, {0, 100, 300, 700}},
    // Its one line is the middle row, whose winning symbols play alone.
    .result = {.drawsLines = false, .dimsTheRest = false},
};

bool VevurAzedo::onAssignMemberVariable(Node* target, std::string_view name, Node* node) {
    MemberBinder member{name, node};
    member("_uiFrame", _uiFrame)("_line2Sprite", _line2Sprite)("_line3Sprite", _line3Sprite);
    if (member("_line2BtnHighlight", _line2BtnHighlight)("_line3BtnHighlight", _line3BtnHighlight)) return true;
    return BaseSlot::onAssignMemberVariable(target, name, node);
}

Handler VevurAzedo::onResolveControlSelector(Node* target, std::string_view name) {
    if (name == "touchLineMenu") return [this](Node*) { touchLineMenu(); };
    return BaseSlot::onResolveControlSelector(target, name);
}

void VevurAzedo::prepare() {
    standIn(_uiFrame, _line2Sprite, _line3Sprite, _line2BtnHighlight, _line3BtnHighlight);
    showLineCount();
    BaseSlot::prepare();
}

Ref<BaseIcon> VevurAzedo::makeIcon(rules::Symbol symbol) {
    return create<VevurAzedoIcon>(_description, symbol);
}

void VevurAzedo::playReelStopEffect(int column) {
    // The first reel's landing sounds in the scatter step alone.
    if (column > 0) BaseSlot::playReelStopEffect(column);
}

// Free spins, which change the frame around the reels.

void VevurAzedo::startBonusIn() {
    _freeSpins.begin();
    after(kSceneryUnderBanner, [this] { prepareBonusMode(); });
    // Spins won within a run only take up the new count, and the run spins on when a first entry would.
    if (!_freeSpins.isBonusMode()) {
        _audio.playBonusInMusic();
        _winCounter.hide();
        _uiFrame->playTimeline("bonus");
    }
    after("bonusInEnded", kBonusInDuration, [this] {
        checkAutoSpin();
        _audio.playBonusBackgroundMusic();
    });
}

void VevurAzedo::prepareNormalMode() {
    BaseSlot::prepareNormalMode();
    _uiFrame->playTimeline("normal");
}

// The line menu, which multiplies the bet of all lines.

void VevurAzedo::touchLineMenu() {
    if (isSpinning()) return;
    const Chips oneLine = totalBet() / _lineCount;
    _lineCount = _lineCount % kMostLines + 1;
    showLineCount();
    _cabinet.gameUI->setTotalBet(std::min(oneLine, rules::kVevurAzedoMostBet), _lineCount);
}

void VevurAzedo::changedBet(const BetChange& change) {
    if (change.multiply == 0) {
        _lineCount = 1;
        showLineCount();
    }
    keepTotalBet(std::min(GameSelectBetUI::storedTotalBet() * _lineCount, rules::kVevurAzedoMostBet));
}

void VevurAzedo::showLineCount() {
    _line2Sprite->setVisible(_lineCount >= 2);
    _line2BtnHighlight->setVisible(_lineCount >= 2);
    _line3Sprite->setVisible(_lineCount == 3);
    _line3BtnHighlight->setVisible(_lineCount == 3);
}

}  // namespace vorpa
