#pragma once

#include "Classes/Games/BaseBonusIndicator.h"

namespace vorpa {

/// The free spins left, as the counter of every machine shows them.
class DovedUrudOdodaBonusIndicator : public BaseBonusIndicator {};

}  // namespace vorpa
