#include "Server/Checkpoints.h"

#include <chrono>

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
    } else if (pages >= kCopiedPages) {
        const std::scoped_lock lock(checkpoints._mutex);
        // Once told, the thread copies after its rest: waking it at every commit in between would only cost.
        if (!checkpoints._isDue) checkpoints._due.notify_one();
        checkpoints._isDue = true;
    }
    return SQLITE_OK;
}

void Checkpoints::copy(sqlite3* connection) {
    // A connection that has not read the file yet does not know of its log, and would copy nothing.
    if (connection == _copier)
        sqlite3_exec(connection, "SELECT 1 FROM sqlite_schema LIMIT 1", nullptr, nullptr, nullptr);
    // Passive: it neither waits for a commit nor holds one up, and what it cannot copy now waits for the next time.
    sqlite3_wal_checkpoint_v2(connection, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void Checkpoints::serve(const std::stop_token& stop) {
    std::unique_lock lock(_mutex);
    while (_due.wait(lock, stop, [this] { return _isDue; })) {
        _isDue = false;
        lock.unlock();
        copy(_copier);
        lock.lock();
        // Rests before the next copy, unless stopping.
        _due.wait_for(lock, stop, kRest, [] { return false; });
    }
}

}  // namespace vorpa::server
