/*
 * Hands products straight to a purchase listener and checks both things it makes of a sale: the
 * event that the game hears and the JSON text left in `GameInfo` for the host. One test runs over
 * several price texts, the other checks a whole record for its member order and escaping. Both go
 * through `sell()`, which pairs the two results.
 */
#include <nlohmann/json.hpp>

#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Store/MyIAPListener.h"
#include "Tests/Support/GameTest.h"

namespace vorpa {
namespace {

struct PriceCase {
    std::string price;
    std::string number;
    std::string micros;
};

// `sell()` takes its product as an argument and leaves `GetParam()` to the TEST_P body, because
// the TEST_F below shares this fixture and has no parameter.
class PurchaseRecord : public GameTest, public testing::WithParamInterface<PriceCase> {
protected:
    /// What the listener makes of a sale: the event's map and the record for the host.
    std::pair<ChipPurchase, nlohmann::ordered_json> sell(const Product& product) {
        // Filled by the handler while `onSuccess()` runs, so it is complete when the pair is
        // returned.
        ChipPurchase heard;
        const Subscription subscription = subscribe(
            events::kChipPurchased, [&](const ChipPurchase& purchase) { heard = purchase; }, ListenerLife::WholeRun);
        listener.onSuccess(product);
        // `ordered_json` keeps the members as the text has them; plain `json` would sort them by
        // name and hide a wrong order. Parsing throws on a quote left unescaped.
        return {heard, nlohmann::ordered_json::parse(GameInfo::getInstance().purchaseProductId)};
    }

    MyIAPListener listener;
};

TEST_P(PurchaseRecord, TakesTheNumberOutOfThePrice) {
    const auto [purchase, record] = sell({.id = "1.99_usd_package", .price = GetParam().price});
    EXPECT_EQ(purchase.price, GetParam().number);
    // The micros are a JSON string: a number in the record would not equal this text.
    EXPECT_EQ(record["price_amount_micros"], GetParam().micros);
    EXPECT_EQ(record["price"], GetParam().price);
}

// "₩1,200" loses its sign and comma and gives 1200, times 1,000,000 is 1200000000. A price without
// digits gives an empty number and "0" micros.
INSTANTIATE_TEST_SUITE_P(Prices, PurchaseRecord,
                         testing::Values(PriceCase{"$1.99", "1.99", "1990000"},
                                         PriceCase{"₩1,200", "1200", "1200000000"},
                                         PriceCase{"₩1,200,000", "1200000", "1200000000000"},
                                         PriceCase{"free", "", "0"}));

TEST_F(PurchaseRecord, KeepsItsMembersInOrderAndEscapesTheStoresTexts) {
    const auto [purchase, record] = sell({.id = "4.99_usd_packagee",
                                          .title = R"(The "Advanced" \ Package)",
                                          .description = "Two\nlines",
                                          .price = "$4.99",
                                          .currencyCode = "USD"});
    // The event's code lacks the last "e" of the product's id, while the record keeps the id as
    // the store gave it.
    EXPECT_EQ(purchase.itemCode, "4.99_usd_package");
    EXPECT_EQ(record["productId"], "4.99_usd_packagee");
    EXPECT_EQ(record["title"], R"(The "Advanced" \ Package)");
    EXPECT_EQ(record["description"], "Two\nlines");
    std::vector<std::string> members;
    for (const auto& [member, value] : record.items())
        members.push_back(member);
    EXPECT_EQ(members, (std::vector<std::string>{"title", "price", "type", "description", "price_amount_micros",
                                                 "price_currency_code", "productId"}));
    EXPECT_EQ(GameInfo::getInstance().purchaseProductId.find('\n'), std::string::npos) << "one line";
}

}  // namespace
}  // namespace vorpa
