/*
 * Plays the poker slot machine against a server whose spins can be forced, and checks what is
 * shown, told and paid. A forced spin carries three reel stops, which put three of a rank on the
 * middle row, and a suit for the suit column to land on; together they deal one card. Cards gather
 * on the table from spin to spin, and the fifth completes a hand and empties the table, so the
 * tests bring four cards to rest before they watch the fifth. One fixture checks states and
 * moments, the other compares timed records of the show, counted from a tap.
 */
#include <ranges>

#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Core/ZvAudioEngine.h"
#include "Classes/Games/VozuvIduvo/VozuvIduvo.h"
#include "Classes/Games/VozuvIduvo/VozuvIduvoReels.h"
#include "Classes/Games/Wins/BigWin.h"
#include "Classes/Lobby/LobbyScene.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/MiniPopup.h"
#include "Engine/Nodes/Label.h"
#include "Engine/Nodes/ProgressBar.h"
#include "Rules/Bets.h"
#include "Rules/Machines/VozuvIduvo.h"
#include "Tests/Support/MachineTest.h"
#include "Tests/Support/SoundTest.h"
#include "Tests/Support/Warnings.h"

namespace vorpa {

namespace rules {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of Card
// itself; in the unnamed namespace below, a failed comparison of cards would not use it. The king
// of hearts prints as "13 of suit 1".
inline void PrintTo(const Card& card, std::ostream* out) {
    *out << card.rank << " of suit " << card.suit;
}

}  // namespace rules

namespace {

using rules::Card;
using rules::Hand;
using server::ForcedSpin;

constexpr SlotKind kPoker = SlotKind::VozuvIduvo;
// These four count suits from 0, as Card holds them. They are not the suit column's symbols: that
// column starts at rules::kSpade, so code that needs a symbol adds the two, and the qualified and
// unqualified kSpade must not be swapped.
constexpr int kSpade = 0;
constexpr int kHeart = 1;
constexpr int kDiamond = 2;
constexpr int kClover = 3;

/// Stops that put three of a rank on the middle row, by rank from the ten.
const rules::Stops kTriples[]{{0, 9, 9}, {5, 5, 3}, {6, 0, 1}, {2, 3, 7}, {9, 2, 6}};

/// A spin that deals `card`.
ForcedSpin deal(Card card) {
    // The rank has to lie from 10 to 14, since it indexes the table without a check. The king of
    // clovers, {13, 3}, takes entry 13 - 10 = 3, the stops {2, 3, 7}, and the suit symbol
    // rules::kSpade + 3.
    return {.stops = kTriples[card.rank - rules::kTen], .members = {{"card_type", rules::kSpade + card.suit}}};
}

// The helpers read three sides of the same hand: the game's model through poker().table(), the
// pictures in the layout through shownCards() and colouredPlaces(), and the server's own record
// through toldHand() and lastCardCount(). The tests compare them because they part at known
// moments, such as after a fifth card, when the model is empty and the pictures remain.
class VelvetPoker : public MachineTest {
protected:
    // The cast to a reference throws std::bad_cast if another machine is open, so the poker
    // machine has to be entered first.
    VozuvIduvo& poker() { return dynamic_cast<VozuvIduvo&>(machine.slot()); }
    /// A member of the machine's layout, shown or not.
    Node& part(std::string_view name) { return *poker().findChild(name); }

    /// Deals each, and sees the suit column rest on its suit.
    void dealAll(std::initializer_list<Card> cards) {
        // Waits for rest after each card, so the next spin starts from a settled table. If the
        // list holds a fifth card, its hand has been played out and the table is empty by the time
        // this returns.
        for (const Card card : cards) {
            machine.spin(deal(card));
            machine.waitUntilIdle();
            EXPECT_EQ(suitInTheMiddle(), rules::kSpade + card.suit);
        }
    }

    rules::Symbol suitInTheMiddle() {
        // Reads the column's own icon and not the answer, so it shows where the column really came
        // to rest.
        return dynamic_cast<const VozuvIduvoReels&>(poker().reels()).suits().at(rules::kMiddleRow)->value;
    }

    /// The cards that lie on the table, left to right, as their pictures show them.
    std::vector<std::string> shownCards() {
        std::vector<std::string> cards;
        for (int place = 1; place <= rules::kHandSize; ++place) {
            for (const Node* card : part("_cardSprite" + std::to_string(place)).children()) {
                if (const auto* picture = dynamic_cast<const Sprite*>(card); picture && !picture->image().empty()) {
                    // A wiped card carries a progress bar under the same place as its picture.
                    // Bars are passed over here so that a coloured card counts once, and
                    // colouredPlaces() looks for those same bars.
                    if (!dynamic_cast<const ProgressBar*>(card)) cards.push_back(picture->image());
                }
            }
        }
        return cards;
    }

    /// The places, from 0, whose card has been wiped into colour.
    std::vector<int> colouredPlaces() {
        std::vector<int> places;
        for (int place = 0; place < rules::kHandSize; ++place) {
            const auto& children = part("_cardSprite" + std::to_string(place + 1)).children();
            // A progress bar under the place is what tells a coloured card from a black and white
            // one. Places in the layout are numbered from 1 and the result from 0, so a bar under
            // _cardSprite3 gives 2.
            if (std::ranges::any_of(children,
                                    [](const Node* child) { return dynamic_cast<const ProgressBar*>(child); }))
                places.push_back(place);
        }
        return places;
    }

    // Comes from the server's record of the last spin, so a change made by rewriteNextSpin() does
    // not reach it: it still gives the royal flush when the answer was altered to say -1. It is
    // empty when that spin completed no hand.
    std::optional<int> toldHand() {
        const server::Numbers& members = seat().lastSpin.members;
        return members.contains("card_made") ? std::optional{members.at("card_made")} : std::nullopt;
    }

    // The number of cards that the game said were on its table as it sent the spin, before that
    // spin's own card. After a fourth card has been dealt it reads "3". At least one game request
    // must have been sent, since back() needs an element.
    std::string lastCardCount() { return server.requests("game").back().parameters.at("card_count"); }

