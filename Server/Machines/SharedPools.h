#pragma once

#include "Rules/SlotKind.h"
#include "Server/Machines/Machine.h"
#include "Server/StateBag.h"

namespace vorpa::server {

/// The member of "enter_game" and of a spin's answer that tells a machine's shared pool.
inline constexpr const char* kPoolMember = "jackpot_prize_pool";

/// The member of a spin's answer that tells what it took from the pool.
inline constexpr const char* kPoolWinMember = "jackpot_money";

/// What the pool of `kind`, whose machine has `pool`, holds now.
Chips poolOf(StateBag& shared, SlotKind kind, const SharedPool& pool);

/// A paid spin of `totalBet` at the machine adds its share.
void feedPool(StateBag& shared, SlotKind kind, const SharedPool& pool, Chips totalBet);

/// A jackpot takes `win` from the pool. The house keeps it at its seed at least.
void takeFromPool(StateBag& shared, SlotKind kind, Chips win);

}  // namespace vorpa::server
