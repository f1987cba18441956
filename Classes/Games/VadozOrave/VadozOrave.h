#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "Classes/Games/BaseSlot.h"

namespace vorpa {

class VadozOraveBonusResult;
class VadozOraveBonusWheel;

/// How an edition shows its wheels.
enum class WheelScreen {
    /// "_bonusWheelRoot" opens over the reels and the wheels rise into it; each row is written as its wheel rests, and
    /// the run's end screen follows the total at once.
    OverTheReels,
    /// "_baseUi" slides the reels down to show the wheels above them; the rows are written 2 s apart after the last
    /// wheel, and the end screen comes 3 s after the reels start back.
    AboveTheReels,
};

/// Both editions' free spins: an entry screen that hides the lines, a total screen even for nothing, which counts no
/// total since the total has gone to the balance before it, and the wheels asked for as the total's coins fly.
inline constexpr FreeSpinStyle kCloverFreeSpins{.entry = FreeSpinEntry::Screen,
                                                .hidesLinesAtEntry = true,
                                                .showsTotalOfZero = true,
                                                .emptyRunEndsAfter = 0,
                                                .collectedRunEndsAfter = 0,
                                                .endScreenCountsTotal = false};

/// What sets one edition of the three-wheel machine apart, beyond its description.
struct VadozOraveEdition {
    /// Their frames are the symbols' pictures. They are loaded before the symbols and dropped when the machine goes.
    std::vector<std::string> sheets{};
    std::string wheelSound;
    WheelScreen wheelScreen = WheelScreen::OverTheReels;
    /// When the first wheel starts, from the answer.
    Seconds firstWheelAt = 2;
    /// The tiers of the popup of a wheel win.
    BigWinLimits wheelWins{};
    /// Whether leaving the machine stops its music and unloads its effects.
    bool stopsAudioOnExit = true;
    /// Whether a wheel win flies to the balance as coins, or the balance simply takes it.
    bool flightOfWheelWin = false;
};

/// Clover Carousel: twenty-five lines, a wild, a wild on the middle reel that multiplies its line by the server's
/// "multiply", and three scatters for five free spins. Each free spin that wins is a hit; after the run the server
/// turns a wheel for each hit, up to three, which pay line bets times two factors.
class VadozOrave : public BaseSlot {
public:
    static const MachineDescription kDescription;
    static const VadozOraveEdition kEdition;
    /// The request tag of the wheels' round.
    static constexpr int kWheelsTag = 2;

    VadozOrave() : VadozOrave(kDescription, kEdition) {}

    /// What a multiplying wild that wins shows in super-fast play, by factor.
    static std::map<int, std::string> multiplierPictures(std::string_view folder);

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override;
    void onExit() override;

    /// What the last wheels' answer gave, by wheel.
    struct WheelResult {
        int first = 0;
        float second = 0;
        int third = 0;
        std::array<int, 3> indexes{};
        Chips win = 0;
        /// 1 to 3.
        int wheels = 1;
    };
    const WheelResult& wheelResult() const { return _wheelResult; }
    /// The hits that the counter has shown in this run.
    int shownHits() const { return _shownHits; }

protected:
    VadozOrave(const MachineDescription& description, const VadozOraveEdition& edition);

    void prepare() override;
    Ref<BaseIcon> makeIcon(rules::Symbol symbol) override;
    std::string fiveOfAKindImagePathWithValue(rules::Symbol symbol) const override;
    void receivedGameResult() override;
    void showWin(Chips win) override;
    void bonusProcessing() override;
    void startBonusIn() override;
    void prepareBonusMode() override;
    void startBonusInWhenEnterGame() override;
    void finishBonusRun(bool showsTotal) override;
    void bonusOutAnimationEnded() override;

private:
    void showHitNotice();
    void readWheels(const ServerValue& answer);
    void spinBonusWheelWithCount(int count);
    void openWheelsOverTheReels();
    void scheduleWheels(Seconds from, bool writesRowsAsTheyRest);
    void writeRow(int wheel);
    void writeTotal();
    void afterSpinBonusWheel();
    void leaveWheels(Seconds normalModeAfter);

    const VadozOraveEdition& _edition;
    BonusRound _wheelRound{*this, kWheelsTag, "game_bonus_special", BonusRound::OnFailure::PostAgainRefusedToo};

    Ref<VadozOraveBonusResult> _bonusResult;
    Ref<VadozOraveBonusWheel> _bonusWheel;
    Ref<Node> _bonusHitNotice;
    Ref<Node> _bonusWheelRoot;
    Ref<Node> _bonusWheelBackground;
    Ref<Node> _baseUi;

    /// The server's count of the run's hits, from the latest answer or the entry: it decides the wheels.
    int _serversHits = 0;
    int _shownHits = 0;
    WheelResult _wheelResult;
    /// From a wheel win's popup until the wheels are left.
    bool _isLeavingWheels = false;
};

}  // namespace vorpa
