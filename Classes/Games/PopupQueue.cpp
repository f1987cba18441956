/*
 * Collects the popups that a machine has earned and opens them one after another. raise() files an
 * achievement under its popup, and advance() is to be called repeatedly: it returns false while
 * one is on show and true once, when the pass has nothing left. Each popup is opened by the
 * function that define() stored for it.
 */
#include "Classes/Games/PopupQueue.h"

#include <algorithm>
#include <array>

#include "Classes/Core/Events.h"
#include "Classes/Games/Wins/BigWin.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Classes/Widgets/ZOrder.h"
#include "Engine/Base/Log.h"
#include "Rules/Tickets.h"

namespace vorpa {
namespace {

BasePopup* openAt(std::string_view layout, const Achievement& achievement, bool dim = false) {
    return openPopup(layout, {.showDim = dim, .zOrder = z::kPopup}, [&](BasePopup& popup) {
        // A popup of another type opens all the same, without the achievement.
        if (auto* celebration = dynamic_cast<AchievementPopup*>(&popup)) celebration->setAchievement(achievement);
    });
}

BasePopup* openBigWin(const Achievement& win) {
    // For a big win the count holds its kind, not a quantity.
    return BigWin::open(static_cast<BigWinKind>(win.count), win.amount, win.slotName);
}

BasePopup* openTicket(const Achievement& ticket) {
    return openAt(fmt::format("res/Popup/{}_ticket.lytb", rules::kTicketTiers.at(ticket.count).name), ticket);
}

}  // namespace

std::optional<Achievement> bigWin(Chips amount, Chips unit, const BigWinLimits& limits) {
    std::optional<Achievement> win;
    for (int tier = 0; tier < std::ssize(limits.tiers); ++tier) {
        // Later tiers overwrite earlier ones, and a limit of 0 or less switches a tier off. With
        // limits of 10, 0 and 50 and a unit of 100, an amount of 6000 passes 1000 and 5000 and
        // gives tier 2. Below 1000 the result is empty.
        if (limits.tiers[tier] > 0 && amount >= limits.tiers[tier] * unit) win = {.amount = amount, .count = tier};
    }
    return win;
}

PopupQueue::PopupQueue(const MachineDescription& machine) : _machine(machine) {
    define(GamePopup::BonusBigWin, openBigWin);
    define(GamePopup::BigWin, openBigWin);
    define(GamePopup::FiveKind, "res/Popup/fb_share_5kind.lytb");
    define(GamePopup::LeftBonusSpin, "res/Popup/fb_share_free.lytb");
    define(GamePopup::Wild, "res/Popup/fb_share_wild.lytb", true);
    define(GamePopup::GetTicket, openTicket);
    define(GamePopup::TournamentCollect, "res/Popup/tourney_collect");
}

void PopupQueue::define(GamePopup popup, Opener open) {
    // A second definition replaces the first, so the constructor's defaults can be overridden.
    _openers.insert_or_assign(popup, std::move(open));
}

void PopupQueue::define(GamePopup popup, std::string_view layout, bool dimmed) {
    // The path is copied into a string, since the opener runs long after the caller's view may
    // have gone.
    define(popup, [layout = std::string(layout), dimmed](const Achievement& achievement) {
        return openAt(layout, achievement, dimmed);
    });
}

void PopupQueue::raise(GamePopup popup, Achievement achievement) {
    achievement.kind = _machine.kind;
    achievement.slotName = _machine.name;
    // A popup raised again before it is shown keeps just the latest achievement.
    _due.insert_or_assign(popup, std::move(achievement));
}

bool PopupQueue::advance() {
    if (!_isPassOpen || (_shown && _shown->isOnStage() && !_shown->isClosing())) return false;

    _shown = nullptr;
    while (!_shown && !_due.empty()) {
        // Taken out before its opener runs, so a popup that fails to open is not tried again and
        // the loop moves on to the next.
        const auto next = _due.extract(_due.begin());
        const auto opener = _openers.find(next.key());
        if (opener == _openers.end()) {
            logging::warn("No popup is defined for {} of {}", static_cast<int>(next.key()), _machine.name);
            continue;
        }
        _shown = opener->second(next.mapped());
        _ticketPending |= next.key() == GamePopup::GetTicket;
    }
    if (_shown) return false;

    // The pass is closed before the event goes out, so a listener that calls advance() gets false.
    // The exchange clears the ticket flag, which gives one event however many tickets the pass
    // held.
    _isPassOpen = false;
    if (std::exchange(_ticketPending, false)) dispatch(events::kGetTicket);
    return true;
}

}  // namespace vorpa
