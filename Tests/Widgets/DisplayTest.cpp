/*
 * Checks small display widgets on a bare scene, without the game around them. Money figures and
 * labels are judged by their text, their glyphs and the number of steps a count takes, while crops
 * and the popup backdrop are judged by pixels read from the drawn picture. Time moves only when a
 * test calls `step`, so counts can be followed one step at a time.
 */
#include <nlohmann/json.hpp>

#include "Classes/Widgets/BaseBMLabel.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/CropNode.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Layout/Layout.h"
#include "Engine/Nodes/ColorLayer.h"
#include "Engine/Nodes/Sprite.h"
#include "Tests/Engine/DrawingTest.h"

namespace vorpa {
namespace {

using testing::ElementsAre;

// Writes its own glyph sheet, so a figure can be read back from the widths of its glyphs.
class Displays : public DrawingTest {
protected:
    Displays() { useBakedResources(); }

    /// A figure whose glyph number n is n + 1 points wide.
    BasePayoutMoney* figure() {
        // All fourteen frames start at the same corner of one red picture and differ only in
        // width, which is what `glyphsOf` turns back into numbers.
        writePicture("glyphs.png", {{kRed}}, 20);
        std::string frames;
        for (int glyph = 0; glyph < 14; ++glyph) {
            frames += fmt::format(
                "<key>g{}.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
                "<key>width</key><integer>{}</integer><key>height</key><integer>20</integer></dict>",
                glyph, glyph + 1);
        }
        writeFile("glyphs.plist", "<plist><dict><key>texture</key><string>glyphs.png</string><key>frames</key><dict>" +
                                      frames + "</dict></dict></plist>");
        return scene().addChild(BasePayoutMoney::createWithOptions("glyphs.plist", "g"));
    }

    static std::vector<int> glyphsOf(const BasePayoutMoney& figure) {
        std::vector<int> glyphs;
        for (const Node* glyph : figure.childAt(0)->children())
            glyphs.push_back(static_cast<int>(glyph->contentSize().width) - 1);
        return glyphs;
    }

