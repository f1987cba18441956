#pragma once

#include <nlohmann/json.hpp>

#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Lobby/LobbyScene.h"
#include "Classes/Widgets/MiniPopup.h"
#include "Engine/Director.h"
#include "Engine/Nodes/ScrollView.h"
#include "Rules/MachineCatalogue.h"
#include "Server/VisitSchedule.h"
#include "Tests/Support/GameTest.h"
#include "Tools/Pilot/Journeys.h"

namespace vorpa {

/// A new guest in the lobby.
class LobbyTest : public GameTest {
protected:
    /// The longest that a prize's show takes before its coins fly.
    static constexpr Seconds kCoinsSetOff = 3;

    LobbyTest() { journeys::logIn(pilot); }

    /// Comes back to a lobby in which every machine is open and plain and nothing is going on, except what `members`
    /// adds to the server's answer.
    void visitWith(const Json& members = Json::object()) {
        server.edit([](server::Player& player) { player.visits = 0; });
        server.rewriteAnswers(
            [members](Json& answer) {
                Json& response = answer["response"];
                for (const rules::MachineEntry& machine : rules::kMachineCatalogue) {
                    response[machine.lobbyStateMember] = "0";
                }
                response.merge_patch({{"new_slot", "0"}, {"notice", "0"}});
                response.merge_patch(members);
            },
            {.action = "user_info", .kind = "loading"});
        journeys::revisitLobby(pilot);
    }

    void visitWhenDue(server::Occasion occasion) {
        server.edit([occasion](server::Player& player) { bringForward(player, occasion); });
        GameInfo::getInstance().dailyStampShown = true;
        journeys::revisitLobby(pilot);
    }

    /// Builds the lobby anew without asking the server, as the way back from a room does.
    void rebuildLobby() {
        director().replaceScene(LobbyScene::createScene());
        pilot.step();
        journeys::waitForLobby(pilot);
    }

    float carouselOffset() { return pilot.waitFor<ScrollView>("_slotScrollView").offset().x; }

    static bool shows(const std::string& className) {
        return std::ranges::any_of(screen::shownNodes(),
                                   [&](const Node* node) { return screen::className(typeid(*node)) == className; });
    }

    /// Once the coins that a prize sends have landed, the top bar shows the server's balance.
    void expectShownBalanceIsTheServers() {
        pilot.wait(kCoinsSetOff);
        EXPECT_EQ(journeys::shownBalance(pilot), server.balance());
    }

    /// The same, and the balance that the game keeps for its own checks agrees too.
    void expectBalancesAreTheServers() {
        expectShownBalanceIsTheServers();
        EXPECT_EQ(GameInfo::getBalance(), server.balance());
    }

    void expectRoomOf(SlotKind kind) {
        pilot.waitFor([] { return shows("SlotLobbyScene"); }, "the room");
        EXPECT_EQ(GameInfo::getInstance().currentSlotKind, kind);
    }
};

/// Counts how often an event is sent.
class EventCount {
public:
    template <class Payload>
    explicit EventCount(Event<Payload> event)
        : _subscription(subscribe(
              event, [this] { ++count; }, ListenerLife::WholeRun)) {}

    int count = 0;

private:
    Subscription _subscription;
};

}  // namespace vorpa
