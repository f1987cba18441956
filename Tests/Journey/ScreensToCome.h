#pragma once

#include <string>
#include <vector>

namespace vorpa {

/// The popups that buttons open already but that other areas are still building, so that a soak or a tour may meet
/// their missing layouts. A line goes when its screen lands.
inline std::vector<std::string> screensToCome() {
    std::vector<std::string> warnings;
    for (const char* layout : {
             "res/Popup/fb_share_millijackpot.lytb",
             "res/Popup/fb_share_milliwheel.lytb",
             "res/Popup/fb_share_star.lytb",
             "res/Popup/wild.lytb",
         }) {
        warnings.push_back(std::string("cannot read the layout \"") + layout + "\": the file is missing");
    }
    return warnings;
}

}  // namespace vorpa
