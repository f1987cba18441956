#pragma once

#include <filesystem>

#include "Tools/Bake/Source/Expression.h"

namespace vorpa::bake {

/// A piece of a source file as it was written, with its expressions parsed.
struct SourceNode {
    enum class Kind { Scalar, List, Map };

    /// `shownName` is what errors call the file.
    static SourceNode read(const std::filesystem::path& path, const std::string& shownName);

    const SourceNode* find(std::string_view key) const;
    /// The text of a scalar without expressions; empty otherwise.
    std::string_view plainText() const;

    Kind kind = Kind::Scalar;
    std::string origin;
    /// A scalar is its one part, or the text of several.
    std::vector<Expression> parts;
    /// A map's keys, in step with its children.
    std::vector<SourceNode> keys;
    std::vector<SourceNode> children;
};

}  // namespace vorpa::bake
