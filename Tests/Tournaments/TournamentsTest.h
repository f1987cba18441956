#pragma once

#include "Classes/Core/GameInfo.h"
#include "Classes/Tournaments/GameTournamentUI.h"
#include "Classes/Tournaments/TournamentCollectPopup.h"
#include "Classes/Tournaments/VorpaTourneyPopup.h"
#include "Classes/Widgets/Indicator.h"
#include "Rules/MachineCatalogue.h"
#include "Tests/Support/GameTest.h"
#include "Tools/Pilot/Journeys.h"
#include "Tools/Pilot/MachinePilot.h"

namespace vorpa {

/// The real game with a guest, and the round of the tournament that runs on the practice server.
class TournamentsTest : public GameTest {
protected:
    static constexpr Chips kRookieBet = 18'750;

    GameTournamentUI& panel() { return pilot.waitFor<GameTournamentUI>(); }

    /// Seconds until the server's round ends.
    int roundLeft() const { return static_cast<int>(600 - server.now() % 600); }

    /// Comes back to a lobby in which no machine is coming soon.
    void openEveryMachine() {
        server.rewriteAnswers(
            [](Json& answer) {
                for (const rules::MachineEntry& machine : rules::kMachineCatalogue)
                    answer["response"][machine.lobbyStateMember] = "0";
            },
            {.action = "user_info", .kind = "loading"});
        journeys::revisitLobby(pilot);
        journeys::dismissPopups(pilot);
    }

    MachinePilot machine{pilot};
};

}  // namespace vorpa
