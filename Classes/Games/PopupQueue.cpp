#include "Classes/Games/PopupQueue.h"

#include <algorithm>
#include <array>

#include "Classes/Core/Events.h"
#include "Classes/Core/ZvAudioEngine.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Classes/Widgets/ZOrder.h"

namespace vorpa {
namespace {

enum class Music { PlaysOn, Silenced, Stopped };

struct PopupStyle {
    GamePopup popup;
    /// Where there are several, the achievement's count chooses: `firstCount` the first, and so on.
    std::array<std::string_view, 4> layouts;
    int firstCount = 0;
    Music music = Music::PlaysOn;
    bool dims = false;
};

constexpr std::array<std::string_view, 4> kBigWinLayouts{
    "res/WinEff/big_win_renew.lytb", "res/WinEff/vorpa_win_renew.lytb", "res/WinEff/ultra_win_renew.lytb",
    "res/WinEff/grand_win_renew.lytb"};

constexpr PopupStyle kStyles[]{
    {GamePopup::MillionaireJackpot, {"res/Popup/fb_share_millijackpot.lytb"}},
    {GamePopup::MillionaireMax, {"res/Popup/fb_share_milliwheel.lytb"}},
    {.popup = GamePopup::BonusBigWin, .layouts = kBigWinLayouts, .music = Music::Silenced},
    {.popup = GamePopup::BigWin, .layouts = kBigWinLayouts, .music = Music::Silenced},
    {.popup = GamePopup::Jackpot,
     .layouts = {"res/WinEff/beat_7_win.lytb", "res/WinEff/beat_8_win.lytb", "res/WinEff/beat_9_win.lytb"},
     .firstCount = 7,
     .music = Music::Stopped},
    {GamePopup::StarJackpot, {"res/Popup/fb_share_star.lytb"}},
    {GamePopup::FiveKind, {"res/Popup/fb_share_5kind.lytb"}},
    {GamePopup::LeftBonusSpin, {"res/Popup/fb_share_free.lytb"}},
    {.popup = GamePopup::Wild, .layouts = {"res/Popup/fb_share_wild.lytb"}, .dims = true},
    {.popup = GamePopup::IncaCombo, .layouts = {"res/Popup/fb_share_gems.lytb"}, .dims = true},
    {GamePopup::GetTicket,
     {"res/Popup/bronze_ticket.lytb", "res/Popup/silver_ticket.lytb", "res/Popup/gold_ticket.lytb"}},
    {GamePopup::TournamentCollect, {"res/Popup/tourney_collect"}},
};

/// The line bets at which a big win reaches its second, third and fourth tier.
constexpr std::array<rules::Pay, 3> kBigWinTiers{600, 900, 1800};

std::string_view layoutOf(const PopupStyle& style, int count) {
    const auto index = static_cast<std::size_t>(count - style.firstCount);
    return index < style.layouts.size() && !style.layouts[index].empty() ? style.layouts[index] : style.layouts[0];
}

}  // namespace

Achievement bigWin(Chips amount, Chips lineBet) {
    const auto tier = std::ranges::count_if(kBigWinTiers, [=](rules::Pay pay) { return amount >= pay * lineBet; });
    return {.amount = amount, .count = static_cast<int>(tier)};
}

void PopupQueue::raise(GamePopup popup, Achievement achievement) {
    achievement.kind = _machine.kind;
    achievement.slotName = _machine.name;
    _due.insert_or_assign(popup, std::move(achievement));
}

bool PopupQueue::advance() {
    if (!_isPassOpen || (_shown && _shown->isOnStage() && !_shown->isClosing())) return false;

    _shown = nullptr;
    while (!_shown && !_due.empty()) {
        const auto next = _due.extract(_due.begin());
        _shown = open(next.key(), next.mapped());
        _ticketPending |= next.key() == GamePopup::GetTicket;
    }
    if (_shown) return false;

    _isPassOpen = false;
    if (std::exchange(_ticketPending, false)) dispatch(events::kGetTicket);
    return true;
}

BasePopup* PopupQueue::open(GamePopup popup, const Achievement& achievement) {
    const PopupStyle& style = *std::ranges::find(kStyles, popup, &PopupStyle::popup);
    if (style.music == Music::Silenced) ZvAudioEngine::getInstance().duckMusic(0);
    if (style.music == Music::Stopped) ZvAudioEngine::getInstance().stopBackgroundMusic();

    const PopupOptions options{.showDim = style.dims, .zOrder = z::kPopup};
    return openPopup(layoutOf(style, achievement.count), options, [&](BasePopup& opened) {
        if (auto* celebration = dynamic_cast<AchievementPopup*>(&opened)) celebration->setAchievement(achievement);
    });
}

}  // namespace vorpa
