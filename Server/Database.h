#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Server/Player.h"

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace vorpa::server {

class Checkpoints;

/// The SQLite file with the players and the shared state. One thread uses it at a time.
class Database {
public:
    /// The answers kept for each player, to give a request that comes again: the latest this many.
    static constexpr int kKeptAnswers = 256;

    /// An empty folder keeps everything in memory.
    explicit Database(const std::filesystem::path& folder);
    ~Database();

    /// Keeps all that `work` writes or, when it throws, none of it. Inside a transaction under way, it keeps what
    /// `work` writes for that transaction to commit, and undoes only its own writes when it throws.
    void transact(const std::function<void()>& work);

    /// An identity is the secret by which a player is recognised. Only a salted digest of it is stored.
    std::optional<PlayerId> findPlayer(std::string_view identity);
    /// Makes `identity` the player's only one.
    void setIdentity(PlayerId player, std::string_view identity);
    std::optional<PlayerId> findPlayerWithoutIdentity();
    std::optional<PlayerId> findLatestPlayer();
    PlayerId addPlayer(Time now);

    Player loadPlayer(PlayerId player);
    /// Also makes it the latest player.
    void savePlayer(Player& player);
    StateBag loadShared();
    void saveShared(const StateBag& shared);

    /// The text of the answer that the player's request enciphered under `nonce` was given, while it is among their
    /// latest.
    std::optional<std::string> findAnswer(PlayerId player, std::string_view nonce);
    /// Keeps it among the player's latest answers, and forgets the oldest beyond them.
    void keepAnswer(PlayerId player, std::string_view nonce, const std::string& answer);

    /// From now on, until it is called with false, a commit that would write fails as on a full disk, and keeps
    /// nothing. For tests.
    void failWrites(bool fails);

    /// The states that committed changes have replaced since it was last asked, for the caller to free away from the
    /// thread that uses the database.
    std::vector<StateBag::Stored> takeReplaced() { return std::exchange(_replaced, {}); }

private:
    /// A player and the turn that made them the latest.
    struct Turn {
        PlayerId player;
        std::int64_t turn;
    };

    void checkWhole(const std::string& file);
    void transactInside(const std::function<void()>& work);
    bool isWritten(PlayerId owner) const;
    /// None while there is no player.
    const std::optional<Turn>& latestTurn();
    StateBag load(PlayerId owner);
    StateBag::Kept read(PlayerId owner);
    void save(PlayerId owner, StateBag::Changes changes);
    void keepWritten();
    /// Forgets the states that are kept when another connection has changed the file since.
    void forgetChangesElsewhere();
    /// The salted digest under which `identity` is stored.
    const std::string& digestOf(std::string_view identity);
    /// The statement of `text`, a constant, compiled once and reset for another use.
    SQLite::Statement& prepared(const char* text);

    std::unique_ptr<SQLite::Database> _sql;
    /// By the address of their text. They end before the database.
    std::map<const char*, std::unique_ptr<SQLite::Statement>> _statements;
    std::string _salt;
    std::map<std::string, std::string, std::less<>> _digests;
    /// Each owner's states as committed, so that a request need not read and parse them again.
    std::map<PlayerId, StateBag::Kept> _kept;
    /// What the transaction under way has written, kept once it commits: one layer for it and one for each
    /// transaction opened inside it, which is folded into the one below when it ends well. None when no transaction
    /// is under way.
    std::vector<std::map<PlayerId, StateBag::Changes>> _written;
    std::vector<StateBag::Stored> _replaced;
    /// The latest player as the file has it, so that a request need not look for them; none until asked again after
    /// a change that was undone or made elsewhere.
    std::optional<Turn> _latest;
    /// Changes when another connection commits.
    std::int64_t _dataVersion = -1;
    /// The changes counted when a commit was last tried.
    std::int64_t _changesCommitted = 0;
    // Last, so that it lets go of the file before the database closes it.
    std::unique_ptr<Checkpoints> _checkpoints;
};

}  // namespace vorpa::server
