#include "Tools/Bake/Tables/TableRegistry.h"

namespace vorpa::bake {

Value collectTables() {
    Value tables = Value::object();
    // One row for each area, in alphabetical order.
    return tables;
}

}  // namespace vorpa::bake
