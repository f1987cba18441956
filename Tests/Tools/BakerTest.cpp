/*
 * Tests the baker from outside: each test writes YAML sources into a temporary folder, runs the
 * vorpa-bake program there as a child process, and checks the files and the log that it leaves.
 * The output and cache folders live beside the sources, so a second bake within a test builds on
 * the first, while another test starts from nothing. Pictures are compared by single pixels,
 * layouts as JSON, and sounds by their bytes or length.
 */
#include <fstream>

#include <SDL2/SDL_image.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <zip.h>

#include "Engine/Audio/Mp3.h"
#include "Engine/Graphics/PackedPixels.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/TempFolder.h"
#include "Rules/Machines/VevurAzedo.h"
#include "Rules/Machines/ZezadivEze.h"

namespace vorpa {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

constexpr std::uint32_t kRed = 0xffff0000;
constexpr std::uint32_t kBlue = 0xff0000ff;

/// A baked picture's pixels, as 0xAARRGGBB from the top left, premultiplied unless it is a PNG.
class Pixels {
public:
    // Tries the packed format first and leaves whatever it does not recognise to SDL_image. Both
    // ways end in ARGB8888, so `at` reads them alike. A missing file reads as empty, falls through
    // to IMG_Load and throws there.
    explicit Pixels(const fs::path& file) {
        const std::string bytes = readFile(file).value_or("");
        if (const auto size = packed::sizeOf(bytes)) {
            _surface = {SDL_CreateRGBSurfaceWithFormat(0, size->width, size->height, 32, SDL_PIXELFORMAT_ARGB8888),
                        SDL_FreeSurface};
            // One span can cover the whole picture because rows of 32-bit pixels need no padding;
            // `at` counts on the same when it steps by the width.
            const std::span pixels{static_cast<std::uint32_t*>(_surface->pixels),
                                   std::size_t{size->width} * size->height};
            if (!packed::unpack(bytes, pixels)) throw std::runtime_error("damaged: " + file.string());
            return;
        }
        const std::shared_ptr<SDL_Surface> loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
        if (!loaded) throw std::runtime_error(IMG_GetError());
        _surface = {SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface};
    }

    std::pair<int, int> size() const { return {_surface->w, _surface->h}; }
    // Nothing checks the range, so callers must stay within `size`. In a picture 40 wide, (2, 37)
    // is element 37 * 40 + 2 = 1482.
    std::uint32_t at(int x, int y) const { return static_cast<std::uint32_t*>(_surface->pixels)[y * _surface->w + x]; }

private:
    std::shared_ptr<SDL_Surface> _surface;
};

/// Runs the baker as the build does, on sources in a folder of the test's own.
class Baker : public testing::Test {
protected:
    void source(const std::string& name, std::string_view text) { _folder.write("Assets/" + name, text); }

    /// What the baker printed.
    std::string bake(bool succeeds = true) {
        // The baker is expected in the same folder as the running test program, wherever that was
        // built.
        const fs::path program = fs::read_symlink("/proc/self/exe").replace_filename("vorpa-bake");
        // The shell changes folder first, which makes the paths in messages relative, such as
        // Assets/A.yaml:1. `out` must exist before the baker starts, because the shell opens the
        // log inside it. Errors and normal output share that log.
        const std::string command = fmt::format("cd '{}' && mkdir -p out && '{}' --out out --cache cache >out/log 2>&1",
                                                _folder.path().string(), program.string());
        // A bake that ends otherwise than expected fails the test with its log but does not stop
        // it.
        EXPECT_EQ(std::system(command.c_str()) == 0, succeeds) << read("log");
        return read("log");
    }

    fs::path out(const std::string& path) const { return _folder.path() / "out" / path; }

