/*
 * Takes a purchase from the request to the finished sale. `purchase` looks the name up in the
 * rules' products, `askPlayer` puts it to the player, and `sell` gives a confirmed one its
 * transaction id. The sale is written to disk before success is answered, and `finishPurchase`
 * strikes it out again. Whatever is still on disk at the next `init` is reported as restored. No
 * list of unfinished sales is held in memory: each change reads the file, alters the result and
 * writes it back.
 */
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

// A sale kept before sales named their account names none.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Product, name, id, title, description, price, currencyCode, receipt,
                                                receiptCipheredPayload, transactionId, account)

namespace {

constexpr int kCentsPerDollar = 100;

// Prices are whole cents, so nothing is rounded: 1999 gives 1999 / 100 = 19 and 1999 % 100 = 99,
// hence "$19.99". The padding to two digits makes 905 read "$9.05" and not "$9.5".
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

void PracticeStore::purchase(const std::string& productName, const std::string& account) {
    // Recorded before any check, so names that are unknown or about to fail are listed too.
    _requested.push_back(productName);
    const auto* entry = rules::findProduct(&rules::ProductEntry::name, productName);
    if (!entry) logging::warn("the store has no product \"{}\"", productName);
    // The exchange stands left of the `||` so that it runs in either case: a request for an
    // unknown product also uses up the failure asked for.
    if (std::exchange(_failsNext, false) || !entry) {
        return answer(&PurchaseListener::onFailure, Product{.name = productName}, "The purchase failed.");
    }
    Product product = describe(*entry);
    product.account = account;
    // Captured by value, since the local product is gone once `purchase` returns.
    later([this, product] { askPlayer(product); });
}

void PracticeStore::askPlayer(const Product& product) {
    // Copies the product for the same reason: the dialog calls this when the player answers, after
    // `askPlayer` has returned.
    const auto decided = [this, product](bool buys) {
        if (!buys) return answer(&PurchaseListener::onCanceled, product);
        const Product sold = sell(product);
        // Read when the answer comes, not when the question is put, so that a sale finished while
        // the dialog stood open does not return to the file.
        std::vector<Product> kept = unfinished();
        kept.push_back(sold);
        // A sale that a run could lose is not made.
        if (!keepUnfinished(kept)) return answer(&PurchaseListener::onFailure, product, std::string(kNoRoomForSale));
        answer(&PurchaseListener::onSuccess, _sold.emplace_back(sold));
    };
    Scene* scene = director().runningScene();
    // With no scene to hold the dialog nobody can agree, so the purchase counts as canceled.
    if (!scene) return decided(false);
    scene->addChild(create<PracticeStoreDialog>(product, decided), PracticeStoreDialog::kZOrder);
}

void PracticeStore::finishPurchase(const std::string& transactionId) {
    std::vector<Product> kept = unfinished();
    // A transaction id that matches no kept sale leaves the files untouched.
    if (std::erase_if(kept, [&](const Product& sale) { return sale.transactionId == transactionId; }) > 0) {
        keepUnfinished(kept);
    }
}

// Renews the proof of a kept sale with this run's key. The transaction id and account stay as they
// were, so the receipt still speaks of the same sale; one sold without a receipt stays without.
Product PracticeStore::signedAgain(Product product) const {
    // The key may change from run to run, as the built-in server's does.
    if (product.receipt.empty()) return product;
    const SignedReceipt proof = signReceipt(
        {.productId = product.id, .transactionId = product.transactionId, .player = product.account}, _signingKey);
    product.receipt = proof.data;
    product.receiptCipheredPayload = proof.signature;
    return product;
}

std::vector<Product> PracticeStore::unfinished() {
    const auto text = files().readWritable(kUnfinishedFile);
    if (!text) return {};
    if (auto sales = salesIn(*text)) return std::move(*sales);
    // Sales are paid for, so what is left of the file is kept out of the way of the next sale.
    const std::string aside = files().keepAside(kUnfinishedFile, *text);
    const auto copy = files().readWritable(kGoodCopy);
    auto sales = copy ? salesIn(*copy) : std::nullopt;
    if (!sales) {
        logging::warn("{} is damaged; it is kept as {}, and there is no good copy", kUnfinishedFile, aside);
        answer(&PurchaseListener::onRestoreComplete, false, std::string("A purchase could not be read."));
    } else {
        logging::warn("{} is damaged; it is kept as {}, and the last good copy {} is read in its place",
                      kUnfinishedFile, aside, kGoodCopy);
    }
    // Writes both files anew from what could be saved, so that the next read finds a whole file
    // and does not report the same damage again. Without a good copy, both now hold an empty list.
    keepUnfinished(sales.value_or(std::vector<Product>{}));
    return sales.value_or(std::vector<Product>{});
}

// Null means damaged: either the text is not JSON, or it is JSON of another shape than a list of
// products. An empty list is a valid result and differs from null.
std::optional<std::vector<Product>> PracticeStore::salesIn(std::string_view text) {
    try {
        return Json::parse(text).get<std::vector<Product>>();
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

bool PracticeStore::keepUnfinished(const std::vector<Product>& products) const {
    // Bytes that are not valid UTF-8 are written as the replacement character; by default the dump
    // would throw on them.
    const std::string text = Json(products).dump(2, ' ', false, Json::error_handler_t::replace);
    // Whatever later befalls the one file, the other is whole.
    return files().write(kUnfinishedFile, text) && files().write(kGoodCopy, text);
}

Product PracticeStore::sell(Product product) {
    // The scripted product is handed out once and exactly as given, with no new transaction id or
    // signature, even when receipts are turned off.
    if (_scripted) return *std::exchange(_scripted, std::nullopt);
    const Receipt receipt = newReceipt(product.id, product.account);
    product.transactionId = receipt.transactionId;
    if (_givesReceipts) {
        const SignedReceipt proof = signReceipt(receipt, _signingKey);
        product.receipt = proof.data;
        product.receiptCipheredPayload = proof.signature;
    }
    return product;
}

}  // namespace vorpa
