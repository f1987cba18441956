#pragma once

#include "Classes/Games/Reels.h"
#include "Rules/Machines/DuduDodaVavo.h"

namespace vorpa {

/// A gem on its way down, and the row where it lands.
struct FallingGem {
    Ref<BaseIcon> icon;
    float landingY = 0;
    /// New gems wait above the window for the one below them.
    bool hasStarted = true;
    float speed = 0;
};

/// A column of gems: the three that stand in the window once every gem has landed, and those still on their way.
struct GemColumn : Reel {
    std::vector<FallingGem> falling;
    /// Frames before the first of them starts.
    int framesToStart = 0;
    /// The column's drop is to begin, and it is to be looked at for a new gem first.
    bool isLookedAt = false;
};

/// The gems of the cascade machine. They do not turn: when the answer comes, the gems of the window fall out of it and
/// new ones drop in from the strips at the stops, column after column. Then the machine plays the chain of the
/// stops: the winning gems blast, those above fall into the gaps, and new ones drop in from where each strip went on.
/// The motion is counted in frames, each gem gaining speed as it falls.
class CascadeReels : public Reels {
public:
    using Reels::Reels;

    void start() override;
    /// Works the chain out and drops in its first grid. A column beyond `stops` starts where it did the last time.
    void arm(const rules::Stops& stops) override;
    /// Gems are not hurried.
    void hurry() override {}
    void build(Node& window, const IconMaker& makeIcon) override;
    void update() override;

    /// The chain of the last answer.
    const rules::Cascade& chain() const { return _chain; }
    /// Takes the gems of a step's cells out of the window.
    void removeCells(const std::vector<rules::Cell>& cells);
    /// Lets the gems above the gaps fall into them and the step's new gems drop in, the first column after
    /// `firstColumnDelay` frames and each further one some frames later. `onSettled` follows the last landing.
    void refill(const rules::CascadeStep& step, int firstColumnDelay);
    /// No gem is on its way.
    bool isSettled() const;

    /// Once, when no gem is on its way any more.
    std::function<void()> onSettled;
    std::function<void()> onGemLanded;

protected:
    std::unique_ptr<Reel> makeReel() const override { return std::make_unique<GemColumn>(); }

private:
    GemColumn& column(int index) const { return static_cast<GemColumn&>(*_reels[index]); }
    void fall(int column);
    /// A column is looked at as its drop begins and as each of its gems lands, and only then does the next new gem
    /// start: when no gem is before it, or the one before it is below the window's top row.
    void startNewGem(GemColumn& gems) const;
    void land(const FallingGem& gem);
    void fallOut();
    /// A gem above the window of `column`, which waits to drop into `row`.
    FallingGem newGem(int column, int row, rules::Symbol symbol);

    IconMaker _makeIcon;
    rules::Cascade _chain;
    /// The gems that left the window at the answer.
    std::vector<FallingGem> _leaving;
};

}  // namespace vorpa
