#include <set>
#include <utility>

#include "Rules/LobbyRewards.h"
#include "Server/Bonuses.h"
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

/// The gifts that push messages have carried to the player, by their ids, which run from 1.
struct IssuedPushGifts {
    int lastId = 0;
    VORPA_STATE(IssuedPushGifts, lastId)
};

}  // namespace

int issuePushGift(Player& player) {
    return ++player.state<IssuedPushGifts>().lastId;
}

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

/// The gift of a push message that was sent, once. A gift claimed before answers with a "win" of -1.
Json receivePushGift(Request& request) {
    const int id = request.integer("push_id", 1, 1'000'000'000);
    require(id <= request.player.state<IssuedPushGifts>().lastId, "There is no such gift.");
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
