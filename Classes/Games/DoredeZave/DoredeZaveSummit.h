#pragma once

#include <array>
#include <functional>

#include "Classes/Widgets/BasePayoutMoney.h"
#include "Engine/Base/Random.h"
#include "Engine/Scene/Node.h"
#include "Rules/Chips.h"

namespace vorpa {

/// The banner of the free spins won, with the count of them.
class DoredeZaveGetFreeSpinText : public Node {
public:
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    /// Pops the count up under the banner while it shows.
    void showCount(int spins);

private:
    Ref<BasePayoutMoney> _freeSpinLabel;
};

/// The summit of the five jars, each on its stand with its prize, and the ball of lightning that hops from jar to jar
/// and lands on the one that the server chose.
class DoredeZaveJackpotSelectScene : public Node {
public:
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override;
    /// The pool has changed while the pick is on.
    void updatePool(Chips pool);
    /// Lights the jar of `tier`, where the ball will land, and those of `litJars`, a bit for each tier.
    void prepare(int tier, int litJars);
    /// The jars' prizes at `totalBet` with `pool` in the shared pool count up, the ball drops onto the highest lit jar,
    /// hops from jar to jar and lands on the chosen one, which takes the grand jar's place and shows its prize;
    /// `landed` follows.
    void play(Chips pool, Chips totalBet, std::function<void()> landed);
    /// The hops that the ball makes before it lands.
    int hopsPlanned() const { return _hopsPlanned; }

private:
    struct Jar {
        Ref<Node> jar;
        Ref<Node> stand;
        Ref<Node> well;
        Ref<BasePayoutMoney> prize;
        Ref<Node> caption;
        Vec2 home;
        float scale = 1;
    };

    bool isLit(int jar) const { return (_lit >> jar & 1) != 0; }
    int nextJar(int from, int hopsLeft);
    void arriveAt(int jar);
    void hop(int from, int hopsLeft);
    void land(bool isOnlyJar);
    void countPrizes();
    void countPrize(const Jar& jar, int tier);
    void blinkShade();
    /// Lifts the jar of `lifted` and its stand over the shade; -1 for none.
    void setDrawingOrder(int lifted);

    std::array<Jar, 5> _jars;
    Ref<Node> _sceneTitle;
    Ref<Node> _darkLayer;
    Ref<Node> _electricBall;
    Ref<Node> _electricAura;
    int _tier = 0;
    int _lit = 1;
    int _hopsPlanned = 0;
    /// The grand jar's label shows this tier's prize once the ball has landed on it.
    int _shownTier = 0;
    Chips _pool = 0;
    Chips _totalBet = 0;
    std::function<void()> _landed;
    Random _random{29};
};

}  // namespace vorpa
