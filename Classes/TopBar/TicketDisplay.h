#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "Classes/Core/ServerValue.h"
#include "Engine/Base/Ref.h"
#include "Rules/Tickets.h"

namespace vorpa {

class BasePayoutMoney;
class MemberBinder;
class Node;

/// The part of the top bar that shows the points and tickets gathered for the jackpot wheel. A layout either has the
/// three tiers' rows in one place, of which the current tier's shows, or lists them in a box.
class TicketDisplay {
public:
    void bindMembers(MemberBinder& bind);
    void prepare();

    /// Takes the bet tier from `GameInfo`.
    void readTier();
    bool earnsTickets() const { return rules::earnsTickets(_currentTier); }
    /// The tickets held in the current tier.
    int count() const;

    /// Chooses between the rookie's caption and the current tier's row.
    void showTier();
    void drawAllTiers();
    /// Fills the box with the current tier's numbers.
    void drawFigures();
    /// Brings whatever is shown up to date.
    void redraw();

private:
    struct Row {
        Ref<Node> group;
        Ref<Node> gauge;
        std::array<Ref<Node>, 5> icons;

        void setVisible(bool visible) const;
    };

    /// What the player has gathered in a tier, each null if the record does not say or the tier earns no tickets.
    struct Gathered {
        ServerValue points;
        ServerValue tickets;
    };

    /// What the current tier's row and figures were last drawn from.
    struct Shown {
        int tier;
        bool hasPoints;
        Chips points;
        int tickets;

        bool operator==(const Shown&) const = default;
    };

    static Gathered gatheredIn(int tier);
    int count(const Gathered& current) const;
    void drawTierTickets(const Gathered& current);
    void drawRow(int tier, const Gathered& inTier);
    void drawFigures(const Gathered& current);

    std::array<Row, rules::kTicketTierCount> _rows;
    Ref<Node> _listBox;
    Ref<Node> _rookieTicketGroup;
    Ref<Node> _ticketGauge;
    Ref<BasePayoutMoney> _infoNextPoint;
    Ref<BasePayoutMoney> _infoCurrentPoint;
    Ref<BasePayoutMoney> _ticketCount;
    int _currentTier = 0;
    std::optional<Shown> _shown;       ///< none after anything else has drawn
    std::uint64_t _shownAtChange = 0;  ///< the stored record's changes when `_shown` was read from it
};

}  // namespace vorpa
