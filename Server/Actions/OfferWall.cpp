#include "Server/Player.h"
#include "Server/Request.h"

namespace vorpa::server {
namespace {

constexpr Time kDay = 24 * 60 * 60;
/// No offer wall vouches for the points to this server, so it limits what a day's claims can add up to.
constexpr Chips kDailyAllowance = 100'000;

struct OfferWallClaims {
    Time day = 0;
    Chips paid = 0;
    VORPA_STATE(OfferWallClaims, day, paid)
};

}  // namespace

/// A point is a chip.
Json collectOfferWallPoints(Request& request) {
    auto& claims = request.player.state<OfferWallClaims>();
    if (const Time today = request.now / kDay; claims.day != today) claims = {.day = today};

    const Chips points = request.chips("point_value");
    claims.paid += points;
    require(claims.paid <= kDailyAllowance, "That is more than the offers can pay in one day.");
    request.player.credit(points);
    return {{"chip", points}};
}

}  // namespace vorpa::server
