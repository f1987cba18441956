#include <set>
#include <utility>

#include "Rules/LobbyRewards.h"
#include "Server/FloorPrize.h"

namespace vorpa::server {
namespace {

constexpr Chips kPetReward = 500'000;
constexpr Chips kPushGift = 20'000;
/// By prize, from the largest.
constexpr std::array<int, rules::kRazaHatPrizes.size()> kHatWeights{1, 3, 4, 4};

struct PetRewardOffer {
    bool waiting = false;
    VORPA_STATE(PetRewardOffer, waiting)
};

struct HatOffer {
    int kind = 0;  ///< 0 while no hat lies in the lobby
    VORPA_STATE(HatOffer, kind)
};

struct ClaimedPushGifts {
    std::set<int> ids;
    VORPA_STATE(ClaimedPushGifts, ids)
};

}  // namespace

void addPetReward(Request& request, Json& response) {
    bool& waiting = request.player.state<PetRewardOffer>().waiting;
    waiting = waiting || isDue(request.player, Occasion::PetReward);
    response["pet_reward"] = waiting;
}

void addRazaHat(Request& request, Json& response) {
    offerFloorPrize(request, response, request.player.state<HatOffer>().kind, Occasion::RazaHat, kHatWeights,
                    "raza_hat_event");
}

Json receivePetReward(Request& request) {
    require(std::exchange(request.player.state<PetRewardOffer>().waiting, false), "There is no reward to collect.");
    request.player.credit(kPetReward);
    return {{"chip", kPetReward}};
}

Json receiveRazaHat(Request& request) {
    return pickUpFloorPrize(request, request.player.state<HatOffer>().kind, rules::kRazaHatPrizes,
                            "This hat has already been found.");
}

/// A push message's gift, once for each id. A gift claimed before answers with a "win" of -1.
Json receivePushGift(Request& request) {
    const int id = request.integer("push_id", 1, 1'000'000'000);
    if (!request.player.state<ClaimedPushGifts>().ids.insert(id).second) return {{"win", -1}};
    const Chips win = kPushGift * request.player.vip().pushMultiplier;
    request.player.credit(win);
    return {{"win", win}, {"vip_bonus", win - kPushGift}};
}

/// The random box's prompt only says what the player chose; the practice server keeps no boxes.
Json answerRandomBox(Request&) {
    return {{"randombox_open", 0}};
}

}  // namespace vorpa::server