    void rewriteNextSpin(const std::function<void(Json&)>& change) {
        // The copy capture keeps the change alive after the caller's temporary function is gone,
        // as the answer is altered later, when the spin is made. The change sees the answer's
        // "response" object. Call this just before the spin that it is meant for.
        server.rewriteAnswers([=](Json& answer) { change(answer["response"]); }, {.action = "game"});
    }
};

// Deals four kings and a ten and follows the money on two paths: the line win of the three tens
// and the pay of the hand. Both have to reach the shown and the stored balance, and neither twice.
TEST_F(VelvetPoker, FiveTriplesDealAHandThatIsMarkedAndPaidOnce) {
    machine.enter(kPoker);
    shot("velvetpoker-rest");
    pilot.tap("payTable");
    pilot.wait(0.5);
    shot("velvetpoker-pays");
    std::vector<std::string> pays;
    for (const Label* label : pilot.findAll<Label>("pays")) {
        pays.push_back(label->text());
    }
    // The order of the labels is left open. At this bet, 25K, the first text belongs to the ace,
    // whose three pay 500K, or 20 bets, and the last to the ten, which pays for three alone.
    EXPECT_THAT(pays, testing::UnorderedElementsAre("3 - 500K\n2 - 100K\n1 - 50K", "3 - 100K\n2 - 50K\n1 - 25K",
                                                    "3 - 75K\n2 - 25K", "3 - 50K\n2 - 25K", "3 - 50K"));
    pilot.tap("close");
    const Chips bet = poker().totalBet();
    machine.spin(deal({13, kSpade}));
    pilot.wait(0.6);
    shot("velvetpoker-turning");
    machine.waitUntilIdle();
    dealAll({{13, kHeart}, {13, kDiamond}});
    machine.spin(deal({13, kClover}));
    // Waits for the model to take the card and then 0.3 s more, so that the picture catches the
    // card on its way and not at rest.
    pilot.waitFor([&] { return poker().table().cards().size() == 4; }, "the fourth card");
    pilot.wait(0.3);
    shot("velvetpoker-deal");
    machine.waitUntilIdle();
    EXPECT_EQ(poker().table().cards(), (std::vector<Card>{{13, kSpade}, {13, kHeart}, {13, kDiamond}, {13, kClover}}));
    EXPECT_THAT(shownCards(), testing::ElementsAre("VozuvIduvo/spade_k_bw.png", "VozuvIduvo/heart_k_bw.png",
                                                   "VozuvIduvo/diamond_k_bw.png", "VozuvIduvo/clover_k_bw.png"));
    EXPECT_TRUE(restsOnTheServersBalance());

    std::vector<Chips> increases;
    const Subscription heard = subscribe(events::kIncreaseMoney, [&](const MoneyChange& change) {
        // Taking the stake changes the balance too, but with a negative amount; the filter leaves
        // just the payments. The subscription is made before the spin so that the line win is not
        // missed.
        if (change.balance > 0) increases.push_back(change.balance);
    });
    const Chips handMoney = rules::kHandPays[static_cast<int>(Hand::FourOfAKind)] * bet;
    machine.spin(deal({10, kSpade}));
    const Node& marker = part("_madeMarker");
    pilot.waitFor([&] { return marker.isVisible(); }, "the marker");
    EXPECT_EQ(toldHand(), static_cast<int>(Hand::FourOfAKind));
    // The marker's height follows from the hand: six rows of 26.4 above a base of 12 give 170.4
    // for four of a kind. The ten at place 4 has no part in the hand and so stays without colour.
    EXPECT_FLOAT_EQ(marker.position().y, 6 * 26.4f + 12);
    EXPECT_THAT(colouredPlaces(), testing::ElementsAre(0, 1, 2, 3));
    pilot.wait(0.8);
    shot("velvetpoker-hand");
    pilot.wait(1.5);
    shot("velvetpoker-cheer");
    const BigWin& bigWin = pilot.waitFor<BigWin>();
    EXPECT_EQ(bigWin.bigWinKind, BigWinKind::Vorpa);
    EXPECT_EQ(bigWin.bigWinMoney, handMoney);
    EXPECT_TRUE(restsOnTheServersBalance());
    const Chips lineWin = rules::kVozuvIduvo.pay(10, 3) * bet;
    EXPECT_THAT(increases, testing::UnorderedElementsAre(lineWin, handMoney)) << "each paid once";
    EXPECT_EQ(GameInfo::getBalance(), server.balance()) << "the stored balance holds the hand money";
    // The table's model empties once the hand is paid, though five pictures are still there. The
    // loss that follows clears the pictures and sends a card count of "0", which shows that the
    // count follows the model.
    EXPECT_THAT(poker().table().cards(), testing::IsEmpty());
    EXPECT_EQ(shownCards().size(), 5u) << "the hand stays on show until the next spin";

    machine.spin(spins::loss());
    EXPECT_TRUE(restsOnTheServersBalance());
    EXPECT_THAT(shownCards(), testing::IsEmpty());
    EXPECT_FALSE(marker.isVisible());
    EXPECT_EQ(lastCardCount(), "0");
}

// Compares a hand that is not cheered with one that is. Two pairs are marked and counted a second
// after the fifth card; four kings are marked at one second too, but cheered at two, counted at
// five and given a popup at seven.
TEST_F(VelvetPoker, TheFifthCardsHandIsMarkedCheeredPaidAndCelebratedAtItsTimes) {
    machine.enter(kPoker);
    const Node& marker = part("_madeMarker");
    const auto figure = [&] { return pilot.find<BasePayoutMoney>("winCounter"); };
    // Over the middle of the reels, where its coins start from.
    const auto counts = [&](Chips money) {
        // Accepts the sum as target or as current value, so the check holds while the figure
        // counts up and also once it has arrived. The figure may not exist yet, so it is tested
        // before it is read.
        return [=] {
            return figure() && (figure()->targetValue() == money || figure()->currentValue() == money) &&
                   figure()->position() == Vec2{568, 120};
        };
    };
    struct Deal {
        std::vector<Card> cards;
        Hand hand;
        ShowTable show;
    };
    const Chips bet = poker().totalBet();
    const Chips twoPairs = rules::kHandPays[static_cast<int>(Hand::TwoPairs)] * bet;
    const Chips fourKings = rules::kHandPays[static_cast<int>(Hand::FourOfAKind)] * bet;
    // From the fifth card on the table.
    const Deal deals[]{
        {{{10, kSpade}, {10, kHeart}, {11, kSpade}, {11, kHeart}, {14, kDiamond}},
         Hand::TwoPairs,
         {{"the marker", 1, [&] { return marker.isVisible(); }}, {"the hand money", 1, counts(twoPairs)}}},
        {{{13, kSpade}, {13, kHeart}, {13, kDiamond}, {13, kClover}, {10, kSpade}},
         Hand::FourOfAKind,
         {{"the marker", 1, [&] { return marker.isVisible(); }},
          {"the cheer", 2, plays("_madeEffectAnimation", "amazing")},
          {"the hand money", 5, counts(fourKings)},
          {"the popup", 7, [&] { return pilot.find<BigWin>() != nullptr; }}}},
    };
    for (const Deal& hand : deals) {
        SCOPED_TRACE(static_cast<int>(hand.hand));
        // The first four cards are dealt to rest. The fifth is spun without waiting for rest,
        // because the times in the show count from the moment it lies on the table.
        for (const Card card : std::span(hand.cards).first(4)) {
            dealAll({card});
        }
        machine.spin(deal(hand.cards.back()));
        pilot.waitFor([&] { return poker().table().cards().size() == 5; }, "the fifth card");
        expectShow(hand.show);
        EXPECT_EQ(toldHand(), static_cast<int>(hand.hand));
        EXPECT_TRUE(restsOnTheServersBalance());
    }
}

TEST_F(VelvetPoker, TheMusicPlaysOnAtItsFullVolumeThroughTheLineWinAndTheDealThatComesWithIt) {
    machine.enter(kPoker);
    const ZvAudioEngine& sound = ZvAudioEngine::getInstance();
    // Counts the calls of the predicate below in which the music was lowered or had stopped; one
    // such call is enough to fail the test.
    int quietSteps = 0;
    bool hasDealt = false;
    machine.spin(deal({14, kHeart}));
    machine.playUntil(
        [&] {
            // The conditional binds looser than ||, so the whole test of volume and playing gives
            // 1 or 0, and then that is added.
            quietSteps += sound.getBackgroundMusicVolume() < 1 || !isUnderWay("VozuvIduvo/sound/bg_poker.mp3") ? 1 : 0;
            // Latched, because the end of the wait needs both a card that has been dealt and a
            // machine that has stopped spinning.
            hasDealt |= !poker().table().cards().empty();
            return hasDealt && !machine.slot().isSpinning();
        },
        "the dealt card");
    EXPECT_GT(seat().lastSpin.win, 0) << "three aces pay their line";
    EXPECT_EQ(quietSteps, 0);
}

// Covers three ways to a stop: an answer that comes in time, an answer that is held back, and a
// tap on stop. In all of them the window at rest has to be the one that the server chose.
TEST_F(VelvetPoker, TheReelsCountFramesToTheServersStopsAtEverySpeedAndAfterAStop) {
    machine.enter(kPoker);
    struct Pace {
        SpinSpeed speed;
        std::vector<int> steps;
    };
    // At the normal speed the reels stop ten frames apart, left to right; at the two faster speeds
    // they stop together. The tolerance of two frames belongs to the count of steps and is too
    // small to hide a missing gap of ten.
    for (const auto& [speed, steps] : {Pace{SpinSpeed::Normal, {105, 115, 125}},
                                       {SpinSpeed::Fast, {44, 44, 44}},
                                       {SpinSpeed::SuperFast, {15, 15, 15}}}) {
        machine.chooseSpeed(speed);
        machine.spin(spins::loss());
        const std::vector<int> turned = stepsToStop();
        for (int column = 0; column < 3; ++column) {
            EXPECT_NEAR(turned[column], steps[column], 2) << "reel " << column;
        }
        machine.waitForResultOfStoppedReels();
        EXPECT_EQ(machine.shownSymbols(), serversWindow());
        machine.waitUntilIdle();
    }

    machine.chooseSpeed(SpinSpeed::Normal);
    server.holdAnswers({.action = "game"});
    machine.spin(spins::loss());
    // Three seconds are about 180 frames, more than the 125 that the last reel needs at the normal
    // speed, so the reels would stand by now if they did not wait for the answer.
    pilot.wait(3);
    server.releaseAnswers();
    std::vector<int> turned = stepsToStop();
    // A symbol takes five frames at this speed, so five symbols are 25 frames; the tolerance of
    // one symbol is for the place within a symbol at which the answer finds the reel. The ten
    // frames between the reels are exact, since a late answer shifts all three alike.
    EXPECT_NEAR(turned[0], 5 * 5, 5) << "the reels keep five symbols to go until the answer comes";
    EXPECT_EQ(turned[1] - turned[0], 10);
    EXPECT_EQ(turned[2] - turned[1], 10);
    machine.waitForResultOfStoppedReels();
    EXPECT_EQ(machine.shownSymbols(), serversWindow());
    machine.waitUntilIdle();

    machine.spin(spins::loss());
    // The stop is tapped once the reels know where to stop, which the Stopping state shows. Tapped
    // then, the three land on the same frame, at most five symbols of five frames on.
    pilot.waitFor([&] { return poker().reels().state() == ReelState::Stopping; }, "the answer");
    pilot.tap("spinStop");
    turned = stepsToStop();
    EXPECT_THAT(turned, testing::Each(turned[0]));
    EXPECT_LE(turned[0], 5 * 5);
    machine.waitForResultOfStoppedReels();
    EXPECT_EQ(machine.shownSymbols(), serversWindow());
    EXPECT_TRUE(restsOnTheServersBalance());
}

// Times the whole path of a dealt card: each reel lands and bounces, the result follows the last
// reel, the suit column turns from that moment, and its suit lands and bounces in the middle row.
TEST_F(VelvetPoker, EachReelLandsOnItsFrameAndBouncesAndTheDealtSuitComesToTheMiddleRow) {
    machine.enter(kPoker);
    const auto& reels = dynamic_cast<const VozuvIduvoReels&>(poker().reels());
    struct Case {
        SpinSpeed speed;
        Card card;
        /// In frames from the spin's start.
        std::array<int, 3> lands;
        /// In frames from the deal's start: the suit's number and 13, and a symbol more, and on until it stands in
        /// the middle row, from where the deal before left the column.
        int suitTurns;
    };
    // The order of these cases matters. The suit column starts from where the case before left it,
    // so moving or removing a case changes the suit frames of the ones after it.
    const Case cases[]{
        {SpinSpeed::Normal, {10, kSpade}, {105, 115, 125}, 35},
        {SpinSpeed::Fast, {11, kHeart}, {44, 44, 44}, 36},
        {SpinSpeed::SuperFast, {12, kClover}, {15, 15, 15}, 30},
    };
    const auto frames = [](int count) { return count * kStep; };
    for (const Case& spin : cases) {
        SCOPED_TRACE(static_cast<int>(spin.speed));
        machine.chooseSpeed(spin.speed);
        machine.spin(deal(spin.card));
        ShowLog log(pilot);
        bool hasResult = false;
        // Subscribed afresh for each spin, with a flag of its own, so that the result of the spin
        // before cannot be taken for this one.
        const Subscription result = subscribe(events::kRefreshGameTournamentUi, [&] { hasResult = true; });
        log.watchWhen("the result", [&] { return hasResult; });
        for (int column = 0; column < 3; ++column) {
            const Reel& reel = reels[column];
            // Once it has landed.
            const auto below = [&reel] {
                // Gives how far the lowest icon has sunk under its home, and 0 while the reel
                // still turns, so that the movement of a turning reel is not read as a bounce.
                // Positive means below.
                return reel.motion.stopped ? reel.homes.front().y - reel.icons.front()->position().y : 0;
            };
            const std::string name = fmt::format("reel {} ", column);
            log.watchWhen(name + "lands", [&reel] { return reel.motion.stopped; });
            log.watchWhen(name + "dips 50 px", [=] { return below() >= 49.9f; });
            // Zero distance holds before the dip as well as after it, so the lambda remembers in
            // its own copy that the reel has been more than 40 px down. Without that it would
            // report the reel home before it had bounced.
            log.watchWhen(name + "is home again", [=, &reel, dipped = false]() mutable {
                dipped |= below() > 40;
                return dipped && !reel.icons.front()->hasActions() && below() == 0;
            });
        }
        log.watchWhen("a gap opens in a reel", [&] {
            for (int column = 0; column < 3; ++column) {
                const auto [lowest, highest] =
                    std::ranges::minmax(reels[column].icons |
                                        std::views::transform([](const BaseIcon* icon) { return icon->position().y; }));
                // The window is covered as long as some icon is at or below the bottom row's home
                // and some icon is at or above the top row's. Row 0 is the bottom one here.
                if (lowest > reels.homeOf({0, column}).y || highest < reels.homeOf({2, column}).y) return true;
            }
            return false;
        });
        const rules::Symbol suit = rules::kSpade + spin.card.suit;
        const BaseIcon* middle = nullptr;
        log.watchWhen("the suit column turns", [&] { return reels.isShowingSuit(); });
        log.watchWhen("the suit stands in the middle row", [&] {
            // Passes over the time while the column turns, and the time before it ever did, when
            // timeOf() is negative. Otherwise a suit that passes by, or one left from the deal
            // before, could be taken for the landing.
            if (reels.isShowingSuit() || log.timeOf("the suit column turns") < 0) return false;
            // Kept outside the lambda, because the dip is watched on this very icon, and its
            // resting place is checked at the end. Until the column has landed it is null, which
            // the next watch tests for.
            middle = reels.suits().at(rules::kMiddleRow).get();
            return middle->value == suit;
        });
        // The icon rests at a height of 20, so a dip of 50 px takes it to -30; the 0.1 px of slack
        // allows for a step that does not hit the lowest point exactly.
        log.watchWhen("the suits dip 50 px", [&] { return middle && middle->position().y <= 20 - 49.9f; });
        log.runUntil("the suit stands in the middle row");
        // The three of a rank are the line's win: they play, and nothing is dimmed or drawn over them.
        EXPECT_EQ(machine.litCells().size(), 9u);
        EXPECT_THAT(machine.shownLines(), testing::IsEmpty());
        for (int column = 0; column < 3; ++column) {
            // At the fastest speed the win is not animated, so the middle row has to stay still
            // there and play at the other two speeds.
            EXPECT_EQ(reels.at({rules::kMiddleRow, column}).isPlayAnimate(), spin.speed != SpinSpeed::SuperFast);
        }
        // The dip comes 0.2 s and the last sound 0.3 s after the suit lands, so half a second more
        // takes both into the log before the tables are compared.
        log.run(0.5);

        std::vector<std::pair<Seconds, std::string>> reelTable;
        for (int column = 0; column < 3; ++column) {
            const std::string name = fmt::format("reel {} ", column);
            reelTable.push_back({frames(spin.lands[column]), name + "lands"});
            reelTable.push_back({frames(spin.lands[column]) + 0.2, name + "dips 50 px"});
            reelTable.push_back({frames(spin.lands[column]) + 0.4, name + "is home again"});
        }
        // The result comes before the last reel is home again: that takes 0.4 s after landing, the
        // result 0.35 s. At the normal speed this is 125 frames, 2.083 s, plus 0.35 s, or 2.433 s,
        // the time that the records further down use.
        reelTable.push_back({frames(spin.lands[2]) + 0.35, "the result"});
        log.expectTable(0, reelTable);
        const Seconds deal = log.timeOf("the suit column turns");
        EXPECT_NEAR(deal, log.timeOf("the result"), kShowLeeway) << "the deal starts with the result";
        // From here on times count from the start of the deal. The column's frames are the same
        // unit at each speed, so the speed of the reels does not enter the sum.
        log.expectTable(deal, {
                                  {0, "sound shuffle"},
                                  {frames(spin.suitTurns), "the suit stands in the middle row"},
                                  {frames(spin.suitTurns), "sound eff_reel_stop"},
                                  {frames(spin.suitTurns) + 0.2, "the suits dip 50 px"},
                                  {frames(spin.suitTurns) + 0.3, "sound reel_stop"},
                              });
        EXPECT_LT(log.timeOf("a gap opens in a reel"), 0) << "icons cover the window as the reels turn and bounce";
        // Has to be an assertion that ends the test, since the next line reads through the
        // pointer.
        ASSERT_TRUE(middle);
        EXPECT_FLOAT_EQ(middle->position().y, 20) << "at rest, in the payline's row";
        machine.waitUntilIdle();
    }
}

TEST_F(VelvetPoker, LeavingWhileTheAnswerIsOutGoesAsSoonAsItComes) {
    machine.enter(kPoker);
    server.holdAnswers({.action = "game"});
    machine.spin(spins::loss());
    dispatch(events::kExitSlot);
    pilot.wait(1);
    // A second after the exit was asked for the machine is still there: leaving waits for the
    // answer to the spin, so that the lobby can show the balance that the spin left.
    EXPECT_TRUE(pilot.find<BaseSlot>());
    server.releaseAnswers();
    // Well before the reels would stand, 105 frames on.
    pilot.waitFor<LobbyScene>({}, 0.5);
    EXPECT_EQ(machine.shownBalance(), server.balance());
}

TEST_F(VelvetPoker, AnUnknownSymbolKeepsItsPictureLoadsNoAnimationAndPaysNothing) {
    machine.enter(kPoker);
    BaseIcon& icon = poker().reels().at({rules::kMiddleRow, 0});
    // Taken once before the loop, so each unknown symbol is compared with the picture of the last
    // known one.
    const std::string picture = icon.image();
    // The values lie on the edges as well as far outside: 9 is just below the lowest rank, the
    // ten, and 15 just above the ace. The same cell takes each in turn, and with it the middle row
    // can neither pay nor deal a rank.
    for (const rules::Symbol unknown : {-1, 0, 4, 9, 15, 99}) {
        icon.changeIcon(unknown);
        EXPECT_EQ(icon.image(), picture) << unknown;
        icon.animate();
        EXPECT_EQ(icon.animation(), nullptr) << unknown;
        const rules::Window window = poker().reels().window();
        EXPECT_EQ(rules::evaluate(rules::kVozuvIduvo, window).total, 0) << unknown;
        EXPECT_EQ(rules::dealtRank(window), std::nullopt) << unknown;
    }
}

TEST_F(VelvetPoker, LeavingWithCardsAndComingBackRestoresTheCardsAndTheirBet) {
    machine.enter(kPoker);
    const Chips bet = 25 * rules::lineBetsOf(0)[2];
    // The bet is set before the cards are dealt, because changing it with cards on the table
    // discards them.
    poker().cabinet().gameUI->setTotalBet(bet);
    dealAll({{12, kHeart}, {14, kDiamond}});

    pilot.restartGame();
    machine.enter(kPoker);
    EXPECT_EQ(poker().totalBet(), bet);
    EXPECT_EQ(poker().table().cards(), (std::vector<Card>{{12, kHeart}, {14, kDiamond}}));
    machine.waitUntilIdle();
    pilot.wait(1);
    EXPECT_THAT(shownCards(), testing::ElementsAre("VozuvIduvo/heart_q_bw.png", "VozuvIduvo/diamond_a_bw.png"));
    shot("velvetpoker-resumed");

    dealAll({{10, kClover}, {10, kHeart}});
    // The fourth card's spin was sent with three cards on the table, two of them restored. So the
    // count goes on over a restart and does not begin again.
    EXPECT_EQ(lastCardCount(), "3");
    machine.spin(deal({12, kSpade}));
    pilot.waitFor([&] { return part("_madeMarker").isVisible(); }, "the marker");
    EXPECT_EQ(toldHand(), static_cast<int>(Hand::TwoPairs));
    // The hand is queen, ace, ten, ten, queen. The pairs sit at places 0 and 4 and at 2 and 3; the
    // ace at place 1 belongs to neither and stays uncoloured. That two of the cards came from
    // before the restart makes no difference.
    EXPECT_THAT(colouredPlaces(), testing::ElementsAre(0, 2, 3, 4));
    EXPECT_TRUE(restsOnTheServersBalance());
    EXPECT_EQ(seat().totalBet, bet);
}

TEST_F(VelvetPoker, ABetChangeWarnsAndDiscardsTheTableAndTheNextHandIsTheServersToo) {
    machine.enter(kPoker);
    pilot.tap("bet");
    pilot.wait(0.5);
    EXPECT_FALSE(pilot.find<MiniPopup>()) << "an empty table needs no warning";
    pilot.tap("betDone");

    dealAll({{11, kSpade}, {11, kHeart}});
    // Opens the bet selector while cards lie on the table and checks the start of the warning. The
    // callers answer it themselves: "yes" leads on to the selector, and the cards go when another
    // bet is taken, not when the warning is answered.
    const auto openWarning = [&] {
        pilot.tap("bet");
        const MiniPopup& box = pilot.waitFor<MiniPopup>();
        EXPECT_THAT(dynamic_cast<const Label&>(*box.findChild("_messageLabel")).text(),
                    testing::StartsWith("Are you sure? Cards on"));
    };
    openWarning();
    pilot.wait(0.5);
    shot("velvetpoker-warning");
    pilot.tap("yes");
    pilot.tap("betDone");
    EXPECT_EQ(poker().table().cards().size(), 2u) << "the bet stayed as it was";

    openWarning();
    pilot.tap("no");
    pilot.waitUntilGone<MiniPopup>();
    EXPECT_EQ(poker().table().cards().size(), 2u);

    // Another bet and back again, without a spin between: the server hears of the discard by the cards shown.
    const Chips bet = poker().totalBet();
    openWarning();
    pilot.tap("yes");
    pilot.tap("betUp");
    pilot.tap("betDone");
    EXPECT_THAT(poker().table().cards(), testing::IsEmpty());
    EXPECT_THAT(shownCards(), testing::IsEmpty());
    pilot.tap("bet");
    pilot.tap("betDown");
    pilot.tap("betDone");
    EXPECT_FALSE(pilot.find<MiniPopup>());
    EXPECT_EQ(poker().totalBet(), bet);

    dealAll({{14, kClover}, {14, kHeart}, {14, kSpade}});
    // The last three requests are those of the three aces, so the third from the end is the first
    // ace. Its count of "0" is how the server learns that the two jacks are gone, although the bet
    // is back to what it was.
    EXPECT_EQ(server.requests("game").at(server.requests("game").size() - 3).parameters.at("card_count"), "0");
    // Had the server kept the jacks, the third ace would have been its fifth card and it would
    // have told a full house here.
    EXPECT_EQ(toldHand(), std::nullopt) << "the server dealt no more than the three cards that the table shows";
    // Two kings complete the three aces to a full house on both sides, the game's and the
    // server's.
    dealAll({{13, kHeart}, {13, kClover}});
    EXPECT_EQ(toldHand(), static_cast<int>(Hand::FullHouse));
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(VelvetPoker, ADamagedSuitOrHandStillEndsAtRest) {
    machine.enter(kPoker);
    expectWarning("deals no suit");
    // The forced spin is set once and the button is tapped below, so the same ten of spades is
    // told again in each round until the table shows it.
    machine.next(deal({10, kSpade}));
    // The server retells a spin that dealt a card which the table does not show, at no cost.
    for (const Json& suit : {Json(), Json(4), Json(9), Json("spade")}) {
        // A null stands for a missing member, which is erased; the others are numbers that are no
        // suit and a text in place of a number. In each case the spin ends, the table stays empty
        // and the next request again counts no cards.
        rewriteNextSpin([=](Json& response) {
            if (suit.is_null()) {
                response.erase("card_type");
            } else {
                response["card_type"] = suit;
            }
        });
        pilot.tap("spin");
        EXPECT_TRUE(restsOnTheServersBalance()) << suit;
        EXPECT_THAT(poker().table().cards(), testing::IsEmpty()) << suit;
        EXPECT_EQ(lastCardCount(), "0");
    }
    // Nothing is altered this time, so the retold card arrives at last. It is the first card of
    // the royal flush below.
    pilot.tap("spin");
    EXPECT_TRUE(restsOnTheServersBalance());
    EXPECT_EQ(poker().table().cards(), (std::vector<Card>{{10, kSpade}}));

    dealAll({{11, kSpade}, {12, kSpade}, {13, kSpade}});
    // The three values are a negative number, a number that is no hand, and a text. Nothing can be
    // marked from them, yet the cards are coloured and the money is paid, so neither depends on
    // the told number.
    for (const Json& hand : {Json(-1), Json(9), Json("12")}) {
        rewriteNextSpin([=](Json& response) { response["card_made"] = hand; });
        const Chips before = server.balance();
        machine.spin(deal({14, kSpade}));
        EXPECT_TRUE(restsOnTheServersBalance()) << hand;
        EXPECT_EQ(toldHand(), static_cast<int>(Hand::RoyalFlush)) << hand;
        // The spin brings the hand's pay and 20 bets for the three aces on the line, and costs one
        // bet. The last entry of the pays is the royal flush.
        EXPECT_EQ(server.balance() - before, (rules::kHandPays.back() + 20 - 1) * poker().totalBet())
            << "the hand is paid all the same";
        EXPECT_FALSE(part("_madeMarker").isVisible()) << hand;
        EXPECT_THAT(colouredPlaces(), testing::ElementsAre(0, 1, 2, 3, 4)) << hand;
        // The hand has emptied the table, so four cards are dealt again for the next value to meet
        // a fifth.
        dealAll({{10, kSpade}, {11, kSpade}, {12, kSpade}, {13, kSpade}});
    }
}

TEST_F(VelvetPoker, AnUnfinishedHandOfDamagedCardsRestoresOnlyTheCards) {
    machine.enter(kPoker);
    dealAll({{12, kHeart}, {14, kDiamond}, {11, kClover}});
    expectWarning("is not a card");
    // Set before the restart, since the cards are restored from the answer to the entry. The first
    // card gets a rank above the ace and the second a suit that does not exist.
    server.rewriteAnswers(
        [](Json& answer) {
            Json& table = answer["response"]["game_info"];
            table["card1"] = 15;
            table["card_type2"] = 4;
        },
        {.action = "enter_game"});
    pilot.restartGame();
    machine.enter(kPoker);
    // Damaged cards are dropped one by one and the rest close up: the jack, dealt third, is now
    // the first and only card, and the next spin reports a count of "1".
    EXPECT_EQ(poker().table().cards(), (std::vector<Card>{{11, kClover}}));
    machine.spin(spins::loss());
    EXPECT_TRUE(restsOnTheServersBalance());
    EXPECT_EQ(lastCardCount(), "1");
}

}  // namespace
}  // namespace vorpa
namespace vorpa {
namespace {

/// The whole record of each branch of the poker machine's show.
class VelvetPokerRecord : public MachineRecordTest {
protected:
    /// A loss, and two kings from the first reel on the middle row.
    inline static const rules::Stops kLoss{0, 0, 0};
    // The first two stops are those of three kings, {2, 3, 7}; the third differs, so two kings pay
    // their line but no card is dealt.
    inline static const rules::Stops kTwoKings{2, 3, 0};

