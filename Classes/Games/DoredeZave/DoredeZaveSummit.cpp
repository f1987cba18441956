#include "Classes/Games/DoredeZave/DoredeZaveSummit.h"

#include <bit>
#include <cmath>

#include <fmt/format.h>

#include "Classes/Core/ZvAudioEngine.h"
#include "Classes/Games/AwardBeats.h"
#include "Classes/Games/DoredeZave/DoredeZaveArt.h"
#include "Engine/Actions/Action.h"
#include "Engine/Layout/Binders.h"
#include "Rules/Machines/DoredeZave.h"

namespace vorpa {
namespace {

/// A jar's prize fits the well under it.
constexpr float kWellWidth = 180;
constexpr float kPrizeScale = 1.2F;

/// Shows `amount` on a jar's prize, at the jar's `scale`, within its well.
void showPrize(BasePayoutMoney& prize, Chips amount, float scale) {
    prize.setScale(kPrizeScale * scale);
    showWithin(prize, amount, kPrizeScale * scale, kWellWidth * scale);
}

/// The ball of the jars: it drops this far onto the first, flies at this speed and rests a while on each. It gathers
/// speed as it goes, and strikes.
constexpr float kBallRaised = 350;
constexpr float kBallDrop = 300;
constexpr Seconds kBallDropTime = 0.6F;
constexpr Seconds kOnFirstJar = 1.2F;
constexpr float kBallSpeed = 1800;
constexpr Seconds kFlightBase = 0.2F;
constexpr Seconds kRestBase = 0.4F;
constexpr Seconds kRestStep = 0.01F;
constexpr int kRestSteps = 80;
constexpr float kDegreesPerRadian = 57.29578F;
/// The summit's shade blinks as the ball sets off: once, a pause, three times quicker, and all that three times.
constexpr Seconds kShadeBlink = 0.05F;
constexpr int kShadeBursts = 3;
/// The jars' prizes count up as the ball sets off, and the chosen one's again once it has taken the grand jar's place.
constexpr Seconds kPrizeCount = 1;
/// The jars under the shade, under the ball and its aura; the jar that the ball strikes stands over the shade until the
/// aura leaves it.
constexpr int kJarOrder = 1;
constexpr int kShadeOrder = 2;
constexpr int kBallOrder = 3;
constexpr int kLiftedJarOrder = 4;
constexpr int kAuraOrder = 5;
/// The chosen jar rises to the middle of the summit before it takes the grand jar's place.
constexpr Vec2 kRaisedJar{560, 280};
constexpr float kRaisedScale = 1.8F;
constexpr Seconds kFade = 0.5F;
constexpr Seconds kBeforeRise = 1;
constexpr Seconds kRise = 1;
constexpr Seconds kRaisedFor = 0.2F;
constexpr Seconds kAfterLanding = 1;

const PayoutFont kFreeSpinFont{"res/BMFont/ziravo_zuvi_free_spin.plist", "ziravo_zuvi_free_spin_"};

}  // namespace

bool DoredeZaveGetFreeSpinText::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("freeSpinLabel", _freeSpinLabel);
}

void DoredeZaveGetFreeSpinText::showCount(int spins) {
    if (!_freeSpinLabel) return;
    _freeSpinLabel->setOptions(kFreeSpinFont.sheet, kFreeSpinFont.framePrefix, false);
    _freeSpinLabel->setAnchor({0.5, 0.5});
    _freeSpinLabel->setNumber(spins);
    _freeSpinLabel->stopAllActions();
    _freeSpinLabel->setScale(0);
    // The count of free spins won beats under their banner, and goes with it.
    _freeSpinLabel->run(act::beatTwiceAndVanish());
}

bool DoredeZaveJackpotSelectScene::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    MemberBinder member{name, node};
    for (std::size_t jar = 0; jar < zeus::kJarNames.size(); ++jar) {
        const std::string_view jarName = zeus::kJarNames[jar];
        member(fmt::format("{}Jackpot", jarName), _jars[jar].jar)(fmt::format("{}JackpotStand", jarName),
                                                                  _jars[jar].stand)(
            fmt::format("{}MoneyWell", jarName), _jars[jar].well)(fmt::format("{}MoneyLabel", jarName),
                                                                  _jars[jar].prize)(fmt::format("{}Caption", jarName),
                                                                                    _jars[jar].caption);
    }
    return member("jackpotSceneNode", _sceneTitle)("darkLayer", _darkLayer)("electricBall", _electricBall)(
        "electricAura", _electricAura);
}

