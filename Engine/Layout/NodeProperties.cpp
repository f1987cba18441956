/*
 * Turns the named keys of a layout node into NodeSetting records, and later applies those records
 * to a built node. While a file is decoded, readSetting finds the key in a sorted table and lets
 * the key's reader fill one or two of the record's general slots: text, numbers, whole or color.
 * When a node is built, applySettings picks the class that takes the property and hands the slot
 * to its setter. A value of the wrong shape travels along as a damaged record and throws only when
 * a node would take it. The order of Property's values matters throughout: it marks which class
 * takes what, and putInOrder makes it the order of application.
 */
#include "Engine/Layout/NodeProperties.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "Engine/Layout/CborReader.h"
#include "Engine/Layout/LayoutValues.h"
#include "Engine/Nodes/Button.h"
#include "Engine/Nodes/ClipNode.h"
#include "Engine/Nodes/ColorLayer.h"
#include "Engine/Nodes/Label.h"
#include "Engine/Nodes/NineSlice.h"
#include "Engine/Nodes/ProgressBar.h"
#include "Engine/Nodes/ScrollView.h"

namespace vorpa::layout {
namespace {

using Property = NodeSetting::Property;

// Every instance has the same signature whatever the class, so that makerOfType can hold pointers
// to them in one list.
template <class T>
Ref<Node> make() {
    return create<T>();
}

/// A number that stands where text is expected, such as a pay on a label, is its own text.
std::string textOf(CborReader& in) {
    return in.peek() == CborReader::Kind::Number ? in.readJson().dump() : in.readText();
}

void readText(CborReader& in, NodeSetting& setting) {
    setting.text = textOf(in);
}

// The flag is kept as 1 or 0 in the first number, where flagIn looks for it.
void readFlag(CborReader& in, NodeSetting& setting) {
    setting.numbers[0] = in.readFlag() ? 1 : 0;
}

void readNumber(CborReader& in, NodeSetting& setting) {
    setting.numbers[0] = static_cast<float>(in.readNumber());
}

void readWhole(CborReader& in, NodeSetting& setting) {
    const double number = in.readNumber();
    // The test is negated so that NaN, which fails every comparison, is refused too. It must come
    // before the cast, since converting a double outside int's range is undefined.
    if (!(std::abs(number) <= std::numeric_limits<int>::max())) throw std::runtime_error{"a number is too large"};
    // The cast drops the fraction towards zero: 2.9 becomes 2, and -2.9 becomes -2.
    setting.whole = static_cast<int>(number);
}

void readPair(CborReader& in, NodeSetting& setting) {
    // The qualifier is needed: the plain name would find only the function it stands in, which
    // takes two arguments.
    const Vec2 pair = layout::readPair(in);
    setting.numbers = {pair.x, pair.y};
}

void readColor(CborReader& in, NodeSetting& setting) {
    setting.color = colorOf(in.readText());
}

/// Four numbers.
void readRegion(CborReader& in, NodeSetting& setting) {
    in.readElements(setting.numbers.size(), [&](std::size_t index) {
        if (index >= setting.numbers.size()) return false;
        setting.numbers[index] = static_cast<float>(in.readNumber());
        return true;
    });
}

/// Four numbers, or one for all four.
void readInsets(CborReader& in, NodeSetting& setting) {
    // A single 8 becomes 8, 8, 8, 8; anything but a number must be the full list.
    if (in.peek() == CborReader::Kind::Number) return setting.numbers.fill(static_cast<float>(in.readNumber()));
    readRegion(in, setting);
}

void readOutline(CborReader& in, NodeSetting& setting) {
    // In [2, "#000000"] the 2 goes to the first number and the text to the color. A further
    // element is turned down without being read.
    in.readElements(2, [&](std::size_t index) {
        if (index == 0) setting.numbers[0] = static_cast<float>(in.readNumber());
        if (index == 1) setting.color = colorOf(in.readText());
        return index < 2;
    });
}

void readAlign(CborReader& in, NodeSetting& setting) {
    using enum Align;
    // The choice is stored as its integer, and applyToLabel casts it back to the same enum. A word
    // outside the list throws, which settingOf turns into a damaged setting.
    setting.whole =
        static_cast<int>(choiceOf<Align>(textOf(in), {{"left", Left}, {"center", Center}, {"right", Right}}));
}

void readVerticalAlign(CborReader& in, NodeSetting& setting) {
    using enum VerticalAlign;
    setting.whole =
        static_cast<int>(choiceOf<VerticalAlign>(textOf(in), {{"top", Top}, {"center", Center}, {"bottom", Bottom}}));
}

void readDirection(CborReader& in, NodeSetting& setting) {
    using enum ScrollView::Direction;
    setting.whole = static_cast<int>(
        choiceOf<ScrollView::Direction>(textOf(in), {{"horizontal", Horizontal}, {"vertical", Vertical}}));
}

// One row of the table: how a key's value is decoded, and the property that it sets.
struct Key {
    std::string_view name;
    // Must fill the slot that the property's case in the apply functions reads, as nothing else
    // ties the two together.
    void (*read)(CborReader&, NodeSetting&);
    Property property;
    std::optional<Property> alsoFor = std::nullopt;  ///< a second class that takes the same key
};

// The rows may stand in any order, since keysByName sorts a copy, but a name may appear only once:
// the search stops at the first match. A property for a second class goes in the fourth column.
constexpr Key kKeys[] = {
    {"image", readText, Property::Image, Property::ButtonImage},
    {"flipX", readFlag, Property::FlipX},
    {"flipY", readFlag, Property::FlipY},
    {"additive", readFlag, Property::Additive},
    {"insets", readInsets, Property::Insets},
    {"percent", readNumber, Property::Percent},
    {"font", readText, Property::Font},
    {"fontSize", readNumber, Property::FontSize},
    {"outline", readOutline, Property::Outline},
    {"maxWidth", readNumber, Property::MaxWidth},
    {"align", readAlign, Property::Align},
    {"valign", readVerticalAlign, Property::VerticalAlign},
    {"text", readText, Property::Text},
    {"pressedImage", readText, Property::PressedImage},
    {"disabledImage", readText, Property::DisabledImage},
    {"enabled", readFlag, Property::Enabled},
    {"swallow", readFlag, Property::Swallow},
    {"bounce", readFlag, Property::Bounce},
    {"direction", readDirection, Property::Direction},
    {"member", readText, Property::Member},
    {"name", readText, Property::Name},
    {"tag", readWhole, Property::Tag},
    {"z", readWhole, Property::Z},
    {"at", readPair, Property::At},
    {"anchor", readPair, Property::Anchor},
    {"size", readPair, Property::Size},
    {"scale", readPair, Property::Scale},
    {"rotation", readNumber, Property::Rotation},
    {"skew", readPair, Property::Skew},
    {"visible", readFlag, Property::Visible},
    {"opacity", readWhole, Property::Opacity},
    {"color", readColor, Property::Color},
    {"cascade", readFlag, Property::Cascade},
    {"region", readRegion, Property::Region},
};

/// The keys by name, for a binary search.
const std::array<Key, std::size(kKeys)>& keysByName() {
    // Sorted once, on the first call. Files may be decoded side by side on several threads, and
    // the initialization of a local static makes the others wait until the sort is done.
    static const std::array<Key, std::size(kKeys)> sorted = [] {
        std::array<Key, std::size(kKeys)> keys;
        std::ranges::copy(kKeys, keys.begin());
        std::ranges::sort(keys, {}, &Key::name);
        return keys;
    }();
    return sorted;
}

/// A value of the wrong shape is gone through and kept as damaged.
NodeSetting settingOf(const Key& key, CborReader& in) {
    NodeSetting setting{.property = key.property};
    // Taken before the reader starts, because it may fail with the value half read.
    const CborReader::Mark start = in.mark();
    try {
        key.read(in, setting);
    } catch (const std::exception& error) {
        // Going back and reading the value whole leaves the input just behind it, so that the next
        // key is read from the right place.
        in.comeBack(start);
        in.readJson();  // which throws if the bytes themselves are damaged
        // The message takes the place of the text: an "align" of "middle" is kept as damaged with
        // the text unknown word "middle", for applySettings to throw.
        setting = {.property = key.property, .damaged = true, .text = error.what()};
    }
    return setting;
}

/// The node itself, if it is of the class that takes the property.
Node* takerOf(Property property, Node& node) {
    // Each test relies on those above it having failed, and on Property listing the values of one
    // class next to each other. A new value must go inside its class's range, and the same bounds
    // in apply must be kept in step. The cast gives null for a node of another class.
    if (property <= Property::Additive) return dynamic_cast<Sprite*>(&node);
    if (property == Property::Insets) return dynamic_cast<NineSlice*>(&node);
    if (property == Property::Percent) return dynamic_cast<ProgressBar*>(&node);
    if (property <= Property::Text) return dynamic_cast<Label*>(&node);
    if (property <= Property::Swallow) return dynamic_cast<Button*>(&node);
    if (property <= Property::Direction) return dynamic_cast<ScrollView*>(&node);
    if (property <= Property::Cascade) return &node;
    return dynamic_cast<ClipNode*>(&node);
}

Vec2 pairIn(const NodeSetting& setting) {
    return {setting.numbers[0], setting.numbers[1]};
}

bool flagIn(const NodeSetting& setting) {
    return setting.numbers[0] != 0;
}

void applyToSprite(const NodeSetting& setting, Sprite& sprite) {
    switch (setting.property) {
        case Property::Image:
            sprite.setImage(setting.text);
            break;
        case Property::FlipX:
            sprite.setFlipX(flagIn(setting));
            break;
        case Property::FlipY:
            sprite.setFlipY(flagIn(setting));
            break;
        case Property::Additive:
            sprite.setAdditive(flagIn(setting));
            break;
        case Property::Insets: {
            const auto& sides = setting.numbers;
            // The cast holds because takerOf yields only a NineSlice for the insets; likewise only
            // a ProgressBar for the percent below.
            static_cast<NineSlice&>(sprite).setInsets(sides[0], sides[1], sides[2], sides[3]);
            break;
        }
        // Only the percent is left here. A property added to this range without a case of its own
        // would land here as well, and the same goes for the defaults of the functions below.
        default:
            static_cast<ProgressBar&>(sprite).setPercent(setting.numbers[0]);
            break;
    }
}

void applyToLabel(const NodeSetting& setting, Label& label) {
    switch (setting.property) {
        case Property::Font:
            label.setFont(setting.text);
            break;
        case Property::FontSize:
            label.setFontSize(setting.numbers[0]);
            break;
        case Property::Outline:
            label.setOutline(setting.numbers[0], setting.color);
            break;
        case Property::MaxWidth:
            label.setMaxWidth(setting.numbers[0]);
            break;
        case Property::Align:
            label.setAlign(static_cast<Align>(setting.whole));
            break;
        case Property::VerticalAlign:
            label.setVerticalAlign(static_cast<VerticalAlign>(setting.whole));
            break;
        default:
            label.setText(setting.text);
            break;
    }
}

void applyToButton(const NodeSetting& setting, Button& button) {
    switch (setting.property) {
        case Property::ButtonImage:
            button.setImage(Button::State::Normal, setting.text);
            break;
        case Property::PressedImage:
            button.setImage(Button::State::Pressed, setting.text);
            break;
        case Property::DisabledImage:
            button.setImage(Button::State::Disabled, setting.text);
            break;
        case Property::Enabled:
            button.setEnabled(flagIn(setting));
            break;
        default:
            button.setSwallowsTouches(flagIn(setting));
            break;
    }
}

void applyToScrollView(const NodeSetting& setting, ScrollView& view) {
    if (setting.property == Property::Bounce) return view.setBounce(flagIn(setting));
    view.setDirection(static_cast<ScrollView::Direction>(setting.whole));
}

void applyToNode(const NodeSetting& setting, Node& node) {
    switch (setting.property) {
        // A member name also names the node. If both keys are given, the setting applied last
        // decides, which after putInOrder is the one that stands later in Property.
        case Property::Member:
        case Property::Name:
            node.setName(setting.text);
            break;
        case Property::Tag:
            node.setTag(setting.whole);
            break;
        case Property::Z:
            node.setZOrder(setting.whole);
            break;
        case Property::At:
            node.setPosition(pairIn(setting));
            break;
        case Property::Anchor:
            node.setAnchor(pairIn(setting));
            break;
        case Property::Size:
            node.setContentSize({setting.numbers[0], setting.numbers[1]});
            break;
        case Property::Scale:
            node.setScale(pairIn(setting));
            break;
        case Property::Rotation:
            node.setRotation(setting.numbers[0]);
            break;
        case Property::Skew:
            node.setSkew(pairIn(setting));
            break;
        case Property::Visible:
            node.setVisible(flagIn(setting));
            break;
        case Property::Opacity:
            node.setOpacity(setting.whole);
            break;
        case Property::Color:
            node.setColor(setting.color);
            break;
        default:
            node.setCascade(flagIn(setting));
            break;
    }
}

// The static casts check nothing, so the taker must be the one that takerOf gave for this same
// property. The first range covers NineSlice and ProgressBar too, as both are sprites.
void apply(const NodeSetting& setting, Node& taker) {
    const Property property = setting.property;
    if (property <= Property::Percent) return applyToSprite(setting, static_cast<Sprite&>(taker));
    if (property <= Property::Text) return applyToLabel(setting, static_cast<Label&>(taker));
    if (property <= Property::Swallow) return applyToButton(setting, static_cast<Button&>(taker));
    if (property <= Property::Direction) return applyToScrollView(setting, static_cast<ScrollView&>(taker));
    if (property <= Property::Cascade) return applyToNode(setting, taker);
    const auto& region = setting.numbers;
    static_cast<ClipNode&>(taker).setClipRect({{region[0], region[1]}, {region[2], region[3]}});
}

}  // namespace

// Gives a function rather than a node, so that the type's name is looked up once, however often
// the node is built. Throws on an unknown type.
NodeMaker makerOfType(const std::string& type) {
    return choiceOf<NodeMaker>(type, {
                                         {"node", make<Node>},
                                         {"layer", make<Layer>},
                                         {"color", make<ColorLayer>},
                                         {"sprite", make<Sprite>},
                                         {"nineSlice", make<NineSlice>},
                                         {"label", make<Label>},
                                         {"button", make<Button>},
                                         {"progress", make<ProgressBar>},
                                         {"clip", make<ClipNode>},
                                         {"scroll", make<ScrollView>},
                                     });
}

// False means that the key is not one of the table's, and its value is still unread, for the
// caller to deal with. True means that the value has been consumed, even if it was null or
// damaged.
bool readSetting(std::string_view name, CborReader& in, std::vector<NodeSetting>& settings) {
    const auto& keys = keysByName();
    const auto key = std::ranges::lower_bound(keys, name, {}, &Key::name);
    // The search gives the first name not less than the one asked for, so a match must be
    // confirmed: "fontColor" lands on "fontSize", and "zoom" past the end.
    if (key == keys.end() || key->name != name) return false;
    // A repeated key replaces its earlier value, for the second class as well. For a key without
    // one the empty optional equals no property, so that the second comparison removes nothing.
    std::erase_if(settings, [&](const NodeSetting& setting) {
        return setting.property == key->property || setting.property == key->alsoFor;
    });
    // Comes after the erasing, so that a null also takes back a value given earlier and leaves the
    // node's own default.
    if (in.readNull()) return true;
    settings.push_back(settingOf(*key, in));
    if (key->alsoFor) {
        // An "image" thus yields two settings, Image for a sprite and ButtonImage for a button,
        // and applySettings skips the one that does not fit the node. A damaged value is copied
        // with its damage.
        settings.push_back(settings.back());
        settings.back().property = *key->alsoFor;
    }
    return true;
}

void putInOrder(std::vector<NodeSetting>& settings) {
    // The sort need not be stable, as readSetting leaves at most one setting for each property. A
    // label's text is applied after its font even if the file gives it first, since Text closes
    // the label's range.
    std::ranges::sort(settings, {}, &NodeSetting::property);
}

void applySettings(std::span<const NodeSetting> settings, Node& node) {
    for (const NodeSetting& setting : settings) {
        Node* taker = takerOf(setting.property, node);
        // Must come before the check for damage: a bad "align" on a sprite is passed over, while
        // on a label it throws. The settings before it have been applied by then.
        if (!taker) continue;
        if (setting.damaged) throw std::runtime_error{setting.text};
        apply(setting, *taker);
    }
}

}  // namespace vorpa::layout
