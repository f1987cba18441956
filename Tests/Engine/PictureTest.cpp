/*
 * Draws small pictures of known colours and compares single pixels with values worked out by hand.
 * A fixture writes block-coloured pictures to disk; the tests load them by name into nodes of a
 * scene, have a frame drawn through colorAt or display->drawFrame, and read further pixels of that
 * same frame with display->pixel. After a change to the scene a new frame must be drawn, or
 * display->pixel still shows the old one. Scene y grows upwards while a picture's rows are listed
 * from the top. Two tests drive a SoftwarePainter directly, in rows counted downwards, and others
 * feed damaged, oversized or padded bytes to the decoders.
 */
#include <cstring>
#include <functional>

#include <jpeglib.h>

#include "Engine/Graphics/PackedPixels.h"
#include "Engine/Graphics/PictureDecoder.h"
#include "Engine/Graphics/Pixels.h"
#include "Engine/Graphics/SoftwarePainter.h"
#include "Engine/Graphics/Texture.h"
#include "Engine/Nodes/ClipNode.h"
#include "Engine/Nodes/ColorLayer.h"
#include "Engine/Nodes/NineSlice.h"
#include "Engine/Nodes/Particles.h"
#include "Engine/Nodes/ProgressBar.h"
#include "Engine/Nodes/TriangleNode.h"
#include "Engine/Platform/BackgroundWork.h"
#include "Tests/Engine/DrawingTest.h"
#include "Tests/Support/Pngs.h"

namespace vorpa {

namespace {

// GoogleTest builds a new fixture for each test, so both pictures are written afresh and a test
// may overwrite them, as ReplacedFilesAreReadAnew does with "four.png".
class Pictures : public DrawingTest {
protected:
    Pictures() {
        // A colour fills a block of 10 by 10 pixels here, so the picture is 20 by 20, with red and
        // green in its upper half and blue and white in its lower. "white.png" is one block of 20,
        // the same size in a single colour.
        writePicture("four.png", {{kRed, kGreen}, {kBlue, kWhite}});
        writePicture("white.png", {{kWhite}}, 20);
    }

