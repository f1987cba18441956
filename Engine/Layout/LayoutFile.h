#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Layout/Timeline.h"

namespace vorpa {

/// A decoded ".lytb" file.
struct LayoutFile {
    /// Reads the file, or gives it from the run's cache. Throws if it is missing or damaged.
    static std::shared_ptr<const LayoutFile> load(const std::string& path);
    /// Reads those of the files that the cache lacks side by side on the processor's cores, and caches those that
    /// decode: all of them, in order, null where `load` would throw. What is wrong `load` tells when it is asked.
    static std::vector<std::shared_ptr<const LayoutFile>> loadTogether(std::span<const std::string> paths);
    /// Reads the bytes of a file of that path. Throws if they are damaged.
    static LayoutFile decode(const std::string& path, std::string_view bytes);

    std::string path;
    Json root;
    std::shared_ptr<const TimelineSet> timelines;
};

}  // namespace vorpa
