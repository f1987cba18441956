/*
 * Reads, writes, lists and hashes files for the bake; a failed open or write ends in fail.
 */
#include "Tools/Bake/Files.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <random>
#include <sstream>

#include <openssl/sha.h>

#include "Tools/Bake/Value.h"

namespace vorpa::bake {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) fail("cannot read {}", path.string());
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

void writeFile(const fs::path& path, std::string_view bytes) {
    // A bare name such as preview.png has no parent until it is made absolute.
    fs::create_directories(fs::absolute(path).parent_path());
    // The draft lies beside its target because a rename cannot cross file systems, and its random
    // suffix keeps writers apart.
    const fs::path draft = fmt::format("{}.{:x}.part", path.string(), std::random_device{}());
    std::ofstream file(draft, std::ios::binary);
    file << bytes;
    // Closing flushes, so the check below also sees late write errors.
    file.close();
    if (!file) fail("cannot write {}", path.string());
    fs::rename(draft, path);
}

std::vector<std::string> filesBelow(const fs::path& folder) {
    std::vector<std::string> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(folder).generic_string());
    }
    std::ranges::sort(files);
    return files;
}

std::string digest(std::string_view bytes) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> sum{};
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), sum.data());
    // Keeps the first 16 of 32 bytes.
    return fmt::format("{:02x}", fmt::join(sum.begin(), sum.begin() + sum.size() / 2, ""));
}

}  // namespace vorpa::bake
