#include "Classes/Games/DoredeZave/DoredeZaveSummit.h"

#include <bit>
#include <cmath>

#include <fmt/format.h>

#include "Classes/Games/DoredeZave/DoredeZaveArt.h"
#include "Engine/Actions/Action.h"
#include "Engine/Layout/Binders.h"
#include "Rules/Machines/DoredeZave.h"

namespace vorpa {
namespace {

/// A jar's prize fits the well under it.
constexpr float kWellWidth = 180;
constexpr float kPrizeScale = 0.45F;

/// The ball of the jars: it drops this far onto the first, flies at this speed and rests a while on each.
constexpr float kBallDrop = 300;
constexpr Seconds kBallDropTime = 0.6F;
constexpr Seconds kOnFirstJar = 1.2F;
constexpr float kBallSpeed = 1800;
constexpr Seconds kFlightBase = 0.2F;
constexpr Seconds kRestBase = 0.4F;
constexpr Seconds kRestStep = 0.01F;
constexpr int kRestSteps = 80;
constexpr float kDegreesPerRadian = 57.29578F;
/// The chosen jar rises to the middle of the summit before it takes the grand jar's place.
constexpr Vec2 kRaisedJar{560, 280};
constexpr float kRaisedScale = 1.8F;
constexpr Seconds kFade = 0.5F;
constexpr Seconds kBeforeRise = 1;
constexpr Seconds kRise = 1;
constexpr Seconds kRaisedFor = 0.2F;
constexpr Seconds kAfterLanding = 1;

const PayoutFont kFreeSpinFont{"res/BMFont/ziravo_zuvi_free_spin.plist", "ziravo_zuvi_free_spin_"};
/// The count of free spins won pops up under their banner, and goes with it.
constexpr Seconds kCountPops = 0.2;
constexpr Seconds kCountPop = 0.3;
constexpr Seconds kCountStays = 1.8;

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
    _freeSpinLabel->run(act::sequence(
        {act::delay(kCountPops), act::scaleTo(kCountPop, 1), act::delay(kCountStays), act::scaleTo(kCountPop, 0)}));
}

bool DoredeZaveJackpotSelectScene::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    MemberBinder member{name, node};
    for (std::size_t jar = 0; jar < zeus::kJarNames.size(); ++jar) {
        const std::string_view jarName = zeus::kJarNames[jar];
        member(fmt::format("{}Jackpot", jarName), _jars[jar].jar)(fmt::format("{}JackpotStand", jarName),
                                                                  _jars[jar].stand)(
            fmt::format("{}MoneyWell", jarName), _jars[jar].well)(fmt::format("{}MoneyLabel", jarName),
                                                                  _jars[jar].prize);
    }
    return member("jackpotSceneNode", _sceneTitle)("darkLayer", _darkLayer)("electricBall", _electricBall)(
        "electricAura", _electricAura);
}

void DoredeZaveJackpotSelectScene::onNodeLoaded() {
    // The shade and the ball belong to the pick.
    for (Node* waiting : {_darkLayer.get(), _electricBall.get(), _electricAura.get()}) {
        if (waiting) waiting->setVisible(false);
    }
    for (Jar& jar : _jars) {
        zeus::usePayoutFont(jar.prize.get());
        if (!jar.jar) continue;
        jar.home = jar.jar->position();
        jar.scale = jar.jar->scale().x;
    }
}

void DoredeZaveJackpotSelectScene::showPrizes(Chips pool, Chips totalBet) {
    _pool = pool;
    _totalBet = totalBet;
    for (std::size_t jar = 0; jar < _jars.size(); ++jar) {
        if (!_jars[jar].prize) continue;
        const int tier = jar == 0 ? _shownTier : static_cast<int>(jar);
        zeus::showFitted(*_jars[jar].prize, rules::kDoredeZaveJackpots.label(tier, totalBet, pool),
                         kWellWidth * _jars[jar].scale, kPrizeScale * _jars[jar].scale);
    }
}

void DoredeZaveJackpotSelectScene::prepare(int tier, int litJars) {
    _tier = tier;
    _lit = litJars | 1 << tier;
    _shownTier = 0;
    for (int index = 0; index < std::ssize(_jars); ++index) {
        const Jar& jar = _jars[index];
        for (Node* part : {static_cast<Node*>(jar.jar.get()), jar.stand.get(), jar.well.get(),
                           static_cast<Node*>(jar.prize.get())}) {
            if (!part) continue;
            part->stopAllActions();
            part->setOpacity(255);
            part->setCascade(true);
            part->setVisible(part == jar.prize.get() || part == jar.well.get() || isLit(index));
        }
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

void DoredeZaveJackpotSelectScene::play(std::function<void()> landed) {
    _landed = std::move(landed);
    const int start = 31 - std::countl_zero(static_cast<unsigned>(_lit));
    if (!_electricBall || !_jars[start].jar) return land();
    Node& ball = *_electricBall;
    ball.setPosition(_jars[start].home + Vec2{0, kBallDrop});
    ball.setRotation(0);
    ball.setVisible(true);
    ball.run(act::sequence({act::moveBy(kBallDropTime, {0, -kBallDrop}), act::call([this, start] { arriveAt(start); }),
                            act::delay(kOnFirstJar), act::call([this, start] { hop(start, _hopsPlanned); })}));
}

void DoredeZaveJackpotSelectScene::arriveAt(int jar) {
    zeus::playSound("jarThunderEnd");
    zeus::playSound("jarThunder");
    _electricBall->setVisible(false);
    if (!_electricAura) return;
    _electricAura->setPosition(_jars[jar].home);
    _electricAura->setVisible(true);
    _electricAura->playTimeline("aura_in");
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
    if (hopsLeft <= 0) return land();
    const int to = nextJar(from, hopsLeft);
    const Vec2 target = _jars[to].home;
    Node& ball = *_electricBall;
    ball.setPosition(_jars[from].home);
    const Vec2 way = target - _jars[from].home;
    const float distance = std::hypot(way.x, way.y);
    ball.setRotation(std::atan2(way.x, way.y) * kDegreesPerRadian);
    ball.setVisible(true);
    if (_electricAura) _electricAura->playTimeline("aura_out");
    zeus::playSound("jarThunderStart");
    const Seconds flight = distance / kBallSpeed + kFlightBase;
    const Seconds rest = kRestBase + static_cast<float>(_random.below(kRestSteps)) * kRestStep;
    ball.run(act::sequence({act::moveTo(flight, target), act::call([this, to] { arriveAt(to); }), act::delay(rest),
                            act::call([this, to, hopsLeft] { hop(to, hopsLeft - 1); })}));
}

void DoredeZaveJackpotSelectScene::land() {
    // The chosen jar rises, and settles on the grand jar's stand under its label, which shows what it holds.
    if (_electricAura) _electricAura->playTimeline("aura_out");
    for (int index = 0; index < std::ssize(_jars); ++index) {
        const Jar& jar = _jars[index];
        if (index != _tier && jar.jar) jar.jar->run(act::fadeOut(kFade));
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
            showPrizes(_pool, _totalBet);
        }),
        act::delay(kAfterLanding),
        act::call([this] {
            if (_landed) std::exchange(_landed, nullptr)();
        }),
    }));
}

}  // namespace vorpa
