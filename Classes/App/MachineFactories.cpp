/*
 * Registers the slot machines and the parts their layouts may name. Each machine goes through
 * addMachine, which makes two entries from its description: a class name in the layout registry
 * and a scene factory in the MachineScenes service. Parts such as indicators, popups and line
 * drawers get only the first, under a name written out here. The registry is passed in by
 * initNodeLoader, while the factories live in a service that the director hands out.
 */
#include "Classes/Games/BasePayTable.h"
#include "Classes/Games/BaseSlot.h"
#include "Classes/Games/DazariZuru/DazariZuru.h"
#include "Classes/Games/DazariZuru/DazariZuruBonusIndicator.h"
#include "Classes/Games/DazevazAdiviviv/DazevazAdiviviv.h"
#include "Classes/Games/DazevazAdiviviv/DazevazAdivivivBonusIndicator.h"
#include "Classes/Games/DazevazAdiviviv/DovedezLineDrawer.h"
#include "Classes/Games/DidIrived/DidIrived.h"
#include "Classes/Games/DoredeZave/DoredeZave.h"
#include "Classes/Games/DovedUrudOdoda/DovedUrudOdoda.h"
#include "Classes/Games/DovedUrudOdoda/DovedUrudOdodaBonusIndicator.h"
#include "Classes/Games/DovedUrudOdoda/DovedUrudOdodaJackpot.h"
#include "Classes/Games/DovedUrudOdoda/DovedUrudOdodaSelectMode.h"
#include "Classes/Games/DuduDodaVavo/DuduDodaVavo.h"
#include "Classes/Games/DuveroveruzOrera/DuveroveruzOrera.h"
#include "Classes/Games/DuveroveruzOrera/DuveroveruzOreraBonusIndicator.h"
#include "Classes/Games/DuveroveruzOrera/DuveroveruzOreraBonusResult.h"
#include "Classes/Games/DuveroveruzOrera/DuveroveruzOreraPopups.h"
#include "Classes/Games/MachineScenes.h"
#include "Classes/Games/Ridide/Ridide.h"
#include "Classes/Games/VadozOrave/VadozOrave.h"
#include "Classes/Games/VadozOrave/VadozOraveBonusIndicator.h"
#include "Classes/Games/VadozOrave/VadozOraveBonusResult.h"
#include "Classes/Games/VadozOrave/VadozOraveBonusWheel.h"
#include "Classes/Games/VadozOrave2/VadozOrave2.h"
#include "Classes/Games/VeridaDerOdaver/VeridaDerOdaver.h"
#include "Classes/Games/VevaZadada/VevaZadada.h"
#include "Classes/Games/VevidoDezuzar/VevidoDezuzar.h"
#include "Classes/Games/VevidoDezuzar/VevidoDezuzarBonusIndicator.h"
#include "Classes/Games/VevurAzedo/VevurAzedo.h"
#include "Classes/Games/VezavizorOzozovev/VezavizorOzozovev.h"
#include "Classes/Games/ViridiReDazovir/ViridiReDazovir.h"
#include "Classes/Games/ViridiReDazovir/ViridiReDazovirBonusIndicator.h"
#include "Classes/Games/VodudeReriduro/VodudeReriduro.h"
#include "Classes/Games/VodudeReriduro/VodudeReriduroBonusIndicator.h"
#include "Classes/Games/VorpaHitStars/VorpaHitStars.h"
#include "Classes/Games/VorpaHitStars/VorpaHitStarsBonusIndicator.h"
#include "Classes/Games/VorpaHitStars/VorpaHitStarsGetFreeSpinText.h"
#include "Classes/Games/VorpaHitStars/VorpaHitStarsJackpotPopup.h"
#include "Classes/Games/VozuvIduvo/VozuvIduvo.h"
#include "Classes/Games/Vuviroraduz/Vuviroraduz.h"
#include "Classes/Games/Vuviroraduz/VuviroraduzBonusIndicator.h"
#include "Classes/Games/ZezadivEze/ZezadivEze.h"
#include "Classes/Games/ZezadivEze/ZezadivEzeBonusIndicator.h"
#include "Classes/Games/ZurazivudUdErorori/ZurazivudUdErorori.h"
#include "Engine/Director.h"
#include "Engine/Layout/Layout.h"
#include "Rules/MachineCatalogue.h"

