/*
 * Plays the panel that names the wheel's segment with the bet and the win. Loading binds the
 * layout's parts and fills in the main ones that are absent; each call of
 * setBonusResultSceneInfo() then puts them back to their start, picks one colour and one number,
 * and flies the plate in. landPlate() follows the flight: it unfolds the base, pulses plate, bet
 * and win in turn, and fades them all out. The panel does not hide itself; the machine does that.
 */
#include "Classes/Games/DuveroveruzOrera/DuveroveruzOreraBonusResult.h"

#include "Classes/Widgets/BasePayoutMoney.h"
#include "Engine/Layout/Binders.h"

namespace vorpa {
namespace {

constexpr const char* kDigits = "DuveroveruzOrera/millionaire_wheel_bonus_result.plist";
constexpr const char* kDigitPrefix = "millionaire_wheel_bonus_result_";

constexpr std::array<const char*, 8> kColorNames{"_yellowBg", "_whiteBg", "_skyBg",   "_redBg",
                                                 "_pinkBg",   "_limeBg",  "_greenBg", "_blueBg"};
constexpr std::array<const char*, 11> kNumberNames{"_num500", "_num150", "_num100", "_num70", "_num60", "_num50",
                                                   "_num40",  "_num30",  "_num25",  "_num20", "_num15"};

/// Segment by segment, from the top prize: the index of its colour and of its number in the lists above.
constexpr std::array<int, DuveroveruzOreraBonusResult::kSegments> kColorOf{1, 6, 4, 7, 0, 3, 2, 5, 6, 4,
                                                                           7, 0, 3, 2, 5, 6, 4, 7, 0, 3};
// Segment 2, for example, has colour 4 and number 4, so it shows "_pinkBg" with "_num60". The
// entries index the name lists unchecked and must stay below 8 and 11.
constexpr std::array<int, DuveroveruzOreraBonusResult::kSegments> kNumberOf{0,  9, 4, 10, 3, 1, 9, 8, 5, 2,
                                                                            10, 3, 6, 9,  1, 5, 6, 5, 4, 7};

constexpr Vec2 kPlateFrom{550, 312};
constexpr float kPlateTilt = 15;
constexpr Seconds kPlateFlight = 0.5;
constexpr Seconds kUnfold = 0.5;
constexpr Seconds kPulseStep = 0.2;
constexpr float kPulseScale = 1.2f;
/// After the plate has landed: when the plate, the bet and the win pulse, and when everything fades.
constexpr Seconds kPlatePulseAt = 1.5;
constexpr Seconds kBetPulseAt = 3;
constexpr Seconds kWinPulseAt = 4.5;
// With the flight before it and the fade after it this ends 0.5 + 8 + 0.5 = 9 seconds after the
// start, within the 10 that the machine keeps the panel visible.
constexpr Seconds kFadeAt = 8;
constexpr Seconds kFade = 0.5;

/// Twice up to a fifth over the node's size and back to it: a figure shrunk to fit its field comes back within it.
Action pulse(const Node& node) {
    // Read when the action is built, so the node must already have its resting scale.
    const float size = node.scale().x;
    return act::sequence({act::scaleTo(kPulseStep, size * kPulseScale), act::scaleTo(kPulseStep, size),
                          act::scaleTo(kPulseStep, size * kPulseScale), act::scaleTo(kPulseStep, size)});
}

/// The widest that a figure may be, to stay within its field.
constexpr float kFigureWidth = 220;

void showFigure(BasePayoutMoney& figure, Chips amount, float scale) {
    figure.setNumber(amount);
    figure.setAnchor(kAnchorCenter);
    const float width = figure.contentSize().width;
    // At scale 1 a figure 275 wide is shrunk to 220 / 275 = 0.8, while one 200 wide keeps the
    // layout's scale.
    figure.setScale(width * scale > kFigureWidth ? kFigureWidth / width : scale);
}

}  // namespace

bool DuveroveruzOreraBonusResult::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    MemberBinder member{name, node};
    member("_resultWheelNode", _resultWheelNode)("_resultBaseNode", _resultBaseNode);
    member("_lineBetBMLabel", _lineBetBMLabel)("_totalWinBMLabel", _totalWinBMLabel);
    for (std::size_t color = 0; color < kColorNames.size(); ++color) {
        member(kColorNames[color], _colors[color]);
    }
    for (std::size_t number = 0; number < kNumberNames.size(); ++number) {
        member(kNumberNames[number], _numbers[number]);
    }
    return member;
}

