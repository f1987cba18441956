#pragma once

#include <array>
#include <string>
#include <string_view>

#include "Classes/Games/MachineDescription.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Rules/Machines/DoredeZave.h"

/// What the temple, its pick and its summit draw and play alike.
namespace vorpa::zeus {

inline constexpr MachineFolder inFolder{"DoredeZave"};

/// The jars from the grand to the mini, as the layouts name them.
inline constexpr std::array<std::string_view, rules::kZeusJackpotCount> kJarNames{"grand", "huge", "major", "minor",
                                                                                  "mini"};
/// The figures of the jackpots.
inline const PayoutFont kJackpotFont{"res/BMFont/ziravo_zuvi_jackpot.plist", "ziravo_zuvi_jackpot_"};

/// The file of the machine's sound of this name, and the sound played.
std::string sound(std::string_view name);
void playSound(std::string_view name);
void useJackpotFont(BasePayoutMoney* figure);

}  // namespace vorpa::zeus
