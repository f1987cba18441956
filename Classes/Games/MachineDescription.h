#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/Games/SpinResult.h"
#include "Engine/Base/Geometry.h"
#include "Engine/Base/Time.h"
#include "Rules/MachineRules.h"
#include "Rules/SlotKind.h"

namespace vorpa {

/// How one symbol looks.
struct SymbolArt {
    /// Empty for a symbol that keeps the picture of the one it replaces.
    std::string picture{};
    /// Its animations, with the timelines "loop", "once" and "none".
    std::string layout{};
    /// What it plays when it wins; "{}" stands for its multiplier. Empty for one that stays still.
    std::string winTimeline = "loop";
    Size size{160, 160};
    /// What it shows while its reel turns fast; empty for the picture itself.
    std::string blurredPicture{};
    /// Whether a picture larger than the reels' cell stands over the cell's middle, overhanging it evenly on every
    /// side and drawn above its neighbours, rather than from the cell's corner.
    bool isCentredOnCell = false;
};

/// One machine's folder, which names its files: `inFolder("sound/eff_win.mp3")`.
struct MachineFolder {
    std::string_view name;

    std::string operator()(std::string_view file) const;
};

/// `symbols` with their files in `folder`.
std::vector<SymbolArt> symbolsIn(std::string_view folder, std::vector<SymbolArt> symbols);

/// How an icon lands when its reel stops.
enum class ReelLanding {
    Dip,         ///< down by a quarter of an icon and slowly back
    ThreeSteps,  ///< a short drop, a rise past the rest and a drop back into it, in an eighth of a second
};

/// Where the icons stand and how the reels land. The columns and the visible rows are the rules'; the grid is centred
/// in `_iconsNode`.
struct ReelShape {
    Size iconSize{160, 160};
    Vec2 gap{10, 0};
    Vec2 offset{};
    /// Icons below the window, and as many above it, that turn with the reel.
    int hiddenRows = 1;
    /// How many icons come in once a reel's stop is fixed, before it lands.
    int leadCells = 10;
    /// In step units: from the answer to the first reel's stop, and from a reel's landing to the next one's.
    int firstStopTime = 1000;
    int nextStopTime = 100;
    /// The same for the reels after the first in a respin at the normal pace.
    int respinStopTime = nextStopTime;
    /// Whether the first reel's time counts from the spin's start rather than from its answer, so that an answer that
    /// comes late lets it land at once.
    bool timesFirstStopFromStart = false;
    /// How fast the reels turn.
    int speed = 30;
    ReelLanding landing = ReelLanding::Dip;
    /// For `ReelLanding::Dip`: how far a landing icon dips when it dips once; 0 for two dips together, each of 40.
    float bouncesOnceBy = 0;
    /// How many landings of `ReelLanding::ThreeSteps` run together on an icon, their moves adding up.
    int stepLandings = 1;
    /// What fills each reel before the first spin; a reel that is not listed shows the symbol of its own number.
    std::vector<rules::Symbol> firstSymbols{};
    /// In place of `firstSymbols`: what fills every reel alike before the first spin, by row from the lowest hidden
    /// one up.
    std::vector<rules::Symbol> firstSymbolsByRow{};
    /// For reels whose strips never stack a symbol: the stops of the normal strips that they rest on before the first
    /// spin, in place of `firstSymbols`.
    rules::Stops firstStops{};
    /// Whether a symbol's animation is cut to its `size`; without the cut it may reach over its neighbours.
    bool clipsAnimations = true;
    /// Whether turning reels show their symbols' blurred pictures, each sharp again as its reel lands.
    bool blursWhileTurning = false;
    /// How far below its rest the lowest icon of a turning reel goes before it comes back in at the top, so that a
    /// symbol taller than its cell leaves the window whole.
    float recyclesBelow = 0;
};

/// The figures of a machine's wins: a sheet of glyphs with their prefix, or a ".fnt" file alone.
struct PayoutFont {
    std::string sheet{};
    std::string framePrefix{};
};

struct PayTableScreen {
    std::string layout{};
    /// Whose pays its labels list, in their order. When empty: every symbol that pays, from the lowest number up.
    std::vector<rules::Symbol> symbols{};
    /// By label, for a screen whose figures are not what the lines pay: line bets by length of run, as pays are.
    rules::PayTable shownPays{};
};

/// Where a name is empty, the music that is playing goes on.
struct MachineMusic {
    std::string normal{};
    std::string bonus{};
    std::string bonusIn{};
    std::string bonusOut{};
    bool loopsBonusInAndOut = false;
    /// Whether the entry's and the end's sounds are effects, heard with the music off; the music stops for them.
    bool bonusInAndOutAreEffects = false;
    /// Where they are effects, whether the music plays on under them.
    bool playsOnUnderInAndOut = false;
    bool loopsBonus = true;
    bool isLoweredByWins = true;
};

struct MachineEffects {
    /// For the first, second and third scatter of a spin; "{}" stands for 1, 2 and 3.
    std::string scatter = "res/DeverOrirozi/sound/eff_classic_scatter_0{}.mp3";
    /// In super-fast mode the scatters make the sound of a win.
    bool hasSuperFastScatter = false;
    std::string expectation = "res/DeverOrirozi/sound/eff_scatter_particle.mp3";
    std::string win{};
    /// Of a win in super-fast mode; empty for the common one.
    std::string superFastWin{};
    /// Whether the framework sounds a win at all, and lowers the music under it.
    bool soundsWins = true;
    /// Of a reel that lands; empty for the common one.
    std::string reelStop{};
    /// Whether each reel sounds its stop as it lands, besides what the scatters' step plays for it.
    bool soundsEachLanding = true;
    /// Those of the machine's own feature, to be preloaded and unloaded with the rest.
    std::vector<std::string> others{};
};

/// How a win is shown that a multiplying wild had a part in.
struct MultiplierShow {
    /// On `_multiplyEffect`; empty for a machine that has none.
    std::string timeline{};
    /// By factor, what stands in for the wild's animation in super-fast mode.
    std::map<int, std::string> superFastPictures{};
    bool picturesOnlyInFreeSpins = false;
};

enum class FreeSpinEntry {
    Banner,        ///< `_freeSpinAnimationNode` plays "1st", or "2nd" within a run, and play goes on after a fixed time
    Screen,        ///< `_bonusIn` plays "once", and play waits for its end
    FadingScreen,  ///< the same, and then it fades away
};

struct FreeSpinStyle {
    FreeSpinEntry entry = FreeSpinEntry::Banner;
    bool hidesLinesAtEntry = false;
    /// Whether a run that won nothing still ends with `_bonusOut`.
    bool showsTotalOfZero = false;
    /// Whether the end screen of a run that won nothing plays the end's music, rather than leave the run's on.
    bool soundsEndOfEmptyRun = true;
    /// For a run that won nothing: how long after the last free spin its end comes, with nothing to collect.
    Seconds emptyRunEndsAfter = 2;
    /// For a run whose total raised popups: how long the total's coins fly, once the popups have closed, before the
    /// run goes on to its end.
    Seconds collectedRunEndsAfter = 2;
    /// How long after its total has flown the run's end comes, after the wait above where there were popups.
    Seconds endsAfterCollecting = 2;
    /// For a run that won nothing and shows no total: `_bonusOut` plays its timeline unseen, and play waits for it.
    bool playsEndScreenUnseen = false;
    /// Whether a run that was won more than once ends with an offer to share it.
    bool offersToShareLongRun = false;
    /// How far into the entry its music starts.
    Seconds musicDelay = 0;
    /// From the end of the winning spin's popups to the entry, while the scatters that won it are shown.
    Seconds announcement = 3;
    /// Whether the scatters that won it play their win's timeline on through the announcement, rather than once.
    bool announcesWithWinTimeline = false;
    /// Whether the scatters that won it light with the result of its spin, wherever they stand, and go on with its
    /// win, rather than being announced after its popups.
    bool announcedWithResult = false;
    /// How long after the entry a run taken up again spins on.
    Seconds resumeDelay = 3;
    /// Whether a run taken up again changes the reels to free spins only as it spins on, rather than at the entry;
    /// its counter shows at the entry all the same.
    bool resumesModeAsItSpins = false;
    /// From the entry's start to the reels' change to free spins; by default as the entry's kind has it.
    std::optional<Seconds> modeChangeAt{};
    /// Whether `_bonusOut` counts the run's total up, or only plays its timeline.
    bool endScreenCountsTotal = true;
    /// How long after the end screen starts play goes on, whatever its timeline; by default a second after its end.
    std::optional<Seconds> playsOnAfterEndScreen{};
    /// Whether `_backgroundAnimationNode` turns to the run's scenery and back, for a machine whose frame alone does not
    /// show the run.
    bool switchesScenery = true;
};

/// The tiers of a spin's big win, each by the least win that reaches it in the unit; 0 for a tier that is skipped.
struct BigWinLimits {
    rules::PayUnit unit = rules::PayUnit::LineBet;
    std::array<rules::Pay, 4> tiers{rules::kBigWinPay, 600, 900, 1800};
};

/// How the lines shown in turn light their symbols where they do it as a chain along the line, rather than by each
/// line's run: from the first reel on, a winning symbol is lit when the one before it on the line is, and it is a wild,
/// the line's symbol or a mix of the one before. A chain may so light a symbol of another line beyond the run on show.
/// At super-fast pace, where lit symbols show nothing, a line gives its symbols their pictures back up to where the
/// next reel holds no winner, or up to the last reel.
struct LineChain {
    bool isOn = false;
    /// The symbols that stand for one another along a chain: one goes on with a line whose symbol is of its mix.
    std::vector<rules::SymbolSet> mixes{};
    /// Whether a winner on the last reel gives the whole line its pictures back, at every pace.
    bool restoresAtLastReel = false;
    /// Whether a symbol lit at super-fast pace keeps its picture, so that there the chain goes on from a symbol that
    /// shows it rather than from one that has gone blank.
    bool isLitOpaqueWhenSuperFast = false;
    /// Where each line lights its own run (`isOn` off): the symbols through which a lit run goes on where they win on
    /// another line, and on after them through the line's own symbol.
    rules::SymbolSet runsOnThrough{};
};

/// How a spin's result is shown.
struct ResultShow {
    /// Whether the winning lines are drawn, or only their symbols lit.
    bool drawsLines = true;
    /// Where no line is drawn, whether the winning lines are still shown in turn, each by its symbols alone.
    bool cyclesUndrawnLines = false;
    /// Whether the symbols that do not win are dimmed beside those that do.
    bool dimsTheRest = true;
    /// Whether the winning symbols play their win's timeline at super-fast pace as well, rather than only standing out.
    bool animatesWinsWhenSuperFast = false;
    /// Whether the winning symbols play their win's timeline at the normal and fast paces, rather than keeping their
    /// look until the lines shown in turn light them.
    bool animatesWinsBelowSuperFast = true;
    /// How long the large figure takes to count the win up.
    Seconds countUp = 0.7;
    /// How long each winning line stays drawn while they are shown in turn.
    Seconds linePeriod = 1.1;
    /// Whether the win shown holds the amounts that are part of it (`ExtraAmount::isPartOfWin`) beside the lines'.
    bool showsWholeWin = false;
    /// Where the large figure counts the win up: low over the middle of the reels.
    Vec2 figureAt{568, 120};
    /// Where the box of a new level comes up: beside five reels on the right, above AUTO.
    Vec2 levelUpAt{1076, 274};
    /// Whether a line filled with one symbol opens the popup of five of a kind.
    bool celebratesFiveOfAKind = true;
    LineChain lineChain{};
};

/// The outcomes that a developer may ask the test server for, by their number from 1. Without them no menu shows.
struct TestSpins {
    std::vector<std::string_view> items{};
    /// Whether the menu opens while the reels turn.
    bool opensWhileSpinning = true;
};

/// Everything about a machine that is not behaviour. `BaseSlot` plays whatever this describes.
struct MachineDescription {
    SlotKind kind;
    /// For share texts and the stored bet.
    std::string name;
    const rules::MachineRules& rules;
    std::string layout{};
    /// By symbol.
    std::vector<SymbolArt> symbols{};
    ReelShape reelShape{};
    PayoutFont payoutFont{};
    PayTableScreen payTable{};
    MachineMusic music{};
    MachineEffects effects{};
    /// What `_scatterEffect1` plays over the last reel while it is waited for.
    std::string scatterTimeline{};
    MultiplierShow multiplier{};
    FreeSpinStyle freeSpins{};
    BigWinLimits bigWins{};
    ResultShow result{};
    /// What its answers carry besides the win.
    std::vector<ExtraAmount> extraAmounts{};
    /// The pause after a spin goes by the lines that the machine found itself, not by the server's win.
    bool pausesByOwnTotal = false;
    /// Whether putting off the purchase of chips lowers a rookie's bet to what the balance affords.
    bool lowersBetWhenShort = true;
    /// Whether the bet chooser shows the line bet beside the total.
    bool showsLineBet = false;
    /// Whether an answer that does not tell the free spins left keeps the count of the one before, rather than 0.
    bool keepsUntoldSpinsLeft = true;
    /// Whether entering the machine has the top bar draw the balance again.
    bool redrawsBalanceOnEntry = true;
    /// Whether the player may choose the fast and super-fast paces; a machine without them has no speed button.
    bool hasSpeedModes = true;
    TestSpins testSpins{};

    /// Null for a symbol that the machine does not have.
    const SymbolArt* artOf(rules::Symbol symbol) const;
};

}  // namespace vorpa
