#include "Server/Machines/MachineRegistry.h"

#include <algorithm>
#include <array>
#include <atomic>

namespace vorpa::server {

using MachineSource = const Machine&();

// Each is defined in its machine's file beside this one.
MachineSource classicMachine;
// `MachineSource` is a function type, so these lines declare functions, not variables.
MachineSource zezadivEzeMachine;
MachineSource vevidoDezuzarMachine;
MachineSource vuviroraduzMachine;
MachineSource dazariZuruMachine;
MachineSource ridideMachine;
MachineSource veridaDerOdaverMachine;
MachineSource vevaZadadaMachine;
MachineSource vevurAzedoMachine;
MachineSource vozuvIduvoMachine;
MachineSource vadozOraveMachine;
MachineSource vadozOrave2Machine;
MachineSource duduDodaVavoMachine;
MachineSource dovedUrudOdodaMachine;
MachineSource vodudeReriduroMachine;
MachineSource vorpaHitStarsMachine;
MachineSource vezavizorOzozovevMachine;
MachineSource zurazivudUdErororiMachine;
MachineSource doredeZaveMachine;
MachineSource duveroveruzOreraMachine;
MachineSource viridiReDazovirMachine;
MachineSource dazevazAdivivivMachine;

namespace {

struct Row {
    SlotKind kind;
    // Called only when its kind is looked up, so the table can be constexpr though the machines
    // are built at run time.
    MachineSource* machine;
};

constexpr Row kMachines[]{
    {SlotKind::Classic, classicMachine},
    {SlotKind::ZezadivEze, zezadivEzeMachine},
    {SlotKind::VevidoDezuzar, vevidoDezuzarMachine},
    {SlotKind::Vuviroraduz, vuviroraduzMachine},
    {SlotKind::DazariZuru, dazariZuruMachine},
    // The classic machine's strips and pays, with other pictures.
    {SlotKind::DidIrived, classicMachine},
    {SlotKind::VeridaDerOdaver, veridaDerOdaverMachine},
    {SlotKind::Ridide, ridideMachine},
    {SlotKind::VevaZadada, vevaZadadaMachine},
    {SlotKind::VevurAzedo, vevurAzedoMachine},
    {SlotKind::VozuvIduvo, vozuvIduvoMachine},
    {SlotKind::VadozOrave, vadozOraveMachine},
    {SlotKind::VadozOrave2, vadozOrave2Machine},
    {SlotKind::DuduDodaVavo, duduDodaVavoMachine},
    {SlotKind::DovedUrudOdoda, dovedUrudOdodaMachine},
    {SlotKind::VodudeReriduro, vodudeReriduroMachine},
    {SlotKind::VorpaHitStars, vorpaHitStarsMachine},
    {SlotKind::VezavizorOzozovev, vezavizorOzozovevMachine},
    {SlotKind::ZurazivudUdErorori, zurazivudUdErororiMachine},
    {SlotKind::DoredeZave, doredeZaveMachine},
    {SlotKind::DuveroveruzOrera, duveroveruzOreraMachine},
    {SlotKind::ViridiReDazovir, viridiReDazovirMachine},
    {SlotKind::DazevazAdiviviv, dazevazAdivivivMachine},
};

/// The server's threads read them while a test sets them.
std::array<std::atomic<const Machine*>, kMachineCount> standIns{};

}  // namespace

const Machine* findMachine(SlotKind kind) {
    // Must come first: the kind indexes `standIns` next, and that access has no bounds check.
    if (!isMachine(kind)) return nullptr;
    if (const Machine* standIn = standIns[toInt(kind)]) return standIn;
    for (const Row& row : kMachines) {
        if (row.kind == kind) return &row.machine();
    }
    return nullptr;
}

std::vector<SlotKind> builtMachines() {
    std::vector<SlotKind> kinds;
    for (const Row& row : kMachines) {
        kinds.push_back(row.kind);
    }
    for (int kind = 0; kind < kMachineCount; ++kind) {
        if (standIns[kind] != nullptr && std::ranges::find(kinds, SlotKind{kind}) == kinds.end()) {
            kinds.push_back(SlotKind{kind});
        }
    }
    return kinds;
}

MachineStandIn::MachineStandIn(SlotKind kind, const Machine& machine) : _kind(kind) {
    standIns.at(toInt(kind)) = &machine;
}

MachineStandIn::~MachineStandIn() {
    standIns.at(toInt(_kind)) = nullptr;
}

}  // namespace vorpa::server
