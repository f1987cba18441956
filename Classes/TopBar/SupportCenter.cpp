/*
 * Fills a dimmed popup with one of two messages, chosen by whether the stored `answer_registered`
 * value is 1. The popup's menu block opens the web page outside the game, with the player's local
 * or Facebook key in its query.
 */
#include "Classes/TopBar/SupportCenter.h"

#include "Classes/Core/GameInfo.h"
#include "Classes/Core/GameSettings.h"
#include "Classes/Widgets/Navigation.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Label.h"
#include "Engine/Platform/Address.h"

namespace vorpa {
namespace {

constexpr const char* kAnswerWaits = "You've received an answer to your inquiry. Want to check it now?";
constexpr const char* kInvitation =
    "If you have any trouble, please feel free to visit our Support Center and leave an inquiry. "
    "I'll help you out immediately!";

void openSupportPage() {
    const std::string key = GameInfo::isLocal() ? GameInfo::getLocalKey() : GameInfo::getFBKey();
    // Percent-encoding keeps a character such as `&` or `#` in the key from ending the parameter
    // early and sending only part of it.
    openOutside(gameSettings().supportPage + "?key=" + percentEncode(key));
}

}  // namespace

bool SupportCenter::hasAnswered() {
    return GameInfo::geti("answer_registered") == 1;
}

bool SupportCenter::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_messageLabel", _messageLabel);
}

void SupportCenter::onEnter() {
    showDim = true;
    swallowTouches = true;
    BasePopup::onEnter();
    advancePopupList = false;
    _messageLabel->setText(hasAnswered() ? kAnswerWaits : kInvitation);
    setTouchedMenu1Block(openSupportPage);
}

}  // namespace vorpa
