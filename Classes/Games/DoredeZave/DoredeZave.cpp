#include "Classes/Games/DoredeZave/DoredeZave.h"

#include <fmt/format.h>

#include "Engine/Layout/Binders.h"
#include "Rules/Machines/DoredeZave.h"

namespace vorpa {
namespace {

constexpr MachineFolder inFolder{"DoredeZave"};

/// How often the jackpots are written again, so that they follow the bet and the pool.
constexpr Seconds kJackpotRefresh = 1;
constexpr std::string_view kJackpotTimer = "refresh_zeus_jackpots";

/// The jars from the grand to the mini, as the summit's layout names them.
constexpr std::array<std::string_view, rules::kZeusJackpotCount> kJarNames{"grand", "huge", "major", "minor", "mini"};

/// The grand jackpot's figure fits the plaque on the left of the reels.
constexpr float kPlaqueScale = 0.5F;
constexpr float kPlaqueWidth = 120;

const PayoutFont kPayoutFont{"res/BMFont/ziravo_zuvi_bonus_spin.plist", "ziravo_zuvi_bonus_spin_"};

/// The symbols' pictures are frames of the machine's sheet; their animations are files of its folder.
std::vector<SymbolArt> doredeZaveSymbols() {
    std::vector<SymbolArt> symbols;
    for (const std::string_view name :
         {"high", "middle1", "middle2", "middle3", "middle4", "low1", "low2", "low3", "low4", "bonus", "progressive"}) {
        symbols.push_back({fmt::format("icon_zeus_{}.png", name), inFolder(fmt::format("icon_zeus_{}.lytb", name))});
    }
    return symbols;
}

void usePayoutFont(BasePayoutMoney* figure) {
    if (figure) figure->setOptions(kPayoutFont.sheet, kPayoutFont.framePrefix, false);
}

}  // namespace

const MachineDescription DoredeZave::kDescription{
    .kind = SlotKind::DoredeZave,
    .name = "DoredeZave",
    .rules = rules::kDoredeZave,
    .layout = inFolder("DoredeZave.lytb"),
    .symbols = doredeZaveSymbols(),
    .reelShape = {.gap = {0, 0}},
    .payoutFont = kPayoutFont,
    .payTable = {inFolder("paytable_zeus.lytb"), {0, 1, 2, 3, 4, 5, 6, 7, 8}},
    .music = {.normal = inFolder("sound/bgm_zeus_normal.mp3"),
              .bonus = inFolder("sound/bgm_zeus_bonus.mp3"),
              .bonusIn = inFolder("sound/sfx_zeus_bonusIn.mp3"),
              .bonusOut = inFolder("sound/sfx_zeus_bonusOut.mp3")},
    .effects = {.expectation = inFolder("sound/bgm_zeus_scatterParticle.mp3"),
                .win = inFolder("sound/sfx_zeus_hit.mp3")},
    .scatterTimeline = "eff_zeus_scatter",
    .freeSpins = {.entry = FreeSpinEntry::Screen},
};

bool DoredeZave::onAssignMemberVariable(Node* target, std::string_view name, Node* node) {
    if (name == "_backgroundAnimationNode") _summit = dynamic_cast<DoredeZaveJackpotSelectScene*>(node);
    MemberBinder member{name, node};
    return member("grandJackpotLabel", _grandJackpotLabel)("darkLayer", _darkLayer)("superBonusDarkLayer",
                                                                                    _superBonusDarkLayer)(
               "superBonusModeActivatedText", _superBonusModeActivatedText)("reelHideNode", _reelHideNode)(
               "doorNode", _doorNode)("cloudNode", _cloudNode)("titleParentNode", _titleParentNode) ||
           BaseSlot::onAssignMemberVariable(target, name, node);
}

void DoredeZave::onNodeLoaded() {
    usePayoutFont(_grandJackpotLabel.get());
    BaseSlot::onNodeLoaded();
}

void DoredeZave::prepare() {
    // The shades and the super bonus's sign wait for their shows.
    for (Node* waiting : {_darkLayer.get(), _superBonusDarkLayer.get(), _superBonusModeActivatedText.get()}) {
        if (waiting) waiting->setVisible(false);
    }
    BaseSlot::prepare();
    // The hall's doors part to show the reels.
    if (_doorNode) _doorNode->playTimeline("door_open");
    showGrandJackpot();
    every(kJackpotTimer, kJackpotRefresh, [this] { showGrandJackpot(); });
}

void DoredeZave::receivedGameResult() {
    BaseSlot::receivedGameResult();
    // An answer that leaves the pool out keeps the one known.
    _pool = response()["jackpot_prize_pool"].toChips(_pool);
    showGrandJackpot();
}

void DoredeZave::resumeFromEntry(const ServerValue& gameInfo) {
    _pool = gameInfo["jackpot_prize_pool"].toChips(_pool);
    showGrandJackpot();
    BaseSlot::resumeFromEntry(gameInfo);
}

void DoredeZave::showGrandJackpot() {
    if (_grandJackpotLabel) {
        const Chips grand = rules::zeusJackpotPrize(rules::ZeusJackpot::Grand, _pool, totalBet());
        _grandJackpotLabel->setNumber(grand);
        const float width = _grandJackpotLabel->contentSize().width;
        _grandJackpotLabel->setScale(width * kPlaqueScale > kPlaqueWidth ? kPlaqueWidth / width : kPlaqueScale);
    }
    if (_summit) _summit->showPrizes(_pool, totalBet());
}

bool DoredeZaveGetFreeSpinText::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("freeSpinLabel", _freeSpinLabel);
}

bool DoredeZaveJackpotSelectScene::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    MemberBinder member{name, node};
    for (std::size_t jar = 0; jar < kJarNames.size(); ++jar) {
        const std::string_view jarName = kJarNames[jar];
        member(fmt::format("{}Jackpot", jarName), _jars[jar].jar)(
            fmt::format("{}JackpotStand", jarName), _jars[jar].stand)(fmt::format("{}MoneyLabel", jarName),
                                                                      _jars[jar].prize);
    }
    return member("jackpotSceneNode", _sceneTitle)("darkLayer", _darkLayer)("electricBall", _electricBall)(
        "electricAura", _electricAura);
}

void DoredeZaveJackpotSelectScene::onNodeLoaded() {
    // The shade and the ball belong to the pick.
    for (Node* waiting : {_darkLayer.get(), _electricBall.get(), _electricAura.get()}) {
        if (waiting) waiting->setVisible(false);
    }
    for (const Jar& jar : _jars) {
        usePayoutFont(jar.prize.get());
    }
}

void DoredeZaveJackpotSelectScene::showPrizes(Chips pool, Chips totalBet) {
    for (std::size_t jar = 0; jar < _jars.size(); ++jar) {
        if (!_jars[jar].prize) continue;
        _jars[jar].prize->setNumber(rules::kDoredeZaveJackpots.label(static_cast<int>(jar), totalBet, pool));
    }
}

}  // namespace vorpa
