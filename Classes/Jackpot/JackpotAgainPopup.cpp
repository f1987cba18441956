/*
 * Shows, out of three wheel pictures, the one whose index equals the stored "tier"; any other tier
 * hides them all, and a missing picture is skipped.
 */
#include "Classes/Jackpot/JackpotAgainPopup.h"

#include <array>

#include "Classes/Core/GameInfo.h"

namespace vorpa {

void JackpotAgainPopup::onNodeLoaded() {
    constexpr std::array<std::string_view, 3> kWheels{"wheelBronze", "wheelSilver", "wheelGold"};
    const int tier = GameInfo::geti("tier");
    for (std::size_t kind = 0; kind < kWheels.size(); ++kind) {
        if (Node* wheel = findChild(kWheels[kind])) wheel->setVisible(static_cast<int>(kind) == tier);
    }
    RespinOffer::onNodeLoaded();
}

}  // namespace vorpa