    /// A sheet on "four.png" with one frame of 10 by 10.
    void writeSheet(std::string_view name, std::string_view frame, int x) const {
        // With y fixed at 0 the frame lies in the picture's upper half: x 0 cuts out the red block
        // and x 10 the green one. Nothing checks x here, so tests can also ask for frames that
        // leave the picture. The name goes in unescaped and must hold no markup.
        writeFile(name, fmt::format("<plist><dict><key>texture</key><string>four.png</string><key>frames</key><dict>"
                                    "<key>{}</key><dict><key>x</key><integer>{}</integer>"
                                    "<key>y</key><integer>0</integer><key>width</key><integer>10</integer>"
                                    "<key>height</key><integer>10</integer></dict></dict></dict></plist>",
                                    frame, x));
    }
};

TEST_F(Pictures, StandUprightAndTurnClockwise) {
    struct Case {
        float rotation, scale;
        bool flipX, flipY;
        Color topLeft, topRight;
    };
    // Added without put, the sprite is centred on its position, so turning and flipping leave its
    // outline in place and merely exchange the corners.
    Sprite* sprite = scene().addChild(create<Sprite>("four.png"));
    sprite->setPosition({100, 100});
    for (const Case& shown : {Case{0, 1, false, false, kRed, kGreen},
                              {0, 3, false, false, kRed, kGreen},
                              {90, 1, false, false, kBlue, kRed},
                              {0, 1, true, false, kGreen, kRed},
                              {0, 1, false, true, kBlue, kWhite},
                              {0, 0, false, false, kBlack, kBlack}}) {
        sprite->setRotation(shown.rotation);
        sprite->setScale(shown.scale);
        sprite->setFlipX(shown.flipX);
        sprite->setFlipY(shown.flipY);
        // Half the drawn side. At scale 3 it is 30, so the picture covers 70 to 129 both ways: the
        // corners are read at (70, 129) and (129, 129), and 130 is already outside. At scale 0 it
        // is 0 and the same reads must find nothing but black.
        const int reach = static_cast<int>(10 * shown.scale);
        EXPECT_THAT(colorAt(100 - reach, 99 + reach), Looks(shown.topLeft));
        EXPECT_THAT(display->pixel(99 + reach, 99 + reach), Looks(shown.topRight));
        EXPECT_EQ(display->pixel(100 + reach, 100), kBlack);
        EXPECT_EQ(display->pixel(100, 100 + reach), kBlack);
    }
}

TEST_F(Pictures, AreFilteredWhenScaledWhetherUprightOrTurned) {
    writePicture("ramp.png", {{kBlack, kRed}, {kGreen, {255, 255, 0}}}, 1);
    Sprite* ramp = scene().addChild(create<Sprite>("ramp.png"));
    // The half pixel puts the picture's middle on the centre of pixel 100, so offsets to other
    // pixel centres are whole numbers.
    ramp->setPosition({100.5, 100.5});
    ramp->setScale(20);
    // Pixel 105 lies 5 pixels, or 5 / 20 = 0.25 of a source pixel, right of and above the middle.
    // That gives the right column and the upper row a weight of 0.75 each: red is 0.75 * 255 = 191
    // and green, from the lower row, 0.25 * 255 = 64. One pixel further right the weight is 0.8,
    // hence 204.
    EXPECT_THAT(colorAt(105, 105), Looks(Color{191, 64, 0}));
    EXPECT_THAT(display->pixel(106, 105), Looks(Color{204, 64, 0}));
    ramp->setRotation(90);
    // A quarter turn clockwise carries the point right of and above the middle to the one right of
    // and below it, so the same mixture must appear there.
    EXPECT_THAT(colorAt(105, 95), Looks(Color{191, 64, 0}));

    // The last column and row of a frame are not mixed with their neighbours on the sheet, green and blue.
    writeSheet("four.plist", "tile", 0);
    loadSheet("four.plist");
    Sprite* tile = put(create<Sprite>("tile"), {200, 200});
    tile->setScale(8);
    // The tile covers 200 to 279, so this is its last column and lowest row, where filtering would
    // reach for green on the right and blue below. Turned by 180 degrees about its lower left
    // corner it covers 120 to 199, and that edge arrives near (120, 199).
    EXPECT_THAT(colorAt(279, 200), Looks(kRed));
    tile->setRotation(180);
    EXPECT_THAT(colorAt(121, 199), Looks(kRed));
}

TEST_F(Pictures, BlendInOrderAndAddLight) {
    writePicture("glass.png", {{kClear, {255, 0, 0, 128}, kClear}});
    // Added first but raised by its z order, the glass must still be drawn over both layers. Its
    // translucent block starts at -5 + 10 = 5 and ends at 14; the clear blocks beside it leave 4
    // and 15 blue.
    put(create<Sprite>("glass.png"), {-5, 0})->setZOrder(1);
    scene().addChild(create<ColorLayer>(kGreen));
    scene().addChild(create<ColorLayer>(kBlue));
    EXPECT_THAT(colorAt(5, 5), Looks(Color{128, 0, 127}));
    EXPECT_EQ(display->pixel(4, 5), kBlue);
    EXPECT_EQ(display->pixel(15, 5), kBlue);

    Sprite* light = put(create<Sprite>("white.png"), {50, 0});
    // White at opacity 100 adds 100 to each channel. Blue is already at 255 and must stop there
    // instead of wrapping round.
    light->setOpacity(100);
    light->setAdditive(true);
    EXPECT_THAT(colorAt(55, 5), Looks(Color{100, 100, 255}));

    // A translucent fill, whose width is not a whole number of groups of eight pixels.
    ColorLayer* dim = scene().addChild(create<ColorLayer>(Color{255, 0, 0, 128}));
    dim->setContentSize({13, 10});
    dim->setPosition({100, 0});
    // Thirteen pixels are one group of eight and five left over; 112 is the last of those and 113
    // the first outside. Exact equality also holds both parts to the same rounding, 126 of blue.
    EXPECT_EQ(colorAt(100, 5), (Color{128, 0, 126}));
    EXPECT_EQ(display->pixel(112, 5), (Color{128, 0, 126}));
    EXPECT_EQ(display->pixel(113, 5), kBlue);
}

TEST_F(Pictures, OpaquePixelsBesideTranslucentOnesInOneGroupOfEightAreBlendedEachByItsOwn) {
    // Eight pixels whose first four are opaque and last four translucent, then four clear and four opaque.
    writePicture("edge.png", {{kRed, {255, 0, 0, 128}, kClear, kRed}}, 4);
    scene().addChild(create<ColorLayer>(kBlue));
    // With blocks of 4 pixels, 0 to 7 hold opaque then translucent red, and 8 to 15 clear then
    // opaque. The reads at 1, 5, 9 and 13 take one pixel from each block, so a shortcut chosen for
    // a whole group by one of its pixels would show.
    Sprite* edge = put(create<Sprite>("edge.png"), {0, 0});
    struct Case {
        std::uint8_t opacity;
        bool additive;
        Color opaque, translucent;
    };
    // At opacity 128 the opaque red weighs 128 and the translucent one 128 * 128 / 255, about 64,
    // leaving 255 - 64 = 191 of blue. Added as light, the same reds leave blue at 255.
    for (const Case& shown : {Case{255, false, kRed, {128, 0, 126}},
                              {128, false, {128, 0, 126}, {64, 0, 191}},
                              {128, true, {128, 0, 255}, {64, 0, 255}}}) {
        edge->setOpacity(shown.opacity);
        edge->setAdditive(shown.additive);
        EXPECT_THAT(colorAt(1, 1), Looks(shown.opaque));
        EXPECT_THAT(display->pixel(5, 1), Looks(shown.translucent));
        EXPECT_EQ(display->pixel(9, 1), kBlue);
        EXPECT_THAT(display->pixel(13, 1), Looks(shown.opaque));
    }
}

TEST_F(Pictures, TrianglesKeepTheirPlaceAmongPicturesInEveryRow) {
    // The backdrop's fill is put off, and must be laid before the triangle that covers it.
    scene().addChild(create<ColorLayer>(kBlue));
    auto* triangles = scene().addChild(create<TriangleNode>());
    // The slanted side meets x = 105 at y = 640 * (1 - 105 / 400) = 472. The glass there lies over
    // green at 5, 200 and 400 but over blue at 600, while x = 10 stays inside the triangle at 600
    // too.
    triangles->addTriangle({0, 0}, {400, 0}, {0, 640}, kGreen);
    writePicture("glass.png", {{Color{255, 0, 0, 128}}});
    Sprite* glass = put(create<Sprite>("glass.png"), {100, 0});
    // Stretches the 10 pixel high picture to the screen's 640, so the glass crosses the rows of
    // all four reads.
    glass->setScaleY(64);
    display->drawFrame();
    for (const int y : {5, 200, 400, 600}) {
        EXPECT_EQ(display->pixel(10, y), kGreen) << y;
        EXPECT_THAT(display->pixel(105, y), Looks(y < 450 ? Color{128, 127, 0} : Color{128, 0, 127})) << y;
        EXPECT_EQ(display->pixel(1000, y), kBlue) << y;
    }
}

/// A frame of the painter's: a backdrop, a translucent square and a triangle that crosses three bands of rows.
void paintFrame(SoftwarePainter& painter, const SpriteFrame& square, float squareTop, Vec2 triangleTip) {
    const Color kGlass{255, 0, 0, 128};
    painter.fillRect({0, 0, 1136, 640}, {0, 0, 255});
    // The tint's alpha makes the white square translucent, so a wrong or missing backdrop beneath
    // it would show in the result.
    painter.drawPicture(square, {{1, 0}, {0, 1}, {100, squareTop}}, kGlass, Blend::Normal);
    // The flat side lies at row 300 and the tip's y decides how many bands the triangle reaches:
    // 380 ends in the band from 360, 420 in the one from 400.
    const Vertex triangle[] = {{{500, 300}, kWhite}, {{700, 300}, kWhite}, {triangleTip, kWhite}};
    painter.fillTriangles(triangle);
    painter.finish();
}

/// Whether `painter` shows what a painter that paints its first frame with `paint` shows, to the last bit.
testing::AssertionResult showsAsAFreshPainter(SoftwarePainter& painter,
                                              const std::function<void(SoftwarePainter&)>& paint) {
    SoftwarePainter fresh(kDesignSize);
    paint(fresh);
    const SDL_Surface &made = painter.surface(), &expected = fresh.surface();
    // Rows are compared one at a time, four bytes to a pixel, because a surface may pad its rows
    // and the padding need not match. On failure the message is the first row that differs.
    for (int y = 0; y < 640; ++y) {
        if (std::memcmp(rowOf(made, y), rowOf(expected, y), 1136 * 4) != 0) return testing::AssertionFailure() << y;
    }
    return testing::AssertionSuccess();
}

TEST_F(Pictures, AFrameLaysDownOnlyTheBandsWhoseDrawingsChangedAndComesOutWhole) {
    const SpriteFrame square = SpriteFrame::whole(Texture::fromFile("white.png"));
    SoftwarePainter painter(kDesignSize);
    // Copies the rectangles into a vector, which can be compared with a list; it is called after
    // paintFrame, whose finish completes the frame.
    const auto laid = [&] { return std::vector(painter.changedRows().begin(), painter.changedRows().end()); };
    const auto matchesAFreshFrame = [&](float squareTop, Vec2 tip) {
        return showsAsAFreshPainter(painter,
                                    [&](SoftwarePainter& fresh) { paintFrame(fresh, square, squareTop, tip); });
    };

    // The first frame has none to compare with, so the whole surface is laid. The second is
    // identical, and nothing may be laid.
    paintFrame(painter, square, 10, {600, 380});
    EXPECT_EQ(laid(), (std::vector<PixelRect>{{0, 0, 1136, 640}}));
    paintFrame(painter, square, 10, {600, 380});
    EXPECT_THAT(laid(), testing::IsEmpty());

    // The square leaves the first band for the third; the rows around the triangle stay as they were.
    paintFrame(painter, square, 90, {600, 380});
    // Bands are 40 rows high. The square leaves rows 10 to 29, in the band from 0, for rows 90 to
    // 109, in the band from 80; the band between them is not laid.
    EXPECT_EQ(laid(), (std::vector<PixelRect>{{0, 0, 1136, 40}, {0, 80, 1136, 40}}));
    EXPECT_TRUE(matchesAFreshFrame(90, {600, 380}));

    // Triangles are laid across every band they reach, when one of them changes.
    paintFrame(painter, square, 330, {600, 380});
    // The square now covers rows 330 to 349, in the band from 320. The triangle reaches from 300
    // to 380, so the bands from 280, 320 and 360 are laid together as one rectangle of 120 rows,
    // besides the band that the square left.
    EXPECT_EQ(laid(), (std::vector<PixelRect>{{0, 80, 1136, 40}, {0, 280, 1136, 120}}));
    EXPECT_TRUE(matchesAFreshFrame(330, {600, 380}));
    paintFrame(painter, square, 330, {600, 420});
    // Moving the tip to 420 adds the band from 400, which makes 160 rows. The old reach has to be
    // laid as well, or parts of the former triangle would remain.
    EXPECT_EQ(laid(), (std::vector<PixelRect>{{0, 280, 1136, 160}}));
    EXPECT_TRUE(matchesAFreshFrame(330, {600, 420}));
}

TEST_F(Pictures, AScaledPictureDrawnAsInTheFrameBeforeKeepsItsSamplesOnlyWhileDrawnSo) {
    const SpriteFrame four = SpriteFrame::whole(Texture::fromFile("four.png"));
    const SpriteFrame square = SpriteFrame::whole(Texture::fromFile("white.png"));
    struct Way {
        Transform toPixels;
        Color tint;
        PixelRect clip;
        float squareLeft;  ///< beside it in the same rows, so that they are laid again
    };
    // The scaled picture is 20 * 2.3 = 46 pixels wide and spans about 100.3 to 146.3, so the
    // narrow clip at 140 cuts off its right side.
    const Transform scaled{{2.3f, 0}, {0, 2.3f}, {100.3f, 50.6f}};
    // Its rows are narrower than the box around it, and keep only as many samples as the widest needs.
    const Transform turned{{16.2f, 12.1f}, {-12.1f, 16.2f}, {300.4f, 30.3f}};
    const PixelRect whole{0, 0, 1136, 640}, narrow{0, 0, 140, 640}, top{0, 0, 1136, 60};
    const auto paint = [&](SoftwarePainter& painter, const Way& way) {
        painter.fillRect(whole, {0, 0, 80});
        painter.setClip(way.clip);
        painter.drawPicture(four, way.toPixels, way.tint, Blend::Normal);
        painter.setClip(whole);
        painter.drawPicture(square, {{1, 0}, {0, 1}, {way.squareLeft, 60}}, kWhite, Blend::Normal);
        painter.finish();
    };
    SoftwarePainter painter(kDesignSize);
    Transform moved = scaled;
    // The upper edge moves from 50.6 to 50.97 and the lower from 96.6 to 96.97, both within the
    // same pixel row. The covered rows look alike, yet the sampling positions differ, so samples
    // kept from the frame before would be wrong.
    moved.origin.y += 0.37f;
    // Each frame draws it as the frame before did but for one thing.
    for (const Way& way :
         {Way{scaled, kWhite, whole, 300}, Way{scaled, kWhite, whole, 320},
          Way{scaled, {255, 255, 255, 128}, whole, 340}, Way{moved, kWhite, whole, 360}, Way{moved, kWhite, whole, 380},
          Way{moved, kWhite, narrow, 400}, Way{moved, kWhite, narrow, 420}, Way{turned, kWhite, whole, 440},
          Way{turned, kWhite, whole, 460}, Way{turned, kWhite, top, 480}, Way{turned, kWhite, top, 500},
          Way{turned, kWhite, whole, 520}}) {
        paint(painter, way);
        EXPECT_TRUE(showsAsAFreshPainter(painter, [&](SoftwarePainter& fresh) { paint(fresh, way); }))
            << way.squareLeft;
    }
}

TEST_F(Pictures, AnOpaqueBackdropOverTheWholeScreenStandsForItsClearing) {
    // 71 by 40 blocks of 16 pixels make 1136 by 640, exactly the screen.
    writePicture("backdrop.png", std::vector(40, std::vector(71, kGreen)), 16);
    Sprite* backdrop = put(create<Sprite>("backdrop.png"), {0, 0});
    EXPECT_EQ(colorAt(5, 5), kGreen);
    EXPECT_EQ(display->pixel(1135, 639), kGreen);
    // One pixel to the right uncovers column 0, where the green of the frame before would remain
    // if the screen were not cleared again. Half opacity needs the clearing too: the expected 128
    // is green over black, not over the old green.
    backdrop->setPosition({1, 0});
    EXPECT_EQ(colorAt(0, 5), kBlack);
    backdrop->setPosition({0, 0});
    backdrop->setOpacity(128);
    EXPECT_THAT(colorAt(5, 5), Looks(Color{0, 128, 0}));
}

TEST_F(Pictures, WhatTheOpaqueRowsOfABarAcrossTheScreenCoverShowsOnlyTheBar) {
    // A bar with a shadow under it.
    writePicture("bar.png", {std::vector(71, kRed), std::vector(71, Color{0, 0, 0, 128})}, 16);
    scene().addChild(create<ColorLayer>(Color{0, 255, 0, 128}));
    // The same bar twice, the way a panel lies over what it uncovers when it slides away.
    Sprite* under = put(create<Sprite>("bar.png"), {0, 100});
    put(create<Sprite>("bar.png"), {0, 0})->setZOrder(1);
    EXPECT_EQ(colorAt(5, 120), kRed);
    // Both bars now lie in one place with their shadows on rows 0 to 15. The dimmed green of 128
    // is halved by each shadow, to 64 and then to the expected 32, so skipping the hidden bar's
    // translucent rows would show here.
    under->setPosition({0, 0});
    EXPECT_EQ(colorAt(5, 20), kRed);
    EXPECT_EQ(display->pixel(1135, 31), kRed);
    // The shadow is blended up to the bar's opaque rows, which are copied.
    for (const int y : {5, 15})
        EXPECT_THAT(display->pixel(5, y), Looks(Color{0, 32, 0})) << y;
    // The rows above are cleared and dimmed, though the bar covered rows where the clearing was put off.
    EXPECT_EQ(display->pixel(5, 32), (Color{0, 128, 0}));
    // Row 120 was red in the frame before, when the lower bar still lay there, so it must have
    // been laid again.
    EXPECT_EQ(display->pixel(5, 120), (Color{0, 128, 0}));
    EXPECT_EQ(display->pixel(1135, 639), (Color{0, 128, 0}));
}

TEST_F(Pictures, OpacityAndColourReachChildrenOnlyByCascade) {
    Sprite* symbol = put(create<Sprite>("white.png"), {0, 0});
    put(create<Sprite>("white.png"), {30, 0}, *symbol);
    // The parent vanishes, and its child, 30 pixels to the right, must stay fully opaque and white
    // because cascade is off.
    symbol->setOpacity(0);
    symbol->setColor(kRed);
    EXPECT_EQ(colorAt(5, 5), kBlack);
    EXPECT_EQ(display->pixel(35, 5), kWhite);

    // The colour was set before cascade was turned on and must still reach the child, together
    // with the new opacity: white times red at 128 over black.
    symbol->setCascade(true);
    symbol->setOpacity(128);
    EXPECT_THAT(colorAt(35, 5), Looks(Color{128, 0, 0}));
}

TEST_F(Pictures, ClipsNestScaleAndEnd) {
    ClipNode* outer = put(create<ClipNode>(), {100, 100});
    // At scale 2 the 50 by 50 clip covers pixels 100 to 199 both ways.
    outer->setContentSize({50, 50});
    outer->setScale(2);
    // In the outer node's units the rectangle starts at (25, 10) and is 100 by 10, so doubled it
    // spans x 150 to 349 and y 120 to 139. The outer clip cuts it at 199, which is why (200, 120)
    // is black.
    ClipNode* inner = put(create<ClipNode>(Rect{{25, 10}, {100, 10}}), {0, 0}, *outer);
    inner->addChild(create<ColorLayer>(kRed));
    auto* triangles = outer->addChild(create<TriangleNode>());
    // Drawn after the inner clip, from y = 100 + 2 * 40 = 180 upwards and wider than the outer
    // one. Green at (100, 199) shows that the inner clip has ended while the outer still holds;
    // the white sprite at (300, 300) shows that the outer ends as well.
    triangles->addTriangle({-100, 40}, {200, 40}, {25, 200}, kGreen);
    put(create<Sprite>("white.png"), {300, 300});

    display->drawFrame();
    for (const auto& [x, y, color] : {std::tuple{150, 120, kRed},
                                      {199, 139, kRed},
                                      {149, 120, kBlack},
                                      {200, 120, kBlack},
                                      {150, 119, kBlack},
                                      {150, 140, kBlack},
                                      {100, 199, kGreen},
                                      {99, 190, kBlack},
                                      {150, 200, kBlack},
                                      {305, 305, kWhite}}) {
        EXPECT_EQ(display->pixel(x, y), color) << x << ", " << y;
    }
}

TEST_F(Pictures, NineSliceKeepsItsCornersAndBarItsScale) {
    writePicture("frame.png", {{kRed, kGreen, kRed}, {kGreen, kWhite, kGreen}, {kBlue, kGreen, kBlue}});
    NineSlice* panel = put(create<NineSlice>("frame.png"), {0, 0});
    // The picture's slices are 10 pixels wide, so the corners keep 10 pixels and the middle
    // stretches over x 10 to 189 and y 10 to 89.
    panel->setContentSize({200, 100});
    EXPECT_EQ(colorAt(9, 9), kBlue);
    EXPECT_EQ(display->pixel(10, 9), kGreen);
    EXPECT_EQ(display->pixel(189, 89), kWhite);
    EXPECT_EQ(display->pixel(190, 90), kRed);
    // Six pixels are fewer than the two side slices need together. The panel must shrink them to
    // fit and draw nothing past its own width.
    panel->setContentSize({6, 100});
    EXPECT_EQ(colorAt(5, 50), kGreen);
    EXPECT_EQ(display->pixel(6, 50), kBlack);

    // 75 percent of 20 pixels are the columns 300 to 314. The bar is cut, not squeezed: the red
    // block still reaches 309, where a squeezed picture would turn green at about 307.
    put(create<ProgressBar>("four.png"), {300, 0})->setPercent(75);
    EXPECT_EQ(colorAt(309, 15), kRed);
    EXPECT_EQ(display->pixel(314, 15), kGreen);
    EXPECT_EQ(display->pixel(315, 15), kBlack);

    ProgressBar* rising = put(create<ProgressBar>("four.png"), {400, 0});
    rising->setDirection(ProgressBar::Direction::Upwards);
    // Half of the height shows the picture's lower 10 rows, blue and white, in their usual place.
    rising->setPercent(50);
    EXPECT_EQ(colorAt(405, 5), kBlue);
    EXPECT_EQ(display->pixel(415, 9), kWhite);
    EXPECT_EQ(display->pixel(405, 10), kBlack);
}

TEST_F(Pictures, SheetsOutliveThePurgeAndTheLatestWins) {
    writeSheet("a.plist", "tile", 0);
    writeSheet("b.plist", "tile", 10);
    loadSheet("a.plist");
    loadSheet("b.plist");
    put(create<Sprite>("tile"), {0, 0});
    EXPECT_EQ(colorAt(5, 5), kGreen);

    // Held outside the scene, this sprite keeps "white.png" in use when the old scene goes. The
    // count of 1 then means that "four.png" was dropped, while the sheets that refer to it remain
    // known.
    const auto kept = create<Sprite>("white.png");
    director().replaceScene(create<Scene>());
    step();
    EXPECT_EQ(pictures().textureCount(), 1);

    // Loading a sheet a second time makes it the latest again, so "tile" turns from green back to
    // red.
    loadSheet("a.plist");
    put(create<Sprite>("tile"), {0, 0});
    EXPECT_EQ(colorAt(5, 5), kRed);
    unloadSheet("a.plist");
    unloadSheet("b.plist");
    EXPECT_FALSE(hasImage("tile"));
}

TEST_F(Pictures, APurgeFreesWhatNoNodeShowsAndKeepsTheRest) {
    const auto* shown = put(create<Sprite>("four.png"), {0, 0});
    EXPECT_EQ(colorAt(5, 5), kBlue);
    // The cache owns the texture, so it lives on although the returned pointer is gone at once. A
    // weak pointer can watch it without itself counting as a use.
    std::weak_ptr<Texture> unused = pictures().texture("white.png");
    ASSERT_FALSE(unused.expired());

    pictures().purgeUnused();
    // Waits for work on other threads, so that a release still under way there cannot keep the
    // weak pointer alive at the check.
    BackgroundWork::shared().finish();
    EXPECT_TRUE(unused.expired());
    EXPECT_EQ(pictures().textureCount(), 1);
    EXPECT_EQ(shown->frame().texture, pictures().texture("four.png"));
    EXPECT_EQ(colorAt(15, 15), kGreen);
}

TEST_F(Pictures, ReplacedFilesAreReadAnew) {
    writeSheet("four.plist", "tile", 0);
    loadSheet("four.plist");
    Sprite* sprite = put(create<Sprite>("tile"), {0, 0});
    EXPECT_EQ(colorAt(5, 5), kRed);

    writePicture("four.png", {{kWhite, kBlue}});
    // The colour tells which file was read anew: red means neither, green the sheet alone, white
    // the picture alone, and blue both.
    writeSheet("four.plist", "tile", 10);
    forgetGraphics("four");
    sprite->setImage("tile");
    EXPECT_EQ(colorAt(5, 5), kBlue);
}

TEST_F(Pictures, BakedOnesDrawAsTheirPngsDo) {
    const std::vector<std::vector<Color>> blocks{{kRed, {0, 255, 0, 128}}, {kClear, {255, 255, 0, 30}}};
    writePicture("drawn.png", blocks);
    writeBaked("baked.png", blocks);
    writeFile("sheet.plist",
              "<plist><dict><key>texture</key><string>baked.png</string><key>frames</key><dict>"
              "<key>half</key><dict><key>x</key><integer>10</integer><key>y</key><integer>0</integer>"
              "<key>width</key><integer>10</integer><key>height</key><integer>20</integer></dict>"
              "</dict></dict></plist>");
    loadSheet("sheet.plist");
    scene().addChild(create<ColorLayer>(kBlue));
    put(create<Sprite>("drawn.png"), {0, 0});
    put(create<Sprite>("baked.png"), {100, 0});
    put(create<Sprite>("half"), {200, 0});
    EXPECT_THAT(colorAt(5, 15), Looks(kRed));
    // These reads take one pixel from each of the four blocks, opaque, translucent, clear and
    // faint, and demand equality to the last bit with the picture drawn from the PNG.
    for (const auto& [x, y] : {std::pair{5, 15}, {15, 15}, {5, 5}, {15, 5}}) {
        EXPECT_EQ(display->pixel(100 + x, y), display->pixel(x, y)) << x << ", " << y;
    }
    EXPECT_EQ(display->pixel(205, 15), display->pixel(15, 15));
    EXPECT_EQ(display->pixel(215, 15), kBlue);
}

TEST_F(Pictures, HandedOnForLaterTheyDrawAsIfDecodedAtOnceDoneOrNot) {
    constexpr int kCount = 24;  // many more than the threads for later take at once
    // With indices up to 23 the products stay within 0 to 230, so both casts fit in a byte and no
    // two pictures share a colour.
    const auto colorOf = [](int index) { return Color{std::uint8_t(index * 10), std::uint8_t(255 - index * 10), 99}; };
    for (int index = 0; index < kCount; ++index) {
        const std::string name = fmt::format("{}.png", index);
        if (index % 2)
            writeBaked(name, {{colorOf(index)}}, 20);
        else
            writePicture(name, {{colorOf(index)}}, 20);
    }
    const std::string baked = *files().read("1.png");
    writeFile("short.png", baked.substr(0, baked.size() - 4));

    // A new scene's first frame decodes what it shows together; a later frame, each as it comes.
    for (const bool newScene : {true, false}) {
        director().replaceScene(create<Scene>());
        step();
        if (!newScene) display->drawFrame();
        // Drops the textures of the round before, so that this round really decodes its pictures
        // again.
        pictures().purgeUnused();
        std::vector<Texture*> textures;
        for (int index = 0; index < kCount; ++index) {
            const Sprite* sprite = put(create<Sprite>(fmt::format("{}.png", index)), {index * 20.0f, 0});
            // Raw pointers do not keep the textures alive; the sprites in the scene do, until the
            // frame is drawn.
            textures.push_back(sprite->frame().texture.get());
        }
        textures.push_back(put(create<Sprite>("short.png"), {0, 100})->frame().texture.get());
        Texture::decodeLater(textures);
        expectWarning("short.png");
        display->drawFrame();
        for (int index = 0; index < kCount; ++index)
            EXPECT_THAT(display->pixel(index * 20 + 10, 10), Looks(colorOf(index))) << index << ", " << newScene;
        EXPECT_EQ(display->pixel(10, 110), kBlack);
    }

    // Those that go before their turn are dropped.
    director().replaceScene(create<Scene>());
    step();
    std::vector<Texture*> textures;
    // No sprite holds these textures, so the purge can free them while they are still queued.
    // finishDecodingLater must then get through the queue without touching them.
    for (int index = 0; index < kCount; ++index)
        textures.push_back(pictures().texture(fmt::format("{}.png", index)).get());
    Texture::decodeLater(textures);
    pictures().purgeUnused();
    EXPECT_EQ(pictures().textureCount(), 0);
    Texture::finishDecodingLater();
}

TEST_F(Pictures, ALargeBakedPictureDecodedBandByBandOnTheCoresHasItsPixelsAndADamagedBandIsNamed) {
    // Wide and tall enough for several bands, the last of them short, and no two rows alike.
    constexpr int kWidth = 1000, kHeight = 700;
    std::vector<std::uint32_t> words(std::size_t{kWidth} * kHeight);
    for (std::size_t index = 0; index < words.size(); ++index)
        words[index] = 0xff000000U | static_cast<std::uint32_t>(index * 2654435761U >> 8);
    const std::string baked = packed::pack(words.data(), kWidth, kHeight, kWidth);
    const std::optional<packed::Bands> bands = packed::bandsOf(baked);
    ASSERT_TRUE(bands);
    ASSERT_GT(bands->count(), 2U);
    ASSERT_LT(bands->rows(bands->count() - 1), bands->rowsPerBand);
    writeFile("together.png", baked);
    writeFile("alone.png", baked);
    std::string damaged = baked;
    // The frames are views into `baked`, so the distance between the two pointers is an offset
    // that holds in the copy as well. One flipped bit there leaves the header and the other bands
    // intact.
    damaged[static_cast<std::size_t>(bands->frames[1].data() - baked.data())] ^= 0x40;  // the second band's frame
    writeFile("damaged.png", damaged);

    const auto together = pictures().texture("together.png");
    const auto alone = pictures().texture("alone.png");
    const auto broken = pictures().texture("damaged.png");
    Texture* decoded[] = {together.get(), broken.get()};
    expectWarning("damaged.png");
    Texture::decodeTogether(decoded);
    // "alone.png" was not handed to decodeTogether, so its first use decodes it by itself; both
    // ways must give the same pixels. One memcmp over all the rows also requires a surface without
    // padding.
    for (const auto& texture : {together, alone}) {
        const SDL_Surface* surface = texture->pixels().surface.get();
        ASSERT_TRUE(surface);
        EXPECT_EQ(std::memcmp(surface->pixels, words.data(), words.size() * 4), 0);
    }
    EXPECT_FALSE(broken->pixels().surface);
}

TEST_F(Pictures, MissingAndDamagedFilesWarnByName) {
    writeFile("junk.png", "not a picture");
    writeFile("junk.plist", "<plist><dict><key>texture");
    writeFile("cut.png", files().read("four.png")->substr(0, 45));
    writeBaked("baked.png", {{kRed, kGreen}});
    const std::string baked = *files().read("baked.png");
    writeFile("short.png", baked.substr(0, baked.size() - 4));
    writeFile("longer.png", baked + "more");
    constexpr std::size_t kHeightAt = 12;  // a little-endian word
    std::string lying = baked;
    // The low byte of the height changes from 10 to 20. Setting the third byte to 1 in the other
    // copy adds 65,536 to the 10.
    lying[kHeightAt] = 20;  // twice the rows that its pixels fill
    writeFile("lying.png", lying);
    std::string huge = baked;
    huge[kHeightAt + 2] = 1;  // 65,546 rows
    writeFile("huge.png", huge);
    // The frame would span x 15 to 24 of a picture 20 wide. This sheet loads without a warning,
    // and the name fails when it is asked for, whereas the negative x makes loading the sheet
    // itself warn.
    writeSheet("wide.plist", "outside", 15);
    writeSheet("odd.plist", "negative", -4);
    // The frame's name alone is as long as the limit, so the markup around it takes the file over.
    writeSheet("big.plist", std::string(PictureCache::kMaxSheetBytes, 'x'), 0);
    loadSheet("wide.plist");

    Sprite* sprite = put(create<Sprite>("white.png"), {0, 0});
    for (const char* image : {"absent.png", "junk.png", "outside", "huge.png"}) {
        expectWarning(image);
        EXPECT_FALSE(sprite->setImage(image));
    }
    for (const char* sheet : {"absent.plist", "junk.plist", "odd.plist", "big.plist"}) {
        expectWarning(sheet);
        loadSheet(sheet);
    }
    for (const char* image : {"cut.png", "short.png", "longer.png", "lying.png"}) {
        expectWarning(image);
        put(create<Sprite>(image), {0, 0});
    }
    // The refused images must leave the sprite with the picture it had.
    EXPECT_EQ(sprite->image(), "white.png");
    EXPECT_EQ(colorAt(5, 5), kWhite);
}

TEST_F(Pictures, DownloadedBytesAreBounded) {
    const auto asJpeg = [this](const char* name) {
        const Surface surface{IMG_Load((packaged.path() / name).c_str())};
        IMG_SaveJPG(surface.get(), (packaged.path() / "photo.jpg").c_str(), 95);
        return *files().read("photo.jpg");
    };
    // One pixel over the limit in width and a single block high, so the side alone, not the number
    // of pixels, has to be what refuses it, as a PNG and as a JPEG.
    writePicture("long.png", {std::vector(Texture::kMaxDownloadedSide + 1, kRed)}, 1);
    for (const std::string& bytes :
         {std::string{}, std::string{"<html>"}, *files().read("long.png"), asJpeg("long.png")})
        EXPECT_FALSE(Texture::fromBytes(bytes));

    for (const std::string& bytes : {*files().read("white.png"), asJpeg("white.png")}) {
        // Takes away the sprite of the round before, which would otherwise show white even if the
        // second picture failed.
        scene().removeAllChildren();
        put(create<Sprite>(), {0, 0})->setFrame(SpriteFrame::whole(Texture::fromBytes(bytes)));
        EXPECT_THAT(colorAt(19, 19), Looks(kWhite));
    }
}

/// A grey JPEG of stripes, progressive in `scans` scans when there are more than one: the first of all the colours'
/// averages, and each of the others a share of their detail.
std::string jpegOf(int width, int height, int scans = 1) {
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the buffer and may replace it as it grows. `bytes` and `size` are final
    // after jpeg_finish_compress, and the buffer is the caller's to free.
    jpeg_mem_dest(&jpeg, &bytes, &size);
    jpeg.image_width = static_cast<JDIMENSION>(width);
    jpeg.image_height = static_cast<JDIMENSION>(height);
    jpeg.input_components = 1;
    jpeg.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&jpeg);
    std::vector<jpeg_scan_info> script;
    if (scans > 1) {
        script.push_back({1, {0}, 0, 0, 0, 0});
        constexpr int kDetails = 63;
        for (int scan = 1; scan < scans; ++scan) {
            // Splits the coefficients 1 to 63 into ranges without gaps. Ten scans leave nine
            // shares of 7: 1 to 7, 8 to 14, up to 57 to 63. More than 64 scans would give empty
            // ranges, so `scans` must not exceed that.
            const int first = 1 + (scan - 1) * kDetails / (scans - 1);
            script.push_back({1, {0}, first, scan * kDetails / (scans - 1), 0, 0});
        }
        // Taken after the last push_back, which could move the array. The compressor keeps this
        // pointer, so the script has to outlive the compression.
        jpeg.scan_info = script.data();
        jpeg.num_scans = scans;
    }
    jpeg_start_compress(&jpeg, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width));
    for (std::size_t x = 0; x < row.size(); ++x)
        row[x] = static_cast<JSAMPLE>(x % 16 * 16);
    while (jpeg.next_scanline < jpeg.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&jpeg, rows, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    std::string file(reinterpret_cast<const char*>(bytes), size);
    std::free(bytes);
    return file;
}

TEST_F(Pictures, APackagesPictureTakesNoMoreThanTheGamesLargestWithAMargin) {
    const auto png = [this](int width) {
        writePicture("row.png", {std::vector(static_cast<std::size_t>(width), kRed)}, 1);
        return *files().read("row.png");
    };
    struct Case {
        std::string name, bytes;
        bool isRead;
    };
    // The pairs pin separate limits. 4096 * 2048 = 8,388,608 pixels pass in one scan, but 2100 *
    // 2100 = 4,410,000 fail in two. A product of pixels and scans would not explain it: 1920 *
    // 1136 in ten scans comes to 21.8 million and passes, against 8.8 million for the refused one.
    const std::vector<Case> cases{{"the longest row", png(Texture::kMaxFileSide), true},
                                  {"a longer row", png(Texture::kMaxFileSide + 1), false},
                                  {"eight million pixels", jpegOf(4096, 2048), true},
                                  {"more", jpegOf(4096, 2100), false},
                                  {"the game's largest, in ten scans", jpegOf(1920, 1136, 10), true},
                                  {"over four million pixels in two scans", jpegOf(2100, 2100, 2), false},
                                  {"as many pixels in one", jpegOf(2100, 2100), true},
                                  {"a million pixels in 64 scans", jpegOf(1100, 1100, 64), false},
                                  {"in 16", jpegOf(1100, 1100, 16), true}};
    for (const Case& each : cases)
        EXPECT_EQ(decodePicture(each.bytes, Texture::kMaxFileSide).has_value(), each.isRead) << each.name;
}

/// The bytes that a text of hexadecimal pairs spells.
std::string bytesOf(std::string_view hex) {
    std::string bytes;
    // Stops before a last digit without a partner, which is dropped. std::stoi throws on a pair
    // that does not begin with a hexadecimal digit.
    for (std::size_t at = 0; at + 1 < hex.size(); at += 2)
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16));
    return bytes;
}

