#pragma once

#include <set>
#include <string>

namespace vorpa {

class Node;

/// What the lobby has shown in this visit: a popup comes once a visit, even while its flag still reads 1.
using VisitPopups = std::set<std::string, std::less<>>;

/// Opens, over `lobby`, the most important of the popups that wait for the player, if any. Each clears its own flag.
void openFirstDuePopup(Node& lobby, VisitPopups& shown);

}  // namespace vorpa
