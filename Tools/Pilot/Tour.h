#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vorpa {

/// What a tour saw, and what stopped it on the way.
struct TourReport {
    std::vector<std::filesystem::path> pictures;
    std::vector<std::string> failures;
    std::vector<std::string> warnings;
};

/// Walks a new player through every screen and popup that a tap on the lobby, or on what that opens, leads to, and
/// through every built machine at rest, on a win, on a big win, in its features and on its pay table, and keeps a
/// picture of each in `folder`. `progress` hears of each picture.
TourReport takeTour(const std::filesystem::path& folder,
                    const std::function<void(const std::filesystem::path&)>& progress = {});

}  // namespace vorpa
