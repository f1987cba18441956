#include "Classes/Games/DoredeZave/DoredeZavePick.h"

#include <fmt/format.h>

#include "Classes/Core/Events.h"
#include "Classes/Core/Sounds.h"
#include "Classes/Core/ZvAudioEngine.h"
#include "Classes/Games/DoredeZave/DoredeZaveArt.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Engine/Actions/Action.h"
#include "Engine/Layout/Binders.h"

namespace vorpa {
namespace {

using zeus::sound;

constexpr int kOpened = 10;
constexpr int kFaces = 5;
/// The inside of a closed coin, which holds its faces.
constexpr int kInsideTag = 99;
/// The coins' buttons are tagged from this.
constexpr int kFirstButtonTag = 10;

/// The plate rises from below the screen and settles a little lower; it leaves the way it came.
constexpr Vec2 kPlateDown{568, 0};
constexpr Vec2 kPlateHigh{568, 330};
constexpr Vec2 kPlateHome{568, 310};
constexpr Seconds kPlateRises = 0.7;
constexpr Seconds kPlateSettles = 0.33;

/// After a coin's answer, the plate rings, and then the coin's result sounds.
constexpr Seconds kPlateSound = 2;
constexpr Seconds kResultSound = 3.23F;

constexpr Seconds kFacePops = 0.1;
constexpr float kFacePop = 1.1F;
/// How long each prize holds the board once it is shown; a jackpot holds it until its celebration closes.
constexpr Seconds kAfterChips = 2;
constexpr Seconds kAfterSpins = 3;
constexpr Seconds kAfterReveal = 1;
/// The jackpots from the minor down are paid as chips.
constexpr int kFirstChipsJackpot = 3;

constexpr Seconds kBeforeCount = 2.2F;
constexpr Seconds kCountUp = 7;
constexpr float kFigureScale = 0.8F;
constexpr float kFigureWidth = 520;
/// Should the celebration have no way out of its own, it goes after this long.
constexpr Seconds kLongestClose = 2;

bool isFace(int face) {
    return face >= 0 && face < kFaces;
}

}  // namespace

bool DoredeZaveSelectMode::onAssignMemberVariable(Node* target, std::string_view name, Node* node) {
    MemberBinder member{name, node};
    for (int coin = 0; coin < kCoins; ++coin) {
        member(fmt::format("selectNode{}", coin), _coins[coin].closed)(
            fmt::format("resultExist{}", coin), _coins[coin].opened)(fmt::format("selectBtn{}", coin),
                                                                     _coins[coin].button);
    }
    return member("baseNode", _baseNode)("pickCoinText", _pickCoinText) ||
           PickBoard::onAssignMemberVariable(target, name, node);
}

Handler DoredeZaveSelectMode::onResolveControlSelector(Node* target, std::string_view name) {
    return HandlerBinder{this, name}("touchCoin", &PickBoard::tap)
        .orElse(PickBoard::onResolveControlSelector(target, name));
}

void DoredeZaveSelectMode::onNodeLoaded() {
    firstTag = kFirstButtonTag;
    for (const Coin& coin : _coins) {
        if (!coin.closed || !coin.opened || !coin.button) return;
        addItem(coin.button.get());
    }
    if (_pickCoinText) _pickCoinText->setVisible(false);
}

void DoredeZaveSelectMode::setCoinInfo(const Coins& coins) {
    std::vector<Item> items;
    for (int coin = 0; coin < kCoins; ++coin) {
        // A coin told outside the faces is taken as closed.
        const int face = coins[coin] - kOpened;
        _faces[coin] = isFace(face) ? face : 0;
        items.push_back({nullptr, _faces[coin], isFace(face)});
    }
    if (itemCount() == kCoins) deal(items);
}

void DoredeZaveSelectMode::slideIn() {
    playEffect(sound("coinPlate"));
    if (!_baseNode) return;
    _baseNode->setPosition(kPlateDown);
    _baseNode->run(act::sequence({act::moveTo(kPlateRises, kPlateHigh), act::moveTo(kPlateSettles, kPlateHome),
                                  act::call([this] { showCaption(); })}));
}

void DoredeZaveSelectMode::showCaption() {
    if (!_pickCoinText) return;
    _pickCoinText->setVisible(true);
    _pickCoinText->playTimeline("once", [this] { _pickCoinText->setVisible(false); });
}

void DoredeZaveSelectMode::slideOut() {
    playEffect(sound("coinPlate"));
    if (_baseNode) {
        _baseNode->run(act::sequence({act::moveTo(kPlateSettles, kPlateHigh), act::moveTo(kPlateRises, kPlateDown)}));
    }
}

void DoredeZaveSelectMode::drawItem(int number, bool canBeTapped) {
    const Item& coin = item(number);
    const Coin& nodes = _coins[number - 1];
    nodes.button->setEnabled(canBeTapped);
    const bool isShown = coin.isOpen || (isFinished() && isFace(_faces[number - 1]));
    nodes.closed->setVisible(!isShown);
    if (!nodes.closed->isRunningAction(Node::kNoTag) && !isShown) nodes.closed->playTimeline("none");
    showFace(nodes.opened.get(), isShown ? _faces[number - 1] : -1, false);
    if (!isShown) showFace(nodes.closed.get(), -1, true);
}

void DoredeZaveSelectMode::showFace(Node* coin, int face, bool isInside) {
    Node* faces = isInside ? coin->childWithTag(kInsideTag) : coin;
    if (!faces) return;
    for (int each = 0; each < kFaces; ++each) {
        if (Node* picture = faces->childWithTag(each)) picture->setVisible(each == face);
    }
}

void DoredeZaveSelectMode::showAsking(int) {
    playEffect(sound("coinTouch"));
}

bool DoredeZaveSelectMode::readAnswer(const ServerValue& answer) {
    // What an answer leaves out stays as the last one told it.
    _found = answer["select_value"].toInt(_found);
    if (answer.has("select_index_list")) {
        const std::vector<int> faces = answer["select_index_list"].toInts();
        for (int coin = 0; coin < std::min<int>(kCoins, std::ssize(faces)); ++coin) {
            _faces[coin] = faces[coin];
        }
    }
    _spins = answer["is_freespin"].toInt() != 0 ? answer["get_freespin"].toInt() : 0;
    _money = answer["is_money"].toInt() != 0 ? answer["get_money"].toChips() : 0;
    _jackpotMoney = 0;
    if (answer["is_jackpot"].toInt() != 0) {
        _tier = answer["select_jackpot"].toInt(_tier);
        const Chips jackpot = answer["get_jackpot_money"].toChips();
        if (_tier < kFirstChipsJackpot) {
            _jackpotMoney = jackpot;
        } else {
            // The two smallest jackpots are paid as chips, and are not celebrated.
            dispatch(events::kZeusSetJackpotKind, _tier);
            _money = jackpot;
        }
    }
    _leftBonusSpin = answer["left_bonus_spin"].toInt(_leftBonusSpin);
    if (answer.has("jackpot_prize_pool") && _prizes.pool) _prizes.pool(answer["jackpot_prize_pool"].toChips());
    return answer["end_select_mode"].toInt() != 0;
}

void DoredeZaveSelectMode::showFound(int number, std::function<void()> done) {
    const int coin = number - 1;
    const int face = isFace(_found) ? _found : static_cast<int>(ZeusCoin::TenBets);
    _faces[coin] = face;
    itemAt(number).isOpen = true;
    itemAt(number).content = face;
    Node& closed = *_coins[coin].closed;
    showFace(&closed, face, true);
    for (int other = 0; other < kCoins; ++other) {
        if (other != coin && _coins[other].closed->isVisible()) _coins[other].closed->playTimeline("none2");
    }
    playEffect(sound("coinChoice"));
    after("playCoinPlateEffect", kPlateSound, [] { playEffect(sound("coinPlate")); });
    after("playCoinResultEffect", kResultSound, [] { playEffect(sound("coinResult")); });
    closed.playTimeline("once", [this, coin, face, done = std::move(done)]() mutable {
        _coins[coin].closed->setVisible(false);
        popFace(coin, face);
        // The prize comes once the face has popped.
        after("coinSelectedAnimationEnd", 2 * kFacePops, [this, done = std::move(done)] { handOver(done); });
    });
}

void DoredeZaveSelectMode::popFace(int coin, int face) {
    Node& opened = *_coins[coin].opened;
    showFace(&opened, face, false);
    opened.setScale(0);
    opened.run(act::sequence({act::scaleTo(kFacePops, kFacePop), act::scaleTo(kFacePops, 1)}));
}

void DoredeZaveSelectMode::handOver(std::function<void()> shown) {
    auto done = std::move(shown);
    // Chips go first, then free spins, then the jackpot: a coin told more than one pays the first only.
    if (_money > 0 && _prizes.chips) {
        _prizes.chips(_money);
        return after("setCoinTouchable", kAfterChips, std::move(done));
    }
    if (_spins > 0 && _prizes.freeSpins) {
        _prizes.freeSpins(_spins);
        return after("setCoinTouchable", kAfterSpins, std::move(done));
    }
    if (_jackpotMoney > 0 && _prizes.jackpot) return _prizes.jackpot(_tier, _jackpotMoney, std::move(done));
    // A coin that the answer gave no prize still lets the pick go on.
    after("setCoinTouchable", kAfterChips, std::move(done));
}

void DoredeZaveSelectMode::showReveal(std::function<void()> done) {
    for (int coin = 0; coin < kCoins; ++coin) {
        if (item(coin + 1).isOpen || !isFace(_faces[coin])) continue;
        _coins[coin].closed->setVisible(false);
        popFace(coin, _faces[coin]);
    }
    after("endSelectMode", kAfterReveal, std::move(done));
}

// The celebration.

DoredeZaveJackpotEffectScene* DoredeZaveJackpotEffectScene::open(int tier, Chips amount, std::function<void()> closed) {
    return openPopup<DoredeZaveJackpotEffectScene>("DoredeZave/bonus_zeus_jackpot.lytb", {.zOrder = 1},
                                                   [&](DoredeZaveJackpotEffectScene& popup) {
                                                       popup._tier = std::clamp(tier, 0, 4);
                                                       popup._amount = amount;
                                                       popup._closed = std::move(closed);
                                                   });
}

bool DoredeZaveJackpotEffectScene::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("jackpotMoneyLabel", _jackpotMoneyLabel)("jarPicture", _jarPicture);
}

