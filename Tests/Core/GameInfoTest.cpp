/*
 * Checks the state that the game shares through GameInfo: what reaches gameinfo.dat, what a
 * restart reads back, and how server answers are merged into it. Restarts go through the pilot, so
 * a test can put its own bytes in place for the next load. Bonus waits are moved on by skipping
 * time, with no screen involved.
 */
#include <fmt/format.h>

#include "Classes/Core/GameInfo.h"
#include "Engine/Platform/Files.h"
#include "Tests/Support/StageTest.h"

namespace vorpa {
namespace {

using namespace std::string_literals;

class SharedState : public StageTest {
protected:
    std::filesystem::path file() const { return pilot.dataFolder() / "gameinfo.dat"; }
    void restartWithFile(const std::string& bytes) {
        pilot.restartGame([&] { writeFileAtomically(file(), bytes); });
    }
};

TEST_F(SharedState, ASavedOptionSurvivesARestartButTheSocialLoginDoesNot) {
    GameInfo::setFBKey("1001");
    // The last argument asks for a save; the value set below goes without one and is gone after
    // the restart.
    GameInfo::setJSON("optionInfo", ServerValue::parse(R"({"music":true,"effect":false,"push":true})"), true);
    GameInfo::set("unsaved", 1);
    EXPECT_EQ(readFile(file()), R"({"FBKey":"1001","optionInfo":{"effect":false,"music":true,"push":true}})"s + '\0');

    pilot.restartGame();
    // The fallback is the opposite of the saved value, so a false here must have come from the
    // file.
    EXPECT_FALSE(GameInfo::getJSON("optionInfo")["effect"].toBool(true));
    EXPECT_EQ(GameInfo::geti("unsaved", -1), -1);
    EXPECT_TRUE(GameInfo::isLocal());
    EXPECT_EQ(GameInfo::getLocalKey(), kDeviceKey);
}

TEST_F(SharedState, ASaveNeverWritesIntoTheOldFile) {
    GameInfo::setUserName("Ada");
    const auto before = readFile(file());
    const auto oldFile = pilot.dataFolder() / "old";
    // The hard link is a second name for the same file contents. A save that wrote in place would
    // change them under this name too, while one that puts a new file under the old name leaves
    // them alone.
    std::filesystem::create_hard_link(file(), oldFile);

    GameInfo::setUserName("Not UTF-8: \xff");
    EXPECT_EQ(readFile(oldFile), before);
    EXPECT_NE(readFile(file()), before);
}

TEST_F(SharedState, ADamagedFileLoadsAsAnEmptyDocumentAndIsKeptAside) {
    const auto aside = [&](const char* name) { return pilot.dataFolder() / name; };
    const std::pair<std::string, const char*> damages[]{{""s, "gameinfo.dat.damaged"},
                                                        {R"({"kept":"7","b":)"s, "gameinfo.dat.2.damaged"},
                                                        {"[7]"s, "gameinfo.dat.3.damaged"},
                                                        {"\x8f\x03noise\xff\0"s, "gameinfo.dat.4.damaged"}};
    for (const auto& [bytes, name] : damages) {
        expectWarning(fmt::format("gameinfo.dat is damaged; it is kept as {},", name));
        restartWithFile(bytes);
        EXPECT_EQ(GameInfo::geti("kept", -1), -1) << bytes;
    }
    for (const auto& [bytes, name] : damages)
        EXPECT_EQ(readFile(aside(name)), bytes) << "a later damage leaves " << name;
    // Null and a document without the closing zero byte are both accepted, so no fifth copy is set
    // aside.
    for (const std::string& bytes : {"null\0"s, R"({"kept":"7"})"s}) {
        restartWithFile(bytes);
        EXPECT_FALSE(std::filesystem::exists(aside("gameinfo.dat.5.damaged"))) << bytes << " is sound";
    }
    EXPECT_EQ(GameInfo::geti("kept", -1), 7);
}

TEST_F(SharedState, AnAnswerReplacesTheRecordAndKeepsWhatItDoesNotCarry) {
    GameInfo::setGameInfo(ServerValue::parse(R"({"response": {"vegas": "2", "zeus_res_ver": "9", "unheard_of": "1",
        "friends_count": {"active_friends_count": "3"},
        "user_info": {"balance": "100", "level": "4", "pet_name": "Rex"}}})"));
    GameInfo::setGameInfo(ServerValue::parse(R"({"response": {"vegas": null, "user_info": {"balance": "200"}}})"));
    GameInfo::setBalance(5'000'000'000);

    // The second answer's user record replaces the first, so level is missing here, yet geti()
    // below still finds the 4 from the first answer. setBalance() changes the record and leaves
    // the plain balance at 200.
    EXPECT_EQ(GameInfo::userInfo().dump(), R"({"balance":"5000000000"})");
    EXPECT_EQ(GameInfo::geti("balance"), 200);
    EXPECT_EQ(GameInfo::geti("level"), 4);
    // vegas is kept under slot0, and the null in the second answer does not wipe its 2.
    EXPECT_EQ(GameInfo::geti("slot0"), 2);
    EXPECT_EQ(GameInfo::geti("zeus_res_ver"), 9);
    EXPECT_EQ(GameInfo::geti("active_friends_count"), 3);
    for (const char* unkept : {"unheard_of", "pet_name"})
        EXPECT_FALSE(GameInfo::getJSON(unkept)) << unkept;
}

TEST_F(SharedState, BonusWaitsRunDownWithNoScreenCountingThem) {
    EXPECT_EQ(GameInfo::getRedOrBlueLeftTime(), 10'800);
    GameInfo::setGameInfo(ServerValue::parse(R"({"response": {"quick_bonus": "120", "daily_bonus": "43200"}})"));
    pilot.skipTime(100);
    // This wait starts 100 seconds after the others, so the 25 seconds skipped next leave it 5.
    // The quick bonus is then at 120 - 125, which is held at 0.
    GameInfo::setWheelOfLuckLeftTime(30);
    EXPECT_EQ(GameInfo::getQuickBonusLeftTime(), 20);

    pilot.skipTime(25);
    EXPECT_EQ(GameInfo::getQuickBonusLeftTime(), 0);
    EXPECT_EQ(GameInfo::getWheelOfLuckLeftTime(), 5);
    EXPECT_EQ(GameInfo::getVorpaBonusLeftTime(), 43'075);
}

}  // namespace
}  // namespace vorpa
