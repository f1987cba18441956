#pragma once

#include "Classes/Games/Reels.h"
#include "Rules/HeldCells.h"

namespace vorpa {

/// A reel whose visible cells can be held.
struct HoldingReel : Reel {
    /// By visible row from the bottom: the icon that holds the cell, or null.
    std::vector<Ref<BaseIcon>> holders;
};

/// Reels whose cells can hold a symbol: an icon of its own stands over the cell, above the reel that turns beneath it,
/// through respins and spins alike until it is released. A machine holds what its rules' `HeldCells` hold, as a spin
/// lands or as the player comes back to it.
class HoldingReels : public Reels {
public:
    using Reels::Reels;

    void build(Node& window, const IconMaker& makeIcon) override;

    const rules::HeldCells& held() const { return _held; }
    /// Stands an icon of `symbol` over `cell`, in place of one that held it, and returns it to be dressed.
    BaseIcon& hold(rules::Cell cell, rules::Symbol symbol);
    /// Null for a cell that is free.
    BaseIcon* holderAt(rules::Cell cell) const;
    /// The reels' own icons under the held cells take the held symbols, and the holders step aside until released.
    void settle();
    /// Frees every cell and takes the holders away.
    void release();

protected:
    std::unique_ptr<Reel> makeReel() const override { return std::make_unique<HoldingReel>(); }

private:
    HoldingReel& reel(int column) const { return static_cast<HoldingReel&>(*_reels[column]); }

    IconMaker _makeIcon;
    rules::HeldCells _held;
};

}  // namespace vorpa