void DuveroveruzOreraBonusResult::onNodeLoaded() {
    for (Ref<Node>* part : {&_resultWheelNode, &_resultBaseNode}) {
        if (!*part) *part = addChild(create<Node>());
        (*part)->setCascade(true);
    }
    for (Ref<BasePayoutMoney>* label : {&_lineBetBMLabel, &_totalWinBMLabel}) {
        if (!*label) *label = addChild(create<BasePayoutMoney>());
        (*label)->setOptions(kDigits, kDigitPrefix, false);
        (*label)->setCascade(true);
    }
    // Kept now because reset() sets the labels' scale to 1. The bet's scale serves the win as
    // well.
    _figureScale = _lineBetBMLabel->scale().x;
}

void DuveroveruzOreraBonusResult::setBonusResultSceneInfo(int segment, Chips bet, Chips win) {
    stopAllActions();
    _segment = segment;
    // The reset comes before showFigure(), whose scale it would otherwise overwrite.
    for (BasePayoutMoney* label : {_lineBetBMLabel.get(), _totalWinBMLabel.get()}) {
        reset(*label);
    }
    showFigure(*_lineBetBMLabel, bet, _figureScale);
    showFigure(*_totalWinBMLabel, win, _figureScale);
    // A colour or number that the layout did not bind stays null, hence the checks here and below.
    for (const Ref<Node>& node : _colors) {
        if (node) node->setVisible(false);
    }
    for (const Ref<Node>& node : _numbers) {
        if (node) node->setVisible(false);
    }

    reset(*_resultBaseNode);
    // No width at first; landPlate() unfolds it sideways.
    _resultBaseNode->setScale(Vec2{0, 1});
    // A segment off the wheel shows no colour or number and skips the flight, which also keeps the
    // lookups below in range.
    if (segment < 0 || segment >= kSegments) return landPlate();
    if (const Ref<Node>& color = _colors[kColorOf[segment]]) color->setVisible(true);
    if (const Ref<Node>& number = _numbers[kNumberOf[segment]]) number->setVisible(true);

    Node& plate = *_resultWheelNode;
    reset(plate);
    // Taken before the plate is moved away, as the flight ends here.
    _platePosition = plate.position();
    plate.setPosition(kPlateFrom);
    plate.setRotation(kPlateTilt);
    plate.setOpacity(0);
    plate.run(act::sequence({act::parallel({act::rotateTo(kPlateFlight, 0), act::moveTo(kPlateFlight, _platePosition),
                                            act::fadeTo(kPlateFlight, 255)}),
                             act::call([this] { landPlate(); })}));
}

// The position is left alone.
void DuveroveruzOreraBonusResult::reset(Node& node) {
    node.stopAllActions();
    node.setVisible(true);
    node.setOpacity(255);
    node.setScale(1);
    node.setRotation(0);
}

// Runs once the figures have their final scale, since pulse() returns to the scale it finds.
void DuveroveruzOreraBonusResult::landPlate() {
    _resultBaseNode->run(act::scaleTo(kUnfold, 1, 1));
    _resultWheelNode->run(act::sequence({act::delay(kPlatePulseAt), pulse(*_resultWheelNode)}));
    _lineBetBMLabel->run(act::sequence({act::delay(kBetPulseAt), pulse(*_lineBetBMLabel)}));
    _totalWinBMLabel->run(act::sequence({act::delay(kWinPulseAt), pulse(*_totalWinBMLabel)}));
    after("fadeOut", kFadeAt, [this] {
        for (Node* node : {_resultBaseNode.get(), _resultWheelNode.get(), static_cast<Node*>(_lineBetBMLabel.get()),
                           static_cast<Node*>(_totalWinBMLabel.get())}) {
            node->run(act::fadeTo(kFade, 0));
        }
    });
}

}  // namespace vorpa
