/*
 * Asks whether to quit, ends the director on yes, and ignores further calls while the question is
 * open.
 */
#include "Classes/Lobby/ExitPrompt.h"

#include "Classes/Widgets/MessageBox.h"
#include "Engine/Director.h"

namespace vorpa {

void ExitPrompt::show(Node& owner) {
    if (_shown) return;
    // A null result leaves `_shown` false, so the next call tries again.
    _shown = showMessageBox({.message = "Are you sure to exit the game?\n",
                             .yes = YesButton::Yes,
                             .no = NoButton::No,
                             .onYes = [] { director().end(); },
                             .onNo = owner.guarded([this] { _shown = false; }),
                             .dim = true}) != nullptr;
}

}  // namespace vorpa
