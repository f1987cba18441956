#include "Classes/Games/PopupQueue.h"

#include <algorithm>
#include <array>

#include "Classes/Core/Events.h"
#include "Classes/Core/ZvAudioEngine.h"
#include "Classes/Games/Wins/BigWin.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Classes/Widgets/ZOrder.h"
#include "Rules/Tickets.h"

namespace vorpa {
namespace {

/// The line bets at which a big win reaches its second, third and fourth tier.
constexpr std::array<rules::Pay, 3> kBigWinTiers{600, 900, 1800};

BasePopup* openAt(std::string_view layout, const Achievement& achievement, bool dim = false) {
    return openPopup(layout, {.showDim = dim, .zOrder = z::kPopup}, [&](BasePopup& popup) {
        if (auto* celebration = dynamic_cast<AchievementPopup*>(&popup)) celebration->setAchievement(achievement);
    });
}

BasePopup* openBigWin(const Achievement& win) {
    return BigWin::open(static_cast<BigWinKind>(win.count), win.amount, win.slotName);
}

BasePopup* openJackpot(const Achievement& jackpot) {
    ZvAudioEngine::getInstance().stopBackgroundMusic();
    const int symbols = jackpot.count == 8 || jackpot.count == 9 ? jackpot.count : 7;
    return openAt(fmt::format("res/WinEff/beat_{}_win.lytb", symbols), jackpot);
}

BasePopup* openTicket(const Achievement& ticket) {
    return openAt(fmt::format("res/Popup/{}_ticket.lytb", rules::kTicketTiers.at(ticket.count).name), ticket);
}

/// A popup is either a layout or has an opener of its own.
struct Opening {
    GamePopup popup;
    std::string_view layout{};
    bool dim = false;
    BasePopup* (*opener)(const Achievement&) = nullptr;
};

constexpr Opening kOpenings[]{
    {.popup = GamePopup::MillionaireJackpot, .layout = "res/Popup/fb_share_millijackpot.lytb"},
    {.popup = GamePopup::MillionaireMax, .layout = "res/Popup/fb_share_milliwheel.lytb"},
    {.popup = GamePopup::BonusBigWin, .opener = openBigWin},
    {.popup = GamePopup::BigWin, .opener = openBigWin},
    {.popup = GamePopup::Jackpot, .opener = openJackpot},
    {.popup = GamePopup::StarJackpot, .layout = "res/Popup/fb_share_star.lytb"},
    {.popup = GamePopup::FiveKind, .layout = "res/Popup/fb_share_5kind.lytb"},
    {.popup = GamePopup::LeftBonusSpin, .layout = "res/Popup/fb_share_free.lytb"},
    {.popup = GamePopup::Wild, .layout = "res/Popup/fb_share_wild.lytb", .dim = true},
    {.popup = GamePopup::IncaCombo, .layout = "res/Popup/fb_share_gems.lytb", .dim = true},
    {.popup = GamePopup::GetTicket, .opener = openTicket},
    {.popup = GamePopup::TournamentCollect, .layout = "res/Popup/tourney_collect"},
};

/// Null when its layout cannot be read.
BasePopup* open(GamePopup popup, const Achievement& achievement) {
    const Opening& opening = *std::ranges::find(kOpenings, popup, &Opening::popup);
    return opening.opener ? opening.opener(achievement) : openAt(opening.layout, achievement, opening.dim);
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

}  // namespace vorpa
