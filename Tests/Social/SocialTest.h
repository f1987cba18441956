#pragma once

#include "Classes/Core/GameInfo.h"
#include "Classes/Widgets/ChipFlight.h"
#include "Classes/Widgets/Indicator.h"
#include "Classes/Widgets/MiniPopup.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Engine/Nodes/Button.h"
#include "Tests/Support/GameTest.h"
#include "Tools/Pilot/Journeys.h"

namespace vorpa {

/// The real game, with a player who is about to log in.
class SocialTest : public GameTest {
protected:
    void logInSocially() { journeys::logInSocially(pilot); }
    void logInAsGuest() { journeys::logIn(pilot); }

    Chips shownBalance() { return journeys::shownBalance(pilot); }

    /// A button of one popup, where several popups have buttons of that name.
    template <class Popup>
    void tapIn(std::string_view button) {
        Node* found = pilot.waitFor<Popup>().findChild(button);
        ASSERT_TRUE(found) << button;
        pilot.tap(*found);
    }

    static bool isLit(Node& button) { return dynamic_cast<Button&>(button).isHighlighted(); }
    bool isLit(std::string_view button) { return isLit(pilot.waitFor<Button>(button)); }

    /// Watches for coins on their way to the balance.
    void waitForCoins() { pilot.waitFor<ChipFlight>(); }
};

}  // namespace vorpa
