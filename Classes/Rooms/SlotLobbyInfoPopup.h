#pragma once

#include "Classes/Widgets/BasePopup.h"
#include "Rules/Chips.h"
#include "Rules/SlotKind.h"

namespace vorpa {

class Label;

/// A seat's record, the largest win and the winning rate, with the way into the machine.
class SlotLobbyInfoPopup : public BasePopup {
public:
    void setInfoLabel(Chips mostWin, float winningRate);

    void onEnter() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;
    void touchClose(Node* sender = nullptr) override;
    void popupDelete() override;

    int seatNumber = 0;  ///< from 1
    SlotKind slotKind = SlotKind::Lobby;

private:
    void touchOK(Node* sender);

    Ref<Label> _mostWinLabel;
    Ref<Label> _winningRateLabel;
};

}  // namespace vorpa
