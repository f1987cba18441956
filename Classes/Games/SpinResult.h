#pragma once

#include <optional>

#include "Classes/Core/ServerValue.h"
#include "Rules/Window.h"

namespace vorpa {

/// What the server has said of the last spin.
struct SpinResult {
    /// Reads the "response" of a spin's answer. A missing "left_bonus_spin" keeps the earlier one, or is 0.
    void read(const ServerValue& response, bool keepsUntoldSpinsLeft = true);

    rules::Stops stops;
    Chips winMoney = 0;
    /// What a machine's own feature pays on top of the win; it counts towards a big win's figure.
    Chips featureMoney = 0;
    int multiply = 0;
    bool enterBonus = false;
    bool exitBonus = false;
    bool isRespin = false;
    int leftBonusSpin = 0;
    /// The tier of the ticket that the spin has completed.
    std::optional<int> ticket;
};

/// Copies what a spin's answer carries for others into `GameInfo`: the player, the tournament and the jackpot news.
void storeSpinAnswer(const ServerValue& answer);

}  // namespace vorpa
