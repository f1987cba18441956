/*
 * Shows a symbol's blurred picture, named by putting "_blur" before the extension, so "hat.png"
 * gives "hat_blur.png"; the blank and a symbol without a ".png" picture go through changeIcon
 * instead.
 */
#include "Classes/Games/DuveroveruzOrera/DuveroveruzOreraIcon.h"

#include "Engine/Graphics/PictureCache.h"
#include "Rules/Machines/DuveroveruzOrera.h"

namespace vorpa {

void DuveroveruzOreraIcon::changeBlurIcon(rules::Symbol symbol) {
    const SymbolArt* art = machine().artOf(symbol);
    constexpr std::string_view kExtension = ".png";
    if (symbol == rules::kDuveroveruzOreraBlank || !art || !art->picture.ends_with(kExtension)) {
        return changeIcon(symbol);
    }
    value = symbol;
    std::string blurred = art->picture.substr(0, art->picture.size() - kExtension.size()) + "_blur.png";
    setImage(blurred);
}

}  // namespace vorpa
