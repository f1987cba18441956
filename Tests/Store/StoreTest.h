/*
 * Gives the store's tests their shared steps: opening the store, confirming a purchase, and
 * reading or setting the player's VIP points on the server. The steps that post something wait
 * until the busy indicator is gone, so a test can check results straight after them.
 */
#pragma once

#include "Classes/Store/Shop.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/Indicator.h"
#include "Classes/Widgets/MessageBox.h"
#include "Classes/Widgets/MiniPopup.h"
#include "Host/PracticeStore.h"
#include "Rules/Products.h"
#include "Tests/Lobby/LobbyTest.h"

namespace vorpa {

/// A new guest in the lobby, who buys.
class StoreTest : public LobbyTest {
protected:
    static constexpr const char* kOrderCompleted = "Order Completed!";

    // The base classes have launched the game by now; the daily stamp counts as shown before any
    // test logs in again.
    StoreTest() { GameInfo::getInstance().dailyStampShown = true; }

    /// What a money label shows.
    std::string figure(std::string_view name) { return pilot.waitFor<BasePayoutMoney>(name).text(); }

    // The returned shop is valid only while the store stays open.
    Shop& openStore() {
        pilot.tap("shop");
        Shop& shop = pilot.waitFor<Shop>();
        pilot.waitFor([] { return !Indicator::isShown(); }, "the packages");
        return shop;
    }

    /// Confirms the practice store's dialog and waits for the server's answer.
    void confirmPurchase() {
        pilot.tap("practiceBuy");
        pilot.waitFor([] { return !Indicator::isShown(); }, "the purchase to end");
    }

    std::size_t purchasesPosted(std::string_view kind) const { return server.requests("purchase", kind).size(); }

    // Copies the number out of the callback, as the player is only at hand inside it.
    std::int64_t vipPoints() const {
        std::int64_t points = 0;
        server.edit([&](server::Player& player) { points = player.vipPoints; });
        return points;
    }

    // Changes the server's player alone; the game shows the new points after it has asked again,
    // as on a new visit to the lobby.
    void setVipPoints(std::int64_t points) {
        server.edit([points](server::Player& player) { player.vipPoints = points; });
    }
};

}  // namespace vorpa
