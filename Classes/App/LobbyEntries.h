#pragma once

/// What the host asks of the login screen and of the lobby, from any thread. The work is done in a later step, and
/// dropped if that screen is not on the stage then.
#include <string>

namespace vorpa::entry {

void isFBLoggedIn();
void appExit();

/// The offer wall has points to collect.
void setEarnedCurrencyState(bool earned);
/// The answer to "getPushID"; 0 when no gift is waiting.
void setPushGiftID(int id);
void showIndicator();
void hideIndicator();
/// The computer has nothing that opens `address`.
void tellCannotOpen(std::string address);
/// The computer has no offer wall.
void tellNoOfferWall();

}  // namespace vorpa::entry
