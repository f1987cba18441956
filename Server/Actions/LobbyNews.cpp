#include "Rules/MachineCatalogue.h"
#include "Server/Machines/MachineRegistry.h"
#include "Server/Request.h"
#include "Server/VisitSchedule.h"

namespace vorpa::server {
namespace {

constexpr SlotKind kHotMachine = SlotKind::Classic;
/// The one that "ad_new_slot.png" shows.
constexpr SlotKind kNewMachine = SlotKind::VevaZadada;

void mark(Json& response, SlotKind machine, rules::LobbyState state) {
    if (isBuilt(machine)) response[rules::machineEntry(machine).lobbyStateMember] = state;
}

}  // namespace

/// The marks on the tiles, the advertisements that have pictures on this server, and the season.
void addLobbyNews(Request& request, Json& response) {
    mark(response, kHotMachine, rules::LobbyState::Hot);
    mark(response, kNewMachine, rules::LobbyState::New);

    response["new_slot"] = isBuilt(kNewMachine);
    response["new_slot_url"] = request.urlOf("/pictures/ad_new_slot.png");
    response["sale"] = isDue(request.player, Occasion::Sale);
    response["sale_url"] = request.urlOf("/pictures/ad_sale.png");
    response["notice"] = true;
    response["notice_url"] = request.urlOf("/pictures/ad_notice.png");
    response["notice_popup_url"] = request.urlOf("/pictures/notice.png");
    response["ui_transform_halloween_event"] = isDue(request.player, Occasion::Halloween);
}

}  // namespace vorpa::server
