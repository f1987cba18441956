#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace vorpa::server {

/// Copies the write-ahead log of a database file back into the file on a thread of its own, through a connection of
/// its own, so that a commit seldom waits for the disk, and empties the log whenever the commits pause. Commits are as
/// lasting as before: only where their pages are copied and synced changes.
class Checkpoints {
public:
    /// Takes over from SQLite's own checkpoints on `writer`, which must outlive it, for the file of that name.
    Checkpoints(sqlite3* writer, const std::string& file);
    /// Gives the checkpoints back to the writer.
    ~Checkpoints();
    Checkpoints(const Checkpoints&) = delete;
    Checkpoints& operator=(const Checkpoints&) = delete;

private:
    static int afterCommit(void* self, sqlite3* writer, const char* schema, int pages);
    /// Whether all of the log is in the file now.
    bool copy(sqlite3* connection);
    /// Copies the whole log and cuts it to nothing, unless a commit comes in between.
    void empty();
    void serve(const std::stop_token& stop);

    sqlite3* _writer;
    sqlite3* _copier = nullptr;
    std::mutex _mutex;
    std::condition_variable_any _due;
    /// Counted by the writer; those that the last emptying began after.
    std::uint64_t _commits = 0;
    std::uint64_t _copiedCommits = 0;
    /// The log has grown past what SQLite would copy itself.
    bool _isLong = false;
    // Last, so that the thread has ended before what it uses.
    std::jthread _thread;
};

}  // namespace vorpa::server
