/*
 * Builds a debug button on the machine and a hidden panel of outcome buttons. The first button
 * shows or hides the panel when `mayOpen` agrees; an item hides it, stores its own number and
 * calls `chosen`. The handlers keep `this`, so the menu object must stay alive and in place for as
 * long as the buttons can be pressed.
 */
#include "Classes/Widgets/TestSpinMenu.h"

#include <string>

#include "Classes/Core/GameInfo.h"
#include "Engine/Director.h"
#include "Engine/Nodes/Button.h"
#include "Engine/Nodes/Label.h"

namespace vorpa {
namespace {

constexpr const char* kFont = "fonts/arial.ttf";
constexpr Size kToggleSize{240, 30};
constexpr float kToggleFontSize = 30;
constexpr float kToggleBelowTop = 270;
constexpr Size kPanelSize{600, 500};
constexpr int kPanelZOrder = 4;
constexpr float kItemHeight = 50;
constexpr float kItemFontSize = 40;

Button* addTextButton(Node& parent, std::string name, std::string_view text, float fontSize, Size size, Vec2 at,
                      std::function<void()> pressed) {
    Button* button = parent.addChild(create<Button>());
    button->setName(std::move(name));
    button->setContentSize(size);
    button->setPosition(at);
    button->setHandler([pressed = std::move(pressed)](Node*) { pressed(); });
    Label* label = button->addChild(create<Label>(text, fontSize));
    label->setFont(kFont);
    label->setPosition({size.width / 2, size.height / 2});
    return button;
}

}  // namespace

bool TestSpinMenu::isTestBuild() {
    // Tests for 0, whereas `SellingPopup` reports its sales on 1, so a value other than these two
    // counts as neither.
    return GameInfo::getInstance().isLiveBuild == 0;
}

TestSpinMenu::TestSpinMenu(Node& layer, Node& base, std::span<const std::string_view> items,
                           std::function<bool()> mayOpen, std::function<void()> chosen) {
    const Size view = kDesignSize;
    // The position works out at 240 / 2 = 120 in from the right edge and 270 - 15 = 255 below the
    // top.
    addTextButton(layer, "testSpinMenu", "Debug Menu", kToggleFontSize, kToggleSize,
                  {view.width - kToggleSize.width / 2, view.height - kToggleBelowTop + kToggleSize.height / 2},
                  [this, mayOpen = std::move(mayOpen)] {
                      if (mayOpen()) toggle();
                  });

    _panel = base.addChild(create<ColorLayer>(Color{0, 0, 0, 255}), kPanelZOrder);
    _panel->setContentSize(kPanelSize);
    _panel->setAnchor({0, 0});
    const Size baseSize = base.contentSize();
    _panel->setPosition({(baseSize.width - kPanelSize.width) / 2, (baseSize.height - kPanelSize.height) / 2});
    _panel->setTag(kPanelTag);
    _panel->setName("testSpins");
    _panel->setVisible(false);
    for (int index = 0; index < static_cast<int>(items.size()); ++index) {
        const int number = index + 1;
        // Items run downwards from the panel's top: the first is placed at 500 - 50 = 450, the
        // second at 400, and a tenth would be at 0, the lower edge.
        addTextButton(*_panel, "testSpin" + std::to_string(number), items[index], kItemFontSize,
                      {kPanelSize.width, kItemHeight}, {kPanelSize.width / 2, kPanelSize.height - number * kItemHeight},
                      [this, number, chosen] {
                          close();
                          // Stored before `chosen` is called, because a spin started there takes
                          // the number from `addTo`.
                          _number = number;
                          chosen();
                      });
    }
}

}  // namespace vorpa
