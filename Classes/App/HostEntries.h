#pragma once

#include <string>

/// What the host calls in the game.
namespace vorpa::entry {

// From any thread.

/// A push message, which begins with the id of its gift.
void showGCMPopup(std::string message);
/// The same from the push service, whose first two texts mean nothing to the game.
void showGCMPopup(const std::string& sender, const std::string& title, std::string message);
void receivedGCMToken(std::string token);

// From the main thread.

void onGamePause();
void onGameResume();

}  // namespace vorpa::entry
