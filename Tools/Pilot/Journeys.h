#pragma once

#include "Rules/Chips.h"
#include "Rules/SlotKind.h"

namespace vorpa {

class BasePopup;
class Pilot;

/// The roads that most tests begin with.
namespace journeys {

/// From the login screen, as a guest, into a quiet lobby.
void logIn(Pilot& pilot);
/// The same through the social network.
void logInSocially(Pilot& pilot);

/// Until the lobby has come to rest and opened whichever popup is due.
void waitForLobby(Pilot& pilot);
/// The lobby's offers are popups by class, but only those that take the screen are in the way.
bool isInTheWay(const BasePopup& popup);
/// Closes the open popups, without collecting what they offer.
void dismissPopups(Pilot& pilot);
/// From anywhere through the loading scene, so that the server counts a new visit. The popup that is due stays open.
void revisitLobby(Pilot& pilot);

/// Scrolls the carousel to a machine, or to `SlotKind::JackpotTile`, and taps it.
void tapTile(Pilot& pilot, SlotKind kind);

/// Downloads the machine's package if it is needed, and stays where it is.
void installPackage(Pilot& pilot, SlotKind kind);
/// From anywhere into a machine, past its room: logs in and downloads if need be, and takes the first seat.
/// The room would give a new player the tier 0.
void enterMachine(Pilot& pilot, SlotKind kind, int tier = 0);

/// What the top bar shows once it has stopped counting and no chips are flying to it.
Chips shownBalance(Pilot& pilot);

}  // namespace journeys
}  // namespace vorpa
