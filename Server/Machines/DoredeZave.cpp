#include "Rules/Machines/DoredeZave.h"

#include <array>

#include <fmt/format.h>

#include "Server/Machines/ChanceRun.h"
#include "Server/Refusal.h"

namespace vorpa::server {
namespace {

using rules::ZeusEvent;

constexpr const char* kEventKind = "eventkind";
/// The free spins that the spin awards.
constexpr const char* kBonusSpins = "getBonusSpin";

// The pick of a jar and of coins, which a spin announces and which the player then plays coin by coin.
constexpr int kPickRound = 1;
constexpr const char* kOpensPick = "isJackpotSelect";
constexpr const char* kTier = "select_jackpot";
constexpr const char* kPicks = "leftSelectNum";
/// The jars lit beside the one that the ball lands on, one bit for each tier.
constexpr const char* kLitJars = "lit_jars";
constexpr const char* kJackpotTaken = "jackpot_taken";
constexpr int kCoins = 5;
/// A coin opened is told as this and its face.
constexpr int kOpened = 10;
constexpr std::array<const char*, rules::kZeusJackpotCount> kJarFlags{
    "is_grand_jackpot", "is_huge_jackpot", "is_major_jackpot", "is_minor_jackpot", "is_mini_jackpot"};

/// What a coin shows: the jackpot, free spins, and chips of fifty bets or more, twenty and ten.
enum Face { JackpotFace = 0, SpinsFace = 1, MegaChipsFace = 2, TwentyFace = 3, TenFace = 4 };

/// Now and then a featureless paid spin charges the reels with lightning: three to six featureless spins, then a storm
/// that strikes clouds into the window.
constexpr ChanceRun kSuperBonus{.member = "is_super_bonus_mode",
                                .left = "super_bonus_left",
                                .roll = "super_bonus_roll",
                                .odds = 400,
                                .shortest = 3,
                                .lengths = 4};

struct Weighted {
    int value;
    int weight;
};
/// The jars' tiers from the grand to the mini, and how many coins are picked.
constexpr std::array kTierChances{Weighted{0, 2}, Weighted{1, 8}, Weighted{2, 20}, Weighted{3, 30}, Weighted{4, 40}};
constexpr std::array kPickChances{Weighted{1, 40}, Weighted{2, 40}, Weighted{3, 20}};
/// What a coin holds: the jackpot once, free spins, or chips.
constexpr std::array kPrizeChances{Weighted{JackpotFace, 10}, Weighted{SpinsFace, 30}, Weighted{-1, 60}};
constexpr std::array kSpinChances{Weighted{5, 1}, Weighted{10, 1}};
/// Chips in total bets.
constexpr std::array kChipChances{Weighted{10, 4}, Weighted{20, 3}, Weighted{50, 2}, Weighted{100, 1}};

template <std::size_t N>
int drawOne(const std::array<Weighted, N>& chances, Random& random) {
    return chances[random.weighted(chances, &Weighted::weight)].value;
}

Face faceOfChips(int bets) {
    return bets >= 50 ? MegaChipsFace : bets >= 20 ? TwentyFace : TenFace;
}

std::string coinKey(int coin) {
    return fmt::format("coin{}", coin);
}

/// A coin's face as the client is told it: 10 and the face once open, else 0.
int toldCoin(const MachineState& state, int coin) {
    const auto found = state.round.find(coinKey(coin));
    return found == state.round.end() ? 0 : static_cast<int>(found->second);
}

std::int64_t roundValue(const MachineState& state, const char* name) {
    const auto found = state.round.find(name);
    return found == state.round.end() ? 0 : found->second;
}

struct EventChance {
    ZeusEvent event;
    int weight;
};

/// How often a paid spin stages each event, before the class of the spin is drawn: a class keeps only the events that
/// fit it, so the events of one class come in these proportions and the class's odds say how often. Midas turns to
/// the four treasures at 1:2:3:4 and Dionysus multiplies by 2, 3, 5 and 10 at 50:30:15:5.
constexpr std::array kEventChances{
    EventChance{ZeusEvent::None, 1000},
    EventChance{ZeusEvent::StormOfThirty, 2},
    EventChance{ZeusEvent::StormOfTwenty, 4},
    EventChance{ZeusEvent::StormOfTen, 60},
    EventChance{ZeusEvent::StormOfFifteen, 40},
    EventChance{ZeusEvent{5}, 3},
    EventChance{ZeusEvent{6}, 6},
    EventChance{ZeusEvent{7}, 9},
    EventChance{ZeusEvent{8}, 12},
    EventChance{ZeusEvent{9}, 150},
    EventChance{ZeusEvent{10}, 90},
    EventChance{ZeusEvent{11}, 45},
    EventChance{ZeusEvent{12}, 15},
    EventChance{ZeusEvent::Jars, 75},
};

/// The jars lit for a pick of `tier`: it, and one to three others.
int litJars(int tier, Random& random) {
    int lit = 1 << tier;
    for (int others = random.between(1, 3); others > 0;) {
        const int jar = random.between(0, rules::kZeusJackpotCount - 1);
        if ((lit >> jar & 1) != 0) continue;
        lit |= 1 << jar;
        --others;
    }
    return lit;
}

ZeusEvent eventOf(const Outcome& outcome) {
    return rules::zeusEventOf(outcome.member(kEventKind));
}

/// Zeus's temple: forty lines paid by the screen's table, and the events that the god stages in paid spins. Storm
/// clouds on the leading reels, or a storm, open free spins among the clouds; Midas turns the window to one treasure;
/// Dionysus multiplies a win.
class DoredeZaveMachine : public Machine {
public:
    DoredeZaveMachine(Odds paidOdds, Odds freeOdds) : Machine(rules::kDoredeZave, paidOdds, freeOdds) {}

