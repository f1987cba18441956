#pragma once

#include <string>

#include "Classes/Widgets/SharingPopup.h"

namespace vorpa {

class BasePayoutMoney;

enum class BigWinKind { Big, Vorpa, Ultra, Grand };

/// The full-screen celebration of a large win. It only presents: the chips are already the player's.
class BigWin : public SharingPopup {
public:
    /// Silences the music and opens the tier's popup; the machine brings the music back. Null if it cannot be read.
    static BigWin* open(BigWinKind kind, Chips money, std::string slotName);

    void popupDelete() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;
    void onNodeLoaded() override;

    BigWinKind bigWinKind = BigWinKind::Big;
    Chips bigWinMoney = 0;
    std::string slotName;

private:
    SocialShare shareRecord() const override;
    void closeAfterShare() override;
    void touchSkip();

    Ref<BasePayoutMoney> _winBMLabel;
    Ref<Node> _closeBtn;
};

}  // namespace vorpa
