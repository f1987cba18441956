/*
 * Plays the way from a lobby tile through a machine's room to the machine and back. The Room
 * fixture opens a room by putting the kind into GameInfo, waits for its slide to end and finds a
 * free or taken seat; the tests then tap seats, arrows and buttons through the pilot and compare
 * the screen with GameInfo and the server's requests. The jackpot tests at the end work out from
 * one pool what tile, room and machine should show, in the same float or double arithmetic, so
 * that figures can be compared to the chip.
 */
#include "Classes/Core/Packages.h"
#include "Classes/Games/BaseSlot.h"
#include "Classes/Lobby/JackpotLabels.h"
#include "Classes/Lobby/LoadingScene.h"
#include "Classes/Lobby/SlotScrollLayer.h"
#include "Classes/Rooms/SlotLobby.h"
#include "Classes/Rooms/SlotLobbyInfoPopup.h"
#include "Classes/Rooms/SlotLobbyScene.h"
#include "Classes/Widgets/BaseBMLabel.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/DownloadManager.h"
#include "Classes/Widgets/Navigation.h"
#include "Engine/Nodes/Button.h"
#include "Tests/Lobby/LobbyTest.h"
#include "Tools/Pilot/MachinePilot.h"

namespace vorpa {
namespace {

class Room : public LobbyTest {
protected:
    /// Opens the room of `kind` as a tile of the lobby does.
    SlotLobby& openRoom(SlotKind kind) {
        // openMachineRoom takes no kind, so the choice travels through GameInfo and must be set
        // before the call. The step lets the new scene come up before room() looks for one; a room
        // may be open already, as when seatWhere reseats the floor.
        GameInfo::getInstance().currentSlotKind = kind;
        openMachineRoom();
        pilot.step();
        return room();
    }

    // Waits out a slide before handing over the room, because the arrows replace it. The tests ask
    // again after each change and keep no reference.
    SlotLobby& room() {
        auto& scene = pilot.waitFor<SlotLobbyScene>();
        pilot.waitFor([&] { return !scene.isSliding(); }, "the slide to end");
        return *scene.room();
    }

    // Gives the lowest seat, counted from 0, that is free or taken as asked. It may open the room
    // again on the way, so a seat number found earlier need not hold after another call.
    int seatWhere(bool free) {
        for (int seat = 0; seat < SlotLobby::kSeatCount; ++seat) {
            if (room().isSeatFree(seat) == free) return seat;
        }
        // A third of the seats is taken on average: reseat the floor until there is one of each.
        openRoom(room().slotKind());
        return seatWhere(free);
    }