void DoredeZaveJackpotSelectScene::onNodeLoaded() {
    // The shade and the ball belong to the pick.
    for (Node* waiting : {_darkLayer.get(), _electricBall.get(), _electricAura.get()}) {
        if (waiting) waiting->setVisible(false);
    }
    if (_darkLayer) _darkLayer->setZOrder(kShadeOrder);
    if (_electricBall) _electricBall->setZOrder(kBallOrder);
    if (_electricAura) _electricAura->setZOrder(kAuraOrder);
    setDrawingOrder(-1);
    for (Jar& jar : _jars) {
        zeus::useJackpotFont(jar.prize.get());
        if (!jar.jar) continue;
        jar.home = jar.jar->position();
        jar.scale = jar.jar->scale().x;
    }
}

void DoredeZaveJackpotSelectScene::updatePool(Chips pool) {
    _pool = pool;
    if (_totalBet == 0 || !_jars[0].prize) return;
    // The grand jar's label follows the prize of the jar that stands in its place.
    BasePayoutMoney& grand = *_jars[0].prize;
    const Chips prize = rules::kDoredeZaveJackpots.label(_shownTier, _totalBet, _pool);
    const Chips shown = grand.currentValue();
    if (prize > shown) grand.increaseTo(prize, shown, kPrizeCount);
    if (prize < shown) grand.decreaseTo(prize, shown, kPrizeCount);
}

void DoredeZaveJackpotSelectScene::prepare(int tier, int litJars) {
    _tier = tier;
    _lit = litJars | 1 << tier;
    _shownTier = 0;
    for (int index = 0; index < std::ssize(_jars); ++index) {
        const Jar& jar = _jars[index];
        for (Node* part : {static_cast<Node*>(jar.jar.get()), jar.stand.get(), jar.well.get(),
                           static_cast<Node*>(jar.prize.get()), jar.caption.get()}) {
            if (!part) continue;
            part->stopAllActions();
            part->setOpacity(255);
            part->setCascade(true);
            const bool isJar = part == jar.jar.get() || part == jar.stand.get();
            part->setVisible(part == jar.caption.get() ? !isLit(index) : !isJar || isLit(index));
        }
        if (jar.prize) showPrize(*jar.prize, 0, jar.scale);
        if (jar.jar) {
            jar.jar->setPosition(jar.home);
            jar.jar->setScale(jar.scale);
        }
    }
    // Between two jars the ball hops so as to end on the chosen one; among more it hops ten to nineteen times.
    const int litCount = std::popcount(static_cast<unsigned>(_lit));
    const int start = 31 - std::countl_zero(static_cast<unsigned>(_lit));
    _hopsPlanned = litCount == 1 ? 0 : 10 + _random.below(10);
    if (litCount == 2 && (_hopsPlanned % 2 == 0) != (start == _tier)) --_hopsPlanned;
}

void DoredeZaveJackpotSelectScene::play(Chips pool, Chips totalBet, std::function<void()> landed) {
    _pool = pool;
    _totalBet = totalBet;
    _landed = std::move(landed);
    countPrizes();
    const int start = 31 - std::countl_zero(static_cast<unsigned>(_lit));
    if (!_electricBall || !_jars[start].jar) return land(true);
    Node& ball = *_electricBall;
    ball.setPosition(_jars[start].home + Vec2{0, kBallRaised});
    ball.setRotation(0);
    blinkShade();
    ball.setVisible(true);
    ball.run(act::sequence({act::moveBy(kBallDropTime, {0, -kBallDrop}).eased(ease::quartIn),
                            act::call([this, start] { arriveAt(start); }), act::delay(kOnFirstJar),
                            act::call([this, start] { hop(start, _hopsPlanned); })}));
}

void DoredeZaveJackpotSelectScene::countPrizes() {
    for (std::size_t jar = 0; jar < _jars.size(); ++jar) {
        if (_jars[jar].prize) countPrize(_jars[jar], static_cast<int>(jar));
    }
}

void DoredeZaveJackpotSelectScene::countPrize(const Jar& jar, int tier) {
    const Chips prize = rules::kDoredeZaveJackpots.label(tier, _totalBet, _pool);
    showPrize(*jar.prize, prize, jar.scale);
    jar.prize->increaseTo(prize, 0, kPrizeCount);
}

void DoredeZaveJackpotSelectScene::blinkShade() {
    if (!_darkLayer) return;
    _darkLayer->stopAllActions();
    _darkLayer->setVisible(true);
    _darkLayer->run(act::repeat(
        act::sequence({act::blink(kShadeBlink, 1), act::delay(kShadeBlink), act::blink(2 * kShadeBlink, 3)}),
        kShadeBursts));
}

