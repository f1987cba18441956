#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>

namespace vorpa {

/// One entry of a zip that a test makes, a package of its own or a hostile one.
struct ZipEntry {
    std::string name;
    std::string bytes = "new";
    mode_t type = S_IFREG;
};

std::string zipOf(const std::vector<ZipEntry>& entries);
/// The files of a zip, in its order.
std::vector<ZipEntry> entriesOf(std::string_view zip);
/// The same zip, but every entry claims to unpack to `bytes`, which a bomb does.
std::string claimingSize(std::string zip, std::uint32_t bytes);

}  // namespace vorpa
