#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <semaphore>
#include <set>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sqlite3.h>
#include <unistd.h>

#include "Engine/Platform/Files.h"
#include "Engine/Platform/TempFolder.h"
#include "Server/Database.h"
#include "Tests/Support/ServerTest.h"

namespace vorpa::server {
namespace {

struct StampBook {
    int stamps = 0;
    int pages = 7;

    VORPA_STATE(StampBook, stamps, pages)
};

enum class Colour { Red, Green };

struct Ribbon {
    std::string label;
    std::vector<int> knots;

    VORPA_STATE(Ribbon, label, knots)
};

/// Every kind of member that a state has.
struct Keepsake {
    std::int64_t worth = 0;
    bool isShown = false;
    std::string note;
    std::map<std::string, std::int64_t> marks;
    std::array<bool, 2> flags{};
    std::vector<Ribbon> ribbons;
    Ribbon best;
    std::set<std::string> tags;
    std::vector<Colour> colours;
    Json extra = Json::object();
    double weight = 0;

    VORPA_STATE(Keepsake, worth, isShown, note, marks, flags, ribbons, best, tags, colours, extra, weight)
};

TEST(ServerStorage, AStateIsWrittenAsTheJsonLibraryWritesIt) {
    const Keepsake keepsakes[]{
        {},
        {.worth = -9'000'000'000'000,
         .isShown = true,
         .note = "plain text, with {braces} and 'quotes'",
         .marks = {{"b", 2}, {"a", -1}, {"B", 3}, {"", 0}},
         .flags = {true, false},
         .ribbons = {{"one", {1, 2}}, {"", {}}},
         .best = {"the \"best\"", {-7}},
         .tags = {"z", "y"},
         .colours = {Colour::Green, Colour::Red},
         .extra = {{"n", 1}, {"list", {1, "two", nullptr}}},
         .weight = 0.1},
        {.note = "a \"quote\", a back\\slash, a\ttab,\na line, \x01 \x7f, caf\xc3\xa9, broken \xff\xfe",
         .marks = {{"\"key\"\n", 1}, {"\xe2\x82\xac", 2}},
         .best = {"\x1f", {}},
         .weight = -2.5e300},
    };
    for (const Keepsake& keepsake : keepsakes) {
        std::string text;
        appendStateText(text, keepsake);
        EXPECT_EQ(text, toText(Json(keepsake)));
    }
}

/// A state that a request has written is kept as its struct, which tells the next request's changes: each member
/// that changes alone must reach the file.
TEST(ServerStorage, EachMemberOfAKeptStateThatChangesIsWritten) {
    const TempFolder data;
    Database server(data.path());
    const auto change = [&](const std::function<void(Keepsake&)>& edit) {
        server.transact([&] {
            StateBag shared = server.loadShared();
            edit(shared.state<Keepsake>());
            server.saveShared(shared);
        });
    };
    const auto stored = [&] {
        Database other(data.path());
        Keepsake read;
        other.transact([&] { read = other.loadShared().state<Keepsake>(); });
        return read;
    };
    const std::function<void(Keepsake&)> edits[]{
        [](Keepsake& keepsake) { keepsake.worth = 5; },
        [](Keepsake& keepsake) { keepsake.isShown = true; },
        [](Keepsake& keepsake) { keepsake.note = "noted"; },
        [](Keepsake& keepsake) { keepsake.marks["a"] = 1; },
        [](Keepsake& keepsake) { keepsake.flags[1] = true; },
        [](Keepsake& keepsake) {
            keepsake.ribbons.push_back({"new", {}});
        },
        [](Keepsake& keepsake) { keepsake.ribbons.at(0).knots.push_back(4); },
        [](Keepsake& keepsake) { keepsake.best.label = "better"; },
        [](Keepsake& keepsake) { keepsake.tags.insert("tag"); },
        [](Keepsake& keepsake) { keepsake.colours.push_back(Colour::Green); },
        [](Keepsake& keepsake) { keepsake.extra["more"] = true; },
        [](Keepsake& keepsake) { keepsake.weight = 1.5; },
    };
    Keepsake expected;
    change([](Keepsake&) {});
    for (const auto& edit : edits) {
        edit(expected);
        change(edit);
        change([](Keepsake&) {});  // opened and left alone
        EXPECT_EQ(Json(stored()), Json(expected));
    }
}

/// The vorpa-server program, killed without warning when this goes.
class ServerProcess {
public:
    ServerProcess(const std::filesystem::path& data, const std::string& key) {
        const auto program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("vorpa-server");
        const auto command = fmt::format("echo $$; VORPA_CIPHER_KEY={} exec '{}' --port 0 --data '{}'", key,
                                         program.string(), data.string());
        _output = popen(command.c_str(), "r");
        EXPECT_EQ(std::fscanf(_output, "%d Listening at %99s", &_id, _url), 2);
    }

