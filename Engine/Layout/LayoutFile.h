#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "Engine/Layout/Timeline.h"

namespace vorpa {

/// A decoded ".lytb" file.
struct LayoutFile {
    /// Reads the file, or gives it from the run's cache. Throws if it is missing or damaged.
    static std::shared_ptr<const LayoutFile> load(const std::string& path);

    std::string path;
    Json root;
    std::shared_ptr<const TimelineSet> timelines;
};

}  // namespace vorpa
