#pragma once

#include <array>

#include "Classes/Games/Reels.h"

namespace vorpa {

/// The reels of the star machine: four of symbols between blanks, and a fifth that the player sees as two tall wilds
/// running one above the other. The fifth reel's own icons turn hidden beneath them and are what the lines read. The
/// tall wilds land on the one that the spin's factor names, after the fourth reel, in every pace.
class VorpaHitStarsReels : public Reels {
public:
    static constexpr int kWildReel = 4;

    using Reels::Reels;

    void build(Node& window, const IconMaker& makeIcon) override;
    void start() override;
    void arm(const rules::Stops& stops) override;
    /// The four reels of symbols come in at once; the tall wilds still land after the fourth, a little sooner.
    void hurry() override;
    void update() override;
    void sortIconNode() override;

    /// The tall wild to land on; while the reel turns, others come by in `inFreeSpins`.
    void setWildTarget(rules::Symbol target, bool inFreeSpins, bool waitsLonger);
    /// From the bottom up.
    const std::array<Ref<BaseIcon>, 2>& tallWilds() const { return _wilds; }

protected:
    void stopReelIcon(int column) override;
    bool hasArrived(const Reel& reel) const override;

private:
    /// The icons of the hidden rows of the reels of symbols are shown while their reel turns, and hidden at rest.
    void showTurningRows();
    void moveWilds(int step);
    void bringInWild();
    rules::Symbol passingWild();
    void setWildStopTime(int time);

    std::array<Ref<BaseIcon>, 2> _wilds;
    std::array<Vec2, 2> _wildHomes;
    rules::Symbol _target = 0;
    bool _inFreeSpins = false;
    bool _waitsLonger = false;
    int _passed = 0;
};

}  // namespace vorpa
