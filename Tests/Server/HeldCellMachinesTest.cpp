#include <set>

#include "Rules/Machines/VodudeReriduro.h"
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

    static Chips paidFor(const rules::Window& window) {
        return rules::evaluate(kVodudeReriduro, window).total * kLineBet;
    }
};

TEST_F(PumpkinPatch, BombsTurnTheirCrossesIntoTheDrawnPumpkinUnlessTheExtraBonusPaysTwoBetsInstead) {
    const rules::Window landed(kVodudeReriduro.strips[rules::kNormalStrips], kThreeBombs, 3);
    rules::Window turned = landed;
    rules::applyPumpkinBombs(turned, 6);
    ASSERT_EQ(turned.count({rules::kPumpkinBomb}), 0);

    const Json bombs = spin({.stops = kThreeBombs, .members = {{"bomb", 6}, {"extraBonus", 0}}});
    EXPECT_EQ(numberOf(bombs.at("win_money")), paidFor(turned));
    EXPECT_GT(paidFor(turned), paidFor(landed));
    EXPECT_EQ(bombs.at("bomb"), "6");

    const Json extra = spin({.stops = kThreeBombs, .members = {{"bomb", 6}, {"extraBonus", 1}}});
    EXPECT_EQ(extra.at("extraBonus"), "1");
    EXPECT_EQ(numberOf(extra.at("win_money")), paidFor(landed) + 2 * kTotalBet) << "the bombs stay as they landed";

    const Json noBomb = spin({.stops = {0, 0, 0, 0, 0}, .members = {{"extraBonus", 1}}});
    EXPECT_EQ(noBomb.at("extraBonus"), "0") << "no bomb, no extra bonus";

    std::set<std::int64_t> targets;
    for (int paid = 0; paid < 60; ++paid) {
        targets.insert(numberOf(spin({}).at("bomb")));
    }
    EXPECT_EQ(targets, (std::set<std::int64_t>{4, 5, 6, 7}));
}

TEST_F(PumpkinPatch, AFreeSpinPaysTheWindowAtTheEndOfItsRainbowChainAndHasNoBombs) {
    const Json trigger = spin({.outcomeClass = OutcomeClass::FreeSpins});
    EXPECT_EQ(trigger.at("left_bonus_spin"), "5");
    const auto longChain = [](const server::Outcome& outcome) {
        return rules::rainbowRespins(outcome.stops).steps.size() >= 3;
    };
    for (int left = 4; left >= 0; --left) {
        const Json free = spin({.where = longChain}, true);
        const rules::RespinChain chain = rules::rainbowRespins(stopsOf(free));
        EXPECT_GE(chain.steps.size(), 3u);
        EXPECT_EQ(numberOf(free.at("win_money")), paidFor(chain.window));
        EXPECT_EQ(free.at("bomb"), "0");
        EXPECT_EQ(free.at("extraBonus"), "0");
        EXPECT_EQ(free.at("enter_bonus"), "0");
        EXPECT_EQ(free.at("left_bonus_spin"), std::to_string(left)) << "the respins cost no free spin";
    }
}

}  // namespace
}  // namespace vorpa
