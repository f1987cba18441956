#pragma once

#include <array>

#include "Rules/MachineRules.h"

namespace vorpa::rules {

// clang-format off
inline const StripSet kVadozOraveStrips{
    {9, 11, 3, 8, 3, 10, 6, 5, 11, 8, 2, 2, 7, 9, 6, 4, 5, 7, 7, 10, 9, 8, 0, 10, 4},
    {8, 8, 10, 2, 7, 6, 9, 10, 5, 5, 10, 2, 7, 9, 10, 3, 9, 8, 4, 7, 3, 9, 0, 4, 6},
    {10, 8, 7, 0, 5, 2, 8, 6, 1, 4, 7, 7, 9, 8, 6, 5, 3, 10, 4, 11, 3, 9, 10, 9, 11},
    {5, 8, 2, 0, 7, 9, 10, 2, 3, 10, 8, 10, 7, 4, 9, 4, 6, 5, 9, 3, 8, 6, 10, 7, 9},
    {10, 9, 4, 5, 7, 7, 2, 4, 9, 8, 5, 8, 10, 7, 11, 6, 3, 11, 9, 3, 6, 0, 10, 8, 2},
};

/// The same reels with each scatter made a Q or a J.
inline const StripSet kVadozOraveFreeSpinStrips{
    {9, 10, 3, 8, 3, 10, 6, 5, 9, 8, 2, 2, 7, 9, 6, 4, 5, 7, 7, 10, 9, 8, 0, 10, 4},
    {8, 8, 10, 2, 7, 6, 9, 10, 5, 5, 10, 2, 7, 9, 10, 3, 9, 8, 4, 7, 3, 9, 0, 4, 6},
    {10, 8, 7, 0, 5, 2, 8, 6, 1, 4, 7, 7, 9, 8, 6, 5, 3, 10, 4, 9, 3, 9, 10, 9, 10},
    {5, 8, 2, 0, 7, 9, 10, 2, 3, 10, 8, 10, 7, 4, 9, 4, 6, 5, 9, 3, 8, 6, 10, 7, 9},
    {10, 9, 4, 5, 7, 7, 2, 4, 9, 8, 5, 8, 10, 7, 9, 6, 3, 10, 9, 3, 6, 0, 10, 8, 2},
};
// clang-format on

inline constexpr Symbol kVadozOraveWild = 0;
/// It multiplies the run it is part of by the spin's drawn "multiply".
inline constexpr Symbol kVadozOraveMultiplier = 1;
inline constexpr Symbol kVadozOraveScatter = 11;

/// Five free spins that cannot be won again; each one that wins is a hit, and the hits turn the wheels afterwards.
inline const MachineRules kVadozOrave{
    .strips = {kVadozOraveStrips, kVadozOraveFreeSpinStrips},
    .lines = fiveReelLines(25),
    .pays =
        {
            {0, 0, 20, 100, 500, 3000},  // wild
            {0, 0, 20, 100, 500, 3000},  // multiplying wild
            {0, 0, 5, 25, 100, 400},     // high
            {0, 0, 4, 15, 60, 250},      // car
            {0, 0, 3, 10, 50, 200},      // watch
            {0, 0, 2, 10, 40, 150},      // ring
            {0, 0, 0, 7, 25, 100},       // liquor
            {0, 0, 0, 4, 20, 80},        // A
            {0, 0, 0, 3, 15, 60},        // K
            {0, 0, 0, 2, 10, 40},        // Q
            {0, 0, 0, 2, 6, 30},         // J
        },
    .wilds = {kVadozOraveWild, kVadozOraveMultiplier},
    .scatters = {kVadozOraveScatter},
    .multipliers = {{kVadozOraveMultiplier, kDrawnMultiplier}},
    .retriggers = false,
};

/// The second edition's pays; its strips are the server's alone.
inline const PayTable kVadozOrave2Pays{
    {0, 0, 20, 100, 500, 2000}, {0, 0, 20, 100, 500, 2000}, {0, 0, 10, 20, 70, 300}, {0, 0, 6, 15, 50, 200},
    {0, 0, 4, 10, 40, 150},     {0, 0, 2, 8, 25, 100},      {0, 0, 0, 5, 20, 70},    {0, 0, 0, 4, 15, 50},
    {0, 0, 0, 3, 10, 40},       {0, 0, 0, 2, 6, 25},        {0, 0, 0, 2, 5, 20},
};

/// What the three wheels of the bonus pay, by the index under the pointer: line bets, then two factors, the second in
/// tenths. Their faces print these.
inline constexpr std::array<int, 12> kFirstWheelValues{10, 25, 15, 50, 20, 30, 100, 15, 40, 20, 75, 25};
inline constexpr std::array<int, 6> kSecondWheelTenths{15, 20, 12, 30, 15, 25};
inline constexpr std::array<int, 3> kThirdWheelValues{2, 3, 6};

}  // namespace vorpa::rules
