#include <limits>

#include <fmt/format.h>

#include "Rules/Bets.h"
#include "Server/FeatureRegistry.h"
#include "Server/Machines/Machine.h"
#include "Server/Machines/MachineRegistry.h"
#include "Server/Machines/Seat.h"
#include "Server/Machines/SharedPools.h"
#include "Server/Request.h"
#include "Server/UserInfo.h"

namespace vorpa::server {
namespace {

const Machine& machineOf(const Request& request) {
    const Machine* machine = findMachine(request.machine());
    require(machine != nullptr, "This machine is coming soon.");
    return *machine;
}

std::string commaList(const std::vector<int>& numbers) {
    return fmt::to_string(fmt::join(numbers, ","));
}

Json stripTexts(const rules::StripSet& strips) {
    Json texts = Json::array();
    for (const rules::Strip& strip : strips) {
        texts.push_back(commaList(strip));
    }
    return texts;
}

Wager wagerOf(const Request& request) {
    return {request.chips("total_bet"), [&request](const std::string& name, int lowest, int highest) {
                return request.has(name) ? std::optional{request.integer(name, lowest, highest)} : std::nullopt;
            }};
}

/// A client whose answer was lost asks again, and is then a spin behind. When that shows, because it asks for what is
/// not owed or passes over what is, or the machine sees it, it is told the spin that brings it level. Nothing is paid
/// or charged twice.
const ToldSpin* spinToRepeat(const Request& request, const Machine& machine, const Seat& seat, bool isFree,
                             bool isRespin) {
    if (isFree && seat.freeSpins == 0) {
        require(seat.lastSpin.wasFree, "You have no free spins left.");
        return &seat.lastSpin;
    }
    if (isRespin != seat.isRespinOwed) {
        require(seat.isRespinOwed || seat.lastSpin.wasRespin, "You have no respin.");
        return &seat.lastSpin;
    }
    if (isFree || isRespin) return nullptr;
    if (seat.freeSpins > 0) return &seat.trigger;
    return machine.isBehind(seat, seat.lastSpin.members, wagerOf(request)) ? &seat.lastSpin : nullptr;
}

/// The line bet of a bet that was taken, by which its tier, ticket and tournament go.
Chips lineBetOf(const rules::MachineRules& rules, Chips totalBet) {
    const std::optional<rules::Bet> bet = rules::readBet(rules, totalBet);
    return bet ? bet->lineBet : totalBet / rules.lineCount();
}

int tierOf(const Machine& machine, const Seat& seat) {
    return rules::tierOfLineBet(lineBetOf(machine.rules(), seat.totalBet));
}

/// True when the bet completes a ticket.
bool takeBet(Request& request, const Machine& machine, Seat& seat) {
    seat.totalBet = request.chips("total_bet");
    const std::optional<rules::Bet> bet = rules::readBet(machine.rules(), seat.totalBet);
    require(bet.has_value(), "This bet is not on offer.");
    if (const auto pool = machine.sharedPool()) feedPool(request.shared, request.machine(), *pool, seat.totalBet);
    return request.player.wager(seat.totalBet, rules::tierOfLineBet(bet->lineBet));
}

void addPool(Request& request, const Machine& machine, Json& object) {
    if (const auto pool = machine.sharedPool()) object[kPoolMember] = poolOf(request.shared, request.machine(), *pool);
}

Json tell(Request& request, const Machine& machine, const Seat& seat, const ToldSpin& spin,
          Json response = Json::object()) {
    response.update(Json(spin.members));
    response["reel_index_list"] = commaList(spin.stops);
    response["win_money"] = spin.win;
    response["enter_bonus"] = spin.awardsFreeSpins;
    response["exit_bonus"] = spin.wasFree && seat.freeSpins == 0;
    response["left_bonus_spin"] = seat.freeSpins;
    machine.addAnswerKeys(spin.members, response);
    addPool(request, machine, response);
    contribute(To::Game, request, response);
    // A spin is answered most, so its record is written beside the other requests.
    writeUserInfoLater(request);
    return response;
}

/// What a test build asks for, which an unknown number, or a server not started for testing, leaves to chance.
ForcedSpin testSpinOf(const Request& request, const Machine& machine, Seat& seat) {
    constexpr const char* kNumber = "debug_spin_no";
    if (!request.options.forcesTestSpins || !request.has(kNumber)) return {};
    return machine.testSpin(static_cast<int>(request.integer64(kNumber, 0, std::numeric_limits<int>::max())), seat);
}

Json tellRound(Request& request, const Machine& machine, const ToldRound& step) {
    Json response = step.members;
    response["win_money"] = step.win;
    addPool(request, machine, response);
    return withUserInfo(request, std::move(response));
}

/// The step as it turns out, or as a test has forced it: played again from the same state until it fits.
RoundOutcome playForced(Request& request, const Machine& machine, Seat& seat, const RoundAsk& ask) {
    constexpr int kMostTries = 100'000;
    const std::optional<ForcedRound> forced = request.scripted<ForcedRound>();
    const MachineState before = seat;
    for (int tries = 1;; ++tries) {
        RoundOutcome outcome = machine.playRound(seat, ask, seat.totalBet, request.random);
        if (!forced || tries == kMostTries || forced->where(outcome)) return outcome;
        static_cast<MachineState&>(seat) = before;
    }
}

/// A step of the machine's round is played once, while the round is owed, at the bet of the spin that won it. The
/// step that was played last is told again to a client that asks for it again, and pays nothing more.
Json playRound(Request& request, const Machine& machine, Seat& seat, const RoundAsk& ask) {
    std::string step = machine.stepOf(ask);
    if (!seat.lastRound.step.empty() && seat.lastRound.step == step) return tellRound(request, machine, seat.lastRound);
    require(seat.roundOwed != 0, "There is no bonus round to play.");
    // The folder may have been played by a server started for testing.
    if (!request.options.forcesTestSpins) machine.forgetTestAim(seat);

    RoundOutcome outcome = playForced(request, machine, seat, ask);
    Chips credited = outcome.win;
    bool isJackpot = !outcome.extraWins.empty();
    for (const auto& [member, chips] : outcome.extraWins) {
        outcome.members[member] = chips;
        credited += chips;
    }
    if (const auto pool = machine.sharedPool(); pool && outcome.poolWin) {
        const Chips fromPool = outcome.poolWin(poolOf(request.shared, request.machine(), *pool));
        takeFromPool(request.shared, request.machine(), fromPool);
        outcome.members[outcome.poolWinMember] = fromPool;
        credited += fromPool;
        isJackpot = true;
    }
    request.player.payWin(credited);
    seat.lastRound = {std::move(step), std::move(outcome.members), outcome.win};
    reportSpin(request, {request.machine(), tierOf(machine, seat), seat.totalBet, credited, true, isJackpot});
    return tellRound(request, machine, seat.lastRound);
}

}  // namespace

Json enterGame(Request& request) {
    const Machine& machine = machineOf(request);
    Seat& seat = request.player.state<Seat>(request.machine());
    machine.enter(seat);
    seat.lastSpin = {};
    seat.lastRound = {};

    Json response;
    response["game_info"] = {
        {"normal_reel", stripTexts(machine.rules().strips[rules::kNormalStrips])},
        {"is_bonus_mode", seat.freeSpins > 0},
        {"left_bonus_spin", seat.freeSpins},
        {"total_bet", seat.totalBet},
    };
    // A machine without free spins has no strips of them to tell.
    const rules::MachineRules& rules = machine.rules();
    if (std::ssize(rules.strips) > rules::kFreeSpinStrips)
        response["game_info"]["bonus_reel"] = stripTexts(rules.strips[rules::kFreeSpinStrips]);
    addPool(request, machine, response["game_info"]);
    machine.addEntryKeys(seat, response["game_info"]);
    contribute(To::EnterGame, request, response);
    return withUserInfo(request, std::move(response));
}

Json game(Request& request) {
    const Machine& machine = machineOf(request);
    Seat& seat = request.player.state<Seat>(request.machine());
    if (const RoundAsk ask{"game", wagerOf(request)}; machine.asksRound(ask, seat))
        return playRound(request, machine, seat, ask);
    // A pick is a step of a round, never a spin.
    require(!request.has("is_select_mode") || request.integer("is_select_mode", 0, 1) == 0,
            "There is no bonus round to play.");
    const FreeSpinAsk freeSpinAsk = machine.freeSpinAsk();
    const int mode = request.integer(freeSpinAsk.member, 0, 2);
    require(mode == 0 || mode == freeSpinAsk.value, "There is no bonus round to play.");
    const bool isFree = mode == freeSpinAsk.value;
    // A machine without respins need not say that this is none.
    const bool isRespin = request.has("is_respin") && request.integer("is_respin", 0, 1) == 1;
    if (const ToldSpin* repeated = spinToRepeat(request, machine, seat, isFree, isRespin))
        return tell(request, machine, seat, *repeated);

    const bool isPaid = !isFree && !isRespin;
    require(!isPaid || seat.roundOwed == 0, "Your bonus round waits.");
    if (isPaid) seat.lastRound = {};
    const bool completesTicket = isPaid && takeBet(request, machine, seat);
    if (isPaid) machine.hear(wagerOf(request), seat);
    const int tier = tierOf(machine, seat);

    const ForcedSpin forced =
        request.scripted<ForcedSpin>().value_or(isPaid ? testSpinOf(request, machine, seat) : ForcedSpin{});
    const Outcome outcome = machine.play(seat, isFree, isRespin, request.random, forced);
    const Chips unit = machine.rules().unitOf(seat.totalBet);
    const Chips win = machine.winOf(outcome, seat.totalBet);
    ToldSpin told{outcome.stops, outcome.members, win, outcome.freeSpinsWon > 0, isFree, isRespin};
    Chips credited = win;
    for (const auto& [member, pay] : outcome.extraPays) {
        told.members[member] = pay * unit;
        credited += pay * unit;
    }
    for (const auto& [member, pay] : outcome.toldPays) {
        told.members[member] = pay * unit;
    }
    if (const auto pool = machine.sharedPool()) {
        const Chips fromPool =
            machine.poolWin(outcome, seat.totalBet, poolOf(request.shared, request.machine(), *pool));
        takeFromPool(request.shared, request.machine(), fromPool);
        told.members[kPoolWinMember] = fromPool;
        credited += fromPool;
    }
    request.player.payWin(credited);
    seat.lastSpin = std::move(told);
    if (!isFree && outcome.freeSpinsWon > 0) seat.trigger = seat.lastSpin;
    reportSpin(request, {request.machine(), tier, seat.totalBet, credited, !isPaid, outcome.isJackpot, completesTicket,
                         &outcome});

    Json response = Json::object();
    if (completesTicket) response["ticket"] = rules::kTicketTiers.at(tier).name;
    return tell(request, machine, seat, seat.lastSpin, std::move(response));
}

/// A machine's round that has an action of its own, such as the wheels that the hits of a run turn.
Json gameBonusSpecial(Request& request) {
    const Machine& machine = machineOf(request);
    Seat& seat = request.player.state<Seat>(request.machine());
    const RoundAsk ask{"game_bonus_special", wagerOf(request)};
    require(machine.asksRound(ask, seat), "This machine has no such round.");
    return playRound(request, machine, seat, ask);
}

}  // namespace vorpa::server
