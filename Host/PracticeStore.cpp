#include "Host/PracticeStore.h"

#include "Engine/Base/Log.h"
#include "Engine/Director.h"
#include "Host/PracticeStoreDialog.h"
#include "Rules/Products.h"
#include "Wire/Receipt.h"

namespace vorpa {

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
        answer(&PurchaseListener::onSuccess, _sold.emplace_back(sell(product)));
    };
    Scene* scene = director().runningScene();
    if (!scene) return decided(false);
    scene->addChild(create<PracticeStoreDialog>(product, decided), PracticeStoreDialog::kZOrder);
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
