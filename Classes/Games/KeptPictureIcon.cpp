/*
 * Records the new symbol in value first, then looks for its picture; if there is none, the icon
 * keeps the picture it had and setLayoutAnimation drops the animation.
 */
#include "Classes/Games/KeptPictureIcon.h"

#include "Engine/Graphics/PictureCache.h"

namespace vorpa {

bool KeptPictureIcon::hasPicture() const {
    const SymbolArt* art = machine().artOf(value);
    return art && hasImage(art->picture);
}

void KeptPictureIcon::changeIcon(rules::Symbol symbol) {
    value = symbol;
    if (hasPicture()) BaseIcon::changeIcon(symbol);
}

void KeptPictureIcon::setLayoutAnimation() {
    if (hasPicture()) return BaseIcon::setLayoutAnimation();
    dropAnimation();
}

}  // namespace vorpa
