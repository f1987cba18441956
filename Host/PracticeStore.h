#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Platform/PurchasePlugin.h"
#include "Host/PracticePlugin.h"

namespace vorpa {

/// A store that charges nothing. It asks the player to confirm, and signs receipts that the practice server accepts.
/// A sale is kept in the data folder until the game finishes it, so that a run that ends in between loses nothing;
/// one that it cannot keep there fails.
class PracticeStore : public PracticePlugin<PurchasePlugin> {
public:
    static constexpr std::string_view kUnfinishedFile = "unfinished_purchases.json";
    /// The same, written after it: read when it is damaged.
    static constexpr std::string_view kGoodCopy = "unfinished_purchases.json.good";

    explicit PracticeStore(std::string signingKey) : _signingKey(std::move(signingKey)) {}

    void init() override;
    void enableUserSideVerification(bool enabled) override { _givesReceipts = enabled; }
    void refresh() override;
    void purchase(const std::string& productName, const std::string& account) override;
    void finishPurchase(const std::string& transactionId) override;

    /// The next purchase fails without asking the player.
    void failNextPurchase() { _failsNext = true; }
    /// The next confirmed purchase reports this product, receipt and all, in place of a new sale.
    void reportNext(Product product) { _scripted = std::move(product); }
    /// The names passed to `purchase`, and what was sold, oldest first.
    const std::vector<std::string>& requested() const { return _requested; }
    const std::vector<Product>& sold() const { return _sold; }

private:
    void askPlayer(const Product& product);
    Product sell(Product product);
    Product signedAgain(Product product) const;
    /// The sales that the game has not finished. A damaged file is set aside, and its good copy read in its place.
    std::vector<Product> unfinished();
    static std::optional<std::vector<Product>> salesIn(std::string_view text);
    /// Whether the sales are on the disk.
    bool keepUnfinished(const std::vector<Product>& products) const;

    std::string _signingKey;
    bool _givesReceipts = false;
    bool _failsNext = false;
    std::optional<Product> _scripted;
    std::vector<std::string> _requested;
    std::vector<Product> _sold;
};

}  // namespace vorpa
