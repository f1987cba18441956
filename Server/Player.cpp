/*
 * Changes a player's balance together with the books, so that start - bets + wins + credits still
 * comes to the balance. Payments and stakes are checked before anything is changed, and a paid bet
 * then earns experience and ticket points. `changes` gathers the result for saving.
 */
#include "Server/Player.h"

#include <algorithm>
#include <limits>

#include "Server/Refusal.h"

namespace vorpa::server {

Player::Player(PlayerId id, Time now) : _id(id) {
    createdAt = now;
    for (const rules::Cooldown& cooldown : rules::kCooldowns) {
        bonusReadyAt(cooldown.bonus) = now + cooldown.firstSeconds;
    }
}

// The base is initialised before the members, so the record is read from `stored` before the bag
// is moved away.
Player::Player(PlayerId id, StateBag stored)
    : PlayerRecord(stored.state<PlayerRecord>()), _id(id), _states(std::move(stored)) {
    // A record kept before the books were begins them at the balance it had.
    if (books.bets == 0 && books.wins == 0 && books.credits == 0) books.start = balance;
}

void Player::credit(Chips amount) {
    add(amount);
    books.credits += amount;
}

void Player::payWin(Chips amount) {
    add(amount);
    books.wins += amount;
}

void Player::debit(Chips amount) {
    require(amount >= 0 && amount <= balance, "You don't have enough chips.");
    balance -= amount;
    books.bets += amount;
}

void Player::resetBalance(Chips amount) {
    // Going from 500 to 800 chips raises `start` by 300, which leaves bets, wins and credits as
    // they were.
    books.start += amount - balance;
    balance = amount;
}

void Player::add(Chips amount) {
    // The room is found by subtraction, since `balance + amount` could itself overflow.
    require(amount >= 0 && amount <= std::numeric_limits<Chips>::max() - balance, "That amount cannot be paid.");
    balance += amount;
}

bool Player::wager(Chips totalBet, int tier) {
    debit(totalBet);
    gainExperience(totalBet);
    return gainTicketPoints(totalBet * rules::kTicketPointsPerChip, tier);
}

void Player::gainExperience(std::int64_t points) {
    // The top bar stops drawing tickets once "exp" passes "exp_next", so the top level's experience stands still.
    exp = std::min(exp + points, rules::kLevelStarts[rules::kMaxLevel]);
}

// At a price of 100, 70 points held and 250 new ones make 320: three tickets, and 20 points stay.
// With room for only two, the tier fills and its gauge goes to 0.
bool Player::gainTicketPoints(std::int64_t points, int tier) {
    if (!rules::earnsTickets(tier) || tickets[tier] >= rules::kMostTicketsHeld) return false;
    const std::int64_t price = rules::kTicketTiers[tier].pointsPerTicket;
    const std::int64_t total = ticketPoints[tier] + points;
    const std::int64_t room = rules::kMostTicketsHeld - tickets[tier];
    const std::int64_t earned = std::min(total / price, room);
    tickets[tier] += static_cast<int>(earned);
    // The gauge of a full tier stands where it was filled.
    ticketPoints[tier] = tickets[tier] < rules::kMostTicketsHeld ? total % price : 0;
    return earned > 0;
}

void Player::setLevel(int newLevel) {
    level = std::clamp(newLevel, 1, rules::kMaxLevel);
    exp = rules::kLevelStarts[level];
}

StateBag::Changes Player::changes() {
    // The record is changed in this object, not in the bag, so it must be copied back before the
    // bag is asked.
    _states.state<PlayerRecord>() = *this;
    return _states.changes();
}

}  // namespace vorpa::server
