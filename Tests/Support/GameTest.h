#pragma once

#include <cstdlib>

#include <gmock/gmock.h>

#include "Tests/Support/Warnings.h"
#include "Tools/Pilot/Pilot.h"

namespace vorpa {

/// The real game, just launched, with a pilot to play it and the server it plays against.
class GameTest : public testing::Test {
protected:
    /// Writes `name`.png into the folder that VORPA_SHOTS names, when that is set.
    void shot(const std::string& name) {
        if (const char* folder = std::getenv("VORPA_SHOTS")) {
            pilot.screenshot(std::filesystem::path(folder) / (name + ".png"));
        }
    }

    Pilot pilot;
    server::PracticeServer& server = pilot.server();
};

}  // namespace vorpa
