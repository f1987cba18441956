#pragma once

#include "Classes/Games/BaseIcon.h"

namespace vorpa {

/// A symbol of the temple's reels, a cell of 160 by 160.
class ViridiReDazovirIcon : public BaseIcon {
public:
    static const MachineDescription& description();
    explicit ViridiReDazovirIcon(rules::Symbol symbol) : BaseIcon(description(), symbol) {}

    /// The picture drawn soft, as it shows while its reel turns.
    void changeBlurIcon(rules::Symbol symbol) override;
};

}  // namespace vorpa
