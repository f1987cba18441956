#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Classes/Games/BaseIcon.h"
#include "Classes/Games/ReelStrips.h"

namespace vorpa {

enum class ReelState { Idle, Turning, Stopping };
enum class SpinDirection { Down, Up };
enum class StopMode { ByTime, OneAfterAnother };

/// One column of icons, with the hidden ones below and above the window, and how it moves in this spin. A motion of
/// a machine's own keeps what more it needs of each reel in a class derived from this.
struct Reel {
    static constexpr int kDefaultSpeed = 30;
    static constexpr int kDefaultStopTime = 100;

    virtual ~Reel() = default;

    /// From the bottom up, as they stand now.
    std::vector<Ref<BaseIcon>> icons;
    /// Where each rests.
    std::vector<Vec2> homes;
    /// The cell of the strip that is to stand in the lowest visible row.
    int targetIndex = 0;

    struct Motion {
        SpinDirection direction = SpinDirection::Down;
        int speed = kDefaultSpeed;
        /// When the reel heads for its stop, in step units since the answer or the stop before.
        int stopTime = kDefaultStopTime;
        bool blurOn = false;
        /// It turns for longer, because it may complete the scatters.
        bool isExpected = false;
        /// It heads for its stop only once the reel to its left has landed, whatever the stop mode.
        bool waitsForLeftReel = false;
        bool stopIndexFixed = false;
        /// Once the stop is fixed, how many symbols have yet to come in.
        int cellsToGo = 0;
        bool stopped = false;
    } motion;
};

/// The reels of a machine and their motion: they turn until they are told their stops, and then land on them.
/// They move a fixed distance a step. A machine whose reels move otherwise derives from this.
class Reels {
public:
    using IconMaker = std::function<Ref<BaseIcon>(rules::Symbol)>;
    static constexpr unsigned kEveryReel = ~0u;

    explicit Reels(const MachineDescription& machine);
    /// A second set of the machine's reels, with rules and a shape of its own: its rows, strips and cell size.
    Reels(const MachineDescription& machine, const rules::MachineRules& rules, const ReelShape& shape);
    virtual ~Reels() = default;

    /// Fills `window` with icons.
    virtual void build(Node& window, const IconMaker& makeIcon);

    int columns() const { return _rules.columns(); }
    /// The visible ones: the rules' rows, or fewer where a level shows fewer.
    int rows() const { return _rows; }
    /// Counts only the lowest `rows` as visible, up to the rules' own; the icons above turn and land as before.
    void showRows(int rows);
    Reel& operator[](int column) { return *_reels[column]; }
    const Reel& operator[](int column) const { return *_reels[column]; }
    /// The icon in a visible cell.
    BaseIcon& at(rules::Cell cell) const { return *_reels[cell.column]->icons[cell.row + _hiddenRows]; }
    /// The icon in a cell of the window or of the hidden rows beside it, from -1 below; null beyond them.
    BaseIcon* iconAt(rules::Cell cell) const;
    std::vector<BaseIcon*> visibleIcons() const;
    /// Where the icon of a visible cell rests, for what is laid over it.
    Vec2 homeOf(rules::Cell cell) const { return _reels[cell.column]->homes[cell.row + _hiddenRows]; }
    /// The symbols in the visible cells.
    rules::Window window() const;
    ReelStrips& strips() { return _strips; }
    ReelState state() const { return _state; }

    /// Cleans the icons and sets the reels turning.
    virtual void start();
    /// Sets the `chosen` reels turning again, a bit for each from the leftmost, and tells them at once where to land:
    /// a respin whose stops the rules know without asking. The others stand where they are.
    void respin(const rules::Stops& stops, unsigned chosen = kEveryReel);
    /// Gives every icon of a reel with `blurOn` its blurred picture.
    void showBlur();
    /// Tells the reels where to land. Those beyond `stops` land where they last did.
    virtual void arm(const rules::Stops& stops);
    /// Makes them land all at once, not from left to right.
    virtual void stopTogether();
    /// Brings the reels that still turn in at once.
    virtual void hurry();
    /// Makes a reel turn for longer.
    void expect(int column);
    /// One step of the motion.
    virtual void update();
    /// Puts every icon back in its place, after whatever effects have moved it.
    virtual void sortIconNode();

    /// The shake of a reel that is held.
    virtual void bounceReelLockIcon(BaseIcon& icon);
    static void convertIconToWorldSpace(BaseIcon& icon) { icon.setPosition(icon.parent()->toWorld(icon.position())); }
    static void convertIconToNodeSpace(BaseIcon& icon, Node& node) { icon.setPosition(node.toLocal(icon.position())); }

    std::function<void(int column)> onReelStopped;
    std::function<void()> onAllStopped;

protected:
    /// The state of one reel, for a motion that keeps more of it.
    virtual std::unique_ptr<Reel> makeReel() const { return std::make_unique<Reel>(); }
    /// The icons that a reel turns: the rules' rows and the hidden ones.
    int iconRows() const { return _rules.rows + 2 * _hiddenRows; }
    /// Where the grid's lowest, leftmost icon rests in the window, and how far apart the icons stand.
    Vec2 corner(const Node& window) const;
    Vec2 pitch() const;

    virtual void calculateStopIndexAtCol(int column);
    /// Brings a reel that still turns in at once.
    void hurryReel(int column);
    virtual void moveReelIcon(int column, int step);
    virtual void moveReverseReelIcon(int column, int step);
    virtual void stopReelIcon(int column);
    /// Whether `reel` has come to its stop in this step; by default once its stop cells have run out and its lowest
    /// icon is home.
    virtual bool hasArrived(const Reel& reel) const;
    virtual void bounceReelIcon(BaseIcon& icon, SpinDirection direction);
    /// The landing of `ReelLanding::ThreeSteps`, which ends where it began.
    void landInSteps(BaseIcon& icon);
    /// The landing of a shape that dips once, by `ReelShape::bouncesOnceBy`.
    void dipOnce(BaseIcon& icon, SpinDirection direction);

    /// How far a reel moves in `step` units at its speed.
    float stride(const Reel& reel, int step) const;
    /// Of the last `update`.
    int lastStep() const { return _lastStep; }

    /// Gives the icons of a reel the cells of its strip from `lowest` up, without changing their pictures.
    void renumber(Reel& reel, int lowest);
    /// Makes `icon` the one that comes in next to `neighbour`, a row above it or, with -1, below.
    void bringIn(int column, BaseIcon& icon, const BaseIcon& neighbour, int rowsUp);

    const MachineDescription& _machine;
    const rules::MachineRules& _rules;
    const ReelShape& _shape;
    std::vector<std::unique_ptr<Reel>> _reels;
    ReelStrips _strips;
    Ref<Node> _window;
    /// Below the window, and as many above it.
    int _hiddenRows;
    int _rows;
    ReelState _state = ReelState::Idle;
    StopMode _stopMode = StopMode::OneAfterAnother;
    int _elapsedSteps = 0;
    int _lastStep = 0;

private:
    /// What an icon of a reel shows before the first spin, by its row from the lowest, hidden one up.
    rules::Symbol firstSymbol(int column, int row) const;
    int firstStripIndex(int column, int row) const;
    int takeStep();
    bool isDueToStop(int column) const;
    void landReels();
    void slide(Reel& reel, float distance);

    std::int64_t _lastTickTime = 0;
    /// Made at the first landing, and run by every icon after it.
    std::optional<Action> _onceDip;
    std::optional<Action> _onceRise;
    /// Keeps every symbol's picture loaded, so that none is read from the disk while the reels turn.
    std::vector<SpriteFrame> _pictures;
};

}  // namespace vorpa
