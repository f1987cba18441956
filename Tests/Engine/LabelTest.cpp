/*
 * Checks how labels measure, place, wrap and outline their letters, mostly by drawing a frame and
 * looking at single pixels. A tiny bitmap font of two coloured blocks makes the expected sizes and
 * places plain sums, and the baked resources serve where a TrueType font is needed. The rest
 * covers damaged text and fonts, and the memory that a changing figure takes.
 */
#include "Engine/Graphics/FontCache.h"
#include "Engine/Nodes/Label.h"
#include "Tests/Engine/DrawingTest.h"
#include "Tests/Support/Allocations.h"

namespace vorpa {

namespace {

class Labels : public DrawingTest {
protected:
    /// A label whose "A" is a red block of 10 by 10, and whose "é" is a green one.
    Label* blockLabel(std::string_view text) {
        writePicture("blocks.png", {{kRed, kGreen}});
        // Each block is 10 wide but advances by 12, leaving a gap of 2, which the kerning closes
        // between "A" and "é": "Aé" is 12 - 2 + 12 = 22 wide.
        writeFile(
            "blocks.fnt",
            "info face=\"Two Blocks\" size=10\r\ncommon lineHeight=10 base=10\r\npage id=0 file=\"blocks.png\"\r\n"
            "char id=65 x=0 y=0 width=10 height=10 xoffset=0 yoffset=0 xadvance=12 page=0\r\n"
            "char id=233 x=10 y=0 width=10 height=10 xoffset=0 yoffset=0 xadvance=12 page=0\r\n"
            "kerning first=65 second=233 amount=-2\r\n");
        Label* label = put(create<Label>(), {0, 0});
        label->setFont("blocks.fnt");
        label->setText(text);
        return label;
    }
};

TEST_F(Labels, PlaceKernAndAlignTheirLetters) {
    Label* label = blockLabel("Aé\nA");
    EXPECT_EQ(label->contentSize(), Size(22, 20));
    label->setAlign(Align::Right);
    // Rows count from the bottom, so the first line lies at 10 to 19. The second is 12 wide, and
    // set to the right of 22 it starts at 10.
    EXPECT_EQ(colorAt(9, 15), kRed);
    EXPECT_EQ(display->pixel(10, 15), kGreen);
    EXPECT_EQ(display->pixel(9, 5), kBlack);
    EXPECT_EQ(display->pixel(10, 5), kRed);
}

TEST_F(Labels, WrapFirstAndShrinkIfTheyMust) {
    Label* label = blockLabel("AA AA AA");
    label->setBox({55, 0});
    EXPECT_EQ(label->contentSize(), Size(55, 20));

    // The wrapped lines need a height of 20, so the letters must shrink to stay within 10: row 11
    // and the columns from 55 on remain black.
    label->setBox({55, 10});
    EXPECT_EQ(colorAt(4, 5), kRed);
    for (int x = 0; x < 100; ++x)
        EXPECT_TRUE(display->pixel(x, 11) == kBlack && (x < 55 || display->pixel(x, 5) == kBlack)) << x;

    label->setBox({});
    label->setMaxWidth(20);
    EXPECT_NEAR(label->contentSize().width, 20, 0.01);
    // A shorter text returns to its natural 12 by 10, so the shrinking for the longer one is not
    // kept.
    label->setText("A");
    EXPECT_EQ(label->contentSize(), Size(12, 10));
}

TEST_F(Labels, TrueTypeHasItsOutlineAllRoundAndSurvivesAnyBytes) {
    useBakedResources();
    Label* label = scene().addChild(create<Label>("I", 100));
    label->setPosition({200, 200});
    label->setOutline(6, kRed);
    EXPECT_EQ(colorAt(200, 200), kWhite);
    for (const Vec2 way : {Vec2{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        int rim = 0;
        // Walks from the middle of the letter out past its edge. Only pure red counts, so blended
        // pixels at the rim's edges are left out of the 6.
        for (int distance = 0; distance < 80; ++distance)
            rim += display->pixel(200 + way.x * distance, 200 + way.y * distance) == kRed;
        EXPECT_NEAR(rim, 5, 1);
    }

    label->setText("??a??");
    const Size expected = label->contentSize();
    // The size matches if the stray, cut and surrogate sequences show one question mark each, two
    // on either side of the "a", and the control byte takes no width.
    label->setText(
        "\xff\xe2\x82"
        "a\x01\xed\xa0\x80\xf0");
    EXPECT_EQ(label->contentSize(), expected);
}

TEST_F(Labels, AFigureThatCountsAllocatesNothingAfterItsFirstDigit) {
    ASSERT_TRUE(allocations::countable()) << "counting needs the address sanitizer";
    useBakedResources();
    Label* label = scene().addChild(create<Label>("0", 40));
    label->setPosition({200, 200});
    // Draws once before counting, so that what the first frame sets up is not charged to the
    // figures.
    display->drawFrame();
    for (const char* figure : {"1", "23", "456", "7,890", "1,234,567,890"}) {
        allocations::reset();
        label->setText(figure);
        display->drawFrame();
        EXPECT_EQ(allocations::count(), 0) << figure;
    }
}

TEST_F(Labels, MissingAndDamagedFontsWarnByName) {
    writeFile("junk.ttf", "not a font");
    writeFile("empty.ttf", "");
    writeFile("junk.fnt", "char id=99999999999999 x=\ncommon");
    expectWarning("U+005A");
    Label* label = blockLabel("AZ");
    // The block font, padded with letters to more bytes than any font may take.
    std::string letters = *files().read("blocks.fnt");
    // The added lines are well formed, so the font can be refused for its size alone.
    while (letters.size() <= FontCache::kMaxFontBytes)
        letters += "char id=66 x=0 y=0 width=10 height=10 xoffset=0 yoffset=0 xadvance=12 page=0\r\n";
    writeFile("big.fnt", letters);
    for (const char* font : {"absent.ttf", "junk.ttf", "empty.ttf", "junk.fnt", "big.fnt"}) {
        expectWarning(font);
        label->setFont(font);
        // Where the red "A" stood nothing is drawn any more: a font that fails does not leave the
        // former one in place.
        EXPECT_EQ(colorAt(5, 5), kBlack);
    }
}

}  // namespace

}  // namespace vorpa
