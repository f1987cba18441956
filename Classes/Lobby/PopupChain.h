#pragma once

namespace vorpa {

class Node;

/// Opens, over `lobby`, the most important of the popups that wait for the player, if any. Each clears its own flag.
void openFirstDuePopup(Node& lobby);

}  // namespace vorpa
