/*
 * Writes the texts beside the wheels and takes away the pictures that wait in rows 2 and 3.
 * Entering the scene blanks the rows through prepare(), so a text written before that is lost. A
 * label or picture that the layout does not bind is passed over.
 */
#include "Classes/Games/VadozOrave/VadozOraveBonusResult.h"

#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Label.h"

namespace vorpa {
namespace {

void write(const Ref<Label>& label, std::string_view text) {
    if (label) label->setText(text);
}

void hide(const Ref<Node>& node) {
    if (node) node->setVisible(false);
}

}  // namespace

void VadozOraveBonusResult::onEnter() {
    Node::onEnter();
    prepare();
}

bool VadozOraveBonusResult::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    MemberBinder member{name, node};
    member("_firstLabel", _firstLabel)("_secondLabel", _secondLabel)("_thirdLabel", _thirdLabel);
    return member("_totalLabel", _totalLabel)("_2ndTextSprite", _2ndTextSprite)("_3rdTextSprite", _3rdTextSprite);
}

void VadozOraveBonusResult::prepare() {
    for (const Ref<Node>& waiting : {_2ndTextSprite, _3rdTextSprite}) {
        if (waiting) waiting->setVisible(true);
    }
    for (const Ref<Label>& label : {_firstLabel, _secondLabel, _thirdLabel, _totalLabel}) {
        write(label, "");
    }
}

void VadozOraveBonusResult::show1stText(std::string_view text) {
    write(_firstLabel, text);
}

void VadozOraveBonusResult::show2ndText(std::string_view text) {
    // The picture goes only when its row gets a text: after a reset, a run with one wheel leaves
    // rows 2 and 3 with theirs.
    hide(_2ndTextSprite);
    write(_secondLabel, text);
}

void VadozOraveBonusResult::show3rdText(std::string_view text) {
    hide(_3rdTextSprite);
    write(_thirdLabel, text);
}

void VadozOraveBonusResult::showTotalText(std::string_view text) {
    write(_totalLabel, text);
}

}  // namespace vorpa