    ~ServerProcess() {
        if (_id > 0) kill(_id, SIGKILL);
        pclose(_output);
    }

    std::string endpoint() const { return fmt::format("{}/do.php", _url); }

private:
    std::FILE* _output;
    int _id = 0;
    char _url[100] = {};
};

TEST(ServerStorage, APlayerSurvivesAKillAndLeavesNoKeyOnDisk) {
    const TempFolder data;
    ServerClient client{.cipherKey = randomCipherKey(), .localUserKey = "secret-device", .socialKey = "secret-account"};
    {
        const ServerProcess process(data.path(), client.cipherKey);
        client.endpoint = process.endpoint();
        client.ask("login", {{"email", "secret@example.com"}});
        client.ask("tapjoy", {{"point_value", "2000"}});
    }
    for (const auto& file : std::filesystem::directory_iterator(data.path())) {
        std::ifstream stream(file.path(), std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(stream), {});
        EXPECT_EQ(bytes.find("secret"), bytes.npos) << file;
        EXPECT_EQ(bytes.find(client.cipherKey), bytes.npos) << file;
    }

    client.cipherKey = randomCipherKey();
    const PracticeServer server({.dataFolder = data.path(), .cipherKey = client.cipherKey});
    client.endpoint = server.endpoint();
    EXPECT_EQ(numberOf(client.ask("login")["user_info"]["balance"]), rules::kStartingBalance + 2'000);
}

/// The log of commits is copied into the file beside them, long before it would hold up a commit to be copied.
TEST(ServerStorage, TheLogIsCopiedIntoTheFileWhileTheServerGoesOn) {
    const TempFolder data;
    Database server(data.path());
    const auto fileSize = [&] { return std::filesystem::file_size(data.path() / "players.sqlite"); };
    const auto before = fileSize();
    // Some 1,500 pages of the log, the same 240 KB rewritten.
    constexpr std::size_t kNoteSize = 240'000;
    for (int commit = 0; commit < 25; ++commit) {
        server.transact([&] {
            StateBag shared = server.loadShared();
            shared.state<Keepsake>().note = std::string(kNoteSize, static_cast<char>('a' + commit));
            server.saveShared(shared);
        });
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (fileSize() < before + kNoteSize && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GE(fileSize(), before + kNoteSize);
}

/// A file of a few players, as the server leaves it after a while, when a state has grown and shrunk again.
std::string playersFile() {
    const TempFolder data;
    {
        const std::string key = randomCipherKey();
        PracticeServer server({.dataFolder = data.path(), .cipherKey = key});
        for (const char* device : {"first", "second", "third"})
            ServerClient{server.endpoint(), key, device}.ask("login");
        server.editShared([](StateBag& shared) { shared.state<Keepsake>().note = std::string(40'000, 'n'); });
        server.editShared([](StateBag& shared) { shared.state<Keepsake>().note.clear(); });
    }
    return readFile(data.path() / "players.sqlite").value_or("");
}

/// The file with 4 KiB of noise after its first page, whose header stays sound.
std::string damagedWithin(std::string file) {
    std::mt19937 noise(7);
    for (std::size_t at = 4096; at < std::min<std::size_t>(file.size(), 8192); ++at)
        file[at] = static_cast<char>(noise());
    return file;
}

/// The file as a later server leaves it, which holds what this one does not know.
std::string laterFile() {
    const TempFolder data;
    const auto file = data.write("players.sqlite", playersFile());
    sqlite3* later = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &later), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(later, "PRAGMA user_version = 1000; ALTER TABLE player ADD COLUMN nickname TEXT", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(later);
    return readFile(file).value_or("");
}

/// A players' file that the server must not start on, and what the line that names it says.
struct UnusableFile {
    std::string name;
    std::function<std::string()> bytes;
    bool isReadOnly = false;
    std::vector<std::string> says = {"kept as it is", "move it away"};
};

void PrintTo(const UnusableFile& file, std::ostream* out) {
    *out << file.name;
}

class UnusablePlayersFile : public testing::TestWithParam<UnusableFile> {};

INSTANTIATE_TEST_SUITE_P(
    ServerStorage, UnusablePlayersFile,
    testing::Values(UnusableFile{"truncated", [] { return std::string(5000, 'x'); }},
                    UnusableFile{"damaged within", [] { return damagedWithin(playersFile()); }},
                    UnusableFile{"empty", [] { return std::string(); }, false, {"it is empty", "move it away"}},
                    // Its pages fit together, and the bytes that are gone read as zeros in a record.
                    UnusableFile{"cut short in mid-page",
                                 [] {
                                     const std::string whole = playersFile();
                                     return whole.substr(0, whole.size() - 100);
                                 }},
                    UnusableFile{"read-only", playersFile, true, {"is read-only", "kept as it is"}},
                    UnusableFile{"of a later version", laterFile, false, {"later server", "1000", "kept as it is"}}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::ranges::replace(name, ' ', '_');
        std::erase(name, '-');
        return name;
    });

/// What the vorpa-server program wrote when it would not start on the folder, as `asWho` if given.
std::string refusalOn(const std::filesystem::path& data, const std::string& asWho = "") {
    const TempFolder elsewhere;
    const auto program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("vorpa-server");
    // A server that started on the file would serve until the timeout.
    const int status =
        std::system(fmt::format("VORPA_CIPHER_KEY={} timeout 60 {}'{}' --port 0 --data '{}' 2>'{}/complaint'",
                                randomCipherKey(), asWho, program.string(), data.string(), elsewhere.path().string())
                        .c_str());
    EXPECT_NE(WEXITSTATUS(status), 0);
    const std::string complaint = readFile(elsewhere.path() / "complaint").value_or("");
    EXPECT_EQ(std::ranges::count(complaint, '\n'), 1) << complaint;
    return complaint;
}

/// Each file of the folder by its name.
std::map<std::string, std::string> contentsOf(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& file : std::filesystem::directory_iterator(folder))
        files[file.path().filename().string()] = readFile(file.path()).value_or("");
    return files;
}

/// The size and a digest of each file, short enough to read in a failure.
std::map<std::string, std::pair<std::size_t, std::size_t>> fingerprintsOf(const std::filesystem::path& folder) {
    std::map<std::string, std::pair<std::size_t, std::size_t>> prints;
    for (const auto& [name, bytes] : contentsOf(folder))
        prints[name] = {bytes.size(), std::hash<std::string>{}(bytes)};
    return prints;
}

TEST_P(UnusablePlayersFile, IsNamedOnOneLineAndKeptAsItIs) {
    const TempFolder data;
    const std::string bytes = GetParam().bytes();
    const std::filesystem::path file = data.write("players.sqlite", bytes);
    std::string asWho;
    if (GetParam().isReadOnly) {
        std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
        // Nothing is read-only to root: the server runs as nobody, who may read the folder and not write it.
        if (::geteuid() == 0) {
            std::filesystem::permissions(data.path(),
                                         std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
                                         std::filesystem::perm_options::add);
            asWho = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
        }
    }
    const std::string complaint = refusalOn(data.path(), asWho);
    EXPECT_THAT(complaint, testing::HasSubstr(file.string()));
    for (const std::string& part : GetParam().says)
        EXPECT_THAT(complaint, testing::HasSubstr(part));

    if (!GetParam().isReadOnly) {
        EXPECT_THROW(PracticeServer({.dataFolder = data.path(), .cipherKey = randomCipherKey()}), std::runtime_error);
    }
    EXPECT_EQ(readFile(file), bytes);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.path()), {}), 1) << "nothing is added or deleted";
}

/// A folder as a kill leaves it while the log holds the casino's commits: a reader that outlives the server keeps
/// them from being copied into the file. Its one paying player is "payer".
void killWithCommitsInTheLog(const std::filesystem::path& data) {
    ServerClient client{.cipherKey = randomCipherKey(), .localUserKey = "payer"};
    std::optional<ServerProcess> process(std::in_place, data, client.cipherKey);
    client.endpoint = process->endpoint();
    client.ask("login");
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2((data / "players.sqlite").c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM player", nullptr, nullptr, nullptr), SQLITE_OK);
    client.ask("tapjoy", {{"point_value", "2000"}});
    for (int guest = 0; guest < 30; ++guest)
        ServerClient{client.endpoint, client.cipherKey, fmt::format("guest {}", guest)}.ask("login");
    process.reset();
    // The last to close would copy the log in and delete it.
    sqlite3_db_config(reader, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(reader);
}

/// Copies the files of `from` into `to`, with those named in `changes` replaced, or left out where they have none.
void copyChanged(const std::filesystem::path& from, const TempFolder& to,
                 const std::map<std::string, std::optional<std::string>>& changes = {}) {
    for (const auto& [name, bytes] : contentsOf(from)) {
        const auto changed = changes.find(name);
        if (changed == changes.end()) {
            to.write(name, bytes);
        } else if (changed->second) {
            to.write(name, *changed->second);
        }
    }
}

TEST(ServerStorage, ADamagedOrLostLogStopsTheServerWithItsLineAndIsKept) {
    const TempFolder killed;
    killWithCommitsInTheLog(killed.path());
    const std::string log = readFile(killed.path() / "players.sqlite-wal").value_or("");
    constexpr std::size_t kHeader = 32;
    const std::size_t frame = 24 + (std::uint32_t(std::uint8_t(log.at(10))) << 8 | std::uint8_t(log.at(11)));
    ASSERT_GT(log.size(), kHeader + 10 * frame);
    std::string noisy = log;
    std::mt19937 noise(7);
    for (std::size_t at = kHeader + 2 * frame + 24; at < kHeader + 3 * frame; ++at)
        noisy[at] = static_cast<char>(noise());
    // A commit under way when the server is killed leaves frames that its index does not count yet.
    const std::string halfACommitMore = log + noisy.substr(kHeader + 2 * frame, frame / 2);
    for (const auto& sound :
         {std::map<std::string, std::optional<std::string>>{}, {{"players.sqlite-wal", halfACommitMore}}}) {
        const TempFolder data;
        copyChanged(killed.path(), data, sound);
        const std::string key = randomCipherKey();
        const PracticeServer server({.dataFolder = data.path(), .cipherKey = key});
        EXPECT_EQ(numberOf(ServerClient{server.endpoint(), key, "payer"}.ask("login")["user_info"]["balance"]),
                  rules::kStartingBalance + 2'000)
            << "the log holds the casino";
    }
    const struct {
        const char* name;
        std::map<std::string, std::optional<std::string>> changes;
        const char* says;
    } damages[]{
        {"noise in a frame", {{"players.sqlite-wal", noisy}}, "holds fewer commits than its index"},
        {"a cut after two frames", {{"players.sqlite-wal", log.substr(0, kHeader + 2 * frame)}}, "fewer commits"},
        {"gone", {{"players.sqlite-wal", std::nullopt}}, "is gone"},
        {"noise, with no index",
         {{"players.sqlite-wal", noisy}, {"players.sqlite-shm", std::nullopt}},
         "its sound frames end before its bytes do"},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        const TempFolder data;
        copyChanged(killed.path(), data, damage.changes);
        const auto before = fingerprintsOf(data.path());
        const std::string complaint = refusalOn(data.path());
        EXPECT_THAT(complaint, testing::HasSubstr((data.path() / "players.sqlite-wal").string()));
        EXPECT_THAT(complaint, testing::HasSubstr(damage.says));
        EXPECT_THAT(complaint, testing::HasSubstr("kept as they are"));
        EXPECT_EQ(fingerprintsOf(data.path()), before);
    }
}
TEST(ServerStorage, FeatureStateIsKeptApartByOwnerAndKeyAcrossARestart) {
    const TempFolder data;
    const ServerOptions options{.dataFolder = data.path(), .cipherKey = randomCipherKey()};
    {
        PracticeServer server(options);
        server.edit([](Player& player) {
            player.state<StampBook>().stamps = 1;
            player.state<StampBook>(SlotKind::Ridide).stamps = 2;
        });
        server.editShared([](StateBag& shared) { shared.state<StampBook>().stamps = 3; });
    }
    const PracticeServer server(options);
    EXPECT_EQ(server.player().state<StampBook>().stamps, 1);
    EXPECT_EQ(server.player().state<StampBook>(SlotKind::Ridide).stamps, 2);
    EXPECT_EQ(server.player().state<StampBook>(SlotKind::Classic).stamps, 0);
    EXPECT_EQ(server.shared().state<StampBook>().stamps, 3);
}

int stampsOf(Database& database) {
    int stamps = 0;
    database.transact([&] { stamps = database.loadShared().state<StampBook>().stamps; });
    return stamps;
}

void stamp(Database& database, int stamps) {
    StateBag shared = database.loadShared();
    shared.state<StampBook>().stamps = stamps;
    database.saveShared(shared);
}

/// The log is copied in and emptied as soon as the commits pause, and goes at a stop: what lives only in it is lost
/// with it.
TEST(ServerStorage, TheLogIsEmptiedWhenTheServerIsQuietAndGoneAfterAStop) {
    const TempFolder data;
    const std::filesystem::path log = data.path() / "players.sqlite-wal";
    {
        Database server(data.path());
        for (int stamps = 1; stamps <= 3; ++stamps)
            server.transact([&] { stamp(server, stamps); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::filesystem::file_size(log) > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(std::filesystem::file_size(log), 0);
        EXPECT_EQ(stampsOf(server), 3);
    }
    EXPECT_FALSE(std::filesystem::exists(log));
    Database again(data.path());
    EXPECT_EQ(stampsOf(again), 3);
}

/// States are kept in memory between requests: what another connection commits, and what a transaction that failed
/// wrote, must not be served from there.
TEST(ServerStorage, KeptStatesFollowTheFileAndNotAFailedTransaction) {
    const TempFolder data;
    Database server(data.path());
    server.transact([&] { stamp(server, 1); });
    EXPECT_EQ(stampsOf(server), 1);

    {
        Database other(data.path());
        other.transact([&] { stamp(other, 2); });
    }
    EXPECT_EQ(stampsOf(server), 2);

    EXPECT_THROW(server.transact([&] {
        stamp(server, 3);
        throw std::runtime_error("refused");
    }),
                 std::runtime_error);
    server.transact([] {});
    EXPECT_EQ(stampsOf(server), 2);
}

/// Requests that wait together share one transaction, each inside it as a transaction of its own.
TEST(ServerStorage, ATransactionInsideAnotherUndoesOnlyItsOwnWrites) {
    const TempFolder data;
    Database server(data.path());
    const auto refused = [&](int stamps) {
        EXPECT_THROW(server.transact([&] {
            stamp(server, stamps);
            throw std::runtime_error("refused");
        }),
                     std::runtime_error);
    };
    server.transact([&] { stamp(server, 1); });
    ASSERT_EQ(stampsOf(server), 1);

    server.transact([&] {
        refused(2);
        EXPECT_EQ(stampsOf(server), 1);
        server.transact([&] { stamp(server, 3); });
        refused(4);
        EXPECT_EQ(stampsOf(server), 3);
    });
    EXPECT_EQ(stampsOf(server), 3) << "as kept";
    {
        Database other(data.path());
        EXPECT_EQ(stampsOf(other), 3) << "as stored";
    }

    EXPECT_THROW(server.transact([&] {
        server.transact([&] { stamp(server, 5); });
        throw std::runtime_error("refused");
    }),
                 std::runtime_error);
    EXPECT_EQ(stampsOf(server), 3);
}

TEST(ServerStorage, EachPlayerKeepsTheirOwnLatestAnswers) {
    Database server({});
    const std::string latest = std::to_string(Database::kKeptAnswers);
    server.transact([&] {
        server.keepAnswer(1, "first", "the first player's");
        for (int request = 0; request <= Database::kKeptAnswers; ++request)
            server.keepAnswer(2, std::to_string(request), "answer " + std::to_string(request));
    });
    server.transact([&] {
        EXPECT_EQ(server.findAnswer(2, "0"), std::nullopt) << "the oldest is forgotten";
        EXPECT_EQ(server.findAnswer(2, "1"), "answer 1");
        EXPECT_EQ(server.findAnswer(2, latest), "answer " + latest);
        EXPECT_EQ(server.findAnswer(1, "first"), "the first player's");
        EXPECT_EQ(server.findAnswer(1, "1"), std::nullopt) << "another player's nonce";
    });
}

/// The spins that the server tests ask for, for a test with servers of its own.
struct Spins : ServerTest {
    using ServerTest::spinOf;
};

/// Requests that wait together share a commit: each, refused or not, answers and stores as it would alone.
TEST(ServerStorage, RequestsThatWaitTogetherAnswerAndStoreAsEachAloneWould) {
    const std::string key = randomCipherKey();
    const TempFolder togetherData;
    const TempFolder aloneData;
    const auto optionsOf = [&](const TempFolder& data) {
        return ServerOptions{
            .dataFolder = data.path(), .cipherKey = key, .seed = 1, .clock = [] { return Time{1'800'000'000}; }};
    };
    PracticeServer together(optionsOf(togetherData));
    PracticeServer alone(optionsOf(aloneData));
    constexpr int kPlayers = 3;
    const auto clientOf = [&](const PracticeServer& server, int player) {
        return ServerClient{server.endpoint(), key, fmt::format("player-{}", player)};
    };
    // The text of an answer, which names its server's address.
    const auto textOf = [](const PracticeServer& server, const Json& answer) {
        std::string text = answer.dump();
        for (std::size_t at = text.find(server.url()); at != std::string::npos; at = text.find(server.url()))
            text.replace(at, server.url().size(), "SERVER");
        return text;
    };
    for (const PracticeServer* server : {&together, &alone}) {
        for (int player = 0; player < kPlayers; ++player) {
            clientOf(*server, player).ask("login");
            clientOf(*server, player)
                .ask("enter_game", {{"slot_kind", std::to_string(toInt(SlotKind::Classic))}, {"tier", "0"}});
        }
    }

    // A player's request, or, with none, a change that fails.
    struct Step {
        int player;
        std::string action;
        RequestParameters parameters;
    };
    constexpr int kEdit = -1;
    const RequestParameters spin = Spins::spinOf(SlotKind::Classic, 125);
    const std::vector<Step> steps{
        {0, "game", spin},
        {kEdit, "", {}},
        // A new player is written before the name is refused.
        {kPlayers, "login", {{"is_local", "0"}, {"fb_user_key", "newcomer"}, {"user_name", std::string(101, 'x')}}},
        {2, "game", spin},
        {0, "game", spin},
        {kPlayers, "login", {}},
        {1, "game", spin},
    };
    const auto carryOut = [&](PracticeServer& server, const Step& step) {
        if (step.player != kEdit)
            return textOf(server, clientOf(server, step.player).post(step.action, step.parameters));
        EXPECT_THROW(server.edit([](Player& player) {
            player.resetBalance(1);
            throw std::runtime_error("refused");
        }),
                     std::runtime_error);
        return std::string();
    };

    std::vector<std::string> answers(steps.size());
    {
        // Each is handed in behind a change that holds the server, in this order.
        std::binary_semaphore held{0};
        std::binary_semaphore going{0};
        const std::jthread holder([&] {
            together.edit([&](Player&) {
                held.release();
                going.acquire();
            });
        });
        held.acquire();
        // The server has a worker for each of these requests.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::vector<std::jthread> senders;
        for (std::size_t step = 0; step < steps.size(); ++step) {
            senders.emplace_back([&, step] { answers[step] = carryOut(together, steps[step]); });
            while (together.waitingRequests() <= static_cast<int>(step) && std::chrono::steady_clock::now() < deadline)
                std::this_thread::yield();
        }
        EXPECT_EQ(together.waitingRequests(), std::ssize(steps));
        going.release();
    }
    for (std::size_t step = 0; step < steps.size(); ++step)
        EXPECT_EQ(answers[step], carryOut(alone, steps[step])) << "request " << step;
    EXPECT_THAT(answers[2], testing::HasSubstr("\"reason\""));
    for (int player = 0; player <= kPlayers; ++player) {
        const RequestParameters lobby{{"info_kind", "loading"}};
        EXPECT_EQ(textOf(together, clientOf(together, player).ask("user_info", lobby)),
                  textOf(alone, clientOf(alone, player).ask("user_info", lobby)))
            << "player " << player;
    }
}

/// The game's own server serves the player who saved last, whether or not that one was the latest already, also
/// when another connection saved since or a save was undone.
TEST(ServerStorage, TheLatestPlayerIsTheOneWhoSavedLast) {
    const TempFolder data;
    Database database(data.path());
    const auto save = [](Database& saving, PlayerId player) {
        Player loaded = saving.loadPlayer(player);
        saving.savePlayer(loaded);
    };
    // As a fresh connection reads it from the file.
    const auto storedLatest = [&] {
        Database reading(data.path());
        std::optional<PlayerId> latest;
        reading.transact([&] { latest = reading.findLatestPlayer(); });
        return latest;
    };
    PlayerId first = 0;
    PlayerId second = 0;
    database.transact([&] {
        first = database.addPlayer(0);
        second = database.addPlayer(0);
    });
    for (const PlayerId saving : {first, first, second, second, first}) {
        database.transact([&] {
            save(database, saving);
            EXPECT_EQ(database.findLatestPlayer(), saving);
        });
    }

    {
        Database other(data.path());
        other.transact([&] { save(other, second); });
    }
    database.transact([&] { save(database, first); });
    EXPECT_EQ(storedLatest(), first);

    EXPECT_THROW(database.transact([&] {
        save(database, second);
        throw std::runtime_error("refused");
    }),
                 std::runtime_error);
    database.transact([&] {
        database.transact([&] { save(database, second); });
        EXPECT_THROW(database.transact([&] {
            save(database, first);
            throw std::runtime_error("refused");
        }),
                     std::runtime_error);
        EXPECT_EQ(database.findLatestPlayer(), second);
        save(database, second);
    });
    EXPECT_EQ(storedLatest(), second);
}

TEST(ServerStorage, AMemberAddedLaterTakesItsDefault) {
    StateBag old(StateBag::Texts{{"StampBook", R"({"stamps":4})"}});
    EXPECT_EQ(old.state<StampBook>().stamps, 4);
    EXPECT_EQ(old.state<StampBook>().pages, 7);
}

}  // namespace
}  // namespace vorpa::server
