/*
 * Plays the DovedUrudOdoda machine from outside, by taps and spins whose outcomes are forced on a
 * test server, and checks what is shown, sounded, posted and paid. A spin of the free-spin kind
 * leads to a board of cards, whose picks settle a factor, and then to five free spins; seven to
 * nine mirror balls open the jackpot popup instead. The fixture enters the machine and gives steps
 * through these stages, which have to be taken in that order. Times are taken by a log that must
 * be made, and its watches set, before the event it is to see.
 */
#include <set>

#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Text.h"
#include "Classes/Core/ZvAudioEngine.h"
#include "Classes/Games/DovedUrudOdoda/DovedUrudOdoda.h"
#include "Classes/Games/DovedUrudOdoda/DovedUrudOdodaJackpot.h"
#include "Classes/Games/Wins/BigWin.h"
#include "Classes/Social/StickerPopup.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/Indicator.h"
#include "Classes/Widgets/MessageBox.h"
#include "Engine/Nodes/Label.h"
#include "Engine/Platform/SocialPlugin.h"
#include "Rules/Levels.h"
#include "Rules/Machines/DovedUrudOdoda.h"
#include "Tests/Support/RunRecords.h"
#include "Tests/Support/SoundTest.h"

namespace vorpa {
namespace {

using server::ForcedSpin;

constexpr Color kDimmed{100, 100, 100};

/// Seven mirror balls on reels 2 to 4, eight and nine.
const ForcedSpin kSevenJackpots{.stops = {0, 22, 22, 20, 0}};
// The three jackpot spins differ by the stop of the fourth reel alone: 20 gives seven balls, 23
// eight and 22 nine. The count does not grow with the stop, so these numbers hold just as long as
// the reel strips stay as they are.
const ForcedSpin kEightJackpots{.stops = {0, 22, 22, 23, 0}};
const ForcedSpin kNineJackpots{.stops = {0, 22, 22, 22, 0}};

/// A spin that wins nothing and shows no scatter, so each reel sounds its plain stop.
const ForcedSpin kQuietLoss{.where = [](const server::Outcome& outcome) {
    // Both conditions are needed: a spin can pay nothing and still land scatters, which have
    // sounds of their own and would spoil a record of plain stops.
    const rules::Symbols symbols = outcome.window.symbols();
    return outcome.whole() == 0 && std::ranges::find(symbols, rules::kDovedUrudOdodaScatter) == symbols.end();
}};

// The tracks handed to the shared checks of how a run ends: the normal scenery's, the free spins'
// loop, the entry to them and the way out.
const RunMusic kMusic{"bgm_night_normal", "bgm_night_bonus_spin", "bgm_night_bonus_spin_in", "bgm_night_bonus_out"};

// The machine is reached through the base class's helpers: `machine` spins and plays on, `pilot`
// finds, taps and waits, and `server` holds the requests, the balance and the faults to inject.
class Mirrorball : public RunRecordTest {
protected:
    // Enters the machine before the body of the test. A test that restarts the game has to enter
    // it again itself.
    void SetUp() override { machine.enter(SlotKind::DovedUrudOdoda); }

    // Looks the slot up at every call instead of keeping it, so it can still be used once a test
    // has restarted the game and entered anew. The cast to a reference throws if another kind of
    // machine is open.
    DovedUrudOdoda& mirrorball() { return dynamic_cast<DovedUrudOdoda&>(machine.slot()); }
    DovedUrudOdodaSelectMode& board() { return mirrorball().selectMode(); }

    int openCards() {
        int open = 0;
        // Cards are numbered from 1 to itemCount(), the same numbers that a pick posts as
        // `select_card_idx`.
        for (int card = 1; card <= board().itemCount(); ++card) {
            open += board().item(card).isOpen ? 1 : 0;
        }
        return open;
    }

    // Called straight after a spin as well as between picks, so the limit has to cover the reels'
    // stop, the three seconds before the pick and its entry.
    void waitForTap() {
        pilot.waitFor([&] { return board().waitsForTap(); }, "the board to take a tap", 30);
    }

    /// Opens the first card face down and waits for the board to take the next tap.
    void openACard() {
        // The tap is followed by two waits. The board still takes taps at the moment of the tap,
        // so waiting for that state alone would end at once; it must first be seen to refuse them.
        waitForTap();
        pilot.tap(*machine.waitingPickItem());
        pilot.waitFor([&] { return !board().waitsForTap(); }, "the board to ask");
        // The last find reveals the board and asks for no further tap, hence the second way out of
        // the wait.
        pilot.waitFor([&] { return board().waitsForTap() || board().isFinished(); }, "the answer's show", 30);
    }

    /// Picks until the free spins come, which lose unless `first` says otherwise of the first, and plays them until
    /// the one that leaves `left` starts.
    void playRunUntilItsSpinThatLeaves(int left, const ForcedSpin& first = kQuietLoss) {
        // The pick is played through first and the outcomes are queued once the run has begun,
        // before its first spin is asked for: `first` and then four quiet losses, which make up
        // the five spins of a run.
        machine.spin(spins::freeSpins());
        machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
        machine.next(first);
        for (int spin = 1; spin < 5; ++spin) {
            machine.next(kQuietLoss);
        }
        machine.playUntil(
            [&] {
                // The count alone would also match the pause before or after a spin, so the reels
                // must be moving too. With `left` at 4 this stops in the first free spin, with 0
                // in the fifth and last.
                return machine.slot().freeSpins().isBonusMode() && machine.slot().freeSpins().spinsLeft() == left &&
                       machine.slot().reels().state() != ReelState::Idle;
            },
            "the free spin");
    }

    std::string shownLabel(int count) {
        // The label must be on show, as what is found is used unchecked. Those for three to eight
        // take turns on the pages, so look for them first.
        return std::string(pilot.find<Label>(fmt::format("_jackpot_x{}_Label", count))->text());
    }

    int lightsShown() const {
        int lit = 0;
        for (const char* ordinal : {"first", "second", "third"}) {
            // Looks for a first, second and third light for every factor by name, such as
            // `_secondLightX3`, and counts those found. The sum tells whether a find has lit
            // something, not in which row.
            for (const int factor : rules::kDovedUrudOdodaFactors) {
                lit += pilot.find(fmt::format("_{}LightX{}", ordinal, factor)) ? 1 : 0;
            }
        }
        return lit;
    }

