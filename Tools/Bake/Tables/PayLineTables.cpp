#include "Rules/PayLines.h"
#include "Tools/Bake/Value.h"

namespace vorpa::bake {

/// `fiveReelLines`: for each of the forty lines, its row on every reel.
void addPayLineTables(Value& tables) {
    for (const rules::PayLine& line : rules::fiveReelLines(40)) {
        Value rows = Value::array();
        for (const rules::Cell cell : line) {
            rows.push_back(cell.row);
        }
        tables["fiveReelLines"].push_back(rows);
    }
}

}  // namespace vorpa::bake