TEST_F(Pictures, ADamagedOrDisguisedPictureFailsAtOnce) {
    // A PNG whose damaged colour chunk runs into the end of the bytes, and a JPEG's header around an SVG.
    const std::string endless = bytesOf(
        "89504e470d0a1a0a0000000d4948445200000010000000100803000000282d0f53000000206348524d00007a26000080840000fa00"
        "ffd8ffe000000010");
    const std::string disguised = bytesOf("ffd8ffc1d8ffc1058d0210be3c73766778");
    const std::string png = *files().read("white.png");
    const Surface surface{IMG_Load((packaged.path() / "white.png").c_str())};
    IMG_SaveJPG(surface.get(), (packaged.path() / "photo.jpg").c_str(), 95);
    const std::string jpeg = *files().read("photo.jpg");
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="9" height="9"><rect width="9"/></svg>)";
    // The 12 bytes cut from the PNG are its closing chunk and the 2 from the JPEG its end marker,
    // so even a picture with all its pixels is refused when its end is missing. The SVG is refused
    // both plain and behind the first bytes of a JPEG.
    for (const std::string& bytes :
         {endless, disguised, png.substr(0, png.size() / 2), png.substr(0, png.size() - 12),
          jpeg.substr(0, jpeg.size() / 2), jpeg.substr(0, jpeg.size() - 2), svg, "\xff\xd8\xff" + svg}) {
        EXPECT_FALSE(Texture::fromBytes(bytes)) << bytes.size() << " bytes";
    }

    writeFile("endless.png", endless);
    expectWarning("endless.png");
    put(create<Sprite>("endless.png"), {0, 0});
    EXPECT_EQ(colorAt(5, 5), kBlack);
}

