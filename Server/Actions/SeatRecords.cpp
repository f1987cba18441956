#include <fmt/format.h>

#include "Rules/MachineCatalogue.h"
#include "Server/Request.h"

namespace vorpa::server {
namespace {

constexpr int kSeatsPerMachine = 18;

}  // namespace

/// What the machine rooms show of each seat: the largest win at it and how often it wins, in per cent. They are
/// the floor's own story, drawn anew for each visit.
void addSeatRecords(Request& request, Json& response) {
    Json& records = response["slot_lobby_info"] = Json::array();
    for (const rules::MachineEntry& machine : rules::kMachineCatalogue) {
        for (int seat = 0; seat < kSeatsPerMachine; ++seat) {
            const Chips mostWin = request.random.between<Chips>(8, 400) * 25'000;
            const double winningRate = request.random.between(180, 640) / 10.0;
            records.push_back({{"slot_kind", std::to_string(toInt(machine.kind))},
                               {"most_win", std::to_string(mostWin)},
                               {"winning_rate", fmt::format("{:.1f}", winningRate)}});
        }
    }
}

}  // namespace vorpa::server
