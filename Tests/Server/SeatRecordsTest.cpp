/*
 * Reads the flat list of seat records from one lobby visit and, for each machine in the catalogue,
 * counts and checks those with its slot_kind.
 */
#include <nlohmann/json.hpp>

#include "Rules/MachineCatalogue.h"
#include "Tests/Support/ServerTest.h"

namespace vorpa {
namespace {

using SeatRecords = ServerTest;

TEST_F(SeatRecords, EveryMachineHasARecordForEachOfItsEighteenSeats) {
    const Json records = visitLobby()["slot_lobby_info"];
    for (const rules::MachineEntry& machine : rules::kMachineCatalogue) {
        int seats = 0;
        for (const Json& record : records) {
            if (record["slot_kind"] != std::to_string(toInt(machine.kind))) continue;
            ++seats;
            // The numbers arrive as text; stoll throws if none can be read, which fails the test.
            EXPECT_GT(std::stoll(record["most_win"].get<std::string>()), 0);
            const double rate = std::stod(record["winning_rate"].get<std::string>());
            EXPECT_TRUE(rate > 0 && rate < 100) << rate;
        }
        EXPECT_EQ(seats, 18) << machine.className;
    }
}

}  // namespace
}  // namespace vorpa
