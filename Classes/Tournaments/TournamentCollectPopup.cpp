/*
 * Claims a tournament prize and presents it: entering posts the claim, a successful answer updates
 * `GameInfo` and shows the result, and a failed one closes the popup. The rank and the prize come
 * from the record kept in `GameInfo`, the tier from the claim's answer. Both `close` and
 * `popupDelete` clear `show_tournament_prize`.
 */
#include "Classes/Tournaments/TournamentCollectPopup.h"

#include <fmt/format.h>

#include "Classes/Core/GameInfo.h"
#include "Classes/Social/StickerPopup.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/CollectChipEffect.h"
#include "Classes/Widgets/Indicator.h"
#include "Engine/Layout/Binders.h"

namespace vorpa {
namespace {

constexpr Vec2 kPrizeFlightStart{655, 230};
constexpr float kPrizeScale = 0.95f;
constexpr int kTopRanks = 3;
// Indexed by the tier in the answer, from 0 for rookie to 3 for gold, and used to build font
// names: tier 2 gives `tourney_silver_rank_`.
constexpr std::array<std::string_view, 4> kTierNames{"rookie", "bronze", "silver", "gold"};

}  // namespace

bool TournamentCollectPopup::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    MemberBinder bind{name, node};
    bind("_rookieSprite", _tierSprites[0])("_bronzeSprite", _tierSprites[1])("_silverSprite", _tierSprites[2]);
    bind("_rankEffectSprite", _rankEffectSprite);
    bind("_rankLabel", _rankLabel);
    bind("_prizeLabel", _prizeLabel);
    return bind;
}

void TournamentCollectPopup::onNodeLoaded() {
    for (const Ref<Node>& sprite : _tierSprites)
        sprite->setVisible(false);
    _rankEffectSprite->setVisible(false);
    _prizeLabel->setOptions("res/BMFont/vorpa_jackpot_num.plist", "vorpa_jackpot_num_", false);
    _prizeLabel->setScale(kPrizeScale);
}

void TournamentCollectPopup::onEnter() {
    swallowTouches = true;
    showDim = true;
    BasePopup::onEnter();
    if (const ServerValue record = GameInfo::getJSON("receive_tournament_prize")) _prizeRecord = record;
    _rank = _prizeRecord["rank"].toInt();
    Indicator::showIndicator(this);
    post(kClaim, "receive", {{"kind", "tournament"}, {"id", _prizeRecord["id"].toText()}});
}

SocialShare TournamentCollectPopup::shareRecord() const {
    return record(shares::kTournament);
}

void TournamentCollectPopup::requestSuccess() {
    // Only the claim is handled here; an answer with any other tag goes on to the sharing base.
    if (_requestTag != kClaim) return SharingPopup::requestSuccess();
    Indicator::hideIndicator();
    GameInfo::setGameInfo(answer());
    showPrize();
    // Only once the prize is on the screen, so that the player sees what flies to the balance.
    if (!GameInfo::getInstance().inLobby) setDeleteDelay(kShownTime);
}

void TournamentCollectPopup::showPrize() {
    // A missing tier reads as -1 and fails the range check below, so neither tier digits nor a
    // tier sprite are set.
    const int tier = response()["tier"].toInt(-1);
    _rankEffectSprite->setVisible(_rank <= kTopRanks);
    if (tier >= 0 && tier < std::ssize(kTierNames)) {
        const std::string_view name = kTierNames[tier];
        _rankLabel->setOptions(fmt::format("res/BMFont/tourney_{}_rank.plist", name),
                               fmt::format("tourney_{}_rank_", name), false);
        // Gold, tier 3, passes the outer check but not this one, as `_tierSprites` has three
        // places.
        if (tier < std::ssize(_tierSprites)) _tierSprites[tier]->setVisible(true);
    }
    _rankLabel->setBasicNumber(_rank);
    if (const ServerValue prize = _prizeRecord["prize"]) {
        _prizeLabel->setNumber(prize.toChips());
        CollectChipEffect::start(prize.toChips(), kPrizeFlightStart);
    }
}

// The `close` called here is the override below, so a failed claim also withdraws the offer.
void TournamentCollectPopup::requestFailed() {
    if (_requestTag != kClaim) return SharingPopup::requestFailed();
    Indicator::hideIndicator();
    close();
}

void TournamentCollectPopup::close() {
    GameInfo::set("show_tournament_prize", 0);
    SharingPopup::close();
}

void TournamentCollectPopup::popupDelete() {
    // Keeps a second call from handing over another sticker.
    if (isClosing()) return;
    GameInfo::set("show_tournament_prize", 0);
    if (!GameInfo::getInstance().inLobby) {
        StickerPopup::handOver([](StickerPopup& sticker) { sticker.setShareTournamentCollectVariable(); });
    }
    flyAway = true;
    SharingPopup::popupDelete();
}

}  // namespace vorpa
