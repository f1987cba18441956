#include "Engine/Layout/NodeProperties.h"

#include <nlohmann/json.hpp>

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

template <class T>
Ref<Node> make() {
    return create<T>();
}

const Json* member(const Json& source, std::string_view key) {
    const auto found = source.find(key);
    return found != source.end() && !found->is_null() ? &*found : nullptr;
}

/// A number that stands where text is expected, such as a pay on a label, is its own text.
std::string textOf(const Json& value) {
    return value.is_number() ? value.dump() : value.get<std::string>();
}

void applyToSprite(const Json& source, Sprite& sprite) {
    if (auto* value = member(source, "image")) sprite.setImage(textOf(*value));
    if (auto* value = member(source, "flipX")) sprite.setFlipX(value->get<bool>());
    if (auto* value = member(source, "flipY")) sprite.setFlipY(value->get<bool>());
    if (auto* value = member(source, "additive")) sprite.setAdditive(value->get<bool>());
}

void applyToNineSlice(const Json& source, NineSlice& slice) {
    const Json* insets = member(source, "insets");
    if (!insets) return;
    const auto side = [insets](int index) { return (insets->is_number() ? *insets : insets->at(index)).get<float>(); };
    slice.setInsets(side(0), side(1), side(2), side(3));
}

void applyToProgressBar(const Json& source, ProgressBar& bar) {
    if (auto* value = member(source, "percent")) bar.setPercent(value->get<float>());
}

void applyToLabel(const Json& source, Label& label) {
    if (auto* value = member(source, "font")) label.setFont(textOf(*value));
    if (auto* value = member(source, "fontSize")) label.setFontSize(value->get<float>());
    if (auto* value = member(source, "outline")) label.setOutline(value->at(0).get<float>(), colorOf(value->at(1)));
    if (auto* value = member(source, "maxWidth")) label.setMaxWidth(value->get<float>());
    if (auto* value = member(source, "align")) {
        using enum Align;
        label.setAlign(choiceOf<Align>(textOf(*value), {{"left", Left}, {"center", Center}, {"right", Right}}));
    }
    if (auto* value = member(source, "valign")) {
        using enum VerticalAlign;
        label.setVerticalAlign(
            choiceOf<VerticalAlign>(textOf(*value), {{"top", Top}, {"center", Center}, {"bottom", Bottom}}));
    }
    if (auto* value = member(source, "text")) label.setText(textOf(*value));
}

void applyToButton(const Json& source, Button& button) {
    if (auto* value = member(source, "image")) button.setImage(Button::State::Normal, textOf(*value));
    if (auto* value = member(source, "pressedImage")) button.setImage(Button::State::Pressed, textOf(*value));
    if (auto* value = member(source, "disabledImage")) button.setImage(Button::State::Disabled, textOf(*value));
    if (auto* value = member(source, "enabled")) button.setEnabled(value->get<bool>());
    if (auto* value = member(source, "swallow")) button.setSwallowsTouches(value->get<bool>());
}

void applyToScrollView(const Json& source, ScrollView& view) {
    if (auto* value = member(source, "bounce")) view.setBounce(value->get<bool>());
    if (auto* value = member(source, "direction")) {
        using enum ScrollView::Direction;
        view.setDirection(
            choiceOf<ScrollView::Direction>(textOf(*value), {{"horizontal", Horizontal}, {"vertical", Vertical}}));
    }
}

/// After the size, which a clip of a class may take for its region.
void applyToClip(const Json& source, ClipNode& clip) {
    if (auto* value = member(source, "region")) {
        clip.setClipRect({{value->at(0).get<float>(), value->at(1).get<float>()},
                          {value->at(2).get<float>(), value->at(3).get<float>()}});
    }
}

void applyToNode(const Json& source, Node& node) {
    if (auto* value = member(source, "member")) node.setName(textOf(*value));
    if (auto* value = member(source, "name")) node.setName(textOf(*value));
    if (auto* value = member(source, "tag")) node.setTag(value->get<int>());
    if (auto* value = member(source, "z")) node.setZOrder(value->get<int>());
    if (auto* value = member(source, "at")) node.setPosition(pairOf(*value));
    if (auto* value = member(source, "anchor")) node.setAnchor(pairOf(*value));
    if (auto* value = member(source, "size")) node.setContentSize({pairOf(*value).x, pairOf(*value).y});
    if (auto* value = member(source, "scale")) node.setScale(pairOf(*value));
    if (auto* value = member(source, "rotation")) node.setRotation(value->get<float>());
    if (auto* value = member(source, "skew")) node.setSkew(pairOf(*value));
    if (auto* value = member(source, "visible")) node.setVisible(value->get<bool>());
    if (auto* value = member(source, "opacity")) node.setOpacity(value->get<int>());
    if (auto* value = member(source, "color")) node.setColor(colorOf(*value));
    if (auto* value = member(source, "cascade")) node.setCascade(value->get<bool>());
}

template <class T>
void applyIfItIsOne(void (*apply)(const Json&, T&), const Json& source, Node& node) {
    if (auto* typed = dynamic_cast<T*>(&node)) apply(source, *typed);
}

}  // namespace

Ref<Node> makeNodeOfType(const std::string& type) {
    return choiceOf<Ref<Node> (*)()>(type, {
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
                                           })();
}

void applyProperties(const Json& source, Node& node) {
    applyIfItIsOne(applyToSprite, source, node);
    applyIfItIsOne(applyToNineSlice, source, node);
    applyIfItIsOne(applyToProgressBar, source, node);
    applyIfItIsOne(applyToLabel, source, node);
    applyIfItIsOne(applyToButton, source, node);
    applyIfItIsOne(applyToScrollView, source, node);
    applyToNode(source, node);
    applyIfItIsOne(applyToClip, source, node);
}

}  // namespace vorpa::layout
