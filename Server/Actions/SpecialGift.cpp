/*
 * Offers the player one gift at a time from a fixed list and pays it on request. addSpecialGift
 * puts the current gift in an answer and marks it offered; receiveSpecialGift pays an offered gift
 * whose id matches, then moves on. Both share the player's SpecialGifts state.
 */
#include "Server/Request.h"
#include "Server/VisitSchedule.h"

namespace vorpa::server {
namespace {

struct Gift {
    std::string_view sender;
    Chips chips;  ///< 0 for a mere message
    std::string_view message;
};

/// They come in turn, each until it has been collected.
constexpr Gift kGifts[]{
    {"support", 250'000, "We are glad to have you! Here are 250,000 chips, on the house."},
    {"fanpage", 100'000, "Our fans have spoken: 100,000 chips for everybody!"},
    {"support", 0, "Stuck, or curious? The support center in the top bar is always open."},
};

struct SpecialGifts {
    int collected = 0;
    bool offered = false;
    VORPA_STATE(SpecialGifts, collected, offered)

    const Gift& next() const { return kGifts[collected % std::size(kGifts)]; }
    // Ids keep counting while the gifts start over: with collected at 3, next() takes entry 3 % 3
    // = 0 and the id is "4", so a used id does not fit again.
    std::string nextId() const { return std::to_string(collected + 1); }
};

}  // namespace

void addSpecialGift(Request& request, Json& response) {
    if (!isDue(request.player, Occasion::SpecialGift)) return;
    auto& gifts = request.player.state<SpecialGifts>();
    const Gift& gift = gifts.next();
    gifts.offered = true;
    response["special_gift_list"] = {{"id", gifts.nextId()},     {"message", gift.message},
                                     {"gift_type", gift.sender}, {"is_gift", gift.chips > 0},
                                     {"image_path", ""},         {"item_type", gift.chips > 0 ? "chip" : ""}};
}

/// The answer has no record: the client adds "chip" to whatever balance it holds.
Json receiveSpecialGift(Request& request) {
    auto& gifts = request.player.state<SpecialGifts>();
    require(gifts.offered && request.text("gift_id") == gifts.nextId(), "This gift has already been collected.");
    const Chips chips = gifts.next().chips;
    // Leaving offered out sets it back to false, so the next gift has to be offered before it can
    // be claimed.
    gifts = {.collected = gifts.collected + 1};
    request.player.credit(chips);
    return {{"chip", chips}};
}

}  // namespace vorpa::server