    VelvetPokerRecord() {
        machine.enter(kPoker);
        startRecord();
    }

    VozuvIduvo& poker() { return dynamic_cast<VozuvIduvo&>(machine.slot()); }
};

TEST_F(VelvetPokerRecord, ALossAndALineWinAtEachPaceLandInSilence) {
    // What a tap on spin brings within its first frame, 1/60 s or 0.017 s. It is the same at each
    // speed, so the four records start from copies of it.
    const std::vector<ShowEntry> tap{{0.017, "sound eff_btn"}, {0.017, "sound shuffle"}, {0.017, "posts game"}};
    std::vector<ShowEntry> normalLoss = tap;
    // The last reel lands on its 125th frame, the result comes 0.35 s on and the pause after a loss is half a second.
    normalLoss.push_back({2.933, "the spin is over"});
    std::vector<ShowEntry> normalWin = tap;
    // The result comes at 2.433 s and the two kings start to play with it, one entry for each. The
    // sum takes 0.7 s to count up and goes 0.9 s later; the spin is over 4 s after the result.
    normalWin.insert(normalWin.end(), {
                                          {2.433, "_iconsNode/Node loop"},
                                          {2.433, "_iconsNode/Node loop"},
                                          {2.433, "shows winCounter"},
                                          {2.433, "_labelWinMoney reads $50,000"},
                                          {3.133, "winCounter reads $50,000"},
                                          {4.033, "hides winCounter"},
                                          {6.433, "the spin is over"},
                                      });
    // The fastest pace lands on the 15th frame and counts nothing up.
    std::vector<ShowEntry> superFastWin = tap;
    superFastWin.insert(superFastWin.end(), {
                                                {0.617, "_labelWinMoney reads $50,000"},
                                                {1.117, "the spin is over"},
                                            });
    // The fast pace lands on the 44th.
    std::vector<ShowEntry> fastLoss = tap;
    fastLoss.push_back({1.6, "the spin is over"});
    const PacedSpin cases[]{
        {"a loss", SpinSpeed::Normal, kLoss, normalLoss},
        {"a line win", SpinSpeed::Normal, kTwoKings, normalWin},
        {"a line win at the fastest pace", SpinSpeed::SuperFast, kTwoKings, superFastWin},
        {"a loss at the fast pace", SpinSpeed::Fast, kLoss, fastLoss},
    };
    // Seven is enough for the longest record, whose last entry is at 6.433 s.
    expectEachRecord(cases, 7);
}

/// A spin whose middle row deals a card, up to its result: the suit column's shuffle starts as the line win counts.
std::vector<ShowEntry> dealtAfterTheResult(const std::string& win) {
    std::vector<ShowEntry> entries{{0.017, "sound eff_btn"},
                                   {0.017, "sound shuffle"},
                                   {0.017, "posts game"},
                                   {2.433, "sound shuffle"},
                                   {2.433, "shows winCounter"}};
    // The 3 is a number of copies: one equal entry for each of the three icons on the middle row.
    // The times hold for the normal speed alone.
    entries.insert(entries.end(), 3, {2.433, "_iconsNode/Node loop"});
    entries.push_back({2.433, "_labelWinMoney reads " + win});
    return entries;
}

/// A second after the fifth card: the marker points at the hand, and the first four places light.
void markTheFirstFour(std::vector<ShowEntry>& record) {
    // Fits a hand whose card came at 2.867 s and whose fifth card has no part in it. The two pairs
    // with an ace and the four kings with a ten below are both of that kind.
    record.push_back({3.867, "shows _madeMarker"});
    for (int place = 1; place <= 4; ++place) {
        record.push_back({3.867, fmt::format("_cardSprite{}/Node shine", place)});
    }
}

TEST_F(VelvetPokerRecord, ACardIsDealtByTheSuitColumnAndTheFifthMakesAHandThatIsMarkedPaidAndCelebrated) {
    // Three kings on the middle row: the line win is counted as the suit column turns to the spade, 23 frames and
    // then on to the middle row; the card lands with its sound 0.3 s later, and the popups come 1.5 s after it.
    std::vector<ShowEntry> firstCard = dealtAfterTheResult("$100,000");
    // The suit lands at 3.033 s; 1.5 s for the popups and 4 s of pause after a win give the end at
    // 8.533 s.
    firstCard.insert(firstCard.end(), {
                                          {3.033, "sound eff_reel_stop"},
                                          {3.133, "winCounter reads $100,000"},
                                          {3.333, "sound reel_stop"},
                                          {4.033, "hides winCounter"},
                                          {8.533, "the spin is over"},
                                      });
    expectRecord(play(deal({13, kSpade}), 9), firstCard);
    // With the king of spades these make two kings and two queens, so the next card, an ace,
    // completes two pairs that lie in the first four places.
    for (const Card card : {Card{13, kHeart}, Card{12, kSpade}, Card{12, kHeart}}) {
        play(deal(card), 9);
    }

    // Two pairs, which are not celebrated: the figure is hidden as the card comes, and a second on the pairs are
    // marked and their pay counted; the popups come three seconds after the card. The line win reaches the balance
    // as the hand's pay starts to count, so that it is not cut off.
    std::vector<ShowEntry> plainHand = dealtAfterTheResult("$500,000");
    // The count of the line win runs on while its figure is hidden, so it reaches $500,000 at
    // 3.133 s unseen. The figure comes back at 3.867 s for the hand's pay. The end is 2.867 s plus
    // 3 s plus the pause of 4 s.
    plainHand.insert(plainHand.end(), {
                                          {2.867, "sound eff_reel_stop"},
                                          {2.867, "hides winCounter"},
                                          {3.133, "winCounter reads $500,000"},
                                          {3.167, "sound reel_stop"},
                                          {3.867, "shows winCounter"},
                                          {4.567, "winCounter reads $50,000"},
                                          {5.467, "hides winCounter"},
                                          {9.867, "the spin is over"},
                                      });
    markTheFirstFour(plainHand);
    expectRecord(play(deal({14, kDiamond}), 10.5), plainHand);

    // Four kings, celebrated: the celebration shows with the card, plays two seconds on, and the hand's pay counts
    // five seconds on; 25 bets open the big win two seconds later.
    for (const Card card : {Card{13, kSpade}, Card{13, kHeart}, Card{13, kDiamond}, Card{13, kClover}}) {
        play(deal(card), 9);
    }
    machine.next(deal({10, kSpade}));
    const Seconds tap = log.now();
    pilot.tap("spin");
    // Stops just short of 9.867 s, when the big win opens, so the record closes before the popup's
    // own entries begin. The log then runs on to the popup and checks its time apart.
    log.run(9.8);
    std::vector<ShowEntry> celebrated = dealtAfterTheResult("$50,000");
    // The hand's pay starts five seconds after the card, at 7.867 s, and by then the figure of the
    // line win has gone and the celebration has hidden itself.
    celebrated.insert(celebrated.end(), {
                                            {2.867, "sound eff_reel_stop"},
                                            {2.867, "shows _madeEffectAnimation"},
                                            {3.133, "winCounter reads $50,000"},
                                            {3.167, "sound reel_stop"},
                                            {4.033, "hides winCounter"},
                                            {4.867, "sound amazing"},
                                            {4.867, "_madeEffectAnimation amazing"},
                                            // The celebration's timeline hides it when it ends.
                                            {7.667, "hides _madeEffectAnimation"},
                                            {7.867, "shows winCounter"},
                                            {8.567, "winCounter reads $625,000"},
                                            {9.467, "hides winCounter"},
                                        });
    markTheFirstFour(celebrated);
    expectRecord(tap, celebrated);
    log.runUntil("opens BigWin");
    EXPECT_NEAR(log.timeOf("opens BigWin", tap) - tap, 9.867, kShowLeeway);
    EXPECT_EQ(pilot.waitFor<BigWin>().bigWinKind, BigWinKind::Vorpa);
}

TEST_F(VelvetPokerRecord, AtTheFastestPaceTheSuitColumnTurnsByItsOwnTicksAndAStopTapLandsTheReelsTogether) {
    // The reels land on their 15th frame and the result comes 0.35 s on, with no count and no animation; the deal
    // goes as at every pace, and the pause after a win is half a second.
    machine.chooseSpeed(SpinSpeed::SuperFast);
    // Lets half a second pass after the change of speed; the record counts from the tap that
    // follows.
    log.run(0.5);
    const Seconds fastest = play(deal({11, kClover}), 6);
    // The suit lands 31 frames after the result. With 1.5 s for the popups and half a second of
    // pause, 1.117 s becomes 3.117 s.
    expectRecord(fastest, {
                              {0.017, "sound eff_btn"},
                              {0.017, "sound shuffle"},
                              {0.017, "posts game"},
                              {0.6, "sound shuffle"},
                              {0.6, "_labelWinMoney reads $50,000"},
                              {1.117, "sound eff_reel_stop"},
                              {1.417, "sound reel_stop"},
                              {3.117, "the spin is over"},
                          });

    // A tap on stop once the answer is in lands the three reels together, five symbols on; a second tap is ignored.
    machine.chooseSpeed(SpinSpeed::Normal);
    log.run(0.5);
    machine.next({.stops = kLoss});
    const Seconds tap = log.now();
    pilot.tap("spin");
    log.watchWhen("the reels stand", [&] { return poker().reels().state() == ReelState::Idle; });
    log.run(0.05);
    pilot.tap("spinStop");
    log.run(0.05);
    // Sent as an event and not as a tap on the button, so it adds no button sound of its own. The
    // record shows one such sound after the spin's, at 0.067 s, and the reels still land when the
    // first stop told them to.
    dispatch(events::kTouchSpinStop);
    log.watchWhen("the spin is over", [this] { return !machine.slot().isSpinning(); });
    log.run(3);
    // Tapped on the fourth frame, the reels stop on the 25th, which is five symbols on from the last that the first
    // reel passed.
    expectRecord(tap, {
                          {0.017, "sound eff_btn"},
                          {0.017, "sound shuffle"},
                          {0.017, "posts game"},
                          {0.067, "sound eff_btn"},
                          {0.433, "the reels stand"},
                          {1.283, "the spin is over"},
                      });
}

TEST_F(VelvetPokerRecord, AtTheFastPaceTheSuitColumnTurnsByFourTicksASymbolAsTheLineWinCounts) {
    // The reels land together on their 44th frame and the result comes 0.35 s on; the clover is looked for from the
    // 25th tick of the suit column and comes to the middle row 16 frames later. The pause after a win at this
    // pace is three seconds.
    machine.chooseSpeed(SpinSpeed::Fast);
    log.run(0.5);
    std::vector<ShowEntry> record{{0.017, "sound eff_btn"},
                                  {0.017, "sound shuffle"},
                                  {0.017, "posts game"},
                                  {1.083, "sound shuffle"},
                                  {1.083, "shows winCounter"}};
    record.insert(record.end(), 3, {1.083, "_iconsNode/Node loop"});
    // The suit takes 25 + 16 = 41 frames, about 0.683 s, from the result at 1.083 s to 1.767 s.
    // The end is that plus 1.5 s for the popups and 3 s of pause, or 6.267 s.
    record.insert(record.end(), {
                                    {1.083, "_labelWinMoney reads $50,000"},
                                    {1.767, "sound eff_reel_stop"},
                                    {1.783, "winCounter reads $50,000"},
                                    {2.067, "sound reel_stop"},
                                    {2.683, "hides winCounter"},
                                    {6.267, "the spin is over"},
                                });
    expectRecord(play(deal({11, kClover}), 7), record);
}

TEST_F(VelvetPokerRecord, ASpinThatGetsNoAnswerKeepsTheReelsTurningUntilTheConnectionBoxsPostIsAnswered) {
    const Seconds tap = tapASpinThatGetsNoAnswer({.stops = kLoss});
    log.watchWhen("the reels stand", [&] { return poker().reels().state() == ReelState::Idle; });
    log.watchWhen("the spin is over", [this] { return !machine.slot().isSpinning(); });
    // Counts on from the moment the spin has been answered for; the end lies the usual 0.35 s and
    // half a second after the reels stand at 3.783 s.
    log.run(3);
    // The shuffle sounds once for the whole spin; the reels keep five symbols ahead of their stops until the answer
    // to the box's post, land in silence some 45 frames later, the stop button going as they reach their stops, and
    // the loss's result and pause follow.
    expectTheSpinThatGotNoAnswer(tap, {{0.017, "sound shuffle"},
                                       {3.467, "spinStop disabled"},
                                       {3.783, "the reels stand"},
                                       {4.633, "the spin is over"}});
}

TEST_F(VelvetPokerRecord, ABetChangeWithCardsOnTheTableAsksFirstAndThenClearsTheTable) {
    // Two cards have to lie on the table first: with an empty one the bet selector opens without a
    // warning.
    play(deal({11, kSpade}), 9);
    play(deal({11, kHeart}), 9);
    const Seconds tap = log.now();
    pilot.tap("bet");
    log.run(1);
    pilot.tap("yes");
    log.run(1);
    pilot.tap("betUp");
    log.run(1);
    pilot.tap("betDone");
    log.run(1);
    // The warning comes with the bet selector; its first button only closes it, and the bet's change empties the
    // table at once, without a sound of its own.
    log.expectRecord(tap,
                     {
                         {0.017, "sound eff_btn"},
                         {0.017, "sound eff_popup_open"},
                         {0.017, "opens MiniPopup"},
                         {0.017, "MiniPopup idle"},
                         {1.017, "sound eff_btn"},
                         {1.017, "sound eff_btn"},
                         {1.233, "closes MiniPopup"},
                         {2.017, "sound eff_btn"},
                         {3.017, "sound eff_btn"},
                     },

                     {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request, ShowKind::Popup});
    // Looks at the model and at the layout, since the cards' pictures can outlast the model, as
    // they do after a paid hand.
    EXPECT_THAT(poker().table().cards(), testing::IsEmpty());
    EXPECT_THAT(poker().findChild("_cardSprite1")->children(), testing::IsEmpty());
}

TEST_F(VelvetPoker, AFreshEntryPlaysTheMusicOverAnEmptyTable) {
    machine.enter(kPoker);
    ShowLog log(pilot);
    const Seconds entry = enterAfterALogin(log, kPoker, 2);
    std::vector<ShowEntry> record = theEntrysFrame("VozuvIduvo", "bg_poker", WayIn::FromALogin);
    // After a login the entry also sends the login's posts. Requests are among the kinds compared
    // here, so these belong to the expected record.
    std::ranges::copy(theLoginsPosts(), std::back_inserter(record));
    log.expectRecord(entry, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
    EXPECT_FALSE(part("_madeEffectAnimation").isVisible());
    EXPECT_THAT(poker().table().cards(), testing::IsEmpty());
    EXPECT_THAT(shownCards(), testing::IsEmpty());
}

// Takes the same way in as the entry over an empty table, but with two cards left from before.
TEST_F(VelvetPoker, AnUnfinishedHandTakenUpAtTheEntrySlidesItsCardsInWithoutASound) {
    machine.enter(kPoker);
    dealAll({{12, kHeart}, {14, kDiamond}});
    ShowLog log(pilot);
    const Seconds entry = enterAfterALogin(log, kPoker, 2);
    std::vector<ShowEntry> record = theEntrysFrame("VozuvIduvo", "bg_poker", WayIn::FromALogin);
    record.push_back({0.017, "sound eff_btn"});
    // Requests are not among the kinds compared, so the login's posts are not added to this record
    // as they are in the test above.
    log.expectRecord(entry, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline});
    EXPECT_THAT(shownCards(), testing::ElementsAre("VozuvIduvo/heart_q_bw.png", "VozuvIduvo/diamond_a_bw.png"));
}

TEST_F(VelvetPoker, AHandsPayOpensTheBigWinOfTheTierThatItReachesInTotalBets) {
    machine.enter(kPoker);
    const Chips bet = poker().totalBet();
    struct Case {
        Chips pay;
        std::optional<BigWinKind> kind;
    };
    // The first two cases stand on both sides of the lowest limit: one chip short of 12 bets opens
    // nothing, and 12 bets open the lowest tier tested here.
    const Case cases[]{{12 * bet - 1, std::nullopt}, {12 * bet, BigWinKind::Big}, {72 * bet, BigWinKind::Grand}};
    for (const Case& hand : cases) {
        SCOPED_TRACE(hand.pay);
        dealAll({{10, kSpade}, {10, kHeart}, {11, kSpade}, {11, kHeart}});
        // Has to come after the four cards, or it would change the answer to the first of them.
        // The sum is sent as text.
        rewriteNextSpin([pay = hand.pay](Json& response) { response["card_money"] = std::to_string(pay); });
        machine.spin(deal({12, kClover}));
        // A pay below the limit opens no popup, so the wait also ends when the spin does; waiting
        // for the popup alone would never finish in the first case.
        pilot.waitFor([&] { return pilot.find<BigWin>() || !machine.slot().isSpinning(); }, "the popups");
        const BigWin* popup = pilot.find<BigWin>();
        EXPECT_EQ(popup ? std::optional{popup->bigWinKind} : std::nullopt, hand.kind);
        // Brings the machine to rest before the next case deals its four cards.
        machine.waitUntilIdle();
    }
}

}  // namespace
}  // namespace vorpa
