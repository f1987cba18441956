#include "Server/Machines/MachineRegistry.h"

namespace vorpa::server {

using MachineSource = const Machine&();

// Each is defined in its machine's file beside this one.
MachineSource classicMachine;
MachineSource zezadivEzeMachine;
MachineSource vevidoDezuzarMachine;
MachineSource vuviroraduzMachine;
MachineSource dazariZuruMachine;
MachineSource ridideMachine;
MachineSource veridaDerOdaverMachine;
MachineSource vevaZadadaMachine;

namespace {

struct Row {
    SlotKind kind;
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
};

}  // namespace

const Machine* findMachine(SlotKind kind) {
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
    return kinds;
}

}  // namespace vorpa::server
