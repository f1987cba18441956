#include "Server/Database.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <SQLiteCpp/VariadicBind.h>
#include <fmt/format.h>

#include "Wire/Cipher.h"

namespace vorpa::server {
namespace {

/// The owner of the shared state; players count from 1.
constexpr PlayerId kHouse = 0;
constexpr int kBusyMilliseconds = 2'000;

// With a write-ahead log a commit survives a kill without waiting for the disk.
constexpr const char* kPragmas = "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;";

constexpr const char* kSchema = R"(
    CREATE TABLE IF NOT EXISTS player (id INTEGER PRIMARY KEY, identity TEXT UNIQUE, last_turn INTEGER DEFAULT 0);
    CREATE TABLE IF NOT EXISTS state (owner INTEGER, name TEXT, json TEXT NOT NULL, PRIMARY KEY (owner, name));
    CREATE INDEX IF NOT EXISTS player_by_turn ON player (last_turn);
)";

struct IdentitySalt {
    std::string text;

    VORPA_STATE(IdentitySalt, text)
};

std::string prepareFile(const std::filesystem::path& folder) {
    if (folder.empty()) return ":memory:";
    std::filesystem::create_directories(folder);
    return folder / "players.sqlite";
}

template <class... Values>
void execute(SQLite::Database& sql, const char* text, const Values&... values) {
    SQLite::Statement statement(sql, text);
    SQLite::bind(statement, values...);
    statement.exec();
}

std::optional<PlayerId> firstId(SQLite::Statement& query) {
    return query.executeStep() ? std::optional(query.getColumn(0).getInt64()) : std::nullopt;
}

}  // namespace

Database::Database(const std::filesystem::path& folder) {
    const std::string file = prepareFile(folder);
    try {
        _sql =
            std::make_unique<SQLite::Database>(file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, kBusyMilliseconds);
        _sql->exec(kPragmas);
        transact([this] {
            _sql->exec(kSchema);
            StateBag shared = loadShared();
            std::string& salt = shared.state<IdentitySalt>().text;
            if (salt.empty()) salt = randomCipherKey();
            _salt = salt;
            saveShared(shared);
        });
    } catch (const SQLite::Exception& error) {
        // The players' chips are in it, so it is left for the owner to mend or to put away.
        throw std::runtime_error(
            fmt::format("cannot open the players' file {} ({}); it is kept as it is. To start over "
                        "with no players, move it away and start again",
                        file, error.what()));
    }
}

Database::~Database() = default;

void Database::transact(const std::function<void()>& work) {
    SQLite::Transaction transaction(*_sql, SQLite::TransactionBehavior::IMMEDIATE);
    work();
    transaction.commit();
}

std::optional<PlayerId> Database::findPlayer(std::string_view identity) {
    SQLite::Statement query(*_sql, "SELECT id FROM player WHERE identity = ?");
    query.bind(1, keyedDigest(identity, _salt));
    return firstId(query);
}

void Database::setIdentity(PlayerId player, std::string_view identity) {
    execute(*_sql, "UPDATE player SET identity = ? WHERE id = ?", keyedDigest(identity, _salt), player);
}

std::optional<PlayerId> Database::findPlayerWithoutIdentity() {
    SQLite::Statement query(*_sql, "SELECT id FROM player WHERE identity IS NULL");
    return firstId(query);
}

std::optional<PlayerId> Database::findLatestPlayer() {
    SQLite::Statement query(*_sql, "SELECT id FROM player ORDER BY last_turn DESC LIMIT 1");
    return firstId(query);
}

PlayerId Database::addPlayer(Time now) {
    _sql->exec("INSERT INTO player DEFAULT VALUES");
    Player player(_sql->getLastInsertRowid(), now);
    savePlayer(player);
    return player.id();
}

Player Database::loadPlayer(PlayerId player) {
    return {player, load(player)};
}

void Database::savePlayer(Player& player) {
    save(player.id(), player.changes());
    execute(*_sql, "UPDATE player SET last_turn = (SELECT MAX(last_turn) + 1 FROM player) WHERE id = ?", player.id());
}

StateBag Database::loadShared() {
    return load(kHouse);
}

void Database::saveShared(const StateBag& shared) {
    save(kHouse, shared.changes());
}

StateBag Database::load(PlayerId owner) {
    SQLite::Statement query(*_sql, "SELECT name, json FROM state WHERE owner = ?");
    query.bind(1, owner);
    StateBag::Texts texts;
    while (query.executeStep()) {
        texts.emplace(query.getColumn(0).getString(), query.getColumn(1).getString());
    }
    return StateBag(std::move(texts));
}

void Database::save(PlayerId owner, const StateBag::Texts& texts) {
    for (const auto& [name, json] : texts) {
        execute(*_sql, "REPLACE INTO state (owner, name, json) VALUES (?, ?, ?)", owner, name, json);
    }
}

}  // namespace vorpa::server