    // The limit of 1000 makes a count that never ends fail the comparison rather than hang the
    // test.
    static int stepsToFinish(const CountingFigure& figure) {
        int steps = 0;
        for (; figure.isCounting() && steps < 1000; ++steps)
            step();
        return steps;
    }
};

TEST_F(Displays, AFigureIsSetFromItsGlyphs) {
    BasePayoutMoney* money = figure();
    money->setNumber(9876);
    // Reads $9,876, with 11 for the dollar and 10 for the comma. The widths add up to 12 + 10 + 11
    // + 9 + 8 + 7 = 57.
    EXPECT_THAT(glyphsOf(*money), ElementsAre(11, 9, 10, 8, 7, 6));
    EXPECT_EQ(money->contentSize(), (Size{57, 20}));
    // Shown with two decimals as $4.50, 12 being the point. The basic number below has neither
    // dollar nor comma, only the minus sign, 13.
    money->setFloatNumber(4.5f);
    EXPECT_THAT(glyphsOf(*money), ElementsAre(11, 4, 12, 5, 0));
    money->setBasicNumber(-1000);
    EXPECT_THAT(glyphsOf(*money), ElementsAre(13, 1, 0, 0, 0));
    // Each new number replaces the glyphs of the last one instead of adding to them.
    EXPECT_EQ(money->children().size(), 1u);
}

// Counting to 1000 moves by 23: from the 23 shown first, 42 steps leave 11 and the 43rd ends on
// the target. The count down shows 1000 first and so needs one more. A target on the wrong side is
// reached in one step, no duration means no steps, and the last case spans more than a signed
// 64-bit difference can hold.
TEST_F(Displays, ACountEndsExactlyOnItsTarget) {
    using Limits = std::numeric_limits<Chips>;
    // A count up from nothing shows its first step at once, with the figure that starts it.
    const struct {
        bool up;
        Chips start, target;
        Seconds duration;
        Chips shownFirst;
        int steps;
    } cases[] = {
        {true, 0, 1000, 0.7, 23, 43}, {true, 0, 5, 0.7, 1, 4},
        {true, 9, 3, 0.7, 9, 1},      {false, 1000, 0, 0.7, 1000, 44},
        {true, 0, 1000, 0, 1000, 0},  {true, Limits::min(), Limits::max(), 0.125, Limits::min(), 8},
    };
    BasePayoutMoney* money = figure();
    for (const auto& [up, start, target, duration, shownFirst, steps] : cases) {
        up ? money->increaseTo(target, start, duration) : money->decreaseTo(target, start, duration);
        EXPECT_EQ(money->text(), moneyString(shownFirst, true)) << target;
        EXPECT_EQ(stepsToFinish(*money), steps) << target;
        EXPECT_EQ(money->text(), moneyString(target, true));
    }
}

TEST_F(Displays, ACountClinksOnEverySeventhStepAndCanBeStopped) {
    BasePayoutMoney* money = figure();
    money->playsCountSound = true;
    money->setNumber(100);
    money->increase(1000);
    step(6);
    EXPECT_TRUE(audio().playbacks().empty());
    step();
    EXPECT_EQ(audio().playbacks().size(), 1u);

    money->stopCounting();
    // Ten more steps must change nothing: the value stays at 100 + 7 x 23 = 261, where it was
    // stopped.
    step(10);
    EXPECT_EQ(money->currentValue(), 100 + 7 * 23);
    EXPECT_EQ(money->targetValue(), 0);
}

TEST_F(Displays, AMoneyLabelShowsItsDollarOnceItCounts) {
    BaseBMLabel* label = scene().addChild(BaseBMLabel::createWithOptions("100000000", Label::kDefaultFont));
    EXPECT_EQ(label->text(), "100,000,000");
    label->setOptions("1,000", Label::kDefaultFont);
    EXPECT_EQ(label->text(), "1,000");

    // The count goes on from the 100,000,000 given at creation, not from the 1,000 set since. The
    // dollar comes with the first step.
    label->increase(5);
    EXPECT_EQ(label->text(), "100,000,000");
    step();
    EXPECT_EQ(label->text(), "$100,000,001");
}

// At half scale the 100 x 60 crop covers 200 to 250 across and 300 to 330 up. The content size
// decides, not the 10 x 10 it was created with. The last point, (110, 160), would turn red if the
// holder's position were halved as well.
TEST_F(Displays, AScaledCropClipsToItsPlaceOnTheScreen) {
    Node* holder = put(create<Node>(), {200, 300});
    holder->setScale(0.5f);
    CropNode* crop = put(create<CropNode>(Rect{{0, 0}, {10, 10}}), {}, *holder);
    crop->setContentSize({100, 60});
    put(create<ColorLayer>(kRed), {-500, -300}, *crop);

    EXPECT_EQ(colorAt(202, 302), kRed);
    EXPECT_EQ(colorAt(248, 328), kRed);
    for (const auto& [x, y] : {std::pair{198, 310}, {252, 310}, {220, 332}, {110, 160}})
        EXPECT_NE(colorAt(x, y), kRed) << x << ", " << y;
}

// The region, not the size, sets the clip: it starts 20 below the node and is 60 high, so it
// reaches from 280 to 340, and from 200 to 300 across. The points lie two inside and two outside
// these edges.
TEST_F(Displays, ALaidOutCropClipsToItsRegionWhateverItsSize) {
    // The layout names its class as text, so the class has to be registered before the file is
    // read.
    layoutRegistry().add<CropNode>("CropNode");
    std::string bytes;
    Json::to_cbor(Json::parse(R"({"class": "CropNode", "size": [100, 20], "region": [0, -20, 100, 60],
        "children": [{"type": "color", "color": "#ff0000", "at": [-500, -300], "size": [2000, 2000]}]})"),
                  bytes);
    writeFile("crop.lytb", bytes);
    put(readLayout<CropNode>("crop.lytb"), {200, 300});

    for (const auto& [x, y] : {std::pair{202, 282}, {298, 338}, {250, 310}})
        EXPECT_EQ(colorAt(x, y), kRed) << x << ", " << y;
    for (const auto& [x, y] : {std::pair{250, 278}, {250, 342}, {198, 310}, {302, 310}})
        EXPECT_NE(colorAt(x, y), kRed) << x << ", " << y;
}

// The popup is off-centre and at half scale, yet both far corners of the screen must be dimmed.
// Skipping the animation lets the colour be read at once.
TEST_F(Displays, ABackdropCoversTheScreenWhereverItsPopupIs) {
    scene().addChild(create<ColorLayer>(kWhite));
    const auto popup = create<BasePopup>();
    popup->setPosition({400, 250});
    popup->setScale(0.5f);
    presentPopup(*popup, {.showDim = true, .skipOpenAnimation = true});
    EXPECT_THAT(colorAt(0, 0), Looks(Color{105, 105, 105}));
    EXPECT_THAT(colorAt(1135, 639), Looks(Color{105, 105, 105}));

    popup->close();
    EXPECT_EQ(colorAt(0, 0), kWhite);
}

}  // namespace
}  // namespace vorpa
