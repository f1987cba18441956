/*
 * Builds a card over a shaded layer and reports the player's choice through one callback. Both
 * buttons lead to `close`, which notes the answer and takes the dialog off its parent; the
 * callback itself runs in `onExit`. A dialog removed in some other way, as with its scene,
 * therefore answers by the same path, with `_buys` still false.
 */
#include "Host/PracticeStoreDialog.h"

#include <cmath>
#include <numbers>

#include "Engine/Director.h"
#include "Engine/Nodes/Button.h"
#include "Engine/Nodes/Label.h"
#include "Engine/Nodes/TriangleNode.h"

namespace vorpa {

namespace {

constexpr Color kShade{0, 0, 0, 170};
constexpr Color kPaper{250, 250, 253};
constexpr Color kInk{32, 33, 48};
constexpr Color kFaintInk{100, 104, 124};
constexpr Color kGreen{22, 140, 84};
constexpr Color kPaleGreen{222, 244, 232};
constexpr Color kGrey{224, 226, 235};

constexpr Size kCardSize{580, 380};
constexpr Size kNoticeSize{500, 56};
constexpr Size kButtonSize{238, 68};
constexpr float kCornerRadius = 16;

/// A rounded box centred on its position.
Ref<TriangleNode> makeBox(Size size, Color color, Vec2 position) {
    // Each corner gives 9 points, both ends of its arc included, so the rim has 4 * 9 = 36 points.
    // The straight sides come from joining the last point of one corner to the first of the next.
    constexpr int kSlicesPerCorner = 8;
    const Vec2 inner = size.center() - Vec2{kCornerRadius, kCornerRadius};
    // In the order of the angles: corner 0 covers 0 to 90 degrees about the positive quadrant,
    // corner 1 goes on from 90 to 180, and so on. Another order would make the rim cross itself.
    const Vec2 centers[]{inner, {-inner.x, inner.y}, -inner, {inner.x, -inner.y}};
    std::vector<Vec2> rim;
    for (int corner = 0; corner < std::ssize(centers); ++corner) {
        for (int slice = 0; slice <= kSlicesPerCorner; ++slice) {
            // The factor 1.0 makes the division a real one; in whole numbers every slice before
            // the last would fall on the corner's first angle.
            const double angle = (corner + 1.0 * slice / kSlicesPerCorner) * std::numbers::pi / 2;
            rim.push_back(centers[corner] + Vec2{std::cos(angle), std::sin(angle)} * kCornerRadius);
        }
    }
    auto box = create<TriangleNode>();
    // A fan of triangles about the middle, with the modulo joining the last point to the first.
    for (std::size_t i = 0; i < rim.size(); ++i)
        box->addTriangle({}, rim[i], rim[(i + 1) % rim.size()], color);
    box->setPosition(position);
    return box;
}

Ref<Label> makeLabel(std::string_view text, float fontSize, Color color, Vec2 position) {
    auto label = create<Label>(text, fontSize);
    // Keeps a long product title within 500 units, inside the card's 580.
    label->setMaxWidth(kNoticeSize.width);
    label->setColor(color);
    label->setPosition(position);
    return label;
}

Button* addButton(Node& card, std::string_view caption, Color face, Color ink, Vec2 position) {
    Button* button = card.addChild(create<Button>());
    button->setContentSize(kButtonSize);
    button->setPosition(position);
    button->addChild(makeBox(kButtonSize, face, kButtonSize.center()));
    button->addChild(makeLabel(caption, 28, ink, kButtonSize.center()));
    return button;
}

}  // namespace

PracticeStoreDialog::PracticeStoreDialog(const Product& product, std::function<void(bool)> decided)
    : ColorLayer(kShade), _decided(std::move(decided)) {
    // The box is drawn about its own origin, so the positions below are offsets from the middle of
    // the card.
    Node& card = *addChild(makeBox(kCardSize, kPaper, kScreenCenter));
    card.addChild(makeLabel("PRACTICE STORE", 20, kFaintInk, {0, 150}));
    card.addChild(makeLabel(product.title, 38, kInk, {0, 100}));
    card.addChild(makeLabel(product.price, 32, kFaintInk, {0, 52}));
    card.addChild(makeBox(kNoticeSize, kPaleGreen, {0, -18}));
    card.addChild(makeLabel("This is only practice. No money is charged.", 22, kGreen, {0, -18}));

    // The buttons' places are 262 apart and each is 238 wide, which leaves a gap of 24 and makes
    // the pair 500 wide, as the notice above is.
    Button* cancel = addButton(card, "Cancel", kGrey, kInk, {-131, -118});
    cancel->setName("practiceCancel");
    cancel->setHandler([this](Node*) { close(false); });
    Button* buy = addButton(card, "Buy for free", kGreen, kWhite, {131, -118});
    buy->setName("practiceBuy");
    buy->setHandler([this](Node*) { close(true); });
}

void PracticeStoreDialog::onEnter() {
    ColorLayer::onEnter();
    listenToTouches();
}

void PracticeStoreDialog::onExit() {
    ColorLayer::onExit();
    // The callback is emptied before it is called, so a second exit, even one that the call itself
    // brings about, finds nothing to answer.
    if (_decided) std::exchange(_decided, {})(_buys);
}

void PracticeStoreDialog::close(bool buys) {
    // Must be set before the removal, since `onExit` passes it on. Nothing follows the removal,
    // which may let go of the last reference to the dialog.
    _buys = buys;
    removeFromParent();
}

}  // namespace vorpa