    /// Taps the first card face down and logs its show from the tap: the answer ("opens"), the result card's growth
    /// and flight toward the row of what it found, the lights, and the next tap or the reveal.
    int tapAndLog(ShowLog& log) {
        waitForTap();
        Button* tapped = machine.waitingPickItem();
        int number = 1;
        // Turns the button into its card number by comparing addresses. The search ends just on a
        // match, so the button has to be one of the board's own.
        while (board().item(number).button.get() != tapped) {
            ++number;
        }
        // Taken before the tap, as the base against which the watch for new lights compares.
        const int lightsBefore = lightsShown();
        const Node* card = &board().resultCard();
        // The watches run after this method has returned, so they hold the number, the card and
        // the earlier count by value. The log is the caller's and may be held by reference; the
        // board must outlive it.
        log.watchWhen("opens", [this, number] { return board().item(number).isOpen; });
        log.watchWhen("the result card shows with the mark of the find", [this, card, number] {
            // Content 1 is the joker, whose mark has a name of its own; any other content is the
            // factor in the mark's name, so 4 looks for `_selectX4`.
            const int content = board().item(number).content;
            return card->isVisible() && pilot.find(content == 1 ? "_selectZoker" : fmt::format("_selectX{}", content));
        });
        log.watchWhen("the result card is grown", [card] { return card->isVisible() && card->scale().x == 1; });
        // True once the card has left its place, is fading, and is less than one unit off the
        // straight line to its row. The cross product divided by the line's length gives that
        // distance. For a 2 the way is (398, -174), about 434 long: a card moved by (199, -87) is
        // 0 off, one moved by (199, -77) about 9 off and so refused.
        log.watchWhen("the result card heads for its row", [this, card, number] {
            const Vec2 from{568, 340};
            const Vec2 way = rowOf(board().item(number).content) - from;
            const Vec2 gone = card->position() - from;
            const float off = std::abs(way.x * gone.y - way.y * gone.x) / way.length();
            return card->isVisible() && gone.length() > 1 && off < 1 && card->opacity() < 255;
        });
        // The card is hidden before the find too, so its growth must have been logged first;
        // timeOf is negative until then.
        log.watchWhen("the result card hides",
                      [&log, card] { return log.timeOf("the result card is grown") >= 0 && !card->isVisible(); });
        log.watchWhen("the lights count the find", [this, lightsBefore] { return lightsShown() > lightsBefore; });
        log.watchWhen("the next tap", [this] { return board().waitsForTap(); });
        log.watchWhen("the reveal", [this] { return board().isFinished(); });
        // Tapped last, when all the watches stand, so that none can miss its moment.
        pilot.tap(*tapped);
        return number;
    }

    /// Where the result card lands for what a card held: the joker's place, or the row of its factor.
    static Vec2 rowOf(int content) {
        // The factors' rows lie 100 apart, from 166 for 2 to 466 for 6. The joker falls to the
        // default, at the height of 340 where the flight starts, so its way is level. These places
        // have to follow the layout, or the check of the flight fails.
        switch (content) {
            case 2:
                return {966, 166};
            case 3:
                return {966, 266};
            case 4:
                return {966, 366};
            case 6:
                return {966, 466};
            default:
                return {966, 340};
        }
    }
};

// Checks the window shown on entering, before any answer of a spin could have set it.
TEST_F(Mirrorball, BeforeTheFirstSpinTheBallsStandBetweenTheWildAndTheHighSymbol) {
    const rules::Window rest = machine.shownSymbols();
    // One symbol fills each whole column, and there is one entry per reel, so the window may have
    // no more than five columns here.
    const rules::Symbol columns[]{7, 9, 9, 9, 6};
    for (int column = 0; column < rest.columns(); ++column) {
        EXPECT_THAT(rest.column(column), testing::Each(columns[column])) << "reel " << column;
    }
}

// Both times count from the result of the stopped reels. The board appears a third of a second
// into the show, which by then covers the change.
TEST_F(Mirrorball, ThePickOpensThreeSecondsAfterTheBonusSymbolsAndItsBoardComesUnderTheShow) {
    machine.spin(spins::freeSpins());
    machine.waitForResultOfStoppedReels();
    expectShow({
        {"the show", 3, [&] { return pilot.find("_selectIn") && plays("_selectIn", "once")(); }},
        {"the board", 3.333, [&] { return board().isVisible(); }},
    });
}

// The pick is state of the server's round, so it must survive a restart of the game with the cards
// already opened, the spin under way and the bet that was staked.
TEST_F(Mirrorball, LeavingMidPickComesBackToTheSameBoardWithTheSpinAndTheBetHeld) {
    machine.spin(spins::freeSpins());
    openACard();
    openACard();
    shot("DovedUrudOdoda-pick");
    const int opened = openCards();
    // Stops here if two picks did not open two cards, as the comparison after the restart would
    // then prove nothing.
    ASSERT_EQ(opened, 2);
    const Chips bet = machine.slot().totalBet();

    // Throws away the running game in the middle of the pick. What is found after entering again
    // can come just from what was kept outside the scene.
    pilot.restartGame();
    machine.enter(SlotKind::DovedUrudOdoda);
    waitForTap();
    EXPECT_EQ(openCards(), opened);
    EXPECT_TRUE(machine.slot().isSpinning());
    EXPECT_TRUE(machine.slot().cabinet().gameUI->isBetLocked);
    EXPECT_EQ(machine.slot().totalBet(), bet);

    // Read after the restart and before the rest is played, so the comparison below covers the
    // free spins. They may win nothing, hence at least as much and not more.
    const Chips before = server.balance();
    machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
    EXPECT_EQ(machine.slot().freeSpins().spinsLeft(), 5);
    // The factor comes from the server's own round and is compared with the board's, so the two
    // cannot drift apart unseen.
    const int factor = static_cast<int>(seat().round.at("factor"));
    EXPECT_TRUE(std::ranges::find(rules::kDovedUrudOdodaFactors, factor) != rules::kDovedUrudOdodaFactors.end());
    EXPECT_EQ(board().multiply(), factor);
    machine.waitUntilIdle();
    EXPECT_GE(server.balance(), before);
    EXPECT_TRUE(restsOnTheServersBalance());
}

// The labels are refreshed at an interval and not at once, so each look at them comes after a wait
// of at least one interval.
TEST_F(Mirrorball, TheLabelsFollowTheBetAndThePool) {
    constexpr Chips kSeed = 5'000'000;
    pilot.wait(CountJackpotLabels::kInterval + 0.2);
    // Works the text out anew at each call from the present bet and pool, so the same helper
    // serves before and after the bet is changed.
    const auto expected = [&](int count) {
        const Chips pool = mirrorball().jackpots().pool();
        return moneyString(rules::kDovedUrudOdodaJackpots.label(count, machine.slot().totalBet(), pool), true);
    };
    EXPECT_EQ(mirrorball().jackpots().pool(), kSeed);
    EXPECT_EQ(shownLabel(9), expected(9));
    // A bet of 125,000 puts one hundredth, 1,250, into the pool, which goes from 5,000,000 to
    // 5,001,250. The spin loses, so nothing is taken out of it.
    const Chips bet = 25 * 5'000;
    machine.slot().cabinet().gameUI->setTotalBet(bet);
    machine.spin(spins::loss());
    machine.waitUntilIdle();
    EXPECT_EQ(mirrorball().jackpots().pool(), kSeed + bet / 100);
    pilot.wait(CountJackpotLabels::kInterval);
    EXPECT_EQ(shownLabel(9), expected(9));
    // The pages turn: the others are shown two at a time.
    std::set<int> seen;
    // Six labels shown two at a time need three pages, so three turns of one interval each must
    // meet them all. Each is compared while it is on show, and the set proves that none was left
    // out.
    for (int turn = 0; turn < 3; ++turn) {
        for (int count = 3; count <= 8; ++count) {
            if (pilot.find<Label>(fmt::format("_jackpot_x{}_Label", count))) {
                seen.insert(count);
                EXPECT_EQ(shownLabel(count), expected(count));
            }
        }
        pilot.wait(CountJackpotLabels::kInterval);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6, 7, 8}));
}

