#pragma once

#include <vector>

#include "Rules/MachineRules.h"
#include "Rules/Window.h"

namespace vorpa::rules {

/// Hansel and the candy pot: the normal strips have no wild, but Hansel on the middle reel turns wild with the Gretels
/// beside him. In free spins the pot over the centre holds one of the four candies, and that candy turns wild.
namespace hansel {

inline constexpr Symbol kWild = 0;
inline constexpr Symbol kHansel = 1;
inline constexpr Symbol kGretel = 2;
inline constexpr Symbol kFirstCandy = 6;
inline constexpr Symbol kPot = 11;
/// The wild of the first candy; the others follow. On the lines they are all this one.
inline constexpr Symbol kCandyWild = 12;
inline constexpr int kCandies = 4;
inline constexpr Cell kCentre{1, 2};

/// The Gretels beside the lowest Hansel on the middle reel and, if there are any, the Hansel: the cells that turn wild.
std::vector<Cell> wildsOfHansel(const Window& window);
/// The centre and the cells that show the pot's candy: the cells that turn into its wild.
std::vector<Cell> candyWildsOf(const Window& window, int pot);
/// The symbols as the lines count them in free spins: the pot's candy and the centre are the candy wild.
Window countedInFreeSpins(Window window);
/// The free spin's wilds stand on every reel, plain and candy ones together, and a line is led through a candy one.
bool isWildEverywhere(const MachineRules& rules, const Window& window);

}  // namespace hansel

extern const MachineRules kVeridaDerOdaver;

}  // namespace vorpa::rules
