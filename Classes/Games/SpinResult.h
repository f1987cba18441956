#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>

#include "Classes/Core/ServerValue.h"
#include "Rules/Window.h"

namespace vorpa {

/// An amount that a machine's answers carry besides the win, such as "card_money".
struct ExtraAmount {
    std::string name;
    /// Whether it is part of the win that is shown, and measured for a big win. One that is not is shown and
    /// collected into the balance by a show of the machine's own, such as a pot's.
    bool isPartOfWin = false;
};

/// What the server has said of the last spin.
struct SpinResult {
    /// Reads the "response" of a spin's answer. A missing "left_bonus_spin" keeps the earlier one, or is 0; a missing
    /// amount is 0.
    void read(const ServerValue& response, bool keepsUntoldSpinsLeft = true, std::span<const ExtraAmount> amounts = {});

    /// 0 for one that the machine does not read.
    Chips amount(std::string_view name) const;
    bool entersFreeSpins() const { return enterBonus == 1; }

    rules::Stops stops;
    Chips winMoney = 0;
    /// The machine's named amounts, by name.
    std::map<std::string, Chips, std::less<>> amounts;
    /// Those of them that are part of the win; they count towards a big win's figure.
    Chips extraWin = 0;
    /// The others, which the machine's own shows collect.
    Chips creditedApart = 0;
    int multiply = 0;
    /// What the spin leads into: 1 free spins; some machines have rounds of other numbers.
    int enterBonus = 0;
    bool exitBonus = false;
    bool isRespin = false;
    int leftBonusSpin = 0;
    /// The tier of the ticket that the spin has completed.
    std::optional<int> ticket;
};

/// Copies what a spin's answer carries for others into `GameInfo`: the player, the tournament and the jackpot news.
void storeSpinAnswer(const ServerValue& answer);

}  // namespace vorpa