void DoredeZaveJackpotSelectScene::setDrawingOrder(int lifted) {
    // Each jar stands in a group of its own with its stand and its prize.
    for (int index = 0; index < std::ssize(_jars); ++index) {
        Node* group = _jars[index].jar ? _jars[index].jar->parent() : nullptr;
        if (group && group != this) group->setZOrder(index == lifted ? kLiftedJarOrder : kJarOrder);
    }
}

void DoredeZaveJackpotSelectScene::arriveAt(int jar) {
    zeus::playSound("jarThunderEnd");
    zeus::playSound("jarThunder");
    zeus::playSound("jarThunderMaintain");
    setDrawingOrder(jar);
    _electricBall->setVisible(false);
    if (!_electricAura) return;
    _electricAura->setPosition(_jars[jar].home);
    _electricAura->setVisible(true);
    _electricAura->playTimeline("aura_in", {});
}

int DoredeZaveJackpotSelectScene::nextJar(int from, int hopsLeft) {
    if (hopsLeft <= 1) return _tier;
    // The hop before the last keeps off the chosen jar, unless there is no other.
    const bool avoidsChosen = hopsLeft == 2 && std::popcount(static_cast<unsigned>(_lit)) > 2;
    for (;;) {
        const int jar = _random.below(static_cast<int>(_jars.size()));
        if (isLit(jar) && jar != from && !(avoidsChosen && jar == _tier)) return jar;
    }
}

void DoredeZaveJackpotSelectScene::hop(int from, int hopsLeft) {
    // The ball that had no other jar to go to keeps its thunder humming as it lands.
    if (hopsLeft <= 0) return land(_hopsPlanned == 0);
    const int to = nextJar(from, hopsLeft);
    blinkShade();
    const Vec2 target = _jars[to].home;
    Node& ball = *_electricBall;
    ball.setPosition(_jars[from].home);
    const Vec2 way = target - _jars[from].home;
    const float distance = std::hypot(way.x, way.y);
    ball.setRotation(std::atan2(way.x, way.y) * kDegreesPerRadian);
    ball.setVisible(true);
    if (_electricAura) _electricAura->playTimeline("aura_out", [this] { setDrawingOrder(-1); });
    zeus::playSound("jarThunderStart");
    ZvAudioEngine::getInstance().stopEffect(zeus::sound("jarThunderMaintain"));
    const Seconds flight = distance / kBallSpeed + kFlightBase;
    const Seconds rest = kRestBase + static_cast<float>(_random.below(kRestSteps)) * kRestStep;
    ball.run(act::sequence({act::moveTo(flight, target).eased(ease::quartIn), act::call([this, to] { arriveAt(to); }),
                            act::delay(rest), act::call([this, to, hopsLeft] { hop(to, hopsLeft - 1); })}));
}

void DoredeZaveJackpotSelectScene::land(bool isOnlyJar) {
    // The chosen jar rises, and settles on the grand jar's stand under its label, which counts up what it holds.
    if (_darkLayer) {
        _darkLayer->stopAllActions();
        _darkLayer->setVisible(false);
    }
    if (!isOnlyJar) ZvAudioEngine::getInstance().stopEffect(zeus::sound("jarThunderMaintain"));
    if (_electricAura) _electricAura->playTimeline("aura_out", [this] { setDrawingOrder(-1); });
    for (int index = 0; index < std::ssize(_jars); ++index) {
        const Jar& jar = _jars[index];
        if (index != _tier && jar.jar) jar.jar->run(act::fadeOut(kFade));
        if (jar.caption) jar.caption->run(act::fadeOut(kFade));
        if (index == 0) continue;
        for (Node* part : {jar.stand.get(), jar.well.get(), static_cast<Node*>(jar.prize.get())}) {
            if (part) part->run(act::fadeOut(kFade));
        }
    }
    if (_jars[0].stand) _jars[0].stand->setVisible(true);
    Node* chosen = _jars[_tier].jar.get();
    if (!chosen) return _landed();
    chosen->run(act::sequence({
        act::delay(kBeforeRise),
        act::call([] { zeus::playSound("coinPlate"); }),
        act::parallel({act::moveTo(kRise, kRaisedJar), act::scaleTo(kRise, kRaisedScale)}),
        act::delay(kRaisedFor),
        act::parallel({act::moveTo(kRise, _jars[0].home), act::scaleTo(kRise, _jars[0].scale)}),
        act::call([this] {
            _shownTier = _tier;
            if (_jars[0].prize) countPrize(_jars[0], _tier);
        }),
        act::delay(kAfterLanding),
        act::call([this] {
            if (_landed) std::exchange(_landed, nullptr)();
        }),
    }));
}

}  // namespace vorpa
