#pragma once

#include "Classes/Core/Events.h"
#include "Classes/Widgets/RespinOffer.h"

namespace vorpa {

/// Sells a second spin of the jackpot wheel that was just played, which the wheel then spins.
class JackpotAgainPopup : public RespinOffer {
public:
    static constexpr const char* kLayout = "res/Popup/jackpot_again.lytb";

    JackpotAgainPopup()
        : RespinOffer({.purchaseKind = "vorpa_jackpot_again", .requestTag = 1},
                      {"Vorpa_Jackpot_Wheel_Respin", 1.99f, "vorpa_jackpot_again"}) {}

    /// Shows the wheel of the tier that was played.
    void onNodeLoaded() override;

private:
    void startSpin() const override { dispatch(events::kAgainVorpaJackpot); }
};

}  // namespace vorpa