namespace vorpa {
namespace {

/// Lets layouts name the machine, and the loading screen open it.
template <class Machine>
void addMachine(LayoutRegistry& registry) {
    // Each machine type must offer a static kDescription and a static createScene. This is a
    // reference and not a copy because its address is stored below; the address of a local copy
    // would dangle once this function returns.
    const MachineDescription& description = Machine::kDescription;
    // The layout name of a machine comes from the rules' catalogue, looked up by kind, and not
    // from the C++ class name. Renaming the class therefore leaves the layouts alone, while
    // changing the catalogue entry changes the name they must use.
    registry.add<Machine>(rules::machineEntry(description.kind).className);
    // The factory is filed under the machine's kind. Two machines that shared a kind would leave
    // just the later one here, so every description needs a kind of its own. createScene is stored
    // as a pointer and not called, so registering builds no scene.
    director().service<MachineScenes>().factories[description.kind] = {&description, &Machine::createScene};
}

}  // namespace

// Adding a machine takes its include, an addMachine call, and one add() for each further class
// that its layouts name. The compiler checks the type in the angle brackets but not the text
// beside it, so a misspelt name still builds.
void registerMachines(LayoutRegistry& registry) {
    // The shared base parts are registered under their own names too, so a layout can use one
    // directly where a machine has no special version.
    registry.add<BaseBonusIndicator>("BaseBonusIndicator");
    registry.add<BaseBonusOut>("BaseBonusOut");
    registry.add<BaseLineDrawer>("BaseLineDrawer");
    registry.add<BasePayTable>("BasePayTable");

    // The base machine goes through the same path as the others, so it also needs a catalogue
    // entry and a kind, and it gets a scene factory.
    addMachine<BaseSlot>(registry);

    addMachine<ZezadivEze>(registry);
    registry.add<ZezadivEzeBonusIndicator>("ZezadivEzeBonusIndicator");
    addMachine<VevidoDezuzar>(registry);
    registry.add<VevidoDezuzarBonusIndicator>("VevidoDezuzarBonusIndicator");
    addMachine<Vuviroraduz>(registry);
    registry.add<VuviroraduzBonusIndicator>("VuviroraduzBonusIndicator");
    addMachine<DazariZuru>(registry);
    registry.add<DazariZuruBonusIndicator>("DazariZuruBonusIndicator");
    addMachine<DidIrived>(registry);
    addMachine<VeridaDerOdaver>(registry);
    registry.add<VeridaDerOdaverBonusIndicator>("VeridaDerOdaverBonusIndicator");
    addMachine<Ridide>(registry);
    // This part's name does not begin with the name of the machine registered above it, so a
    // search by machine name will miss it.
    registry.add<CircusBonusIndicator>("CircusBonusIndicator");
    addMachine<VevaZadada>(registry);
    addMachine<VevurAzedo>(registry);
    addMachine<VozuvIduvo>(registry);
    addMachine<DuduDodaVavo>(registry);
    // Stands apart from VevaZadada, whose name it bears: three other machines are registered in
    // between.
    registry.add<VevaZadadaBonusIndicator>("VevaZadadaBonusIndicator");
    // The two editions of the three-wheel machine share their parts.
    addMachine<VadozOrave>(registry);
    addMachine<VadozOrave2>(registry);
    for (const std::string_view edition : {"VadozOrave", "VadozOrave2"}) {
        // A std::string is needed to join the parts' endings to the edition's name with +. The
        // second pass, for example, turns "VadozOrave2" into "VadozOrave2BonusWheel",
        // "VadozOrave2BonusResult" and "VadozOrave2BonusIndicator".
        const std::string name(edition);
        // One class stands behind two names, so a change to it shows in both editions.
        registry.add<VadozOraveBonusWheel>(name + "BonusWheel");
        registry.add<VadozOraveBonusResult>(name + "BonusResult");
        registry.add<VadozOraveBonusIndicator>(name + "BonusIndicator");
    }
    addMachine<DovedUrudOdoda>(registry);
    registry.add<DovedUrudOdodaBonusIndicator>("DovedUrudOdodaBonusIndicator");
    registry.add<DovedUrudOdodaSelectMode>("DovedUrudOdodaSelectMode");
    registry.add<DovedUrudOdodaJackpot>("DovedUrudOdodaJackpot");
    addMachine<VodudeReriduro>(registry);
    addMachine<VezavizorOzozovev>(registry);
    addMachine<ZurazivudUdErorori>(registry);
    // Belongs by name to VodudeReriduro, registered three lines earlier, and not to the machine
    // just above.
    registry.add<VodudeReriduroBonusIndicator>("VodudeReriduroBonusIndicator");
    addMachine<VorpaHitStars>(registry);
    registry.add<VorpaHitStarsBonusIndicator>("VorpaHitStarsBonusIndicator");
    registry.add<VorpaHitStarsGetFreeSpinText>("VorpaHitStarsGetFreeSpinText");
    registry.add<VorpaHitStarsJackpotPopup>("VorpaHitStarsJackpotPopup");
    addMachine<DoredeZave>(registry);
    // This and the next four classes come in through a header of another name; the include list
    // has just DoredeZave.h for this family.
    registry.add<DoredeZaveBonusIndicator>("DoredeZaveBonusIndicator");
    registry.add<DoredeZaveGetFreeSpinText>("DoredeZaveGetFreeSpinText");
    registry.add<DoredeZaveJackpotSelectScene>("DoredeZaveJackpotSelectScene");
    registry.add<DoredeZaveSelectMode>("DoredeZaveSelectMode");
    registry.add<DoredeZaveJackpotEffectScene>("DoredeZaveJackpotEffectScene");
    addMachine<DuveroveruzOrera>(registry);
    registry.add<DuveroveruzOreraBonusIndicator>("DuveroveruzOreraBonusIndicator");
    registry.add<DuveroveruzOreraBonusResult>("DuveroveruzOreraBonusResult");
    registry.add<DuveroveruzOreraJackpotPopup>("DuveroveruzOreraJackpotPopup");
    registry.add<DuveroveruzOreraMaxPopup>("DuveroveruzOreraMaxPopup");
    addMachine<ViridiReDazovir>(registry);
    registry.add<ViridiReDazovirBonusIndicator>("ViridiReDazovirBonusIndicator");
    addMachine<DazevazAdiviviv>(registry);
    registry.add<DazevazAdivivivBonusIndicator>("DazevazAdivivivBonusIndicator");
    // Named after neither the machine above nor the base class, though its header lies in that
    // machine's folder.
    registry.add<DovedezLineDrawer>("DovedezLineDrawer");
}

}  // namespace vorpa
