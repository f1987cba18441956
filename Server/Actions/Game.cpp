#include <fmt/format.h>

#include "Rules/Bets.h"
#include "Server/FeatureRegistry.h"
#include "Server/Machines/Machine.h"
#include "Server/Machines/MachineRegistry.h"
#include "Server/Machines/Seat.h"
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

/// A client whose answer was lost asks again, and is then a spin behind. When that shows, because it asks for what is
/// not owed or passes over what is, it is told the spin that brings it level. Nothing is paid or charged twice.
const ToldSpin* spinToRepeat(const Seat& seat, bool isFree, bool isRespin) {
    if (isFree && seat.freeSpins == 0) {
        require(seat.lastSpin.wasFree, "You have no free spins left.");
        return &seat.lastSpin;
    }
    if (isRespin != seat.isRespinOwed) {
        require(seat.isRespinOwed || seat.lastSpin.wasRespin, "You have no respin.");
        return &seat.lastSpin;
    }
    return !isFree && !isRespin && seat.freeSpins > 0 ? &seat.trigger : nullptr;
}

/// True when the bet completes a ticket.
bool takeBet(Request& request, const Machine& machine, Seat& seat) {
    const int lines = machine.rules().lineCount();
    seat.totalBet = request.chips("total_bet");
    require(seat.totalBet % lines == 0 && rules::isLineBet(seat.totalBet / lines), "This bet is not on offer.");
    return request.player.wager(seat.totalBet, rules::tierOfLineBet(seat.totalBet / lines));
}

Json tell(Request& request, const Seat& seat, const ToldSpin& spin, Json response = Json::object()) {
    response.update(Json(spin.members));
    response["reel_index_list"] = commaList(spin.stops);
    response["win_money"] = spin.win;
    response["enter_bonus"] = spin.awardsFreeSpins;
    response["exit_bonus"] = spin.wasFree && seat.freeSpins == 0;
    response["left_bonus_spin"] = seat.freeSpins;
    contribute(To::Game, request, response);
    return withUserInfo(request, std::move(response));
}

}  // namespace

Json enterGame(Request& request) {
    const Machine& machine = machineOf(request);
    Seat& seat = request.player.state<Seat>(request.machine());
    machine.enter(seat);
    seat.lastSpin = {};

    Json response;
    response["game_info"] = {
        {"normal_reel", stripTexts(machine.rules().strips[rules::kNormalStrips])},
        {"bonus_reel", stripTexts(machine.rules().strips[rules::kFreeSpinStrips])},
        {"is_bonus_mode", seat.freeSpins > 0},
        {"left_bonus_spin", seat.freeSpins},
        {"total_bet", seat.totalBet},
    };
    contribute(To::EnterGame, request, response);
    return withUserInfo(request, std::move(response));
}

Json game(Request& request) {
    const Machine& machine = machineOf(request);
    Seat& seat = request.player.state<Seat>(request.machine());
    const bool isFree = request.integer("is_bonus_mode", 0, 1) == 1;
    const bool isRespin = request.integer("is_respin", 0, 1) == 1;
    if (const ToldSpin* repeated = spinToRepeat(seat, isFree, isRespin)) return tell(request, seat, *repeated);

    const bool isPaid = !isFree && !isRespin;
    const bool completesTicket = isPaid && takeBet(request, machine, seat);
    const Chips lineBet = seat.totalBet / machine.rules().lineCount();
    const int tier = rules::tierOfLineBet(lineBet);

    const ForcedSpin forced = request.scripted<ForcedSpin>().value_or(ForcedSpin{});
    const Outcome outcome = machine.play(seat, isFree, isRespin, request.random, forced);
    const Chips win = outcome.pay * lineBet;
    request.player.credit(win);
    seat.lastSpin = {outcome.stops, outcome.members, win, outcome.freeSpinsWon > 0, isFree, isRespin};
    if (!isFree && outcome.freeSpinsWon > 0) seat.trigger = seat.lastSpin;
    reportSpin(request, {request.machine(), tier, seat.totalBet, win, !isPaid, outcome.isJackpot});

    Json response = Json::object();
    if (completesTicket) response["ticket"] = rules::kTicketTiers.at(tier).name;
    return tell(request, seat, seat.lastSpin, std::move(response));
}

}  // namespace vorpa::server