void DoredeZaveJackpotEffectScene::onEnter() {
    skipOpenAnimation = showDim = swallowTouches = true;
    // It comes in with its own sound alone.
    playOpenSound = false;
    SharingPopup::onEnter();
    playEffect(sound("jackpot"));
    playTimeline("once");
    if (_jarPicture) _jarPicture->setImage(fmt::format("zeus_jar_{}.png", zeus::kJarNames[_tier]));
    if (_jackpotMoneyLabel) {
        BasePayoutMoney& figure = *_jackpotMoneyLabel;
        figure.setOptions("res/BMFont/ziravo_zuvi_jackpot_effect.plist", "ziravo_zuvi_jackpot_effect_", true);
        figure.setAnchor({0.5, 0.5});
        // The whole amount fits the well, and the count fills it from nothing once the celebration has come in.
        figure.setNumber(_amount);
        figure.setScale(std::min(kFigureScale, kFigureWidth / std::max(figure.contentSize().width, 1.0F)));
        figure.setVisible(false);
        after("increaseJackpotMoney", kBeforeCount, [this] {
            _jackpotMoneyLabel->setVisible(true);
            _jackpotMoneyLabel->increaseTo(_amount, 0, kCountUp);
        });
    }
}

void DoredeZaveJackpotEffectScene::close() {
    if (isClosing()) return;
    // The pick goes on at once, and its music comes back once the celebration has played its way out.
    handBack();
    const auto gone = [this] {
        if (std::exchange(_isGone, true)) return;
        ZvAudioEngine::getInstance().playBackgroundMusic(zeus::inFolder("sound/bgm_zeus_jackpot.mp3"));
        removeFromParent();
    };
    playTimeline("close", gone);
    closeWith(act::sequence({act::delay(kLongestClose), act::call(gone)}));
}

void DoredeZaveJackpotEffectScene::popupDelete() {
    if (isClosing()) return;
    SharingPopup::popupDelete();
    handBack();
}

void DoredeZaveJackpotEffectScene::closeAfterShare() {
    ZvAudioEngine::getInstance().stopAllEffects();
    close();
}

void DoredeZaveJackpotEffectScene::handBack() {
    ZvAudioEngine::getInstance().stopEffect(sound("jackpot"));
    if (auto closed = std::exchange(_closed, nullptr)) closed();
}

SocialShare DoredeZaveJackpotEffectScene::shareRecord() const {
    if (_tier < std::ssize(shares::kZeusJackpots)) return record(shares::kZeusJackpots.at(_tier), _amount);
    // The smaller jackpots share the game's page alone.
    SocialShare share = record(kProductTitle, "", "");
    share.image.clear();
    return share;
}

}  // namespace vorpa