    // A file that does not exist reads as an empty string, so a comparison with expected text
    // fails without an exception.
    std::string read(const std::string& path) const {
        std::ifstream file(out(path), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    // Lists names in the archive's own order, which lets a test check that order too.
    std::vector<std::string> entriesOf(const std::string& archive) const {
        const std::shared_ptr<zip_t> zip(zip_open(out(archive).c_str(), ZIP_RDONLY, nullptr), zip_discard);
        std::vector<std::string> names;
        for (zip_int64_t index = 0; index < zip_get_num_entries(zip.get(), 0); ++index) {
            names.emplace_back(zip_get_name(zip.get(), index, 0));
        }
        return names;
    }

private:
    TempFolder _folder;
};

// The template's defaults build on each other: step is 10, so y is 20 and x is (1 + 2) * -10 =
// -30. The price 20 fails the condition, yet it keeps its place in the count, so the rows are
// _row00 and _row02. The nested list is flattened, which makes the button the third child. The
// range 2..2 includes its end and yields the one track _row02.
TEST_F(Baker, UnfoldsTemplatesAcrossFilesIntoALayout) {
    source("Kit.yaml", R"(
values:
  theme: {prices: [1500, 20, 2500000]}
templates:
  row:
    params: {price: required, step: 10, y: ${step * 2}}
    body: {text: $${commas(price)}, at: [${(1 + 2) * -step}, $y]}
)");
    source("Shop.yaml", R"(
outputs:
  res/Shop/:
    Shop.lytb:
      class: Shop
      children:
        - {for: {p: $theme.prices}, if: ${p > 100}, use: row, price: $p, member: _row${pad(p_index, 2)}}
        - [{handler: touchBuy, color: white, image: {rect: [4, 2], fill: "#f00"}}]
      timelines: {idle: {tracks: {for: {i: 2..2}, _row0${i}: {scale: [[0, 1, backOut], [1, 2]]}}}}
)");
    bake();
    json layout = json::from_cbor(read("res/Shop/Shop.lytb"));
    const std::string picture = layout["children"][2]["image"];
    EXPECT_THAT(picture, StartsWith("res/Shop/"));
    EXPECT_EQ(Pixels(out(picture)).size(), std::pair(4, 2));
    // The picture's file name is the baker's choice, so it is checked by its folder above and
    // taken out before the exact comparison.
    layout["children"][2].erase("image");
    EXPECT_EQ(layout, json::parse(R"({"class": "Shop", "children": [
        {"type": "label", "member": "_row00", "text": "$1,500", "at": [-30, 20]},
        {"type": "label", "member": "_row02", "text": "$2,500,000", "at": [-30, 20]},
        {"type": "button", "handler": "touchBuy", "color": "#ffffff"}],
        "timelines": {"idle": {"tracks": {"_row02": {"scale": [[0, 1, "backOut"], [1, 2]]}}}}})"));
}

// Drawing starts from the centre with y upwards, while `at` counts from the top left. The square
// at [0, 15] on a 40 by 40 picture is therefore centred on pixel (20, 5). A wedge turned by 90
// degrees points right, so (35, 20) is blue and (5, 20) stays empty. The SVG keeps its own
// downward y: its square fills rows 34 to 39, where (2, 37) lies.
TEST_F(Baker, PicturesPointUpAndTurnClockwise) {
    source("Art.yaml", R"(
let:
  art:
    size: [40, 40]
    draw:
      - {rect: 6, at: [0, 15], fill: "#f00", shadow: 2}
      - {wedge: 20, angle: 40, rotation: 90, fill: "#00f"}
      - {size: [40, 40], svg: <rect y="34" width="6" height="6" fill="red"/>}
outputs:
  res/art.png: $art
  server/pictures/art.png: $art
  res/motif.png: {motif: 🟥, height: 40, size: 40}
  res/fitted.png: {text: A TITLE THAT IS FAR TOO LONG FOR ITS PLACE, fontSize: 80, maxWidth: 100}
)");
    bake();
    EXPECT_TRUE(packed::sizeOf(read("res/art.png"))) << "what the game reads is packed";
    EXPECT_THAT(read("server/pictures/art.png"), StartsWith("\x89PNG")) << "what it downloads is a PNG";
    for (const char* picture : {"res/art.png", "server/pictures/art.png"}) {
        const Pixels art(out(picture));
        EXPECT_EQ(art.at(20, 5), kRed) << picture;
        EXPECT_EQ(art.at(35, 20), kBlue) << picture;
        EXPECT_EQ(art.at(2, 37), kRed) << picture;
        EXPECT_EQ(art.at(5, 20), 0U) << picture;
    }
    const Pixels art(out("res/art.png"));
    for (int y = 0; y < art.size().second; ++y) {
        for (int x = 0; x < art.size().first; ++x) {
            const std::uint32_t pixel = art.at(x, y);
            // The shifts pick blue, green and red. Premultiplied, 0x80800000 passes and 0x80ff0000
            // does not; the soft shadow supplies the half-clear pixels that make this worth
            // checking.
            for (const int shift : {0, 8, 16})
                ASSERT_LE(pixel >> shift & 0xff, pixel >> 24)
                    << "no colour above its alpha, shadow and all, at " << x << ", " << y;
        }
    }
    // As a plain number, a greater pixel must have full alpha and a red of at least 0xc0.
    EXPECT_GT(Pixels(out("res/motif.png")).at(20, 20), 0xffc00000) << "a motif keeps its colours";
    EXPECT_NEAR(Pixels(out("res/fitted.png")).size().first, 100, 2);
}

TEST_F(Baker, MakesSheetsFontsSoundsAndTexts) {
    source("All.yaml", R"(
outputs:
  res/:
    sheet.plist: {frames: {a.png: {rect: [8, 4], fill: "#f00"}, b.png: {rect: [3, 5], fill: "#00f"}}}
    money.fnt: {chars: "1$", fontSize: 20}
    plain.ttf: {font: plain}
    tick.mp3: {seconds: 0.1, tracks: [{drum: rim, notes: x}]}
  server/page.html: [<p>, ${6 * 7}, </p>]
)");
    bake();
    pugi::xml_document sheet;
    ASSERT_TRUE(sheet.load_file(out("res/sheet.plist").c_str()));
    // Finds b.png in the sheet, then the first such key after it, then the first integer after
    // that. The query relies on document order, so it cannot pick up the numbers of a.png, which
    // stands earlier.
    const auto frame = [&](std::string_view key) {
        const auto query = fmt::format("//key[.='b.png']/following::key[.='{}']/following::integer", key);
        return sheet.select_node(query.c_str()).node().text().as_int();
    };
    const Pixels texture(out("res/sheet.png"));
    EXPECT_EQ(texture.at(frame("x") + frame("width") / 2, frame("y") + frame("height") / 2), kBlue);
    // The pixel just left of the frame must be clear, so that a neighbour's colour does not bleed
    // into it when it is drawn.
    EXPECT_EQ(texture.at(frame("x") - 1, frame("y") + 2), 0U);

    // Character 36 is the dollar sign.
    EXPECT_THAT(read("res/money.fnt"), AllOf(HasSubstr("file=\"money.png\""), HasSubstr("char id=36 ")));
    EXPECT_GT(Pixels(out("res/money.png")).size().second, 10);
    EXPECT_THAT(read("res/plain.ttf"), HasSubstr("glyf"));
    EXPECT_GT(read("res/tick.mp3").size(), 500U);
    // The parts of a list are joined with nothing between them, and the expression becomes its
    // result.
    EXPECT_EQ(read("server/page.html"), "<p>42</p>");
}

// In A minor the first chord is A C E and the fourth D F A. Counted in C major these are the
// degrees 6 1 3 and 2 4 6, which the second file spells out. The third raises C and F by a sharp,
// which turns both chords major.
TEST_F(Baker, DegreesFollowTheKeyScaleAndChordsAndALoopHasNoPadding) {
    source("A.yaml", R"(outputs:
  res/follows.mp3: {loop: true, key: A, scale: minor, chords: 1 4, tracks: [{follow: true, step: 0.5, notes: 1 3+5}]}
  res/spelt.mp3: {loop: true, bars: 2, tracks: [{step: 0.5, notes: "6, 1+3 | 2 4+6"}]}
  res/major.mp3: {loop: true, bars: 2, tracks: [{step: 0.5, notes: "6, #1+3 | 2 #4+6"}]})");
    bake();
    // Compared inside EXPECT_TRUE, so that a failure does not print two whole sound files.
    EXPECT_TRUE(read("res/follows.mp3") == read("res/spelt.mp3"));
    EXPECT_FALSE(read("res/follows.mp3") == read("res/major.mp3"));
    // The match is exact: silence added at either end of the loop, however short, would fail it.
    EXPECT_EQ(mp3Duration(read("res/follows.mp3")), 4.0);
}

// A machine's pay lines are drawn from the lines that its rules read: the three-reel machines' one middle row, whose
// badges stand level with it, and all forty of a five-reel machine.
TEST_F(Baker, EachMachineHasTheLinesThatItsRulesRead) {
    source("Lines.yaml", R"(
outputs:
  server/:
    for: {machine: [VevurAzedo, VozuvIduvo, ZezadivEze]}
    let: {table: "${tables.machineLines[machine]}"}
    ${machine}.txt:
      - {for: {line: $table.rows}, do: "${join(line, '')} "}
      - "| ${join(table.badges[0][0], ',')} ${join(table.badges[0][1], ',')} | ${len(table.shifts)}"
)");
    bake();
    // Writes each line as its row digits and a space, so the middle row of three reels gives "111
    // ". It stops at `linesRead`, since only those lines count for the rules.
    const auto expected = [](const rules::MachineRules& rules) {
        std::string text;
        for (int line = 0; line < rules.linesRead(); ++line) {
            for (const rules::Cell cell : rules.lines[line])
                text += std::to_string(cell.row);
            text += ' ';
        }
        return text;
    };
    EXPECT_EQ(read("server/VevurAzedo.txt"), expected(rules::kVevurAzedo) + "| 0,0 0,0 | 1");
    EXPECT_EQ(read("server/VozuvIduvo.txt"), "111 | 0,0 0,0 | 1");
    EXPECT_THAT(read("server/ZezadivEze.txt"), StartsWith(expected(rules::kZezadivEze) + "| "));
    // The last figure is the number of shifts, one for each of the forty lines.
    EXPECT_THAT(read("server/ZezadivEze.txt"), testing::EndsWith(" | 40"));
}

TEST_F(Baker, BakesOnlyWhatChangedAndRemovesTheRest) {
    source("A.yaml", "outputs: {res/a.png: {rect: 4}, res/b.png: {rect: 6}, res/c.png: {rect: 8}}");
    EXPECT_THAT(bake(), StartsWith("baked 3 files (0 from the cache)"));
    // Blank lines and 2 + 2 in place of 4 change the source but not what it evaluates to, so
    // nothing is baked.
    source("A.yaml", "\n\noutputs: {res/a.png: {rect: ${2 + 2}}, res/b.png: {rect: 6}, res/c.png: {rect: 8}}");
    EXPECT_THAT(bake(), StartsWith("baked 0 files"));
    source("A.yaml", "outputs: {res/a.png: {rect: 4}, res/b.png: {rect: 8}}");
    // b.png now asks for the content that c.png had in the first bake, so it comes from the cache:
    // the cache goes by content, not by output path. a.png is unchanged and not counted, and c.png
    // is removed.
    EXPECT_THAT(bake(), StartsWith("baked 1 files (1 from the cache), removed 1"));
    EXPECT_FALSE(fs::exists(out("res/c.png")));

    source("Overrides/res/a.png", "by hand");
    bake();
    EXPECT_EQ(read("res/a.png"), "by hand");
    // The path climbs out of `out` because the folder itself is private to the fixture.
    fs::remove_all(out("../Assets/Overrides"));
    bake();
    // With the override gone, the baked picture of 4 by 4 must come back, though A.yaml did not
    // change.
    EXPECT_EQ(Pixels(out("res/a.png")).size(), std::pair(4, 4));
}

TEST_F(Baker, APackageAndItsVersionFollowFromItsContent) {
    source("A.yaml", "packages: {Frog: Frog_ver.txt}\noutputs: {Frog/a.png: {rect: 4}}");
    source("B.yaml", "outputs: {Frog/deep/b.txt: one}");
    bake();
    // Outputs from two source files meet in one package, sorted by path, and the loose folder is
    // not left in `out`.
    EXPECT_THAT(entriesOf("server/packages/Frog.zip"), ElementsAre("Frog/a.png", "Frog/deep/b.txt"));
    EXPECT_FALSE(fs::exists(out("Frog")));
    const std::string archive = read("server/packages/Frog.zip");
    const std::string version = read("server/packages/Frog_ver.txt");
    // The round trip holds only for a plain decimal number that fits an int, with no sign, leading
    // zero or line break.
    EXPECT_EQ(std::to_string(std::abs(std::stoi(version))), version);

    source("B.yaml", "outputs: {Frog/deep/b.txt: two}");
    bake();
    EXPECT_NE(read("server/packages/Frog_ver.txt"), version);

    source("B.yaml", "outputs: {Frog/deep/b.txt: one}");
    bake();
    // Going back to the old content must give the old archive byte for byte, so nothing that
    // differs between runs, such as the time of baking, may enter it.
    EXPECT_EQ(read("server/packages/Frog.zip"), archive);
    EXPECT_EQ(read("server/packages/Frog_ver.txt"), version);
}

TEST_F(Baker, AnErrorNamesItsFileAndLineAndKeepsEarlierOutputs) {
    // Pairs a faulty third line with a part of the message it must cause. Some faults are subtle:
    // in {text: 1,000} the comma ends the value, which leaves a key 000 without one.
    const std::pair<std::string_view, std::string_view> kMistakes[] = {
        {"res/b.png: {rect: [1, 2}", "flow"},
        {"res/b.png: {rect: ${1 +}}", "cannot read the expression"},
        {"res/b.png: {rect: $side}", "unknown name 'side'"},
        {"res/b.png: {use: nothing}", "unknown template 'nothing'"},
        {"res/b.png: {use: box}", "'side' is required"},
        {"res/b.png: {use: endless}", "uses itself"},
        {"res/b.png: {rect: 4, fil: red}", "unknown key 'fil'"},
        {"res/b.png: {rect: 4, fill: reed}", "expected a colour"},
        {"res/b.png: {text: 1,000}", "'000' has no value"},
        {"res/b.mp3: {tracks: 3}", "b.mp3"},
        {"res/b.mp3: {tracks: [{instrument: kazoo}]}", "track 1: unknown instrument"},
        {"res/b.mp3: {tracks: [{notes: 1 2y}]}", "cannot read the note"},
        {"res/b.mp3: {tracks: [{notes: .}]}", "silent"},
        {"res/b.lytb: {type: spirit}", "unknown type 'spirit'"},
        {"res/b.lytb: {children: [{type: label, image: a.png}]}", "unknown key 'image'"},
        {"res/b.lytb: {autoplay: idle}", "no timeline is called"},
        {"res/b.lytb: {timelines: {a: {tracks: {ghost: {scale: [[0, 1]]}}}}}", "no node has the id 'ghost'"},
        {"res/b.lytb: {timelines: {a: {tracks: {root: {scale: [[0, 1, sine]]}}}}}", "unknown easing"},
        {"res/../b.png: {rect: 4}", "is not inside"},
        {"Typo/b.png: {rect: 4}", "is not inside"},
        {"res/a.png: {rect: 6}", "already made at Assets/A.yaml:1"},
    };
    source("A.yaml", R"(outputs: {res/a.png: {rect: 4}}
templates: {box: {params: {side: required}, body: {rect: $side}}, endless: {body: {use: endless}}})");
    source("Shop/B.yaml", "outputs: {res/earlier.txt: kept}");
    bake();
    for (const auto& [line, message] : kMistakes) {
        source("Shop/B.yaml", fmt::format("outputs:\n  res/fine.txt: ${{1 + 1}}\n  {}\n", line));
        EXPECT_THAT(bake(false), AllOf(StartsWith("Assets/Shop/B.yaml:3: "), HasSubstr(std::string{message}))) << line;
    }
    // No faulty source lists this file any more, so a bake that cleaned up before it failed would
    // have removed it.
    EXPECT_EQ(read("res/earlier.txt"), "kept");
}

}  // namespace
}  // namespace vorpa
