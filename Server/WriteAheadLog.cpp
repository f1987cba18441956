#include "Server/WriteAheadLog.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

#include <fmt/format.h>

namespace vorpa::server {
namespace {

/// The low bit tells the byte order of the checksums' words: set for big-endian.
constexpr std::uint32_t kLogMagic = 0x377f'0682;
constexpr std::uint32_t kFormatVersion = 3'007'000;
constexpr std::size_t kLogHeaderSize = 32;
constexpr std::size_t kFrameHeaderSize = 24;
constexpr std::uint32_t kSmallestPage = 512;
constexpr std::uint32_t kLargestPage = 65'536;
/// The index begins with two copies of its header, which a writer changes one after the other.
constexpr std::size_t kIndexHeaderSize = 48;
/// Where the index counts the frames already copied into the database.
constexpr std::size_t kCopiedAt = 2 * kIndexHeaderSize;

std::optional<std::string> contentsOf(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(stream), {});
}

std::uint32_t bigEndianAt(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t index = 0; index < 4; ++index)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + index]);
    return value;
}

std::uint32_t littleEndianAt(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t index = 4; index > 0; --index)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + index - 1]);
    return value;
}

/// The index is written in the machine's own byte order.
std::uint32_t nativeAt(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

struct Checksum {
    std::uint32_t first = 0;
    std::uint32_t second = 0;

    /// Continues over `bytes`, a multiple of eight long, read as words in the given order.
    void add(std::string_view bytes, bool isBigEndian) {
        for (std::size_t at = 0; at + 8 <= bytes.size(); at += 8) {
            first += word(bytes, at, isBigEndian) + second;
            second += word(bytes, at + 4, isBigEndian) + first;
        }
    }

    bool isStoredAt(std::string_view bytes, std::size_t at) const {
        return first == bigEndianAt(bytes, at) && second == bigEndianAt(bytes, at + 4);
    }

    static std::uint32_t word(std::string_view bytes, std::size_t at, bool isBigEndian) {
        return isBigEndian ? bigEndianAt(bytes, at) : littleEndianAt(bytes, at);
    }
};

struct Frames {
    /// Where the last frame that continues the log ends.
    std::size_t soundEnd = kLogHeaderSize;
    /// Frames up to the last commit among them.
    std::uint32_t committed = 0;
    std::string_view salts;
};

std::optional<std::uint32_t> pageSizeOf(std::string_view log) {
    const std::uint32_t size = bigEndianAt(log, 8);
    if (size == 1) return kLargestPage;
    if (!std::has_single_bit(size) || size < kSmallestPage || size > kLargestPage) return std::nullopt;
    return size;
}

/// Walks the frames as SQLite does when it recovers the log: each carries the header's salts and continues the
/// running checksum. None when the header itself does not read.
std::optional<Frames> readFrames(std::string_view log) {
    if (log.size() < kLogHeaderSize || (bigEndianAt(log, 0) & ~1U) != kLogMagic ||
        bigEndianAt(log, 4) != kFormatVersion)
        return std::nullopt;
    const auto pageSize = pageSizeOf(log);
    const bool isBigEndian = (bigEndianAt(log, 0) & 1U) != 0;
    Checksum checksum;
    checksum.add(log.substr(0, kLogHeaderSize - 8), isBigEndian);
    if (!pageSize || !checksum.isStoredAt(log, kLogHeaderSize - 8)) return std::nullopt;

    Frames frames{.salts = log.substr(16, 8)};
    const std::size_t frameSize = kFrameHeaderSize + *pageSize;
    for (std::uint32_t number = 1; frames.soundEnd + frameSize <= log.size(); ++number) {
        const std::string_view frame = log.substr(frames.soundEnd, frameSize);
        if (bigEndianAt(frame, 0) == 0 || frame.substr(8, 8) != frames.salts) break;
        checksum.add(frame.substr(0, 8), isBigEndian);
        checksum.add(frame.substr(kFrameHeaderSize), isBigEndian);
        if (!checksum.isStoredAt(frame, 16)) break;
        frames.soundEnd += frameSize;
        // A commit's last frame holds the size of the database after it.
        if (bigEndianAt(frame, 4) != 0) frames.committed = number;
    }
    return frames;
}

/// What the last writer recorded of the log in its index, which outlives a kill.
struct Index {
    std::uint32_t committed = 0;
    std::uint32_t copied = 0;
    std::string_view salts;
};

/// None unless the index's header is whole: both copies agree and carry their checksum.
std::optional<Index> readIndex(std::string_view index) {
    if (index.size() < kCopiedAt + 4) return std::nullopt;
    const std::string_view header = index.substr(0, kIndexHeaderSize);
    constexpr std::size_t kChecked = kIndexHeaderSize - 8;
    Checksum checksum;
    checksum.add(header.substr(0, kChecked), std::endian::native == std::endian::big);
    if (header != index.substr(kIndexHeaderSize, kIndexHeaderSize) || nativeAt(header, 0) != kFormatVersion ||
        header[12] != 1 || checksum.first != nativeAt(header, kChecked) ||
        checksum.second != nativeAt(header, kChecked + 4))
        return std::nullopt;
    return Index{
        .committed = nativeAt(header, 16), .copied = nativeAt(index, kCopiedAt), .salts = header.substr(32, 8)};
}

}  // namespace

std::optional<std::string> damageOfLog(const std::string& file) {
    const std::string indexFile = file + "-shm";
    const std::optional<std::string> log = contentsOf(file + "-wal");
    const std::optional<std::string> indexBytes = contentsOf(indexFile);
    const std::optional<Frames> frames = log ? readFrames(*log) : std::nullopt;
    // A commit under way when the server was killed leaves frames that the index does not count yet.
    if (const auto index = indexBytes ? readIndex(*indexBytes) : std::nullopt) {
        if (!log) {
            if (index->committed <= index->copied) return std::nullopt;
            return fmt::format("is gone, with the commits that its index {} counts", indexFile);
        }
        const bool holdsAll = frames && frames->salts == index->salts && frames->committed >= index->committed;
        if (holdsAll || index->committed == 0) return std::nullopt;
        return fmt::format("holds fewer commits than its index {} counts", indexFile);
    }
    if (!log || log->find_first_not_of('\0', frames ? frames->soundEnd : 0) == std::string::npos) return std::nullopt;
    return frames ? "is damaged: its sound frames end before its bytes do" : "is damaged: its header does not read";
}

}  // namespace vorpa::server
