/*
 * The wild animates with the loop named after its factor, while every other symbol keeps the
 * animation of `KeptPictureIcon`.
 */
#include "Classes/Games/DovedUrudOdoda/DovedUrudOdodaIcon.h"

#include <algorithm>

#include <fmt/format.h>

#include "Rules/Machines/DovedUrudOdoda.h"

namespace vorpa {

void DovedUrudOdodaIcon::animate() {
    if (value != rules::kDovedUrudOdodaWild) return KeptPictureIcon::animate();
    animate(fmt::format("x{}_loop", std::max(multiply, 1)));
}

}  // namespace vorpa
