#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "Engine/Base/Geometry.h"
#include "Engine/Scene/Node.h"

namespace vorpa {
class CborReader;
}

namespace vorpa::layout {

using NodeMaker = Ref<Node> (*)();

/// The maker of a node of one of the built-in types. Throws for an unknown type.
NodeMaker makerOfType(const std::string& type);

/// One property that a file gives a node, its value already read.
struct NodeSetting {
    /// In the order in which they are given: a sprite's image before the size that the file gives it, a label's font
    /// before its text, and a clip's region after its size.
    enum class Property : std::uint8_t {
        Image,
        FlipX,
        FlipY,
        Additive,
        Insets,
        Percent,
        Font,
        FontSize,
        Outline,
        MaxWidth,
        Align,
        VerticalAlign,
        Text,
        ButtonImage,
        PressedImage,
        DisabledImage,
        Enabled,
        Swallow,
        Bounce,
        Direction,
        Member,
        Name,
        Tag,
        Z,
        At,
        Anchor,
        Size,
        Scale,
        Rotation,
        Skew,
        Visible,
        Opacity,
        Color,
        Cascade,
        Region,
    };

    Property property;
    bool damaged = false;            ///< the value had the wrong shape: `text` says how
    std::array<float, 4> numbers{};  ///< a number, a pair, a flag (0 or 1), four sides or a region
    int whole = 0;                   ///< a whole number or a choice
    Color color;
    std::string text;
};

/// Reads the value of the key `name` of a node, if the key gives the node a setting, and keeps what it gives. A
/// value of the wrong shape is kept as damaged, as it is only wrong for a node that takes it; one given again replaces
/// it, and null takes it back.
bool readSetting(std::string_view name, CborReader& in, std::vector<NodeSetting>& settings);
/// Puts a node's settings in the order in which they are given.
void putInOrder(std::vector<NodeSetting>& settings);

/// Gives `node` the place and the look of the settings that apply to its class. Throws on a damaged one.
void applySettings(std::span<const NodeSetting> settings, Node& node);

}  // namespace vorpa::layout
