#pragma once

#include <optional>
#include <string>

namespace vorpa::server {

/// Finds the commits that SQLite would drop without a word from the write-ahead log beside the database `file`, read
/// before SQLite opens it: each frame after one that does not continue the log's salts and running checksum, and,
/// with the log cut short or gone, each commit that its index still counts. Gives why the log cannot be used, for the
/// line that names it, or none when it can.
std::optional<std::string> damageOfLog(const std::string& file);

}  // namespace vorpa::server