TEST_F(Mirrorball, SevenJackpotSymbolsOpenThePopupWhichLeavesAStickerWhenLeftAlone) {
    // A level-up would open a popup of its own over the one under test and move the balance.
    withoutLevelUps();
    machine.spin(kSevenJackpots);
    auto& popup = pilot.waitFor<DovedUrudOdodaJackpot>({}, 10);
    EXPECT_EQ(mirrorball().jackpotCount(), 7);
    // The kind is the number of jackpot symbols less seven: 0 for seven, 1 for eight and 2 for
    // nine.
    EXPECT_EQ(popup.jackpotKind, 0);
    const server::ToldSpin told = seat().lastSpin;
    // The popup shows the whole gain of the spin, so the line win, the money of the balls and the
    // jackpot itself are added up from the server's answer.
    EXPECT_EQ(popup.jackpotMoney, told.win + told.members.at("bonus_money") + told.members.at("jackpot_money"));
    pilot.wait(2);
    shot("DovedUrudOdoda-jackpot");
    EXPECT_FALSE(pilot.find("close"));
    // The close button of this kind comes 4 s after the opening: it is missing at 2 s and there at
    // 4.2 s.
    pilot.wait(2.2);
    EXPECT_TRUE(pilot.find("close"));
    // Left alone, the popup goes 7 s after its button, about 11 s after opening, which is within
    // the 8 s allowed from here.
    pilot.waitUntilGone<DovedUrudOdodaJackpot>({}, 8);
    EXPECT_TRUE(pilot.find<StickerPopup>());
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());

    // Closed by the player, it leaves none, and play goes on once.
    machine.spin(kEightJackpots);
    auto& second = pilot.waitFor<DovedUrudOdodaJackpot>({}, 10);
    EXPECT_EQ(second.jackpotKind, 1);
    // The sticker left by the first popup may still be up, so the check is that the number does
    // not grow, not that there is none.
    const int stickers = static_cast<int>(pilot.findAll<StickerPopup>().size());
    // Another popup can have a node called `close` as well. Climbing from each one to its
    // ancestors finds the button that belongs to this popup.
    const auto ownClose = [&]() -> Node* {
        for (Node* close : pilot.findAll("close")) {
            for (Node* above = close; above; above = above->parent()) {
                if (above == &second) return close;
            }
        }
        return nullptr;
    };
    // The button of eight symbols comes after 9 s, later than that of seven, and the limit allows
    // for it.
    pilot.waitFor([&] { return ownClose() != nullptr; }, "its close button", 12);
    pilot.tap(*ownClose());
    pilot.waitUntilGone<DovedUrudOdodaJackpot>();
    EXPECT_EQ(pilot.findAll<StickerPopup>().size(), stickers);
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(Mirrorball, ASharedJackpotWaitsForTheShareIsRewardedAndGoesOnOnce) {
    withoutLevelUps();
    machine.spin(kSevenJackpots);
    // Held by a Ref, since the share's answer is given to this popup by hand long after it opened.
    const Ref<DovedUrudOdodaJackpot> popup = &pilot.waitFor<DovedUrudOdodaJackpot>({}, 10);
    // Shared from a social account, whose reward the server pays to the guest that played.
    socialPlugin().login();
    pilot.wait(1);
    GameInfo::setFBKey("someone");
    int queueSteps = 0;
    // Counts how often the queue of popups is told to go on. A share and an automatic close could
    // both do so, and a second time would start the next popup twice. The subscription must stay
    // in scope for the count to run.
    const Subscription counted = subscribe(events::kShowInGamePopupList, [&] { ++queueSteps; });
    pilot.tap("share");
    // The network takes its time: its answer goes to somebody else, and ours comes by hand.
    SocialListener nobody;
    const Subscription diverted = socialPlugin().setListener(nobody);
    // Well past the 11 s after which an untouched popup of this kind goes by itself, so a timer
    // still running would show here.
    pilot.wait(20);
    ASSERT_FALSE(popup->isClosing()) << "no automatic close while the share is out";

    // Set back before the answer is given, so that the reward is asked for as the player who made
    // the spin.
    GameInfo::setFBKey("");
    const Chips before = server.balance();
    ShowLog log(pilot);
    // The log starts just before the answer, so time 0 of the record is the moment at which the
    // answer reaches the popup.
    log.recordWhole();
    popup->onSharedFailed("");
    log.run(2);
    // The busy indicator goes and the reward is asked for; its answer sends the coins flying to the top bar, whose
    // own show counts them in, and the popup closes as any does.
    std::vector<ShowEntry> record{
        {0, "posts receive bonus_chip"}, {0, "sound eff_btn"}, {0.25, "closes DovedUrudOdodaJackpot"}};
    // How many coins fly and when belongs to the shared effect. The test insists that there are
    // some, then takes their entries from the log, so that the strict record checks the rest.
    for (const char* flight : {"Node coin_spin", "Node coin_spin_v", "sound eff_coin_short"}) {
        EXPECT_GT(log.countOf(flight), 0) << flight;
        addRecorded(log, 0, 0, flight, record);
    }
    log.expectRecord(0, record,
                     {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request, ShowKind::Popup});
    EXPECT_FALSE(Indicator::isShown());
    pilot.waitUntilGone<DovedUrudOdodaJackpot>();
    EXPECT_FALSE(Indicator::isShown());
    EXPECT_EQ(server.balance(), before + 2000);
    // One step of the queue for one popup, though it was shared, paid and closed along the way.
    EXPECT_EQ(queueSteps, 1);
    EXPECT_FALSE(pilot.find<StickerPopup>());
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(Mirrorball, AGuestWhoSharesAJackpotIsAskedToLogInAndThePopupGoesWithoutPay) {
    withoutLevelUps();
    machine.spin(kSevenJackpots);
    pilot.waitFor<DovedUrudOdodaJackpot>({}, 10);
    ASSERT_TRUE(GameInfo::getFBKey().empty());
    // The balance is kept from before the share is tapped and must be the same once the box is
    // answered.
    const Chips before = server.balance();
    pilot.tap("share");
    ShowLog log(pilot);
    log.recordWhole();
    EXPECT_TRUE(pilot.sees("To share your achievement, \nyou have to login with \nyour Facebook account."));
    // Every effect stops, the jackpot's too, and the popup's close sounds its button.
    std::vector<std::string> effects;
    for (const std::string& path : soundsUnderWay()) {
        // Music may play on under the box, so it is taken out and the list holds effects alone.
        // The jackpot's fanfare would appear in it if it had not been stopped.
        if (!ZvAudioEngine::getInstance().isBgmPlaying(path)) effects.push_back(path);
    }
    EXPECT_THAT(effects, testing::ElementsAre("res/CommonSound/eff_btn.mp3"));
    log.run(1);
    // The popup closes as any does, and nothing is asked of the server.
    log.expectRecord(0, {{0.25, "closes DovedUrudOdodaJackpot"}}, {ShowKind::Request, ShowKind::Popup});
    shot("DovedUrudOdoda-jackpot-guest");
    pilot.tap("yes");
    EXPECT_EQ(server.balance(), before);
    EXPECT_FALSE(pilot.find<StickerPopup>());
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(Mirrorball, EachFindFliesToItsRowAndTheLastRevealsTheBoardBeforeTheFreeSpins) {
    machine.spin(spins::freeSpins());
    // A spin asks with keys of the machine's own, and without two of every machine's.
    const auto spin = server.requests("game").back().parameters;
    EXPECT_EQ(spin.at("is_select_mode"), "0");
    EXPECT_EQ(spin.at("select_card_idx"), "0");
    EXPECT_FALSE(spin.contains("slot_no") || spin.contains("is_respin"));
    bool revealed = false;
    // The number of picks depends on what the cards hold. The count of cards bounds the loop, and
    // the reveal is what should end it.
    for (int pick = 0; pick < DovedUrudOdodaSelectMode::kCards && !revealed; ++pick) {
        // A new log for each pick, as the same event names come again and their times must belong
        // to this tap.
        ShowLog log(pilot);
        const int number = tapAndLog(log);
        // Until the answer, every other card face down is dimmed, and none takes a tap.
        for (int card = 1; card <= board().itemCount(); ++card) {
            const DovedUrudOdodaSelectMode::Item& item = board().item(card);
            EXPECT_FALSE(item.button->isEnabled()) << "card " << card;
            if (card != number && !item.isOpen) {
                EXPECT_EQ(item.button->color(), kDimmed) << "card " << card;
            }
        }
        log.runUntil("opens", 10);
        // The show is timed from the answer and not from the tap, so the time that the request
        // takes does not shift the table.
        const Seconds answer = log.timeOf("opens");
        const auto asked = server.requests("game").back().parameters;
        // The spin itself sent card 0 outside select mode; a pick sends its card, counted from 1,
        // and stakes nothing.
        EXPECT_EQ(asked.at("select_card_idx"), std::to_string(number));
        EXPECT_EQ(asked.at("is_select_mode"), "1");
        EXPECT_EQ(asked.at("total_bet"), "0");
        log.runUntil("the result card is grown", 2);
        if (pick == 1) shot("DovedUrudOdoda-pick-find");
        // Runs to about 5 s after the answer, past both the next tap or reveal at 2.7 s and, after
        // the last find, the entry at 4.8 s.
        log.run(4);
        revealed = log.timeOf("the reveal") >= 0;
        // The last row depends on the find: one that settles the factor reveals the board at the
        // same moment at which another would let the next card be tapped.
        log.expectTable(answer, {
                                    {1.0, "the result card shows with the mark of the find"},
                                    {1.1, "the result card is grown"},
                                    {1.4, "sound eff_bonus_pick_confirm"},
                                    {1.4, "the result card heads for its row"},
                                    {1.7, "the result card hides"},
                                    {1.7, "the lights count the find"},
                                    {2.7, revealed ? "the reveal" : "the next tap"},
                                });
        if (!revealed) {
            for (int card = 1; card <= board().itemCount(); ++card) {
                if (!board().item(card).isOpen) {
                    EXPECT_EQ(board().item(card).button->color(), kWhite) << "card " << card;
                }
            }
            continue;
        }
        // Every card is shown, those that nobody picked dimmed; the free spins begin 2.1 s later.
        for (int card = 1; card <= board().itemCount(); ++card) {
            const DovedUrudOdodaSelectMode::Item& item = board().item(card);
            EXPECT_FALSE(item.button->isEnabled());
            EXPECT_EQ(item.button->color(), item.isOpen ? kWhite : kDimmed) << "card " << card;
        }
        log.run(3);
        // The reveal at 2.7 s and the 2.1 s after it make 4.8 s from the answer.
        log.expectTable(answer, {{4.8, "sound bgm_night_bonus_spin_in"}});
    }
    // Fails if the cards ran out without a reveal, in which case the checks of the revealed board
    // never ran.
    ASSERT_TRUE(revealed);
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(Mirrorball, EachJackpotCountsItsWinShowsItsCloseButtonAndGoesByItselfAtItsTimes) {
    withoutLevelUps();
    // `countUp` is when the figure reaches the whole win and `closeButton` when the button
    // appears, both from the opening. The button follows the count by one second: 3 and 4, 8 and
    // 9, 13 and 14.
    struct Case {
        ForcedSpin spin;
        int kind;
        std::string fanfare;
        Seconds countUp;
        Seconds closeButton;
    };
    for (const auto& [spin, kind, fanfare, countUp, closeButton] :
         {Case{kSevenJackpots, 0, "sound bgm_bigwin", 3, 4}, Case{kEightJackpots, 1, "sound bgm_vorpawin", 8, 9},
          Case{kNineJackpots, 2, "sound bgm_gigawin", 13, 14}}) {
        SCOPED_TRACE(kind);
        ShowLog log(pilot);
        log.recordWhole();
        log.watchWhen("opens", [&] { return pilot.find<DovedUrudOdodaJackpot>() != nullptr; });
        machine.spin(spin);
        log.runUntil("opens", 20);
        // Held, so that the checks may outlive the popup.
        const Ref<DovedUrudOdodaJackpot> popup = pilot.find<DovedUrudOdodaJackpot>();
        // The figure is held as well, because its watch reads it for as long as the log runs,
        // which is longer than the popup stays up.
        const Ref<BasePayoutMoney> figure = pilot.find<BasePayoutMoney>("_winBMLabel");
        ASSERT_TRUE(figure);
        EXPECT_EQ(popup->jackpotKind, kind);
        EXPECT_EQ(figure->scale().x, 0.75f);
        // Earlier passes can have left stickers, so a new one is told by a growing number.
        const std::size_t stickers = pilot.findAll<StickerPopup>().size();
        log.watchWhen("the whole win", [&] { return figure->currentValue() == popup->jackpotMoney; });
        log.watchWhen("the close button", [&] { return pilot.find("close") != nullptr; });
        log.watchWhen("a sticker", [&] { return pilot.findAll<StickerPopup>().size() > stickers; });
        const Seconds opened = log.timeOf("opens");
        // One second beyond the automatic close, which for seven symbols comes at 4 + 7 = 11 s,
        // for eight at 16 s and for nine at 21 s.
        log.run(closeButton + 8);
        log.expectTable(opened, {
                                    {0, fanfare},
                                    {countUp, "the whole win"},
                                    {closeButton, "the close button"},
                                    {closeButton + 7, "a sticker"},
                                });
        log.run(2);
        // The popup opens with the result, over the jackpot symbols' loops and the win's sound; it stops the music,
        // which nothing starts again before the next spin, and plays its layout's loops. Left alone it goes 7 s after
        // its close button, leaving its sticker.
        std::vector<ShowEntry> record{{0, "sound eff_win"},
                                      {0, "sound eff_popup_open"},
                                      {0, fanfare},
                                      {0, "opens DovedUrudOdodaJackpot"},
                                      {0, "DovedUrudOdodaJackpot loop"},
                                      {0, "Node loop"},
                                      {closeButton + 7, "sound eff_popup_open"},
                                      {closeButton + 7, "sound eff_btn"},
                                      {closeButton + 7, "opens StickerPopup"},
                                      {closeButton + 7.25, "closes DovedUrudOdodaJackpot"}};
        if (kind == 0) record.push_back({0, "music bgm_night_normal stops"});
        // Every jackpot symbol plays its loop: seven, eight or nine entries as the kind goes from
        // 0 to 2.
        for (int symbol = 0; symbol < 7 + kind; ++symbol) {
            record.push_back({0, "_iconsNode/Node loop"});
        }
        // The bar's win flies to the balance as the framework's counter goes.
        for (const std::string_view coins : {"Node coin_spin", "Node coin_spin_v", "sound eff_coin_short"}) {
            // The flight's entries are taken from the log, as their number and times are the
            // shared counter's and not this machine's.
            addRecorded(log, opened, 0, coins, record);
        }
        log.expectRecord(opened, record,
                         {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Popup, ShowKind::Request});
        machine.waitUntilIdle();
        EXPECT_TRUE(restsOnTheServersBalance());
    }
}

TEST_F(Mirrorball, AWinningWildPlaysTheLoopOfItsFactorAndOtherSymbolsTheirOwn) {
    withoutLevelUps();
    // The spin must win a line with the wild and must not lead to the pick, which would take over
    // the reels' show.
    const auto wildWins = [](const server::Outcome& outcome) {
        return outcome.member("enter_select") == 0 &&
               rules::winsWith(rules::kDovedUrudOdoda, outcome.window, outcome.lines, rules::kDovedUrudOdodaWild);
    };
    // Gives the animation that the first winning icon of the symbol plays. With no such icon it
    // gives an empty name, which equals none of the loops expected, so a missing animation fails
    // too.
    const auto playingOf = [&](rules::Symbol symbol) -> std::string {
        for (const BaseIcon* icon : machine.slot().reels().visibleIcons()) {
            if (icon->value == symbol && icon->isHit && icon->animation()) {
                return std::string(icon->animation()->timelines().playing());
            }
        }
        return "";
    };
    machine.spin({.outcomeClass = server::OutcomeClass::GoodWin, .where = wildWins});
    machine.waitForResult();
    // Outside the free spins the wild has no factor, which is the loop of x1.
    EXPECT_EQ(playingOf(rules::kDovedUrudOdodaWild), "x1_loop");
    // The wins are worked out again from the window on show, so every other symbol that won is
    // checked, whichever the forced outcome brought.
    for (const rules::LineResult& win : rules::evaluate(rules::kDovedUrudOdoda, machine.slot().reels().window()).wins) {
        if (win.run.symbol != rules::kDovedUrudOdodaWild) {
            EXPECT_EQ(playingOf(win.run.symbol), "loop");
        }
    }
    machine.waitUntilIdle();

    machine.spin(spins::freeSpins());
    // Queued before the pick is played, so that this outcome falls to the first spin of the run.
    machine.next({.outcomeClass = server::OutcomeClass::GoodWin, .where = wildWins});
    machine.playUntil([&] { return machine.slot().freeSpins().isBonusMode(); }, "the free spins");
    machine.waitForResult();
    // Known just when the pick is over, as it depends on the cards. A factor of 3 asks for
    // `x3_loop`.
    const int factor = board().multiply();
    EXPECT_EQ(playingOf(rules::kDovedUrudOdodaWild), fmt::format("x{}_loop", factor));
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(Mirrorball, WhileTheLinesAreShownInTurnTheWinnersPlayOnUnlessMirrorBallsArePaid) {
    withoutLevelUps();
    // Builds a spin with at least two winning lines, since one alone would show no change of line.
    // The flag is captured by value because the condition is called after this helper has
    // returned.
    const auto lineWin = [](bool ballsPaid) {
        return server::ForcedSpin{.where = [ballsPaid](const server::Outcome& outcome) {
            // Asks whether the pay is there before reading it, as an outcome without mirror balls
            // may not have the entry.
            const bool paysBalls = outcome.extraPays.contains("bonus_money") && outcome.extraPays.at("bonus_money") > 0;
            return spins::opensNoPopup(outcome) && std::ssize(outcome.lines.wins) >= 2 &&
                   outcome.member("enter_select") == 0 && paysBalls == ballsPaid;
        }};
    };
    // Every 1.1 s from 0.01 s after the result, one line after another, while the lit symbols stand as they do.
    const auto cycleShows = [&](const std::function<void(int line)>& expectSymbols) {
        const std::size_t wins = rules::evaluate(rules::kDovedUrudOdoda, machine.slot().reels().window()).wins.size();
        ASSERT_GE(wins, 2u);
        std::set<int> shown;
        // The first line stands from 0.01 s to 1.11 s. Looking at 0.1 s and then every 1.1 s, at
        // 1.2 s and 2.3 s, falls 0.09 s after each change, clear of the edge.
        pilot.wait(0.1);
        for (std::size_t turn = 0; turn < wins; ++turn) {
            const std::vector<int> lines = machine.shownLines();
            ASSERT_EQ(lines.size(), 1u) << "turn " << turn;
            shown.insert(lines[0]);
            expectSymbols(lines[0]);
            pilot.wait(1.1);
        }
        // As many different lines as wins in as many turns means that none was skipped and none
        // came twice.
        EXPECT_EQ(shown.size(), wins);
    };
    const Reels& reels = machine.slot().reels();

    machine.spin(lineWin(false));
    machine.waitForResult();
    // The line on show makes no difference here: all winners stay lit through the whole cycle, and
    // their still pictures are hidden behind the animation.
    cycleShows([&](int) {
        for (const BaseIcon* icon : reels.visibleIcons()) {
            if (icon->isHit) {
                EXPECT_EQ(icon->color(), kWhite);
                EXPECT_EQ(icon->opacity(), 0) << "a winner shows its animation";
            } else {
                // The losing symbols are dimmed; their exact colour is left open.
                EXPECT_NE(icon->color(), kWhite);
            }
        }
    });
    shot("DovedUrudOdoda-line-cycle");
    machine.waitUntilIdle();

    // With mirror balls paid, only the line on show and the balls stay lit.
    machine.spin(lineWin(true));
    machine.waitForResult();
    cycleShows([&](int line) {
        const rules::Evaluation paid = rules::evaluate(rules::kDovedUrudOdoda, reels.window());
        // Finds the win of the line on show, whose run length says how many of its cells are lit.
        const auto win = std::ranges::find(paid.wins, line, &rules::LineResult::line);
        ASSERT_NE(win, paid.wins.end());
        std::set<std::pair<int, int>> run;
        // A run counts from the start of the line: with a length of 3, its first three cells are
        // lit and the rest of the line is dimmed like the others.
        for (const rules::Cell cell : std::span{rules::kDovedUrudOdoda.lines[line]}.first(win->run.length)) {
            run.insert({cell.row, cell.column});
        }
        for (int row = 0; row < reels.rows(); ++row) {
            for (int column = 0; column < reels.columns(); ++column) {
                const BaseIcon& icon = reels.at({row, column});
                // Mirror balls stay lit wherever they stand, as they pay without a line.
                const bool lit = run.contains({row, column}) || icon.value == rules::kDovedUrudOdodaJackpot;
                EXPECT_EQ(icon.color() == kWhite, lit) << row << ", " << column;
            }
        }
    });
    shot("DovedUrudOdoda-line-cycle-balls");
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(Mirrorball, AFailedPickIsToldAndTheBoardTakesATapAgainWithoutPostingItself) {
    machine.spin(spins::freeSpins());
    waitForTap();
    // The count before the tap. The failed pick makes it one more and the tap after the box two
    // more, so a hidden retry would show.
    const std::size_t asked = server.requests("game").size();
    server.dropRequests({.action = "game", .count = 1});
    pilot.tap(*machine.waitingPickItem());
    pilot.waitFor([&] { return pilot.sees(messages::kCheckConnection); }, "the box");
    pilot.wait(0.5);
    shot("DovedUrudOdoda-pick-failed");
    EXPECT_TRUE(board().waitsForTap());
    // A failed pick must leave no trace on the board: the tapped card is face down again, and the
    // dimming and locking of the others are taken back.
    for (int card = 1; card <= board().itemCount(); ++card) {
        EXPECT_FALSE(board().item(card).isOpen);
        EXPECT_TRUE(board().item(card).button->isEnabled()) << "card " << card;
        EXPECT_EQ(board().item(card).button->color(), kWhite) << "card " << card;
    }
    // Long enough for a retry by timer to be seen in the number of requests.
    pilot.wait(5);
    EXPECT_EQ(server.requests("game").size(), asked + 1) << "nothing is posted again by itself";
    EXPECT_TRUE(machine.slot().isSpinning()) << "the pick still holds the spin";

    pilot.tap("yes");
    openACard();
    EXPECT_EQ(openCards(), 1);
    EXPECT_EQ(server.requests("game").size(), asked + 2);
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(Mirrorball, APickWithoutAnAnswerIsToldAndTheBoardTakesANewTapThatAsksAgain) {
    // `boxes` is how many message boxes the failure opens, and so how many the player has to
    // close.
    struct Case {
        const char* name;
        int boxes;
    };
    // A refused pick is told twice: the server's reason, then the board's own box.
    for (const Case& failure : {Case{"no answer", 1}, Case{"a reason", 2}}) {
        SCOPED_TRACE(failure.name);
        machine.spin(spins::freeSpins());
        waitForTap();
        // The pick's entry changes its music after 2.8 s. The wait lets that pass, so that it does
        // not enter the record.
        pilot.wait(3);
        if (failure.boxes == 2) {
            server.refuseRequests("The pick is closed.", 1, {.action = "game", .count = 1});
        } else {
            // Dropped once, so the tap made after the box gets its answer.
            server.dropRequests({.action = "game", .count = 1});
        }
        ShowLog log(pilot);
        log.recordWhole();
        pilot.tap(*machine.waitingPickItem());
        std::vector<ShowEntry> record{{kStep, "sound eff_bonus_pick_click"}, {kStep, "posts game"}};
        for (int box = 0; box < failure.boxes; ++box) {
            // The boxes open in the same step as the failed request, each with its sound and its
            // idle timeline, so two boxes give two sets at one time.
            record.insert(record.end(),
                          {{kStep, "sound eff_popup_open"}, {kStep, "opens MiniPopup"}, {kStep, "MiniPopup idle"}});
        }
        // Nothing is posted again by itself while the boxes wait.
        log.run(3);
        EXPECT_TRUE(board().waitsForTap());
        EXPECT_EQ(openCards(), 0);
        for (int box = 0; box < failure.boxes; ++box) {
            // Taken before the tap, whose effects are logged one step later. Every box sounds the
            // button twice and closes 0.2 s after it.
            const Seconds close = log.now() + kStep;
            pilot.tap("yes");
            log.run(0.5);
            record.insert(record.end(),
                          {{close, "sound eff_btn"}, {close, "sound eff_btn"}, {close + 0.2, "closes MiniPopup"}});
        }
        // The board must ask again at once after the new tap, with the same click and a second
        // post.
        const Seconds again = log.now() + kStep;
        pilot.tap(*machine.waitingPickItem());
        log.run(0.5);
        record.insert(record.end(), {{again, "sound eff_bonus_pick_click"}, {again, "posts game"}});
        log.expectRecord(0, record,
                         {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request, ShowKind::Popup});
        machine.waitUntilIdle();
        EXPECT_TRUE(restsOnTheServersBalance());
    }
}

TEST_F(Mirrorball, ARefusedPickIsToldBesideTheReasonAndTheBoardTakesATapAgainInTheMachine) {
    machine.spin(spins::freeSpins());
    waitForTap();
    server.refuseRequests("The pick is closed.", 1, {.action = "game", .count = 1});
    pilot.tap(*machine.waitingPickItem());
    pilot.waitFor([&] { return pilot.sees(messages::kCheckConnection); }, "the box");
    pilot.wait(0.5);
    shot("DovedUrudOdoda-pick-refused");
    EXPECT_TRUE(pilot.sees("The pick is closed."));
    EXPECT_TRUE(board().waitsForTap());
    EXPECT_EQ(openCards(), 0);

    // One tap for each of the two boxes, with time between them for the upper one to close.
    for (int box = 0; box < 2; ++box) {
        pilot.tap("yes");
        pilot.wait(0.5);
    }
    EXPECT_FALSE(pilot.sees(messages::kCheckConnection) || pilot.sees("The pick is closed."));
    pilot.wait(2);
    // A refusal by the server must not throw the player out of the machine. The two seconds before
    // this give such a leave time to happen.
    ASSERT_TRUE(director().runningScene()->childOfType<DovedUrudOdoda>()) << "the player stays in the machine";
    openACard();
    EXPECT_EQ(openCards(), 1);
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(Mirrorball, ABoardTooLongOrACardOpenedOnNothingKnownStillTakesTheNextTap) {
    machine.spin(spins::freeSpins());
    waitForTap();
    // Twenty-five numbers, of which the first card opened on something that no card holds.
    server.rewriteAnswers(
        [](Json& answer) {
            // The first card gets 15, and the list runs on past the twenty cards. The board has to
            // take what it can use and leave the rest, without waiting for a show that cannot
            // come.
            answer["response"]["select_arr_idx_list"] = "15,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,12,12,12,12,12";
        },
        {.action = "game"});
    pilot.tap(*machine.waitingPickItem());
    pilot.waitFor([&] { return !board().waitsForTap(); }, "the board to ask");
    waitForTap();
    // The card counts as opened, because the server says so, but there is nothing to fly to a row,
    // so no result card is shown.
    EXPECT_TRUE(board().item(1).isOpen);
    EXPECT_EQ(openCards(), 1);
    EXPECT_FALSE(pilot.find("_selectResultCard"));

    openACard();
    // The result card is whole again for the next find.
    EXPECT_EQ(board().resultCard().opacity(), 255);
    // The flight fades the result card, so its opacity has to be restored once it is hidden, or
    // the next find would be shown pale.
    EXPECT_FALSE(board().resultCard().isVisible());
    machine.waitUntilIdle();
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(Mirrorball, ThreeScattersWithoutAWinAreSoundedAsTheyLandAndPlayedOnceBeforeThePickComesIn) {
    ShowLog log(pilot);
    const auto [turn, rest] = spinThreeScattersWithoutAWin(log);
    // The last event expected, the end of the entry's show, comes 0.8 + 3 + 2.8 + 0.5 = 7.1 s
    // after the reels rest.
    log.run(7.5);

    // The scatters of a spin that leads to the pick play once, as it comes in three seconds later.
    const Seconds pickIn = rest + 0.8 + 3;
    // The entry's show runs 2.8 s.
    const Seconds pickMusic = pickIn + 2.8;
    std::vector<ShowEntry> record = threeScattersRecord("eff_classic_scatter_0", "eff_beat_scatter", rest);
    // The normal music stops as the entry's begins, and that in turn gives way to the pick's, so
    // no two tracks overlap.
    record.insert(record.end(), {
                                    {pickIn, "music bgm_night_bonus_pick_in"},
                                    {pickIn, "music bgm_night_normal stops"},
                                    {pickIn, "_selectIn once"},
                                    {pickMusic, "music bgm_night_bonus_pick"},
                                    {pickMusic, "music bgm_night_bonus_pick_in stops"},
                                });
    log.expectRecord(turn, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
    // The scenery is changed a third of a second into the entry, under its show, which goes away
    // half a second after the pick's music has begun.
    log.expectTable(turn, {{rest, "spinStop disabled"},
                           {pickIn, "shows _selectIn"},
                           {pickIn + 0.333, "hides _normalBackground"},
                           {pickIn + 0.333, "shows _bonusSelectMode"},
                           {pickMusic + 0.5, "hides _selectIn"}});
    EXPECT_TRUE(board().waitsForTap());
}

TEST_F(Mirrorball, ALineWinSoundsEachReelOnceThenItsWinAndTakesItsLinesInTurnAtEitherPace) {
    // Neither scatters, wilds nor mirror balls, which have shows of their own.
    expectLineWinAtEitherPace({.where = [](const server::Outcome& outcome) {
        // At least two lines, so that they can be seen in turn, and no popup, which would hold up
        // the show being timed.
        return outcome.lines.wins.size() >= 2 && spins::opensNoPopup(outcome) &&
               std::ranges::none_of(outcome.window.symbols(), [](rules::Symbol symbol) {
                   return symbol == rules::kDovedUrudOdodaWild || symbol == rules::kDovedUrudOdodaScatter ||
                          symbol == rules::kDovedUrudOdodaJackpot;
               });
    }});
}

TEST_F(Mirrorball, TheRunComesInAtTheLookThatFindsTheBoardFinishedAndSpinsASecondAfterItsShow) {
    withoutLevelUps();
    // Counts time in steps of the game, so that moments from before the log was made can be
    // compared with those inside it.
    const auto now = [] { return static_cast<Seconds>(director().stepCount()) * kStep; };
    machine.spin(spins::freeSpins());
    bool shown = false;
    pilot.waitFor(
        [&] {
            const Node* show = pilot.find("_selectIn");
            // Remembers that the show has been there. Without it the wait would end at once,
            // before the show had come.
            shown = shown || show;
            return shown && !show;
        },
        "the pick's show to end", 20);
    // The board is looked at every 0.1 s from the end of the pick's show, which then fades for 0.5 s.
    const Seconds looks = now() - 0.5;
    machine.playUntil([&] { return board().isFinished(); }, "the board to reveal its cards");
    const Seconds revealed = now();
    // The pick is over two seconds after the cards are revealed.
    const Seconds finished = revealed + 2;
    ShowLog log(pilot);
    log.recordWhole();
    log.runUntil("hides _bonusIn", 20);
    log.run(1);

    // The first look at or after the end of the pick, counted from the log's start. If the pick
    // ends 12.34 s after the looks began, the 124th look, at 12.4 s, finds it. The 0.01 taken off
    // keeps a time that falls on a look, such as 12.3 s, from being rounded up to the next.
    const Seconds seen = looks + std::ceil((finished - looks) / 0.1 - 0.01) * 0.1 - revealed;
    const Seconds entry = seen + 0.1;
    // The run's show fades for 0.5 s at its end, and the first spin comes a second after the end.
    const Seconds firstSpin = log.timeOf("hides _bonusIn") + 0.5;
    log.expectRecord(0,
                     {
                         {entry, "music bgm_night_bonus_spin_in"},
                         {entry, "music bgm_night_bonus_pick stops"},
                         {entry, fmt::format("_bonusIn x{}", board().multiply())},
                         {firstSpin, "music bgm_night_bonus_spin"},
                         {firstSpin, "music bgm_night_bonus_spin_in stops"},
                         {firstSpin, "posts game"},
                     },
                     {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
    // As at the pick's entry, the change of scenery happens a third of a second into the show.
    log.expectTable(0, {{entry, "shows _bonusIn"},
                        {entry + 0.333, "hides _bonusSelectMode"},
                        {entry + 0.333, "shows _bonusBackground"},
                        {entry + 0.333, "shows _bonusIndicator"}});
}

TEST_F(Mirrorball, AResumedPickPlaysItsMusicAtOnceWithoutItsShowAndOverTheNormalScenery) {
    machine.spin(spins::freeSpins());
    waitForTap();
    pilot.restartGame();
    machine.enter(SlotKind::DovedUrudOdoda);
    ShowLog log(pilot);
    log.recordWhole();
    EXPECT_TRUE(isUnderWay("DovedUrudOdoda_v2/sound/bgm_night_bonus_pick.mp3"));
    EXPECT_FALSE(isUnderWay("DovedUrudOdoda_v2/sound/bgm_night_normal.mp3"));
    log.run(1);
    // The music already plays when the log begins, and nothing else may start, so the record is
    // empty: no entry's show, no sound and no request before the player taps.
    log.expectRecord(0, {}, {ShowKind::Sound, ShowKind::Music, ShowKind::Timeline, ShowKind::Request});
    EXPECT_TRUE(board().isVisible());
    EXPECT_TRUE(board().waitsForTap());
    EXPECT_TRUE(pilot.find("_normalBackground")) << "the pick opens over the normal scenery";
    EXPECT_FALSE(pilot.find("_selectIn"));
}

TEST_F(Mirrorball, AtTheQuickPacesAFreeSpinDrawsItsLinesAtOnceAndTheNextWaitsByPaceAndWin) {
    // Neither wilds, which multiply, nor scatters or mirror balls, which have shows of their own.
    const ForcedSpin plainWin{.where = [](const server::Outcome& outcome) {
        // A spin that pays is wanted here, whether on one line or several.
        return outcome.whole() > 0 && spins::opensNoPopup(outcome) &&
               std::ranges::none_of(outcome.window.symbols(), [](rules::Symbol symbol) {
                   return symbol == rules::kDovedUrudOdodaWild || symbol == rules::kDovedUrudOdodaScatter ||
                          symbol == rules::kDovedUrudOdodaJackpot;
               });
    }};
    expectAWinAndALossInFreeSpinsAtTheQuickPaces({.win = plainWin, .loss = kQuietLoss});
}

TEST_F(Mirrorball, ARunThatWonNothingGoesBackToTheNormalSceneryAndMusicWithoutItsEndScreen) {
    withoutLevelUps();
    // Plays to the last of five losing spins, so the run ends with a total of nothing.
    playRunUntilItsSpinThatLeaves(0);
    expectTheEmptyRunsEnd(kMusic);
}

TEST_F(Mirrorball, ASmallRunTotalFliesToTheBalanceAndItsEndScreenComesTwoSecondsLater) {
    withoutLevelUps();
    // The first spin wins and the other four lose, so the total of the run is that one win. It is
    // kept free of popups so that the end is that of a small total.
    playRunUntilItsSpinThatLeaves(0, {.where = [](const server::Outcome& outcome) {
                                      const rules::Symbols symbols = outcome.window.symbols();
                                      return outcome.whole() > 0 && spins::opensNoPopup(outcome) &&
                                             std::ranges::find(symbols, rules::kDovedUrudOdodaScatter) == symbols.end();
                                  }});
    expectTheSmallRunTotalsEnd(kMusic);
}

TEST_F(Mirrorball, ARunTotalOfABigWinIsCelebratedFirstAndItsEndScreenComesFourSecondsAfterThePopup) {
    withoutLevelUps();
    // The big win falls to the first spin and is over before the last one starts, so what follows
    // celebrates the run's total.
    playRunUntilItsSpinThatLeaves(0, {.outcomeClass = server::OutcomeClass::BigWin});
    expectTheBigRunTotalsEnd(kMusic);
}

TEST_F(Mirrorball, AResumedRunPlaysItsMusicAtOnceAndSpinsThreeSecondsAfterTheEntry) {
    withoutLevelUps();
    // Stops in the first free spin, with four left. Its result is waited for before the restart,
    // so the resumed run begins with a new spin.
    playRunUntilItsSpinThatLeaves(4);
    machine.waitForResult();
    pilot.restartGame();
    machine.enter(SlotKind::DovedUrudOdoda);
    ShowLog log(pilot);
    log.recordWhole();
    EXPECT_TRUE(isUnderWay("DovedUrudOdoda_v2/sound/bgm_night_bonus_spin.mp3"));
    EXPECT_FALSE(isUnderWay("DovedUrudOdoda_v2/sound/bgm_night_normal.mp3"));
    EXPECT_FALSE(board().isVisible());
    // Three seconds up to the spin, then its last reel stop, and half a second more to catch
    // anything that should not follow.
    log.run(3 + kFreeSpinStops.back() + 0.5);

    std::vector<ShowEntry> record{{3, "posts game"}};
    // The spin is posted 3 s after the entry, and its reels stop at the usual times counted from
    // there, one sound each.
    for (const Seconds stop : kFreeSpinStops) {
        record.push_back({3 + stop, "sound eff_reel_stop"});
    }
    log.expectRecord(0, record, {ShowKind::Sound, ShowKind::Music, ShowKind::Request});
    // Four were left before the restart and the resumed spin takes one, so none was lost or played
    // twice.
    EXPECT_EQ(machine.slot().freeSpins().spinsLeft(), 3);
}

}  // namespace
TEST_F(Mirrorball, ASpinWhoseRequestFailsIsPostedAgainTwiceThenFromTheBoxAndLandsFromItsAnswer) {
    // The spin loses and shows no scatter, so it leads neither to a win's show nor to the pick
    // while the repeated requests are checked.
    expectAFailedSpinIsAskedAgainAndThenFromTheBox(lossWithout(rules::kDovedUrudOdodaScatter));
}

}  // namespace vorpa
