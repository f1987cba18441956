#include "Classes/Widgets/MiniPopup.h"

#include "Engine/Director.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Label.h"

namespace vorpa {
namespace {

constexpr float kContentDropWithoutButtons = 44;
/// The most of a message that the box holds at a size that can still be read; the label shrinks the rest away.
constexpr std::size_t kMostMessageBytes = 240;
constexpr std::string_view kCutMark = "...";

/// The message, or as much of it as the box holds, cut after a whole word and marked as cut.
std::string cutToFit(std::string message) {
    if (message.size() <= kMostMessageBytes) return message;
    std::size_t end = kMostMessageBytes - kCutMark.size();
    if (const std::size_t space = message.rfind(' ', end); space != message.npos && space > end / 2) end = space;
    while (end > 0 && (static_cast<unsigned char>(message[end]) & 0xC0) == 0x80)
        --end;  // inside a character of several bytes
    message.resize(end);
    return message + std::string(kCutMark);
}

void showOnlyChild(const Node& group, int index) {
    for (Node* child : group.children())
        child->setVisible(child == group.childAt(index));
}

}  // namespace

bool MiniPopup::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    MemberBinder bind{name, node};
    bind("_contentNode", _contentNode);
    bind("_messageLabel", _messageLabel);
    bind("_groupYesNode", _groupYesNode);
    bind("_groupNoNode", _groupNoNode);
    bind("_noCoinTextSprite", _noCoinTextSprite);
    bind("_noticeSprite", _noticeSprite);
    bind("_sadSprite", _sadSprite);
    bind("_happySprite", _happySprite);
    bind("_smileSprite", _smileSprite);
    return bind;
}

void MiniPopup::onNodeLoaded() {
    _noCoinTextSprite->setVisible(false);
}

void MiniPopup::onEnter() {
    swallowTouches = true;
    BasePopup::onEnter();
    advancePopupList = false;

    // Whatever the news, the box brings it with a smile.
    _noticeSprite->setVisible(true);
    _smileSprite->setVisible(true);
    _sadSprite->setVisible(false);
    _happySprite->setVisible(false);

    showButtons();
    if (!message.empty()) _messageLabel->setText(cutToFit(message));
}

void MiniPopup::showNoCoinText() {
    _noCoinTextSprite->setVisible(true);
}

void MiniPopup::showButtons() {
    showOnlyChild(*_groupYesNode, static_cast<int>(yesButtonIndex));
    showOnlyChild(*_groupNoNode, static_cast<int>(noButtonIndex));
    _groupYesNode->setVisible(buttonCount > 0);
    _groupNoNode->setVisible(buttonCount > 1);
    if (buttonCount == 0) _contentNode->setPositionY(-kContentDropWithoutButtons);
    if (buttonCount == 1) _groupYesNode->setPositionX(kScreenCenter.x - _groupYesNode->contentSize().width / 2);
}

}  // namespace vorpa
