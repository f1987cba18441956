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

ServerValue gathered(int tier, std::string_view what) {
    return GameInfo::userInfo()["vorpa_jackpot"][fmt::format("{}_{}", rules::kTicketTiers[tier].name, what)];
}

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
    readTier();
}

void TicketDisplay::readTier() {
    _currentTier = GameInfo::geti("tier");
}

int TicketDisplay::count() const {
    return earnsTickets() && gathered(_currentTier, "point") ? gathered(_currentTier, "ticket").toInt() : 0;
}

void TicketDisplay::showTier() {
    show(_rookieTicketGroup, !earnsTickets());
    show(_ticketGauge, earnsTickets());
    for (int tier = 0; tier < rules::kTicketTierCount; ++tier)
        _rows[tier].setVisible(tier == _currentTier);
}

void TicketDisplay::redraw() {
    readTier();
    if (_listBox && _listBox->isVisible()) return drawAllTiers();
    drawTierTickets();
    drawFigures();
}

void TicketDisplay::drawTierTickets() {
    if (!earnsTickets() || !gathered(_currentTier, "point")) return;
    showTier();
    drawRow(_currentTier);
}

void TicketDisplay::drawAllTiers() {
    for (int tier = 0; tier < rules::kTicketTierCount; ++tier) {
        if (gathered(tier, "point")) drawRow(tier);
    }
}

void TicketDisplay::drawRow(int tier) {
    const Row& row = _rows[tier];
    row.setVisible(true);
    const std::int64_t full = rules::kTicketTiers[tier].pointsPerTicket;
    const auto points = static_cast<double>(std::clamp<std::int64_t>(gathered(tier, "point").toChips(), 0, full));
    if (row.gauge) row.gauge->setContentSize({static_cast<float>(kGaugeSize.width * points / full), kGaugeSize.height});
    int tickets = std::max(gathered(tier, "ticket").toInt(), 0);
    for (const Ref<Node>& icon : row.icons)
        show(icon, tickets-- > 0);
}

void TicketDisplay::drawFigures() {
    if (!_infoNextPoint || !earnsTickets() || !gathered(_currentTier, "point")) return;
    _infoNextPoint->setNumber(rules::kTicketTiers[_currentTier].pointsPerTicket);
    _infoCurrentPoint->setNumber(gathered(_currentTier, "point").toInt());
    _ticketCount->setNumber(count());
}

}  // namespace vorpa
