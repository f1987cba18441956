/*
 * Turns the entry that a subclass chose into the flags of the popup, and keeps the number for the
 * share text even when the layout has no label for it.
 */
#include "Classes/Social/SharePopup.h"

#include "Engine/Layout/Binders.h"

namespace vorpa {
namespace {

constexpr Seconds kShowTime = 4;

}  // namespace

bool SharePopup::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_fsBMLabel", _fsBMLabel);
}

void SharePopup::onNodeLoaded() {
    if (_fsBMLabel) _fsBMLabel->setSheet("share_fs_num", false);
}

void SharePopup::setNumber(Chips number) {
    _number = number;
    if (!_fsBMLabel) return;
    _fsBMLabel->setNumber(number);
    _fsBMLabel->setAnchor(kAnchorCenter);
}

void SharePopup::onEnter() {
    const bool closesItself = _entry == Entry::Timed || _entry == Entry::Ticket;
    // Plain leaves these two flags as the opener set them.
    if (_entry != Entry::Plain) {
        skipOpenAnimation = _entry == Entry::Ticket;
        swallowTouches = _entry != Entry::Ticket;
    }
    // The flag is only ever switched on here, so a dim that the opener asked for stays.
    showDim |= closesItself;
    SharingPopup::onEnter();
    advancePopupList = _entry != Entry::Modal;
    if (closesItself) setDeleteDelay(kShowTime);
}

}  // namespace vorpa
