#include <gtest/gtest-spi.h>

#include "Tests/Support/MachineTest.h"
#include "Tests/Support/ShowClock.h"

namespace vorpa {
namespace {

/// The whole record of a show, held against tables that are right and wrong by one moment each.
class ShowRecord : public MachineTest {
protected:
    ShowRecord() {
        machine.enter(SlotKind::VevurAzedo);
        log.recordWhole();
        machine.next(spins::loss());
        pilot.tap("spin");
        log.run(4);
    }

    ShowLog log{pilot};
    const std::vector<ShowEntry> _losingSpin{
        {0.017, "sound eff_btn"},       {0.017, "posts game"},         {1.883, "sound eff_reel_stop"},
        {2.25, "sound eff_reel_stop"},  {2.25, "sound eff_reel_stop"}, {2.633, "sound eff_reel_stop"},
        {2.633, "sound eff_reel_stop"},
    };
};

TEST_F(ShowRecord, PassesWhenEachMomentOfTheCoveredKindsComesAtItsTime) {
    log.expectRecord(0, _losingSpin, {ShowKind::Sound, ShowKind::Request});
    EXPECT_EQ(log.timeOf("_balance reads 4,975,000"), log.timeOf("posts game")) << log.print();
    EXPECT_GE(log.timeOf("spinStop disabled"), 2.6) << log.print();
}

TEST_F(ShowRecord, FailsOnAMomentThatIsMissingLateOrNotInTheTable) {
    std::vector<ShowEntry> missing = _losingSpin;
    missing.push_back({3, "sound eff_win"});
    EXPECT_NONFATAL_FAILURE(log.expectRecord(0, missing, {ShowKind::Sound}), "3.000 s sound eff_win: never came");

    std::vector<ShowEntry> late = _losingSpin;
    late[2].at = 1.95;
    EXPECT_NONFATAL_FAILURE(log.expectRecord(0, late, {ShowKind::Sound}),
                            "1.950 s sound eff_reel_stop: came at 1.883 s");

    std::vector<ShowEntry> short_ = _losingSpin;
    short_.pop_back();
    EXPECT_NONFATAL_FAILURE(log.expectRecord(0, short_, {ShowKind::Sound}),
                            "2.633 s sound eff_reel_stop: not in the table");
    // A kind that the table does not cover may do what it likes.
    log.expectRecord(0, _losingSpin, {ShowKind::Sound});
}

TEST_F(ShowRecord, HoldsASoundThatIsCutInTheStepItStarts) {
    // A big win's popup stops every effect as it opens, in the step in which the result sounds the win.
    const Chips bigWin = 100 * machine.slot().totalBet();
    server.rewriteAnswers([bigWin](Json& answer) { answer["response"]["win_money"] = std::to_string(bigWin); },
                          {.action = "game"});
    const Seconds tap = log.now();
    machine.spin({.stops = {0, 0, 10}});
    log.runUntil("opens BigWin", 10);
    const auto isTheWin = [](const Audio::Playback& playback) { return playback.path.ends_with("eff_win.mp3"); };
    ASSERT_TRUE(std::ranges::none_of(audio().playbacks(), isTheWin)) << "the win sound plays on";
    EXPECT_EQ(log.timeOf("sound eff_win", tap), log.timeOf("opens BigWin", tap)) << log.print(tap);
}

}  // namespace
}  // namespace vorpa
