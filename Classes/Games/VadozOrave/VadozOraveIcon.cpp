/*
 * Changes and animates a symbol only if its picture can be found; without one the picture stays as
 * it was, but the value still moves on.
 */
#include "Classes/Games/VadozOrave/VadozOraveIcon.h"

#include "Engine/Graphics/PictureCache.h"

namespace vorpa {

bool VadozOraveIcon::hasPicture() const {
    const SymbolArt* art = machine().artOf(value);
    return art && hasImage(art->picture);
}

void VadozOraveIcon::changeIcon(rules::Symbol symbol) {
    // Set before the check, because hasPicture() looks the art up by value.
    value = symbol;
    if (hasPicture()) BaseIcon::changeIcon(symbol);
}

void VadozOraveIcon::setLayoutAnimation() {
    if (hasPicture()) return BaseIcon::setLayoutAnimation();
    dropAnimation();
}

}  // namespace vorpa
