/*
 * Draws the points gauge, ticket icons and figures of the bet tiers from the `vorpa_jackpot`
 * record in `GameInfo`. `_currentTier` is a cached copy of the tier, so `readTier` has to run
 * after a tier change before anything is chosen by it. `redraw` is meant to be called often: it
 * stops early when the change counter, or the values last drawn, are the same. The other ways of
 * drawing reset `_shown`, which makes the next `redraw` draw again.
 */
#include "Classes/TopBar/TicketDisplay.h"

#include <algorithm>

#include "Classes/Core/GameInfo.h"
#include "Classes/TopBar/InfoBox.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Engine/Layout/Binders.h"

namespace vorpa {
namespace {

constexpr Size kGaugeSize{68, 12};
constexpr float kCountScale = 1.2f;

void show(const Ref<Node>& node, bool visible) {
    if (node) node->setVisible(visible);
}

}  // namespace

void TicketDisplay::Row::setVisible(bool visible) const {
    show(group, visible);
    show(gauge, visible);
}

void TicketDisplay::bindMembers(MemberBinder& bind) {
    for (std::size_t tier = 0; tier < _rows.size(); ++tier) {
        // A tier named `gold` would give `_goldTicketGroup`, `_goldGauge` and `_goldTicket`.
        const std::string prefix = fmt::format("_{}", rules::kTicketTiers[tier].name);
        bind(prefix + "TicketGroup", _rows[tier].group);
        bind(prefix + "Gauge", _rows[tier].gauge);
        bind(prefix + "Ticket", _rows[tier].icons);
    }
    bind("_ticket", _listBox);
    bind("_rookieTicketGroup", _rookieTicketGroup);
    bind("_ticketGauge", _ticketGauge);
    bind("_infoNextPoint", _infoNextPoint);
    bind("_infoCurrentPoint", _infoCurrentPoint);
    bind("_ticketCount", _ticketCount);
}

void TicketDisplay::prepare() {
    infoBox::dressFigure(_infoNextPoint);
    infoBox::dressFigure(_infoCurrentPoint);
    infoBox::dressFigure(_ticketCount, kCountScale);
    _shown.reset();
    readTier();
}

void TicketDisplay::readTier() {
    _currentTier = GameInfo::geti("tier");
}

TicketDisplay::Gathered TicketDisplay::gatheredIn(int tier) {
    // `tier` indexes `keys` below without another test, so a tier that earns no tickets has to
    // leave here, with both values null.
    if (!rules::earnsTickets(tier)) return {};
    static const auto keys = [] {
        std::array<std::pair<std::string, std::string>, rules::kTicketTierCount> names;
        for (std::size_t each = 0; each < names.size(); ++each) {
            const std::string_view name = rules::kTicketTiers[each].name;
            names[each] = {fmt::format("{}_point", name), fmt::format("{}_ticket", name)};
        }
        return names;
    }();
    const ServerValue jackpot = GameInfo::userInfo()["vorpa_jackpot"];
    const auto& [points, tickets] = keys[tier];
    return {jackpot[points], jackpot[tickets]};
}

int TicketDisplay::count() const {
    return count(gatheredIn(_currentTier));
}

int TicketDisplay::count(const Gathered& current) const {
    // Null points mean that the record says nothing of this tier, and the count is then 0.
    return earnsTickets() && current.points ? current.tickets.toInt() : 0;
}

void TicketDisplay::showTier() {
    _shown.reset();
    show(_rookieTicketGroup, !earnsTickets());
    show(_ticketGauge, earnsTickets());
    // A current tier that matches no index hides every row.
    for (int tier = 0; tier < rules::kTicketTierCount; ++tier)
        _rows[tier].setVisible(tier == _currentTier);
}

void TicketDisplay::redraw() {
    const bool listIsOpen = _listBox && _listBox->isVisible();
    // Most changes of money leave the tickets alone, and many come before anything new is stored.
    const std::uint64_t changes = GameInfo::changes();
    // An open list goes on regardless, since it shows all tiers while `_shown` covers the current
    // one alone.
    if (!listIsOpen && _shown && _shownAtChange == changes) return;
    readTier();
    if (listIsOpen) return drawAllTiers();
    const Gathered current = gatheredIn(_currentTier);
    const Shown shown{_currentTier, static_cast<bool>(current.points), current.points.toChips(),
                      current.tickets.toInt()};
    // Noted before the comparison, so that a change elsewhere in the record costs the reading once
    // and not at every later call.
    _shownAtChange = changes;
    if (_shown == shown) return;
    drawTierTickets(current);
    drawFigures(current);
    // Has to come last, because `drawTierTickets` resets `_shown` through `showTier`.
    _shown = shown;
}

void TicketDisplay::drawTierTickets(const Gathered& current) {
    if (!earnsTickets() || !current.points) return;
    showTier();
    drawRow(_currentTier, current);
}

void TicketDisplay::drawAllTiers() {
    _shown.reset();
    for (int tier = 0; tier < rules::kTicketTierCount; ++tier) {
        if (const Gathered inTier = gatheredIn(tier); inTier.points) drawRow(tier, inTier);
    }
}

void TicketDisplay::drawRow(int tier, const Gathered& inTier) {
    const Row& row = _rows[tier];
    row.setVisible(true);
    const std::int64_t full = rules::kTicketTiers[tier].pointsPerTicket;
    // Keeps the gauge within its frame: with 1000 points to a ticket, 250 points draw it 17 wide,
    // and 1200 points the full 68.
    const auto points = static_cast<double>(std::clamp<std::int64_t>(inTier.points.toChips(), 0, full));
    if (row.gauge) row.gauge->setContentSize({static_cast<float>(kGaugeSize.width * points / full), kGaugeSize.height});
    // Counts down along the icons: with 2 tickets the first two show and the other three hide.
    // More than five tickets show all five.
    int tickets = std::max(inTier.tickets.toInt(), 0);
    for (const Ref<Node>& icon : row.icons)
        show(icon, tickets-- > 0);
}

void TicketDisplay::drawFigures() {
    _shown.reset();
    drawFigures(gatheredIn(_currentTier));
}

void TicketDisplay::drawFigures(const Gathered& current) {
    // Only `_infoNextPoint` is tested, so a layout that has it must have the other two figures as
    // well.
    if (!_infoNextPoint || !earnsTickets() || !current.points) return;
    _infoNextPoint->setNumber(rules::kTicketTiers[_currentTier].pointsPerTicket);
    _infoCurrentPoint->setNumber(current.points.toInt());
    _ticketCount->setNumber(count(current));
}

}  // namespace vorpa