TEST_F(Pictures, APngWhoseDataRunsOnPastItsPixelsIsRefusedByName) {
    struct Case {
        std::uint32_t width, height;
        int depth, colorType;
        bool interlaced;
    };
    // Small sizes test the count of expected bytes. Three pixels of 1 bit still take a whole byte,
    // and with the filter byte five rows make 10. The interlaced pictures of 3 and 2 rows have no
    // pixels in the pass that starts at row 4, which must then add nothing.
    for (const Case& kind : std::vector<Case>{{3, 5, 1, 0, false},
                                              {7, 3, 4, 3, true},
                                              {9, 9, 8, 2, true},
                                              {1, 1, 8, 6, false},
                                              {5, 2, 16, 4, true},
                                              {2048, 2048, 16, 6, false}}) {
        const std::string described = fmt::format("{}x{} of {} bits in colour type {}{}", kind.width, kind.height,
                                                  kind.depth, kind.colorType, kind.interlaced ? ", interlaced" : "");
        const auto picture = [&](std::size_t extra) {
            return pngOf(kind.width, kind.height, kind.depth, kind.colorType, kind.interlaced, extra);
        };
        // Reading the picture without extra data first shows that the refusals below come from the
        // extra bytes and not from the format.
        const std::shared_ptr<Texture> whole = Texture::fromBytes(picture(0));
        ASSERT_TRUE(whole) << described;
        EXPECT_EQ(whole->width(), static_cast<int>(kind.width));
        // A byte more than its rows, or megabytes, which libpng would inflate whole before it refused them.
        for (const std::size_t extra : {std::size_t{1}, std::size_t{8} << 20}) {
            EXPECT_FALSE(Texture::fromBytes(picture(extra), "http://pictures/endless.png")) << described;
            expectWarning("\"http://pictures/endless.png\" holds more data than its");
        }
    }
}

TEST_F(Pictures, ParticlesStayBehindAndTheBurstEnds) {
    Particles* burst =
        put(create<Particles>(ParticleSettings{.image = "white.png", .count = 3, .speed = 0}), {100, 100});
    wait(0.1);
    // With speed 0 a particle stays where it was born, so those from the first tenth of a second
    // must remain at 100 while later ones appear at 300.
    burst->setPosition({300, 100});
    wait(0.3);
    EXPECT_EQ(burst->liveCount(), 3);
    EXPECT_NE(colorAt(100, 100), kBlack);
    EXPECT_NE(display->pixel(300, 100), kBlack);
    wait(0.6);
    // The finished burst has removed itself from the scene, so `burst` must not be used from here
    // on.
    EXPECT_TRUE(scene().children().empty());
}

}  // namespace

}  // namespace vorpa
