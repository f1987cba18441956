/*
 * Checks two machines whose windows change after the reels stop. On the first, bombs turn symbols
 * on paid spins, and free spins run through a chain of respins. On the second, jewels are held
 * from one free spin to the next, and their count is paid when the run ends. Spins are forced by
 * stops, outcome class, members or a condition on the outcome, and the expected pays come from the
 * rules applied to the stops told.
 */
#include <set>

#include <fmt/format.h>

#include "Rules/Machines/VodudeReriduro.h"
#include "Rules/Machines/ZurazivudUdErorori.h"
#include "Server/Machines/Machine.h"
#include "Tests/Support/ServerTest.h"

namespace vorpa {
namespace {

using rules::kVodudeReriduro;
using server::ForcedSpin;
using server::OutcomeClass;

constexpr Chips kLineBet = 1'000;
constexpr Chips kTotalBet = 40 * kLineBet;
/// A bomb in the middle row of the first, middle and last reels.
const rules::Stops kThreeBombs{21, 5, 16, 3, 7};

class PumpkinPatch : public ServerTest {
protected:
    PumpkinPatch() {
        server.setBalance(100'000'000);
        ask("enter_game", {{"slot_kind", std::to_string(toInt(SlotKind::VodudeReriduro))}, {"tier", "0"}});
    }

    Json spin(ForcedSpin forced, bool isFree = false) {
        server.script(std::move(forced));
        return ask("game", spinOf(SlotKind::VodudeReriduro, kTotalBet, isFree));
    }

    // Pays are worked out in line bets and turned into chips here, so a total of 5 gives 5'000.
    static Chips paidFor(const rules::Window& window) {
        return rules::evaluate(kVodudeReriduro, window).total * kLineBet;
    }
};

TEST_F(PumpkinPatch, BombsTurnTheirCrossesIntoTheDrawnPumpkinUnlessTheExtraBonusPaysTwoBetsInstead) {
    const rules::Window landed(kVodudeReriduro.strips[rules::kNormalStrips], kThreeBombs, 3);
    rules::Window turned = landed;
    // Applies the bombs as the server should, with 6 as the drawn target, to get the window that
    // the spin must pay.
    rules::applyPumpkinBombs(turned, 6);
    ASSERT_EQ(turned.count({rules::kPumpkinBomb}), 0);

    // Both draws are forced, since a drawn extra bonus would keep the bombs from turning anything.
    const Json bombs = spin({.stops = kThreeBombs, .members = {{"bomb", 6}, {"extraBonus", 0}}});
    EXPECT_EQ(numberOf(bombs.at("win_money")), paidFor(turned));
    // The turned window has to pay more than the landed one, or the check above could not tell
    // them apart.
    EXPECT_GT(paidFor(turned), paidFor(landed));
    EXPECT_EQ(bombs.at("bomb"), "6");

    const Json extra = spin({.stops = kThreeBombs, .members = {{"bomb", 6}, {"extraBonus", 1}}});
    EXPECT_EQ(extra.at("extraBonus"), "1");
    // Two bets are 80'000 chips, added to the line pay of the unturned window.
    EXPECT_EQ(numberOf(extra.at("win_money")), paidFor(landed) + 2 * kTotalBet) << "the bombs stay as they landed";

    const Json noBomb = spin({.stops = {0, 0, 0, 0, 0}, .members = {{"extraBonus", 1}}});
    EXPECT_EQ(noBomb.at("extraBonus"), "0") << "no bomb, no extra bonus";

    std::set<std::int64_t> targets;
    // Unforced spins must between them show all four targets and nothing else. A 0 would fail too,
    // so a paid spin tells a target whether or not a bomb landed.
    for (int paid = 0; paid < 60; ++paid) {
        targets.insert(numberOf(spin({}).at("bomb")));
    }
    EXPECT_EQ(targets, (std::set<std::int64_t>{4, 5, 6, 7}));
}

TEST_F(PumpkinPatch, AFreeSpinPaysTheWindowAtTheEndOfItsRainbowChainAndHasNoBombs) {
    const Json trigger = spin({.outcomeClass = OutcomeClass::FreeSpins});
    EXPECT_EQ(trigger.at("left_bonus_spin"), "5");
    // Demands at least three steps, so that the final window is reached through several respins
    // and not by the first stop alone.
    const auto longChain = [](const server::Outcome& outcome) {
        return rules::rainbowRespins(outcome.stops).steps.size() >= 3;
    };
    for (int left = 4; left >= 0; --left) {
        const Json free = spin({.where = longChain}, true);
        // The answer tells the first stops; running the chain again from them gives the window
        // that is paid.
        const rules::RespinChain chain = rules::rainbowRespins(stopsOf(free));
        EXPECT_GE(chain.steps.size(), 3u);
        EXPECT_EQ(numberOf(free.at("win_money")), paidFor(chain.window));
        EXPECT_EQ(free.at("bomb"), "0");
        EXPECT_EQ(free.at("extraBonus"), "0");
        EXPECT_EQ(free.at("enter_bonus"), "0");
        EXPECT_EQ(free.at("left_bonus_spin"), std::to_string(left)) << "the respins cost no free spin";
    }
}

constexpr SlotKind kRiches = SlotKind::ZurazivudUdErorori;

/// The crown jewels that stand round the centre of a spin's window, held ones included.
int ringJewels(const server::Outcome& outcome) {
    rules::Window ring = outcome.window;
    // Blanks the centre in a copy, so a jewel there is not counted and the outcome itself stays as
    // it was.
    ring[rules::kZurazivudUdErororiCentre] = rules::kNoSymbol;
    return ring.count({rules::kZurazivudUdErororiJackpot});
}

class NinefoldRiches : public ServerTest {
protected:
    NinefoldRiches() {
        server.setBalance(100'000'000);
        enter();
    }

