/*
 * Shows one picture from the web in a popup: the layout supplies `_spriteNode`, and entering the
 * stage hangs a sprite in its middle for `RemotePicture` to fill.
 */
#include "Classes/Lobby/NoticePopup.h"

#include "Classes/Core/GameInfo.h"
#include "Classes/Widgets/RemotePicture.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Sprite.h"

namespace vorpa {

bool NoticePopup::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_spriteNode", _spriteNode);
}

void NoticePopup::onEnter() {
    // Set ahead of the base call, so that they hold while `BasePopup::onEnter` runs.
    showDim = true;
    skipOpenAnimation = false;
    swallowTouches = true;
    BasePopup::onEnter();

    Sprite* picture = _spriteNode->addChild(create<Sprite>());
    picture->setName("noticePicture");
    picture->setPosition(_spriteNode->contentSize().center());
    RemotePicture::show(*picture, GameInfo::get("notice_popup_url"), RemotePicture::Fit::OwnSize);
}

}  // namespace vorpa
