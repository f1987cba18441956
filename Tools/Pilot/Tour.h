#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Rules/SlotKind.h"

namespace vorpa {

/// What a tour saw, and what stopped it on the way.
struct TourReport {
    std::vector<std::filesystem::path> pictures;
    std::vector<std::string> failures;
    std::vector<std::string> warnings;
};

/// What a tour walks through: the screens, the machines, or both.
struct TourPlan {
    bool screens = true;
    /// Every built machine when not given.
    std::optional<std::vector<SlotKind>> machines{};
};

/// Walks a new player through every screen and popup that a tap on the lobby, or on what that opens, leads to, and
/// through every built machine at rest, on a win, on a big win, in its features and on its pay table, and keeps a
/// picture of each in `folder`. `progress` hears of each picture. A plan walks a part of it.
TourReport takeTour(const std::filesystem::path& folder,
                    const std::function<void(const std::filesystem::path&)>& progress = {}, const TourPlan& plan = {});

}  // namespace vorpa
