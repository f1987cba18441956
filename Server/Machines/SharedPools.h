#pragma once

#include "Rules/SlotKind.h"
#include "Server/Machines/Machine.h"
#include "Server/StateBag.h"

namespace vorpa::server {

/// The member of "enter_game" and of a spin's answer that tells a machine's shared pool.
inline constexpr const char* kPoolMember = "jackpot_prize_pool";

/// What the pool of `kind`, whose machine has `pool`, holds now.
Chips poolOf(StateBag& shared, SlotKind kind, const SharedPool& pool);

/// A paid spin of `totalBet` at the machine adds its share.
void feedPool(StateBag& shared, SlotKind kind, const SharedPool& pool, Chips totalBet);

}  // namespace vorpa::server
