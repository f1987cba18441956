#pragma once

#include <string>
#include <vector>

namespace vorpa {

/// The popups that buttons open already but that other areas are still building, so that a soak or a tour may meet
/// their missing layouts. A line goes when its screen lands.
inline std::vector<std::string> screensToCome() {
    std::vector<std::string> warnings;
    for (const char* layout : {
             "res/Popup/1st_purchase.lytb",
             "res/Popup/4th_hat.lytb",
             "res/Popup/chip_plans.lytb",
             "res/Popup/chip_plans_special.lytb",
             "res/Popup/daily_stamp.lytb",
             "res/Popup/fb_share_millijackpot.lytb",
             "res/Popup/fb_share_milliwheel.lytb",
             "res/Popup/fb_share_star.lytb",
             "res/Popup/free_chip_collect.lytb",
             "res/Popup/pet_reward.lytb",
             "res/Popup/plans_collect.lytb",
             "res/Popup/shop.lytb",
             "res/Popup/special.lytb",
             "res/Popup/tourney_collect.lytb",
             "res/Popup/tourney_main.lytb",
             "res/Popup/wild.lytb",
             "res/VipClub/vip_status.lytb",
             "res/VorpaJackpotWheel/VorpaJackpotWheel.lytb",
         }) {
        warnings.push_back(std::string("cannot read the layout \"") + layout + "\": the file is missing");
    }
    return warnings;
}

}  // namespace vorpa
