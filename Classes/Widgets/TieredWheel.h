#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Widgets/BaseBMLabel.h"
#include "Engine/Nodes/Sprite.h"
#include "Rules/Chips.h"

namespace vorpa {

class ServerValue;

/// What one game's wheel panels show, by tier and cell code.
struct WheelPanelTable {
    /// The words that name each tier's pictures and door timelines: "mini", "minor" ...
    std::vector<std::string> tiers;
    std::function<std::string(int tier, int code)> picture;
    /// What a cell pays at a bet, for a panel that writes it; empty for one that shows none.
    std::function<std::optional<Chips>(int tier, int code, Chips bet)> amount;
    std::function<std::string(int tier)> font;
    /// Where the amount stands in the panel, by the panel's corner.
    Vec2 amountAt{};
    /// Empty for a panel as large as its picture.
    Size size{};

    /// `picture`, made once for each tier and code, so that panels that change as the wheel turns allocate nothing.
    const std::string& pictureOf(int tier, int code) const;
    mutable std::map<std::pair<int, int>, std::string> pictures{};
};

/// One cell of a tiered wheel in view: its picture and, for a chip cell, the amount it pays.
class WheelPanel : public Sprite {
public:
    WheelPanel(const WheelPanelTable& table, int code) : _table(table), _code(code) {}
    void init() override;

    const WheelPanelTable& table() const { return _table; }
    int code() const { return _code; }
    int tier() const { return _tier; }
    /// The cell of the tier's strip that it stands for.
    int stripIndex = 0;

    /// Takes the pictures and the amounts of `tier`, a tier the table has.
    void setTier(int tier, Chips bet);
    void changeWheelIcon(int code, Chips bet);
    const BaseBMLabel& amountLabel() const { return *_amountLabel; }

    void setDefaultColor();
    void setNoHitColor();
    void setHitColor();

private:
    const WheelPanelTable& _table;
    int _code;
    int _tier = 0;
    Ref<Node> _hitNode;
    Ref<BaseBMLabel> _amountLabel;
};

/// How a wheel turns in one spin. Distances are in step units, ten a frame, as the reels count them.
struct WheelMotion {
    /// Points a step unit at speed 1: up the wheel is positive.
    float velocity = 0;
    float speed = 10;
    /// The speed at `elapsed` step units since the spin or the answer began, from the speed before; empty keeps it.
    std::function<float(int elapsed, float speed)> speedAt{};
    /// How long it turns after the answer before it heads for its cell.
    int leastTime = 2500;
    /// How many shakes come before it rests, the last on its cell.
    int shakes = 0;
    /// Called as each shake begins.
    std::function<void()> onShake{};
    /// From the spin to the first move, for a wheel whose panels do something else first.
    Seconds startsAfter = 0;
};

/// What the answer of a turn tells, besides the tier, which each machine reads by a rule of its own.
struct WheelAnswer {
    /// "win_money": the chips of a chip cell.
    Chips win = 0;
    Chips jackpot = 0;
    /// "enter_bonus": what the turn leads into, in the machine's numbers.
    int next = 0;
    /// "left_bonus_spin": the free spins that it leads into.
    int spinsLeft = 0;
};

/// A wheel of cells in a vertical strip of which five are seen through panels stacked one above the other, with a
/// strip for each tier. As the panels fall the lowest is recycled to the top with the next cell, and after the answer
/// the wheel comes to rest with the cell that it is told in the middle panel.
class TieredWheel {
public:
    static constexpr int kPanels = 5;
    static constexpr int kMiddle = 2;

    /// Where the panels stand in their holder, and what they show first.
    struct Layout {
        int cellCount = 100;
        /// Lowest first.
        std::array<int, kPanels> codes{};
        /// The lowest panel's place, by its `anchor`; the others stand `spacing` above one another.
        Vec2 lowest{};
        float spacing = 130;
        Vec2 anchor = kAnchorCenter;
    };
    /// A game's panel of a code.
    using PanelMaker = std::function<Ref<WheelPanel>(int code)>;

    TieredWheel(Node& holder, const Layout& layout, const PanelMaker& makePanel);

    int tierCount() const { return static_cast<int>(_table.tiers.size()); }
    int cellCount() const { return _cellCount; }
    /// Any tier from the wire, into the tiers that the wheel has.
    int clampTier(int tier) const;
    const std::string& tierWord(int tier) const { return _table.tiers.at(clampTier(tier)); }
    /// The door timeline of a tier: "mini_open" ...
    std::string doorTimeline(int tier, std::string_view step) const { return tierWord(tier) + "_" + step.data(); }

    /// "bonus_wheel": each tier's codes, joined by commas; a cell that it leaves out holds code 0.
    void loadCells(const ServerValue& tiers);
    int cellAt(int tier, int index) const;

    /// Redraws the panels in the tier's style, with `codes` in place of theirs when given, for a spin to come.
    void showTier(int tier, Chips bet, std::optional<std::array<int, kPanels>> codes = {});

    /// Sets the wheel turning on the tier's strip, a step each frame. It turns until `take` and `leastTime` after it.
    void spin(int tier, Chips bet, WheelMotion motion);
    /// Reads the answer of the turn, and arms the wheel with its cell, "wheel_index".
    const WheelAnswer& take(const ServerValue& response);
    /// Of the last turn.
    const WheelAnswer& answer() const { return _answer; }
    /// Heads for the cell at once, at `speed`: a tap on stop.
    void hurry(float speed);
    bool isTurning() const { return _isTurning; }
    /// Whether `node` holds the panels of a wheel that moves them, whichever wheel it is.
    static bool isTurning(const Node& holder);
    /// From the answer of the spin on the tier in view.
    bool isArmed() const { return _isArmed; }

    /// Bottom to top.
    WheelPanel& panel(int place) const { return *_panels.at(place); }
    WheelPanel& middle() const { return panel(kMiddle); }
    /// After each spin, at rest.
    std::function<void()> onRested;

private:
    /// The cell to come to rest in the middle, wrapped.
    void arm(int index);
    /// One frame.
    void update();
    int takeStep();
    void headForCell();
    bool hasArrived() const;
    bool isDueToShake() const;
    void shake();
    void comeToRest();
    void move(int step);
    void recycle();
    int wrap(int index) const;

    Node& _holder;
    const WheelPanelTable& _table;
    std::vector<Ref<WheelPanel>> _panels;
    std::vector<Vec2> _rests;
    float _spacing;
    std::vector<std::vector<int>> _cells;
    int _cellCount = 1;

    WheelMotion _motion;
    WheelAnswer _answer;
    int _tier = 0;
    Chips _bet = 0;
    int _target = 0;
    /// The cell that the lowest panel rests on: two below the target.
    int _lowest = 0;
    int _elapsed = 0;
    int _shakesDone = 0;
    std::int64_t _lastTick = 0;
    bool _isTurning = false;
    bool _isArmed = false;
    bool _isHeading = false;
    bool _isShaking = false;
};

}  // namespace vorpa
