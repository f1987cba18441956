#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include <unistd.h>

#include "Engine/Base/Log.h"
#include "Engine/Director.h"
#include "Engine/Platform/Files.h"

namespace vorpa::fuzz {

/// The engine with a package's folder of its own, for a target to write the file that it reads into; the log is kept
/// quiet.
struct Package {
    explicit Package(const std::string& name)
        : root(std::filesystem::temp_directory_path() / ("vorpa-fuzz-" + name + "-" + std::to_string(::getpid()))) {
        logging::setSink([](logging::Level, std::string_view) {});
        std::filesystem::create_directories(root / "writable");
        director.provide<Files>(std::make_shared<Files>(root, root / "writable"));
    }
    ~Package() { std::filesystem::remove_all(root); }

    /// Without waiting for the disk, as a file written once a run needs not.
    void write(const std::string& name, std::string_view bytes) const {
        std::ofstream(root / name, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), std::streamsize(bytes.size()));
    }

    Director director;
    std::filesystem::path root;
};

}  // namespace vorpa::fuzz