    /// The jars' pool, which every player's paid spins feed; the lobby shows it too.
    Reach reach() const override { return Reach::FreeSpins; }

    std::optional<SharedPool> sharedPool() const override {
        return SharedPool{.seed = 8'000'000'000, .feedPerMille = 10};
    }

    void addAnswerKeys(const Numbers& members, Json& response) const override {
        const auto told = [&members](const char* name) { return members.contains(name) ? members.at(name) : 0; };
        response[kEventKind] = told(kEventKind);
        response[kBonusSpins] = told(kBonusSpins);
        response[kOpensPick] = told(kOpensPick);
        response[kSuperBonus.member] = told(kSuperBonus.member);
        if (told(kOpensPick) == 0) return;
        const std::int64_t lit = told(kLitJars);
        response.erase(kLitJars);
        for (int jar = 0; jar < rules::kZeusJackpotCount; ++jar) {
            response[kJarFlags[jar]] = lit >> jar & 1;
        }
        response["select_index_list"] = "0,0,0,0,0";
    }

    void addEntryKeys(const MachineState& state, Json& gameInfo) const override {
        gameInfo[kSuperBonus.member] = kSuperBonus.leftOf(state) > 0 ? 1 : 0;
        if (state.roundOwed != kPickRound) return;
        gameInfo["is_bonus_mode"] = 1;
        gameInfo["is_jackpot_mode"] = 1;
        gameInfo[kTier] = roundValue(state, kTier);
        gameInfo[kPicks] = roundValue(state, kPicks);
        tellJars(state, gameInfo);
        for (int coin = 0; coin < kCoins; ++coin) {
            gameInfo[fmt::format("select{}", coin)] = toldCoin(state, coin);
        }
    }

    OutcomeClass classOf(const Outcome& outcome) const override {
        return outcome.member(kOpensPick) != 0 ? OutcomeClass::Feature : Machine::classOf(outcome);
    }

    std::string stepOf(const RoundAsk& ask) const override {
        return coinKey(ask.sent.number("select_idx", 0, kCoins - 1).value_or(-1));
    }

    RoundOutcome playRound(MachineState& state, const RoundAsk& ask, Chips totalBet, Random& random) const override {
        const int coin = ask.sent.number("select_idx", 0, kCoins - 1).value_or(-1);
        require(coin >= 0, "Pick one of the coins.");
        // A coin asked for again is told again, and pays nothing more.
        if (toldCoin(state, coin) != 0) return {tellCoins(state, coin, false), 0};
        return openCoin(state, coin, totalBet, random);
    }

    RoundAsk typicalAsk(const MachineState& state) const override {
        int coin = 0;
        while (coin < kCoins - 1 && toldCoin(state, coin) != 0) {
            ++coin;
        }
        RoundAsk ask = Machine::typicalAsk(state);
        ask.sent.number = [coin](const std::string& name, int, int) {
            return std::optional<int>{name == "select_idx" ? coin : 1};
        };
        return ask;
    }

protected:
    Odds oddsOf(const Spin& spin) const override { return kSuperBonus.oddsOf(spin, Machine::oddsOf(spin)); }

    Numbers drawMembers(const Spin& spin, Random& random) const override {
        if (spin.isFree || spin.isRespin) return {{kEventKind, 0}};
        const int tier = drawOne(kTierChances, random);
        Numbers members{{kEventKind, static_cast<int>(eventToStage(spin, random))},
                        {kTier, tier},
                        {kPicks, drawOne(kPickChances, random)},
                        {kLitJars, litJars(tier, random)}};
        kSuperBonus.draw(spin, random, members);
        return members;
    }

    void applyFeature(const Spin&, Outcome& outcome) const override {
        const ZeusEvent event = eventOf(outcome);
        if (!rules::isMidas(event)) return;
        std::ranges::fill(outcome.window.symbols(), rules::midasTreasure(event));
    }

    void judge(const Spin& spin, Outcome& outcome) const override {
        ZeusEvent event = eventOf(outcome);
        const bool hasClouds = rules::cloudsFromFirstReel(outcome.window) >= rules::kDoredeZaveCloudsForFreeSpins;
        // A storm that brings its clouds needs them on the reels, and Dionysus a win to multiply.
        const bool needsClouds = rules::isStorm(event) && !rules::strikesClouds(event);
        if ((needsClouds && !hasClouds) || (rules::isDionysus(event) && outcome.pay == 0)) event = ZeusEvent::None;
        outcome.members[kEventKind] = static_cast<int>(event);

        if (rules::isStorm(event)) {
            outcome.freeSpinsWon = rules::stormFreeSpins(event);
        } else if (hasClouds) {
            outcome.freeSpinsWon = spin.isFree ? rules::kDoredeZaveFreeSpinsAgain : rules::kDoredeZaveFreeSpins;
        }
        if (rules::isDionysus(event)) outcome.pay *= rules::dionysusFactor(event);
        // The jars come with their event, or on the first three reels of a spin without one.
        const bool opensPick =
            !spin.isFree && (event == ZeusEvent::Jars || (event == ZeusEvent::None && hasJars(outcome)));
        if (opensPick) outcome.freeSpinsWon = 0;
        if (!opensPick) {
            for (const char* pickOnly : {kTier, kPicks, kLitJars}) {
                outcome.members.erase(pickOnly);
            }
        }
        outcome.members[kOpensPick] = opensPick ? 1 : 0;
        outcome.hasFeature = rules::isMidas(event) || rules::isDionysus(event) || opensPick;
        outcome.members[kBonusSpins] = outcome.freeSpinsWon;
        kSuperBonus.judge(spin, outcome, event == ZeusEvent::None && !outcome.hasFeature && outcome.freeSpinsWon == 0);
    }

    void settle(const Spin& spin, const Outcome& outcome, MachineState& state) const override {
        Machine::settle(spin, outcome, state);
        kSuperBonus.settle(spin, outcome, state);
        if (outcome.member(kOpensPick) == 0) return;
        state.roundOwed = kPickRound;
        state.round = {
            {kTier, outcome.member(kTier)}, {kPicks, outcome.member(kPicks)}, {kLitJars, outcome.member(kLitJars)}};
    }

private:
    /// The super bonus stages nothing until its last spin, whose storm strikes thirty clouds once in three, else
    /// twenty.
    static ZeusEvent eventToStage(const Spin& spin, Random& random) {
        if (kSuperBonus.isLast(spin)) {
            return random.between(1, 3) == 1 ? ZeusEvent::StormOfThirty : ZeusEvent::StormOfTwenty;
        }
        if (kSuperBonus.isWithin(spin)) return ZeusEvent::None;
        return kEventChances[random.weighted(kEventChances, &EventChance::weight)].event;
    }

    static bool hasJars(const Outcome& outcome) {
        for (int column = 0; column < 3; ++column) {
            const auto cells = outcome.window.column(column);
            if (std::ranges::find(cells, rules::kDoredeZaveJar) == cells.end()) return false;
        }
        return true;
    }

    static void tellJars(const MachineState& state, Json& members) {
        const std::int64_t lit = roundValue(state, kLitJars);
        for (int jar = 0; jar < rules::kZeusJackpotCount; ++jar) {
            members[kJarFlags[jar]] = lit >> jar & 1;
        }
    }

    /// The coins as the client shows them, with the face that `coin` found; at the end, the faces of the closed ones.
    static Json tellCoins(const MachineState& state, int coin, bool isLast, Random* random = nullptr) {
        std::array<int, kCoins> faces{};
        for (int each = 0; each < kCoins; ++each) {
            const int told = toldCoin(state, each);
            faces[each] = told != 0          ? told - kOpened
                          : isLast && random ? random->between(int{SpinsFace}, int{TenFace})
                                             : 0;
        }
        const int face = toldCoin(state, coin) - kOpened;
        Json members = {{"select_value", face},
                        {"select_index_list", fmt::to_string(fmt::join(faces, ","))},
                        {kTier, roundValue(state, kTier)},
                        {"is_jackpot", face == JackpotFace},
                        {"is_freespin", face == SpinsFace},
                        {"is_money", face >= MegaChipsFace},
                        {"get_freespin", 0},
                        {"get_money", 0},
                        {"get_jackpot_money", 0},
                        {"end_select_mode", isLast || state.roundOwed == 0},
                        {"left_bonus_spin", state.freeSpins}};
        return members;
    }

    /// The coin's prize: the jackpot once a pick, free spins or chips.
    static int drawPrize(const MachineState& state, Random& random) {
        const bool jackpotLeft = roundValue(state, kJackpotTaken) == 0;
        int prize = drawOne(kPrizeChances, random);
        while (prize == JackpotFace && !jackpotLeft) {
            prize = drawOne(kPrizeChances, random);
        }
        return prize;
    }

    RoundOutcome openCoin(MachineState& state, int coin, Chips totalBet, Random& random) const {
        const int prize = drawPrize(state, random);
        RoundOutcome outcome;
        int face = prize;
        int spins = 0;
        if (prize == SpinsFace) {
            spins = drawOne(kSpinChances, random);
            state.freeSpins += spins;
        } else if (prize != JackpotFace) {
            const int bets = drawOne(kChipChances, random);
            face = faceOfChips(bets);
            outcome.win = bets * totalBet;
        }
        state.round[coinKey(coin)] = kOpened + face;
        const bool isLast = --state.round[kPicks] <= 0;
        if (prize == JackpotFace) state.round[kJackpotTaken] = 1;
        if (isLast) state.roundOwed = 0;

        outcome.members = tellCoins(state, coin, isLast, &random);
        outcome.members["get_freespin"] = spins;
        outcome.members["get_money"] = outcome.win;
        if (prize == JackpotFace) {
            const auto tier = static_cast<rules::ZeusJackpot>(roundValue(state, kTier));
            // Every tier tells its prize as the jackpot's; the game pays the smallest two as chips.
            outcome.poolWin = [tier, totalBet](Chips pool) { return rules::zeusJackpotPrize(tier, pool, totalBet); };
            outcome.poolWinMember = "get_jackpot_money";
        }
        return outcome;
    }
};

}  // namespace

const Machine& doredeZaveMachine() {
    static const DoredeZaveMachine machine(
        {.loss = 920, .smallWin = 600, .goodWin = 265, .bigWin = 19, .feature = 18, .freeSpins = 12},
        {.loss = 400, .smallWin = 300, .goodWin = 240, .bigWin = 10});
    return machine;
}

}  // namespace vorpa::server
