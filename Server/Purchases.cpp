#include "Server/Purchases.h"

#include <algorithm>
#include <set>

#include "Server/UserInfo.h"

namespace vorpa::server {
namespace {

/// The house keeps these, so that a receipt pays once. A receipt names its player, so that it cannot be passed on to
/// another; one made before receipts named their player pays whoever hands it in first.
struct RedeemedReceipts {
    std::set<std::string> transactionIds;

    VORPA_STATE(RedeemedReceipts, transactionIds)
};

}  // namespace

const rules::ProductEntry& redeemReceipt(Request& request, std::initializer_list<rules::ProductKind> kinds) {
    const Receipt receipt = request.receipt();
    const rules::ProductEntry* product = rules::findProduct(&rules::ProductEntry::id, receipt.productId);
    require(product && product->itemCode() == request.text("item_code") && std::ranges::count(kinds, product->kind) > 0,
            "This receipt is for another product.", rules::kUnpayablePurchase);
    require(receipt.player.empty() || receipt.player == std::to_string(request.player.id()),
            "This receipt is for another player.", rules::kUnpayablePurchase);
    const bool isNew = request.shared.state<RedeemedReceipts>().transactionIds.insert(receipt.transactionId).second;
    require(isNew, "This purchase has been paid out already.", rules::kUnpayablePurchase);
    return *product;
}

Json completePurchase(Request& request, const rules::ProductEntry& product, Json response) {
    request.player.vipPoints += rules::vipPointsFor(product.priceCents, request.player.vip());
    ++request.player.state<Customer>().purchases;
    response["result"] = "success";
    return withUserInfo(request, std::move(response));
}

}  // namespace vorpa::server
