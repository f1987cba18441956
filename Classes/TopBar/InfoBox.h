#pragma once

#include "Engine/Base/Ref.h"

namespace vorpa {

class BasePayoutMoney;
class Node;

/// The small boxes that drop from the top bar on a tap. They are siblings, and one shows at a time.
namespace infoBox {

/// Opens a hidden box for a few seconds, or closes a shown one.
void toggle(Node& box);
/// Closes `box`, if the layout has it and it is shown, behind the one that was just opened.
void giveWay(const Ref<Node>& box, Node& opened);
/// Gives a figure, if the layout has it, the digits of these boxes.
void dressFigure(const Ref<BasePayoutMoney>& figure, float scale = 0.9f);

}  // namespace infoBox
}  // namespace vorpa
