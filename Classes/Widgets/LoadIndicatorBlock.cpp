#include "Classes/Widgets/LoadIndicatorBlock.h"

#include "Engine/Director.h"
#include "Engine/Nodes/Label.h"

namespace vorpa {
namespace {

constexpr const char* kCaption = "Downloading";
constexpr float kCaptionFontSize = 30;
constexpr Vec2 kCaptionCenter = kScreenCenter - Vec2{0, 100};
constexpr Color kCaptionGlow{200, 0, 200};

/// The caption's dots, which go on from one indicator to the next.
struct CaptionDots {
    std::string next() { return std::string(++turns % 4, '.'); }

    unsigned turns = 0;
};

}  // namespace

void LoadIndicatorBlock::onEnter() {
    Layer::onEnter();
    listenToTouches();
}

void LoadIndicatorBlock::leaveWith(Node& owner) {
    everyStep("owner", [this, ownerIsThere = owner.presence()] {
        if (!ownerIsThere) removeFromParent();
    });
}

void LoadIndicatorBlock::showDownloadCaption() {
    Label* label = addChild(create<Label>(kCaption, kCaptionFontSize));
    label->setName("caption");
    label->setOutline(2, kCaptionGlow);
    // Held by its left end, so that the word stands still while the dots grow.
    label->setAnchor({0, 0.5});
    label->setPosition(kCaptionCenter - Vec2{label->contentSize().width / 2, 0});
    every("download_Label", 1, [label] { label->setText(kCaption + director().service<CaptionDots>().next()); });
}

}  // namespace vorpa
