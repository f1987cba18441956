/*
 * Makes a node of the design size that is placed by its corner and pivots about its centre.
 */
#include "Engine/Scene/Layer.h"

#include "Engine/Director.h"

namespace vorpa {

Layer::Layer() {
    placeByCorner();
    setAnchor(kAnchorCenter);
    Node::setContentSize(kDesignSize);
}

}  // namespace vorpa
