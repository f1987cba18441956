#include "Server/Checkpoints.h"

#include <chrono>
#include <utility>

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

namespace vorpa::server {
namespace {

/// As many pages as SQLite lets the log hold before it copies them itself.
constexpr int kCopiedPages = 1'000;
/// Past this, the log has outrun the thread, and the commit that finds it so copies it at once.
constexpr int kMostPages = 10'000;
/// Between two copies, which each wait for the disk.
constexpr auto kRest = std::chrono::milliseconds(50);
/// Without a commit for this long the server is quiet, and the log is copied and emptied: what lives only in the log
/// is lost with it.
constexpr auto kQuiet = std::chrono::milliseconds(50);
constexpr int kBusyMilliseconds = 2'000;

}  // namespace

Checkpoints::Checkpoints(sqlite3* writer, const std::string& file) : _writer(writer) {
    if (sqlite3_open_v2(file.c_str(), &_copier, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const std::string reason = sqlite3_errmsg(_copier);
        sqlite3_close(_copier);
        throw SQLite::Exception(reason);
    }
    sqlite3_busy_timeout(_copier, kBusyMilliseconds);
    _thread = std::jthread([this](const std::stop_token& stop) { serve(stop); });
    sqlite3_wal_hook(_writer, &Checkpoints::afterCommit, this);
}

Checkpoints::~Checkpoints() {
    sqlite3_wal_autocheckpoint(_writer, kCopiedPages);
    _thread.request_stop();
    _thread.join();
    sqlite3_close(_copier);
}

int Checkpoints::afterCommit(void* self, sqlite3* writer, const char* /*schema*/, int pages) {
    auto& checkpoints = *static_cast<Checkpoints*>(self);
    if (pages >= kMostPages) {
        checkpoints.copy(writer);
        return SQLITE_OK;
    }
    const std::scoped_lock lock(checkpoints._mutex);
    // Once told, the thread waits for the commits to pause: waking it at every commit in between would only cost.
    const bool isLong = pages >= kCopiedPages;
    if ((isLong && !checkpoints._isLong) || checkpoints._commits == checkpoints._copiedCommits)
        checkpoints._due.notify_one();
    checkpoints._isLong = checkpoints._isLong || isLong;
    ++checkpoints._commits;
    return SQLITE_OK;
}

bool Checkpoints::copy(sqlite3* connection) {
    // A connection that has not read the file yet does not know of its log, and would copy nothing.
    if (connection == _copier)
        sqlite3_exec(connection, "SELECT 1 FROM sqlite_schema LIMIT 1", nullptr, nullptr, nullptr);
    // Passive: it neither waits for a commit nor holds one up, and what it cannot copy now waits for the next time.
    int frames = 0;
    int copied = 0;
    return sqlite3_wal_checkpoint_v2(connection, nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames, &copied) == SQLITE_OK &&
           frames == copied;
}

void Checkpoints::empty() {
    // Cutting the log holds up commits while it waits for them, so only once all is copied, when that is quick.
    if (copy(_copier)) sqlite3_wal_checkpoint_v2(_copier, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

void Checkpoints::serve(const std::stop_token& stop) {
    std::unique_lock lock(_mutex);
    while (_due.wait(lock, stop, [this] { return _commits != _copiedCommits; })) {
        // A long log is copied at once; a short one once the commits pause.
        for (auto seen = _commits; !_isLong; seen = _commits) {
            if (!_due.wait_for(lock, stop, kQuiet, [&] { return _commits != seen || _isLong; })) break;
        }
        if (stop.stop_requested()) break;
        // After a long log is copied, the loop still waits for the pause that empties it.
        const bool isLong = std::exchange(_isLong, false);
        if (!isLong) _copiedCommits = _commits;
        lock.unlock();
        if (isLong) {
            copy(_copier);
        } else {
            empty();
        }
        lock.lock();
        // Rests before the next copy, unless stopping.
        _due.wait_for(lock, stop, kRest, [] { return false; });
    }
}

}  // namespace vorpa::server
