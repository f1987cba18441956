/*
 * Builds one object of tables by passing it through the function of each area in turn; these are
 * declared here by hand, so a new area needs both a declaration and a call in collectTables.
 */
#include "Tools/Bake/Tables/TableRegistry.h"

namespace vorpa::bake {

void addBonusTables(Value& tables);
void addBonusWheelTables(Value& tables);
void addJackpotTables(Value& tables);
void addPayLineTables(Value& tables);

void addLobbyTables(Value& tables);
void addSocialTables(Value& tables);
void addStoreTables(Value& tables);
void addTournamentTables(Value& tables);

Value collectTables() {
    Value tables = Value::object();
    // One row for each area, in alphabetical order.
    addBonusTables(tables);
    addBonusWheelTables(tables);
    addJackpotTables(tables);
    addPayLineTables(tables);
    addLobbyTables(tables);
    addSocialTables(tables);
    addStoreTables(tables);
    addTournamentTables(tables);
    return tables;
}

}  // namespace vorpa::bake
