#include "Server/Database.h"

#include <algorithm>

#include <SQLiteCpp/SQLiteCpp.h>
#include <SQLiteCpp/VariadicBind.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include "Server/Checkpoints.h"
#include "Server/WriteAheadLog.h"
#include "Wire/Cipher.h"

namespace vorpa::server {
namespace {

/// The owner of the shared state; players count from 1.
constexpr PlayerId kHouse = 0;
constexpr int kBusyMilliseconds = 2'000;
/// Digests kept for the identities seen lately; beyond that the memory starts over.
constexpr std::size_t kRememberedDigests = 4'096;
/// Owners whose states are kept in memory; beyond that the memory starts over.
constexpr std::size_t kRememberedOwners = 256;

// With a write-ahead log a commit survives a kill without waiting for the disk. A log that starts over is cut to its
// first commit, so that no frames of an earlier round follow those that count.
constexpr const char* kPragmas =
    "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA journal_size_limit = 0;";

/// The version of what the file holds, raised whenever an earlier server would drop some of it: a column, a state, a
/// member of one.
constexpr int kFileVersion = 1;

constexpr const char* kSchema = R"(
    CREATE TABLE IF NOT EXISTS player (id INTEGER PRIMARY KEY, identity TEXT UNIQUE, last_turn INTEGER DEFAULT 0);
    CREATE TABLE IF NOT EXISTS state (owner INTEGER, name TEXT, json TEXT NOT NULL, PRIMARY KEY (owner, name));
    CREATE INDEX IF NOT EXISTS player_by_turn ON player (last_turn);
    CREATE TABLE IF NOT EXISTS answer (turn INTEGER PRIMARY KEY, owner INTEGER, nonce BLOB, json TEXT NOT NULL,
                                       UNIQUE (owner, nonce));
    CREATE INDEX IF NOT EXISTS answer_by_owner ON answer (owner, turn);
)";

struct IdentitySalt {
    std::string text;

    VORPA_STATE(IdentitySalt, text)
};

constexpr const char* kInMemory = ":memory:";

std::string prepareFile(const std::filesystem::path& folder) {
    if (folder.empty()) return kInMemory;
    std::filesystem::create_directories(folder);
    return folder / "players.sqlite";
}

bool isEmptyFile(const std::filesystem::path& file) {
    std::error_code missing;
    return std::filesystem::file_size(file, missing) == 0 && !missing;
}

bool hasLog(const std::string& file) {
    std::error_code missing;
    const auto size = std::filesystem::file_size(file + "-wal", missing);
    return !missing && size > 0;
}

/// SQLite would open the file with what remains of its commits, and take that for the whole casino.
void refuseDamagedLog(const std::string& file) {
    const auto damage = damageOfLog(file);
    if (!damage) return;
    throw std::runtime_error(fmt::format(
        "the log of the players' file, {}-wal, {}; the files are kept as they are. To start on the players' file "
        "alone, without the commits that the log held, move the log and its index away and start again",
        file, *damage));
}

/// Resets the query, so that it holds no read lock once it has been answered.
std::optional<PlayerId> firstId(SQLite::Statement& query) {
    const auto id = query.executeStep() ? std::optional(query.getColumn(0).getInt64()) : std::nullopt;
    query.reset();
    return id;
}

}  // namespace

