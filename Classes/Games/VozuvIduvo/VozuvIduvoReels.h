#pragma once

#include "Classes/Games/BaseSlot.h"
#include "Classes/Games/Reels.h"

namespace vorpa {

/// A rank reel of the card machine, and the frame on which it stops.
struct CardReel : Reel {
    int stopTick = 0;
    /// The strip cell that the lowest row shows once the reel has passed this many symbols from its start: it is the
    /// target less the symbols to pass, so that the reel lands on its target.
    int firstCell = 0;
};

/// The three rank reels of the card machine and the column of suits beside them. They count frames, not time: a
/// symbol passes in a number of frames set by the speed, and each reel stops on a frame fixed at the start and moved
/// on while the answer is awaited. A fourth icon a reel stands above the window. The suit column turns only to show
/// the suit of a dealt card, while the rank reels stand.
class VozuvIduvoReels : public Reels {
public:
    static constexpr int kSuitCount = 4;

    VozuvIduvoReels(const MachineDescription& machine, const SpinSpeed& speed) : Reels(machine), _speed(speed) {}

    void build(Node& window, const IconMaker& makeIcon) override;
    void start() override;
    void arm(const rules::Stops& stops) override;
    /// All the reels stop together, five symbols on.
    void hurry() override;
    void update() override;
    /// Leaves the icons where the motion has put them: it keeps their rows in order, and nothing else moves them, so
    /// that the last reel's bounce plays on into the result.
    void sortIconNode() override {}

    /// Turns the suit column until `suit`, one of the suit symbols, stands in the middle row; then `onSuitShown`.
    void showSuit(rules::Symbol suit);
    bool isShowingSuit() const { return _shownSuit != rules::kNoSymbol; }
    /// From the bottom up.
    const std::vector<Ref<BaseIcon>>& suits() const { return _suits; }

    std::function<void()> onSuitShown;

protected:
    std::unique_ptr<Reel> makeReel() const override { return std::make_unique<CardReel>(); }

private:
    CardReel& reel(int column) { return static_cast<CardReel&>(*_reels[column]); }
    void aimAt(int column);
    void land(int column);
    void turn(int column);
    void stepSuits();
    /// Moves icons standing a row apart, the lowest of which has come `phase` frames from its home, and brings the
    /// one that has left the window in at the top.
    void slide(std::vector<Ref<BaseIcon>>& icons, const std::vector<Vec2>& homes, int phase);
    float pitchY() const { return pitch().y; }

    const SpinSpeed& _speed;
    int _tick = 0;
    int _ticksPerSymbol = 4;
    std::vector<Ref<BaseIcon>> _suits;
    std::vector<Vec2> _suitHomes;
    rules::Symbol _shownSuit = rules::kNoSymbol;
};

}  // namespace vorpa