    Json enter() { return ask("enter_game", {{"slot_kind", std::to_string(toInt(kRiches))}, {"tier", "0"}}); }

    Json spin(ForcedSpin forced, bool isFree = false) {
        server.script(std::move(forced));
        return ask("game", spinOf(kRiches, kTotalBet, isFree));
    }

    /// A free spin whose ring shows `jewels` crown jewels, held ones included.
    Json freeSpinWith(int jewels) {
        return spin({.where = [=](const server::Outcome& outcome) { return ringJewels(outcome) == jewels; }}, true);
    }
};

TEST_F(NinefoldRiches, TheMedallionOpensFreeSpinsWhoseJewelsAreHeldAndOnlyTheLastPaysTheirCount) {
    const Json trigger = spin({.outcomeClass = OutcomeClass::FreeSpins});
    const rules::Window shown(rules::kZurazivudUdErororiStrips, stopsOf(trigger), 3);
    EXPECT_EQ(shown[rules::kZurazivudUdErororiCentre], rules::kZurazivudUdErororiScatter);
    EXPECT_EQ(trigger.at("left_bonus_spin"), "5");

    // Four jewels would be enough for a prize, but nothing is paid before the run ends.
    const Json first = freeSpinWith(4);
    EXPECT_EQ(first.at("win_money"), "0");
    EXPECT_EQ(first.at("bonus_count"), "0");
    EXPECT_EQ(first.at("bonus_money"), "0");

    // The entry tells the held cells by their numbers, row by row from the bottom.
    const Json entry = enter().at("game_info");
    int held = 0;
    for (int number = 1; number <= 9; ++number) {
        // A held jewel is told as 8 and a free cell as 0. Number 5 is the centre, which holds
        // nothing here.
        held += entry.at(fmt::format("arr{}", number)) == "8" ? 1 : 0;
    }
    EXPECT_EQ(held, 4);
    EXPECT_EQ(entry.at("arr5"), "0");
    EXPECT_EQ(entry.at("left_bonus_spin"), "4");

    for (int left = 3; left >= 1; --left) {
        // The four held jewels already make up the count, so asking for four means that no new one
        // lands on the ring.
        const Json free = freeSpinWith(4);
        EXPECT_EQ(free.at("bonus_count"), "0");
        EXPECT_EQ(free.at("left_bonus_spin"), std::to_string(left));
    }
    const Chips balance = server.balance();
    // Asks for a jewel in the centre besides the four on the ring, which makes the count 5.
    const Json last =
        spin({.where =
                  [](const server::Outcome& outcome) {
                      return ringJewels(outcome) == 4 &&
                             outcome.window[rules::kZurazivudUdErororiCentre] == rules::kZurazivudUdErororiJackpot;
                  }},
             true);
    EXPECT_EQ(last.at("left_bonus_spin"), "0");
    EXPECT_EQ(last.at("bonus_count"), "5");
    EXPECT_EQ(last.at("win_money"), "0");
    const Chips bonus = numberOf(last.at("bonus_money"));
    // Five jewels pay 150 line bets, or 150'000 chips. A free spin costs nothing, so the balance
    // grows by this and any jackpot money.
    EXPECT_EQ(bonus, 150 * kLineBet);
    EXPECT_EQ(server.balance(), balance + bonus + numberOf(last.at("jackpot_money")));
    EXPECT_EQ(enter().at("game_info").at("arr1"), "0") << "the run's end frees its cells";
}

TEST_F(NinefoldRiches, AJewelHeldOnWhatWouldBeTheLastFreeSpinGivesOneMore) {
    spin({.outcomeClass = OutcomeClass::FreeSpins});
    // Four spins without a jewel bring the count of five down to 1.
    for (int left = 4; left >= 1; --left) {
        EXPECT_EQ(freeSpinWith(0).at("left_bonus_spin"), std::to_string(left));
    }
    // This spin would bring the count to 0, but its new jewel adds one and leaves 1.
    const Json held = freeSpinWith(1);
    EXPECT_EQ(held.at("left_bonus_spin"), "1");
    EXPECT_EQ(held.at("bonus_count"), "0");
    // The jewel is still held and no other lands on the ring, so nothing extends the run again.
    const Json last = freeSpinWith(1);
    EXPECT_EQ(last.at("left_bonus_spin"), "0");
    // The exact count is left open, because ringJewels does not look at the centre: it may be 1 or
    // 2.
    EXPECT_NE(last.at("bonus_count"), "0");
    EXPECT_EQ(last.at("bonus_money"), "0") << "fewer than four jewels win nothing";
}

}  // namespace
}  // namespace vorpa
