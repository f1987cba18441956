#pragma once

#include <vector>

#include "Classes/Games/BaseSlot.h"

namespace vorpa {

/// How a free spin's wild pattern arrives: something falls on each of its three cells, which then turn wild.
struct WildPatternShow {
    /// The layout of what falls, with the timeline "once". Its root is centred this far from the cell's corner.
    std::string fallLayout;
    Vec2 fallOffset{480, 480};
    /// Heard for each cell, this long after its fall begins.
    std::vector<std::pair<Seconds, std::string>> sounds;
    /// Shakes the machine with this sound when free spins are won; none stays silent.
    std::string quake{};
};

/// Forty lines; free spins come when every reel stands full of its own letter, and in each of them the server's
/// "comet" names three cells that comets turn wild before the lines are read.
class ZezadivEze : public BaseSlot {
public:
    static const MachineDescription kDescription;
    static const WildPatternShow kShow;

    explicit ZezadivEze(const MachineDescription& description = kDescription, const WildPatternShow& show = kShow)
        : BaseSlot(description), _show(show) {}

protected:
    void receivedGameResult() override;
    void updateScatterInfoWhileSpinningWithCol(int column) override;
    bool isScatterValue(rules::Symbol symbol, int column) const override;
    void checkGameResult() override;
    void announceBonus() override;

private:
    void showComets();
    void showOneCometWithIndex(int cell, rules::Cell at);
    void makeWildWithComets();

    const WildPatternShow& _show;
    /// The pattern of the last answer that named one.
    int _comet = 0;
    std::vector<Ref<Node>> _comets;
};

}  // namespace vorpa
