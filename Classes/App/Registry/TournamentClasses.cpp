/*
 * Links the names that layouts use for the in-game tournament panel and the tournament and jackpot
 * tier popups to their classes, each under its exact C++ name.
 */
#include "Classes/Tournaments/GameTournamentUI.h"
#include "Classes/Tournaments/JackpotTierPopup.h"
#include "Classes/Tournaments/TournamentCollectPopup.h"
#include "Classes/Tournaments/VorpaTourneyPopup.h"
#include "Engine/Layout/Layout.h"

namespace vorpa {

void registerTournamentClasses(LayoutRegistry& registry) {
    registry.add<GameTournamentUI>("GameTournamentUI");
    registry.add<JackpotTierPopup>("JackpotTierPopup");
    registry.add<TournamentCollectPopup>("TournamentCollectPopup");
    registry.add<VorpaTourneyPopup>("VorpaTourneyPopup");
}

}  // namespace vorpa