    void tapSeat(int seat) { pilot.tap("seat" + std::to_string(seat)); }
};

TEST_F(Room, AFreeSeatLeadsFromTheTileIntoTheMachineAndTheExitBackToItsTile) {
    journeys::tapTile(pilot, SlotKind::Classic);
    expectRoomOf(SlotKind::Classic);
    EXPECT_TRUE(GameInfo::getInstance().inSlotLobby);
    shot("room");

    // Seats count from 0 in the room but from 1 in the popup and in the server's slot_no: seat 0
    // is shown as 1 and sent as "1".
    const int seat = seatWhere(true);
    tapSeat(seat);
    auto& info = pilot.waitFor<SlotLobbyInfoPopup>();
    pilot.wait(0.5);
    shot("room_info");
    EXPECT_THAT(info.seatNumber, seat + 1);
    EXPECT_THAT(pilot.text("_winningRateLabel"), testing::EndsWith("%"));

    pilot.tap("ok");
    pilot.waitUntilGone<LoadingScene>();
    pilot.waitFor<BaseSlot>();
    EXPECT_EQ(server.requests("enter_game").back().parameters.at("tier"), "0");
    MachinePilot machine{pilot};
    pilot.tap("spin");
    pilot.waitFor([&] { return !server.requests("game").empty(); }, "a spin");
    EXPECT_EQ(server.requests("game").back().parameters.at("slot_no"), std::to_string(seat + 1));
    machine.waitUntilIdle();

    pilot.tap("exit");
    journeys::waitForLobby(pilot);
    const Button* tile = nullptr;
    for (const Button* button : pilot.findAll<Button>()) {
        // The tag alone could match a button elsewhere in the scene, so the tile must also hang
        // two levels below the live scroll layer.
        if (button->tag() == toInt(SlotKind::Classic) && button->parent()->parent() == SlotScrollLayer::live()) {
            tile = button;
        }
    }
    ASSERT_TRUE(tile);
    EXPECT_TRUE(Rect({}, kDesignSize).contains(screen::centerOf(*tile))) << "the lobby shows the machine just left";
}

TEST_F(Room, ATakenSeatIsRefusedAndStaysTaken) {
    openRoom(SlotKind::Classic);
    const int seat = seatWhere(false);
    tapSeat(seat);
    pilot.waitToSee("Another player is on seat.");
    EXPECT_FALSE(pilot.find<SlotLobbyInfoPopup>());
    pilot.find<MiniPopup>()->touchMenu1();
    pilot.waitUntilGone<MiniPopup>();
    EXPECT_FALSE(room().isSeatFree(seat));
}

TEST_F(Room, ADownloadThatNoSeatAskedForOpensNoSeat) {
    openRoom(SlotKind::Classic);
    // slotNo counts seats from 1, so 0 means none was touched. The event reports a finished
    // download, and of another machine than the room's, so it must open nothing.
    GameInfo::getInstance().slotNo = 0;
    dispatch(events::kDownloadDoneSlotLobby, {.kind = SlotKind::VevaZadada, .progress = 100});
    pilot.wait(0.5);
    EXPECT_FALSE(pilot.find<SlotLobbyInfoPopup>());
}

TEST_F(Room, TheRoomsBarOpensTheStoreOverTheFloor) {
    openRoom(SlotKind::Classic);
    pilot.tap("shop");
    pilot.waitFor<BasePopup>();
    EXPECT_TRUE(shows("Shop"));
    pilot.wait(0.5);
    shot("room_shop");
}

TEST_F(Room, TheBalanceSettlesTheTierByTheMachinesLines) {
    struct Case {
        SlotKind machine;
        std::optional<Chips> balance;
        int tier;
    };
    // VevaZadada is tried on both sides of its limits: 31,250,000 chips give tier 2 and one chip
    // less tier 1, 1,250,000 give tier 0 and one chip less -1. The same 40,000,000 then gives tier
    // 1 or 2 depending on the machine. The last case has no balance at all, which must end like
    // too small a one.
    for (const auto& [machine, balance, tier] : {
             Case{SlotKind::VevaZadada, 31'250'000, 2},
             Case{SlotKind::VevaZadada, 31'249'999, 1},
             Case{SlotKind::VevaZadada, 9'375'000, 1},
             Case{SlotKind::VevaZadada, 1'250'000, 0},
             Case{SlotKind::VevaZadada, 1'249'999, -1},
             Case{SlotKind::VevaZadada, 0, -1},
             Case{SlotKind::DazevazAdiviviv, 40'000'000, 1},
             Case{SlotKind::ZezadivEze, 40'000'000, 1},
             Case{SlotKind::ViridiReDazovir, 40'000'000, 2},
             Case{SlotKind::Classic, std::nullopt, -1},
         }) {
        Json user = GameInfo::userInfo().json();
        if (balance) {
            user["balance"] = std::to_string(*balance);
        } else {
            user.erase("balance");
        }
        GameInfo::setJSON("userInfo", ServerValue(user));
        openRoom(machine);
        EXPECT_EQ(GameInfo::geti("tier"), tier) << toInt(machine) << " with " << balance.value_or(-1);
    }
}

TEST_F(Room, TheSeatsRecordIsShownRoundedAndAShortListStillOpens) {
    // A rate too large for a whole number shows the largest one, as the popup's single precision has it.
    for (const auto& [rate, shown] : {std::pair{"99.5", "100%"}, {"1e30", "2,147,483,648%"}}) {
        Json records = Json::array();
        for (int seat = 0; seat < SlotLobby::kSeatCount; ++seat) {
            records.push_back({{"slot_kind", "5"}, {"most_win", "1000"}, {"winning_rate", rate}});
        }
        GameInfo::setJSON("slot_lobby_info", ServerValue(records));
        openRoom(SlotKind::Classic);
        tapSeat(seatWhere(true));
        pilot.waitFor<SlotLobbyInfoPopup>();
        EXPECT_EQ(pilot.text("_mostWinLabel"), "1,000");
        // 99.5 rounds up to 100. The largest int, 2,147,483,647, has no exact float, and the
        // nearest one is 2,147,483,648.
        EXPECT_EQ(pilot.text("_winningRateLabel"), shown) << rate;
        pilot.tap("close");
        pilot.waitUntilGone<SlotLobbyInfoPopup>();
    }

    // With no records the seat's index lies beyond the list, and the popup must fall back to
    // zeros.
    GameInfo::setJSON("slot_lobby_info", ServerValue(Json::array()));
    openRoom(SlotKind::Classic);
    tapSeat(seatWhere(true));
    pilot.waitFor<SlotLobbyInfoPopup>();
    EXPECT_EQ(pilot.text("_mostWinLabel"), "0");
    EXPECT_EQ(pilot.text("_winningRateLabel"), "0%");
}

TEST_F(Room, AFreeSeatDownloadsAMissingPackageFirstAndAFailureCanBeTriedAgain) {
    visitWith();
    const SlotKind kind = SlotKind::Ridide;
    ASSERT_TRUE(packages::needsDownload(kind));
    server.failPackage(kind);
    openRoom(kind);
    const int seat = seatWhere(true);
    tapSeat(seat);
    pilot.waitFor<DownloadManager>();
    pilot.waitUntilGone<DownloadManager>();
    EXPECT_TRUE(pilot.find<MiniPopup>()) << "the failure is told";
    pilot.find<MiniPopup>()->touchMenu1();
    pilot.waitUntilGone<MiniPopup>();
    // A failed download must leave the package marked as missing, or the second tap would not
    // fetch it.
    EXPECT_TRUE(packages::needsDownload(kind));

    server.clearFaults();
    tapSeat(seat);
    pilot.waitFor<DownloadManager>();
    pilot.step(2);
    shot("room_download");
    auto& info = pilot.waitFor<SlotLobbyInfoPopup>();
    EXPECT_EQ(info.seatNumber, seat + 1) << "the record opens for the seat touched, without another touch";
    EXPECT_FALSE(packages::needsDownload(kind));
}

TEST_F(Room, TheArrowsWalkRoundTheRowPastWhatIsComingSoon) {
    // The whole row is set to 0 first, then position 13 alone to 3, the value for coming soon, so
    // the one gap in the row is known.
    for (int position = 0; position < kMachineCount; ++position)
        GameInfo::set(fmt::format("slot{}", position), 0);
    GameInfo::set("slot13", 3);  // Lantern Hollow
    struct Step {
        SlotKind from;
        std::string_view arrow;
        SlotKind to;
    };
    for (const auto& [from, arrow, to] : {
             Step{SlotKind::DidIrived, "right", SlotKind::DovedUrudOdoda},
             Step{SlotKind::DovedUrudOdoda, "left", SlotKind::DidIrived},
             Step{SlotKind::VadozOrave, "left", SlotKind::DazevazAdiviviv},
             Step{SlotKind::DazevazAdiviviv, "right", SlotKind::VadozOrave},
         }) {
        openRoom(from);
        pilot.tap(arrow);
        // An impatient player touches again while the rooms slide.
        pilot.tapAt(screen::centerOf(*pilot.find(arrow)));
        pilot.tapAt(screen::centerOf(*pilot.find("seat0")));
        pilot.wait(0.4);
        shot("room_slide");
        EXPECT_FALSE(pilot.find<SlotLobbyInfoPopup>());
        // room() waits for the slide to end, so it has to come before the count of rooms: by then
        // the old one must be gone. A second arrow touch that had counted would have led one room
        // too far.
        EXPECT_EQ(room().slotKind(), to) << arrow << " from " << toInt(from);
        EXPECT_EQ(GameInfo::getInstance().currentSlotKind, to);
        EXPECT_EQ(pilot.findAll<SlotLobby>().size(), 1U);
    }

    for (int position = 0; position < kMachineCount; ++position)
        GameInfo::set(fmt::format("slot{}", position), 3);
    openRoom(SlotKind::Classic);
    // With each position coming soon, the search for the next room must stop after one round
    // instead of going on for ever.
    pilot.tap("right");
    EXPECT_EQ(room().slotKind(), SlotKind::Classic) << "a row of nothing but coming soon turns back to the room";
}

TEST_F(Room, EightRoomsShowTheirJackpotCreepingUp) {
    struct Figure {
        SlotKind machine;
        Chips pool;
        Chips shown;
    };
    // The starting figures follow from the pool: an empty one gives 16,000,000 * 0.99 = 15,840,000
    // or 187,500,000 * 0.99 = 185,625,000, while 1,000,000 gives 1,000,000 * 0.98 * 0.65 =
    // 637,000.
    for (const auto& [machine, pool, shown] : {
             Figure{SlotKind::DoredeZave, 0, 8'000'000'000},
             Figure{SlotKind::DovedUrudOdoda, 0, 185'625'000},
             Figure{SlotKind::ZurazivudUdErorori, 0, 15'840'000},
             Figure{SlotKind::VorpaHitStars, 0, 15'840'000},
             Figure{SlotKind::ViridiReDazovir, 1'000'000, 637'000},
             Figure{SlotKind::DazevazAdiviviv, 1'000'000, 400'000},
         }) {
        GameInfo::set(rules::machineEntry(machine).jackpotPoolKey, pool);
        openRoom(machine);
        auto* digits = pilot.find<BasePayoutMoney>("_jackpotMoneyLabel");
        auto* text = pilot.find<BaseBMLabel>();
        CountingFigure* figure = text ? static_cast<CountingFigure*>(text) : digits;
        ASSERT_TRUE(figure) << toInt(machine);
        shot(fmt::format("room_jackpot_{}", toInt(machine)));
        EXPECT_EQ(figure->currentValue(), shown) << toInt(machine);
        pilot.wait(10.1);
        pilot.waitFor([&] { return !figure->isCounting(); }, "the figure to settle");
        // Just over ten seconds must bring a rise of 600 to 999 chips in all: a still figure
        // fails, and so does one that rose by that much twice.
        EXPECT_GE(figure->currentValue(), shown + 600);
        EXPECT_LE(figure->currentValue(), shown + 999);
    }
    openRoom(SlotKind::DidIrived);
    EXPECT_FALSE(room().hasTimer("updateJackpotLabel"));
}

/// A figure of a tile or a room, worked out from a machine's pool.
using PoolFigure = Chips (*)(Chips pool);

// Ties a machine to its tile's label and to the two formulas for its pool. Both take the pool as
// it is when the test runs, so no pool amount is fixed here.
struct OnePool {
    SlotKind machine;
    std::string_view tile;
    /// What the tile shows on entering the lobby, in single precision.
    PoolFigure tileFirst;
    /// What the room shows on entering it, in double precision.
    PoolFigure room;
};

Chips single(float figure) {
    return static_cast<Chips>(figure);
}

// The 16,000,000 is added in whole chips, and rounding sets in with the cast to float: a pool of
// 4,000,001 gives 20,000,001, which float holds as 20,000,000, and the tile shows 17,000,000.
Chips seededTile(Chips pool) {
    return single(static_cast<float>(pool + 16'000'000) * 0.85f);
}

// Takes the same sum as the tile but 99% of it, so an empty pool reads 15,840,000 here against
// 13,600,000 there.
Chips seededRoom(Chips pool) {
    return static_cast<Chips>(static_cast<double>(pool + 16'000'000) * 0.99);
}

// clang-format off
const OnePool kJackpotMachines[]{
    {SlotKind::DovedUrudOdoda, "_beatJackpotLabel",
     [](Chips p) { return single((static_cast<float>(p) * 0.49f + 187'500'000.f) * 0.85f); },
     [](Chips p) { return static_cast<Chips>((static_cast<double>(p) * 0.49 + 187'500'000) * 0.99); }},
    {SlotKind::ZurazivudUdErorori, "_dorovizJackpotLabel", seededTile, seededRoom},
    {SlotKind::VezavizorOzozovev, "_reravezudJackpotLabel", seededTile, seededRoom},
    {SlotKind::DoredeZave, "_zeusJackpotLabel",
     [](Chips p) { return single(static_cast<float>(p) * 0.6f + 8'000'000'000.f); },
     [](Chips p) { return static_cast<Chips>(static_cast<double>(p) * 0.74 + 8'000'000'000); }},
    {SlotKind::VorpaHitStars, "_starsJackpotLabel", seededTile, seededRoom},
    {SlotKind::DuveroveruzOrera, "_millionaireJackpotLabel",
     [](Chips p) { return single(static_cast<float>(p) * 0.98f * 0.85f); },
     [](Chips p) { return static_cast<Chips>(static_cast<double>(p) * 0.98 * 0.99); }},
    {SlotKind::ViridiReDazovir, "_viridiReDazovirJackpotLabel",
     [](Chips p) { return single(static_cast<float>(p) * 0.98f); },
     [](Chips p) { return static_cast<Chips>(static_cast<double>(p) * 0.98 * 0.65); }},
    {SlotKind::DazevazAdiviviv, "_dazevazAdivivivJackpotLabel",
     [](Chips) { return Chips{0}; },
     [](Chips p) { return static_cast<Chips>(static_cast<double>(p) * 0.5 * 0.8); }},
};
// clang-format on

CountingFigure* roomFigure(Pilot& pilot) {
    if (auto* text = pilot.find<BaseBMLabel>()) return text;
    return pilot.find<BasePayoutMoney>("_jackpotMoneyLabel");
}

TEST_F(Room, EveryJackpotTileRoomAndMachineShowTheOnePoolThatTheServerPays) {
    for (const auto& [machine, tile, tileFirst, roomShown] : kJackpotMachines) {
        SCOPED_TRACE(rules::machineEntry(machine).title);
        const Chips pool = GameInfo::getll(rules::machineEntry(machine).jackpotPoolKey);
        // As on a first visit, and before the first count.
        director().service<JackpotLabels::ShownFigures>() = {};
        rebuildLobby();
        auto* figure = pilot.find<CountingFigure>(tile);
        ASSERT_TRUE(figure);
        // Read before any wait, because the figure counts up from here and would no longer match
        // the formula.
        EXPECT_EQ(figure->currentValue(), tileFirst(pool));
        pilot.waitFor<SlotScrollLayer>().setSlotPos(machine);
        pilot.wait(1.5);
        journeys::dismissPopups(pilot);
        shot(fmt::format("tile_jackpot_{}", toInt(machine)));

        openRoom(machine);
        CountingFigure* inRoom = roomFigure(pilot);
        ASSERT_TRUE(inRoom);
        EXPECT_EQ(inRoom->currentValue(), roomShown(pool));
        shot(fmt::format("room_pool_{}", toInt(machine)));

        journeys::enterMachine(pilot, machine);
        const ServerValue told = GameInfo::getJSON("lastGameInfo")["jackpot_prize_pool"];
        ASSERT_TRUE(told) << "the machine is told its pool";
        EXPECT_EQ(told.toChips(), pool) << "the machine shows and pays the pool of its tile";
        pilot.wait(3);
        shot(fmt::format("machine_jackpot_{}", toInt(machine)));
        journeys::revisitLobby(pilot);
        journeys::dismissPopups(pilot);
    }
}

TEST_F(Room, ATileTakesItsFigureUpWhereItWasUnlessThePoolPaidOut) {
    const std::string key(rules::machineEntry(SlotKind::VezavizorOzozovev).jackpotPoolKey);
    // Looks the label up each time, since rebuilding the lobby replaces its nodes and a kept
    // pointer would outlive its tile.
    const auto tile = [&] { return pilot.find<CountingFigure>("_reravezudJackpotLabel"); };
    pilot.wait(20);
    const Chips seen = tile()->currentValue();
    EXPECT_GT(seen, seededTile(GameInfo::getll(key)));

    openRoom(SlotKind::VezavizorOzozovev);
    rebuildLobby();
    EXPECT_GE(tile()->currentValue(), seen) << "on entering";
    pilot.wait(1.5);
    EXPECT_GE(tile()->currentValue(), seen) << "once its count has begun";

    openRoom(SlotKind::VezavizorOzozovev);
    // One chip less is enough: a pool that shrank has paid out, so the tile starts again at 85% of
    // the seeded sum instead of at the figure last seen.
    GameInfo::set(key, GameInfo::getll(key) - 1);
    rebuildLobby();
    EXPECT_EQ(tile()->currentValue(), seededTile(GameInfo::getll(key))) << "after the pool paid out";
}

}  // namespace
}  // namespace vorpa
