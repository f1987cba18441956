#pragma once

#include <initializer_list>

#include "Rules/Products.h"
#include "Server/Request.h"

namespace vorpa::server {

/// What the house knows of a player as a buyer.
struct Customer {
    int purchases = 0;

    VORPA_STATE(Customer, purchases)
};

/// The first step of every "purchase": uses the receipt up and says what was bought. Refuses a receipt that is forged,
/// that anybody has used before, that names another player, or that is for another product than "item_code" or for
/// none of these kinds.
const rules::ProductEntry& redeemReceipt(Request& request, std::initializer_list<rules::ProductKind> kinds);

/// The last step: gives the product's VIP points, and adds "result" and the player's record to the answer.
Json completePurchase(Request& request, const rules::ProductEntry& product, Json response = Json::object());

}  // namespace vorpa::server