Database::Database(const std::filesystem::path& folder) {
    const std::string file = prepareFile(folder);
    try {
        // SQLite would take an emptied file for a new one, and start the casino over.
        if (file != kInMemory && isEmptyFile(file)) throw SQLite::Exception("it is empty", SQLITE_CORRUPT);
        if (file != kInMemory) refuseDamagedLog(file);
        _sql =
            std::make_unique<SQLite::Database>(file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, kBusyMilliseconds);
        // SQLite opens a file that it cannot write for reading alone, and refuses every commit later.
        if (sqlite3_db_readonly(_sql->getHandle(), "main") == 1) {
            throw std::runtime_error(fmt::format(
                "the players' file {} is read-only; it is kept as it is. Let the server write it and start again",
                file));
        }
        checkWhole(file);
        const int version = _sql->execAndGet("PRAGMA user_version").getInt();
        // What a later server wrote that this one does not know would be dropped at the next write.
        if (version > kFileVersion) {
            throw std::runtime_error(fmt::format(
                "the players' file {} was written by a later server, of file version {} where this one knows up to "
                "{}; it is kept as it is. Start a server of that version on it",
                file, version, kFileVersion));
        }
        _sql->exec(kPragmas);
        if (file != kInMemory) _checkpoints = std::make_unique<Checkpoints>(_sql->getHandle(), file);
        transact([this, version] {
            _sql->exec(kSchema);
            if (version < kFileVersion) _sql->exec(fmt::format("PRAGMA user_version = {}", kFileVersion));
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

/// Finds damage that a request would otherwise meet only when it reached it: pages that do not fit together, and a
/// file cut short, whose missing bytes read as zeros.
void Database::checkWhole(const std::string& file) {
    if (_sql->execAndGet("PRAGMA integrity_check(1)").getString() != "ok")
        throw SQLite::Exception(sqlite3_errstr(SQLITE_CORRUPT), SQLITE_CORRUPT);
    // Until the log is copied in, the file may be shorter than its pages.
    if (file == kInMemory || hasLog(file)) return;
    const std::int64_t pageSize = _sql->execAndGet("PRAGMA page_size").getInt64();
    const std::int64_t pages = _sql->execAndGet("PRAGMA page_count").getInt64();
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(file));
    if (size % pageSize != 0 || size < pages * pageSize) throw SQLite::Exception("it is cut short", SQLITE_CORRUPT);
}

void Database::failWrites(bool fails) {
    const auto failWritten = [](void* self) {
        auto& database = *static_cast<Database*>(self);
        const auto changes = sqlite3_total_changes64(database._sql->getHandle());
        return std::exchange(database._changesCommitted, changes) != changes ? SQLITE_FULL : SQLITE_OK;
    };
    _changesCommitted = sqlite3_total_changes64(_sql->getHandle());
    sqlite3_commit_hook(_sql->getHandle(), fails ? +failWritten : nullptr, this);
}

void Database::transact(const std::function<void()>& work) {
    if (!_written.empty()) return transactInside(work);
    prepared("BEGIN IMMEDIATE").exec();
    try {
        _written.emplace_back();
        forgetChangesElsewhere();
        work();
        prepared("COMMIT").exec();
    } catch (...) {
        _written.clear();
        _latest.reset();
        // A commit that failed may leave the transaction open.
        if (sqlite3_get_autocommit(_sql->getHandle()) == 0) prepared("ROLLBACK").exec();
        throw;
    }
    keepWritten();
}

void Database::transactInside(const std::function<void()>& work) {
    // An error that ended the transaction under way would otherwise let this one begin and commit on its own.
    if (sqlite3_get_autocommit(_sql->getHandle()) != 0)
        throw SQLite::Exception("The transaction under way has ended.", SQLITE_ABORT);
    prepared("SAVEPOINT inside").exec();
    _written.emplace_back();
    try {
        work();
        prepared("RELEASE inside").exec();
    } catch (...) {
        _written.pop_back();
        _latest.reset();
        // With the transaction under way gone, its commit fails too.
        if (sqlite3_get_autocommit(_sql->getHandle()) == 0) {
            prepared("ROLLBACK TO inside").exec();
            prepared("RELEASE inside").exec();
        }
        throw;
    }
    auto inside = std::move(_written.back());
    _written.pop_back();
    for (auto& [owner, changes] : inside) {
        StateBag::Changes& written = _written.back()[owner];
        for (auto& [name, state] : changes)
            written.insert_or_assign(name, std::move(state));
    }
}

/// Only an owner whose states are all kept takes the changes; any other is read from the file when it is next asked
/// for.
void Database::keepWritten() {
    for (auto& [owner, changes] : _written.front()) {
        const auto kept = _kept.find(owner);
        if (kept == _kept.end()) continue;
        for (auto& [name, state] : changes) {
            StateBag::Stored& stored = kept->second[name];
            _replaced.push_back(std::exchange(stored, StateBag::Stored{.typed = std::move(state.typed)}));
        }
    }
    _written.clear();
}

void Database::forgetChangesElsewhere() {
    SQLite::Statement& query = prepared("PRAGMA data_version");
    query.executeStep();
    const std::int64_t version = query.getColumn(0).getInt64();
    query.reset();
    if (version != _dataVersion) {
        _kept.clear();
        _latest.reset();
    }
    _dataVersion = version;
}

std::optional<PlayerId> Database::findPlayer(std::string_view identity) {
    SQLite::Statement& query = prepared("SELECT id FROM player WHERE identity = ?");
    query.bind(1, digestOf(identity));
    return firstId(query);
}

void Database::setIdentity(PlayerId player, std::string_view identity) {
    SQLite::Statement& update = prepared("UPDATE player SET identity = ? WHERE id = ?");
    SQLite::bind(update, digestOf(identity), player);
    update.exec();
}

std::optional<PlayerId> Database::findPlayerWithoutIdentity() {
    return firstId(prepared("SELECT id FROM player WHERE identity IS NULL"));
}

std::optional<PlayerId> Database::findLatestPlayer() {
    const auto latest = latestTurn();
    return latest ? std::optional(latest->player) : std::nullopt;
}

const std::optional<Database::Turn>& Database::latestTurn() {
    if (_latest) return _latest;
    SQLite::Statement& query = prepared("SELECT id, last_turn FROM player ORDER BY last_turn DESC LIMIT 1");
    if (query.executeStep()) _latest = Turn{query.getColumn(0).getInt64(), query.getColumn(1).getInt64()};
    query.reset();
    return _latest;
}

PlayerId Database::addPlayer(Time now) {
    _sql->exec("INSERT INTO player DEFAULT VALUES");
    // A new player starts at turn 0, which may tie with the latest.
    _latest.reset();
    Player player(_sql->getLastInsertRowid(), now);
    savePlayer(player);
    return player.id();
}

Player Database::loadPlayer(PlayerId player) {
    return {player, load(player)};
}

void Database::savePlayer(Player& player) {
    save(player.id(), player.changes());
    // A player who is the latest already stays so without a write, which spares the commit two pages.
    const auto latest = latestTurn();
    if (!latest || latest->player == player.id()) return;
    SQLite::Statement& update = prepared("UPDATE player SET last_turn = ? WHERE id = ?");
    SQLite::bind(update, latest->turn + 1, player.id());
    if (update.exec() > 0) _latest = Turn{player.id(), latest->turn + 1};
}

StateBag Database::loadShared() {
    return load(kHouse);
}

void Database::saveShared(const StateBag& shared) {
    save(kHouse, shared.changes());
}

bool Database::isWritten(PlayerId owner) const {
    return std::ranges::any_of(_written, [owner](const auto& layer) { return layer.contains(owner); });
}

StateBag Database::load(PlayerId owner) {
    // What this transaction wrote is read back from the file, which has it.
    if (isWritten(owner)) return StateBag(read(owner));
    const auto kept = _kept.find(owner);
    if (kept != _kept.end()) return StateBag(kept->second);
    if (_kept.size() == kRememberedOwners) _kept.clear();
    return StateBag(_kept[owner] = read(owner));
}

/// Each text read at once, but one that does not parse is left for the feature that reads it to refuse.
StateBag::Kept Database::read(PlayerId owner) {
    SQLite::Statement& query = prepared("SELECT name, json FROM state WHERE owner = ?");
    query.bind(1, owner);
    StateBag::Kept states;
    while (query.executeStep()) {
        std::string text = query.getColumn(1).getString();
        Json json = Json::parse(text, nullptr, false);
        states.emplace(query.getColumn(0).getString(),
                       json.is_discarded() ? StateBag::Stored{.text = std::move(text)}
                                           : StateBag::Stored{.json = std::make_shared<const Json>(std::move(json))});
    }
    return states;
}

void Database::save(PlayerId owner, StateBag::Changes changes) {
    if (changes.empty()) return;
    StateBag::Changes& written = _written.back()[owner];
    for (auto& [name, state] : changes) {
        if (state.text) {
            // Changed in place, which leaves the row's key and its index as they are; added only when it is new. The
            // texts outlive the statements' use of them.
            for (const char* text : {"UPDATE state SET json = ?3 WHERE owner = ?1 AND name = ?2",
                                     "INSERT INTO state (owner, name, json) VALUES (?1, ?2, ?3)"}) {
                SQLite::Statement& write = prepared(text);
                write.bind(1, owner);
                write.bindNoCopy(2, name);
                write.bindNoCopy(3, *state.text);
                if (write.exec() > 0) break;
            }
        }
        written.insert_or_assign(name, std::move(state));
    }
}

std::optional<std::string> Database::findAnswer(PlayerId player, std::string_view nonce) {
    SQLite::Statement& query = prepared("SELECT json FROM answer WHERE owner = ? AND nonce = ?");
    query.bind(1, player);
    query.bindNoCopy(2, nonce.data(), static_cast<int>(nonce.size()));
    auto answer = query.executeStep() ? std::optional(query.getColumn(0).getString()) : std::nullopt;
    query.reset();
    return answer;
}

void Database::keepAnswer(PlayerId player, std::string_view nonce, const std::string& answer) {
    SQLite::Statement& insert = prepared("INSERT INTO answer (owner, nonce, json) VALUES (?, ?, ?)");
    insert.bind(1, player);
    insert.bindNoCopy(2, nonce.data(), static_cast<int>(nonce.size()));
    insert.bindNoCopy(3, answer);
    insert.exec();
    // Turns count up, so the player's oldest answers have the lowest.
    SQLite::Statement& forget = prepared(
        "DELETE FROM answer WHERE owner = ?1 AND turn <= "
        "(SELECT turn FROM answer WHERE owner = ?1 ORDER BY turn DESC LIMIT 1 OFFSET ?2)");
    SQLite::bind(forget, player, kKeptAnswers);
    forget.exec();
}

const std::string& Database::digestOf(std::string_view identity) {
    auto known = _digests.find(identity);
    if (known != _digests.end()) return known->second;
    if (_digests.size() == kRememberedDigests) _digests.clear();
    return _digests.emplace(identity, keyedDigest(identity, _salt)).first->second;
}

SQLite::Statement& Database::prepared(const char* text) {
    auto& statement = _statements[text];
    if (!statement) statement = std::make_unique<SQLite::Statement>(*_sql, text);
    // A reset reports again how the statement last failed, which its transaction has dealt with already.
    statement->tryReset();
    statement->clearBindings();
    return *statement;
}

}  // namespace vorpa::server
