#include "Host/PracticeStore.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "Engine/Base/Json.h"
#include "Engine/Base/Log.h"
#include "Engine/Director.h"
#include "Engine/Platform/Files.h"
#include "Host/PracticeStoreDialog.h"
#include "Rules/Products.h"
#include "Wire/Receipt.h"

namespace vorpa {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Product, name, id, title, description, price, currencyCode, receipt,
                                   receiptCipheredPayload, transactionId)

namespace {

constexpr int kCentsPerDollar = 100;

Product describe(const rules::ProductEntry& entry) {
    return {
        .name = std::string(entry.name),
        .id = std::string(entry.id),
        .title = std::string(entry.title),
        .description = "A practice purchase",
        .price = fmt::format("${}.{:02}", entry.priceCents / kCentsPerDollar, entry.priceCents % kCentsPerDollar),
        .currencyCode = "USD",
    };
}

}  // namespace

void PracticeStore::init() {
    answer(&PurchaseListener::onInitialized, true);
    for (const Product& product : unfinished())
        answer(&PurchaseListener::onRestored, signedAgain(product));
}

void PracticeStore::refresh() {
    std::vector<Product> products;
    for (const rules::ProductEntry& entry : rules::kProducts)
        products.push_back(describe(entry));
    answer(&PurchaseListener::onProductRequestSuccess, products);
}

void PracticeStore::purchase(const std::string& productName) {
    _requested.push_back(productName);
    const auto* entry = rules::findProduct(&rules::ProductEntry::name, productName);
    if (!entry) logging::warn("the store has no product \"{}\"", productName);
    if (std::exchange(_failsNext, false) || !entry) {
        return answer(&PurchaseListener::onFailure, Product{.name = productName}, "The purchase failed.");
    }
    later([this, product = describe(*entry)] { askPlayer(product); });
}

void PracticeStore::askPlayer(const Product& product) {
    const auto decided = [this, product](bool buys) {
        if (!buys) return answer(&PurchaseListener::onCanceled, product);
        const Product& sold = _sold.emplace_back(sell(product));
        std::vector<Product> kept = unfinished();
        kept.push_back(sold);
        keepUnfinished(kept);
        answer(&PurchaseListener::onSuccess, sold);
    };
    Scene* scene = director().runningScene();
    if (!scene) return decided(false);
    scene->addChild(create<PracticeStoreDialog>(product, decided), PracticeStoreDialog::kZOrder);
}

void PracticeStore::finishPurchase(const std::string& transactionId) {
    std::vector<Product> kept = unfinished();
    if (std::erase_if(kept, [&](const Product& sale) { return sale.transactionId == transactionId; }) > 0) {
        keepUnfinished(kept);
    }
}

Product PracticeStore::signedAgain(Product product) const {
    // The key may change from run to run, as the built-in server's does.
    if (product.receipt.empty()) return product;
    const SignedReceipt proof =
        signReceipt({.productId = product.id, .transactionId = product.transactionId}, _signingKey);
    product.receipt = proof.data;
    product.receiptCipheredPayload = proof.signature;
    return product;
}

std::vector<Product> PracticeStore::unfinished() const {
    const auto text = files().readWritable(kUnfinishedFile);
    if (!text) return {};
    const Json kept = Json::parse(*text, nullptr, false);
    try {
        return kept.get<std::vector<Product>>();
    } catch (const Json::exception&) {
        logging::warn("{} is damaged; the sales in it are not delivered again", kUnfinishedFile);
        return {};
    }
}

void PracticeStore::keepUnfinished(const std::vector<Product>& products) const {
    files().write(kUnfinishedFile, Json(products).dump(2, ' ', false, Json::error_handler_t::replace));
}

Product PracticeStore::sell(Product product) {
    if (_scripted) return *std::exchange(_scripted, std::nullopt);
    const Receipt receipt = newReceipt(product.id);
    product.transactionId = receipt.transactionId;
    if (_givesReceipts) {
        const SignedReceipt proof = signReceipt(receipt, _signingKey);
        product.receipt = proof.data;
        product.receiptCipheredPayload = proof.signature;
    }
    return product;
}

}  // namespace vorpa
