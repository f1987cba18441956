#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Layout/NodeProperties.h"
#include "Engine/Layout/Timeline.h"

namespace vorpa {

/// The most that a layout may hold, the files that it embeds included, and the most bytes that one file may take: the
/// largest of the game's have about a thousand nodes and twenty kilobytes.
inline constexpr std::size_t kMaxLayoutNodes = 50'000;
inline constexpr std::size_t kMaxLayoutBytes = 1 << 20;
/// The most bytes of files that building a layout may read, a file counting as often as it is embedded, and the
/// longest chain of files embedding one another: the game's largest comes to eighty kilobytes in three files.
inline constexpr std::size_t kMaxBuiltLayoutBytes = 4 << 20;
inline constexpr std::size_t kMaxEmbedDepth = 12;

/// One node of a layout file, read so that building it again looks nothing up by name.
struct LayoutNode {
    /// A built-in type's, or the registered class's; null for an embedded file, or a class not registered.
    layout::NodeMaker make = nullptr;
    std::string className;  ///< empty for a built-in type
    std::string file;       ///< the embedded file's path, or empty
    std::string member;
    std::string handler;
    std::optional<std::string> id;  ///< the node's name when absent
    std::vector<layout::NodeSetting> settings;
    std::vector<std::uint32_t> children;   ///< where they lie in the file's nodes
    std::optional<std::uint32_t> content;  ///< a scroll view's
};

/// A decoded ".lytb" file.
struct LayoutFile {
    /// Reads the file, or gives it from the run's cache. Throws if it is missing or damaged.
    static std::shared_ptr<const LayoutFile> load(const std::string& path);
    /// Reads those of the files that the cache lacks side by side on the processor's cores, and caches those that
    /// decode: all of them, in order, null where `load` would throw. What is wrong `load` tells when it is asked.
    static std::vector<std::shared_ptr<const LayoutFile>> loadTogether(std::span<const std::string> paths);
    /// Reads the bytes of a file of that path, leaving its classes to be found. Throws if they are damaged.
    static LayoutFile decode(const std::string& path, std::string_view bytes);

    /// Its root.
    const LayoutNode& root() const { return nodes.front(); }

    std::string path;
    std::size_t bytes = 0;          ///< the size of the file
    std::vector<LayoutNode> nodes;  ///< the root first
    std::vector<std::string> sheets;
    std::optional<std::string> autoplay;
    std::vector<std::string> embedded;  ///< the files that its nodes embed, with their extension
    std::vector<std::string> images;    ///< the pictures that its nodes name
    std::shared_ptr<const TimelineSet> timelines;
};

/// The path of a layout file, which may be given without its extension.
std::string layoutPath(std::string_view path);

}  // namespace vorpa
