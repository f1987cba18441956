#pragma once

#include "Classes/Games/Reels.h"

namespace vorpa {

/// The temple's three reels. A reel that may complete the pearls creeps, once its stop is fixed, while a pearl is in
/// view on it, and lands without a bounce.
class ViridiReDazovirReels : public Reels {
public:
    static constexpr int kCreepingSpeed = 1;

    using Reels::Reels;

protected:
    void moveReelIcon(int column, int step) override;

private:
    bool showsScatter(const Reel& reel) const;
};

}  // namespace vorpa
