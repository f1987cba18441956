#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <jpeglib.h>
#include <nlohmann/json.hpp>
#include <zlib.h>

#include "Tests/Support/Silence.h"

// Writes seeds for the fuzz targets into a folder of each target's name below the folder given. For the picture
// decoder, small JPEGs of each kind that it meets: baseline and progressive, in colour with each sampling and in grey,
// with restart markers and without. For each reader, files that once cost it far more than the game's own do.
namespace {

using Json = nlohmann::json;

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct Kind {
    const char* name;
    int components;
    bool progressive;
    int restartRows;
    int horizontalSampling;  ///< of the first component: 2 halves the colours' columns
    int verticalSampling;
    bool scanEachCoefficient = false;  ///< a progressive one in a scan for each coefficient of each component
    int width = 19;
    int height = 13;
    bool isFlat = false;  ///< of one grey, which a large one needs to stay small
};

/// The averages of all components in one scan, then each other coefficient of each component in a scan of its own.
std::vector<jpeg_scan_info> scanOfEachCoefficient(int components) {
    std::vector<jpeg_scan_info> scans{{components, {0, 1, 2}, 0, 0, 0, 0}};
    for (int component = 0; component < components; ++component) {
        for (int coefficient = 1; coefficient < DCTSIZE2; ++coefficient)
            scans.push_back({1, {component}, coefficient, coefficient, 0, 0});
    }
    return scans;
}

void write(const std::filesystem::path& path, const Kind& kind) {
    const int kWidth = kind.width, kHeight = kind.height;
    std::filesystem::create_directories(path.parent_path());
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return;
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    jpeg_stdio_dest(&jpeg, out);
    jpeg.image_width = kWidth;
    jpeg.image_height = kHeight;
    jpeg.input_components = kind.components;
    jpeg.in_color_space = kind.components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, 80, TRUE);
    if (kind.components == 3) {
        jpeg.comp_info[0].h_samp_factor = kind.horizontalSampling;
        jpeg.comp_info[0].v_samp_factor = kind.verticalSampling;
    }
    jpeg.restart_in_rows = kind.restartRows;
    if (kind.progressive) jpeg_simple_progression(&jpeg);
    const std::vector<jpeg_scan_info> scans = scanOfEachCoefficient(kind.components);
    if (kind.scanEachCoefficient) {
        jpeg.scan_info = scans.data();
        jpeg.num_scans = static_cast<int>(scans.size());
    }
    jpeg_start_compress(&jpeg, TRUE);
    std::vector<JSAMPLE> row(kWidth * kind.components);
    while (jpeg.next_scanline < jpeg.image_height) {
        for (std::size_t i = 0; i < row.size(); ++i)
            row[i] = kind.isFlat ? JSAMPLE{128} : static_cast<JSAMPLE>((i * 37 + jpeg.next_scanline * 11) % 256);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&jpeg, rows, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    std::fclose(out);
}

/// A PNG's chunk, with its length and check.
std::string pngChunk(const std::string& type, const std::string& data) {
    const auto bigEndian = [](std::uint32_t value) {
        return std::string{char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    };
    const std::string typed = type + data;
    const auto check = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
    return bigEndian(static_cast<std::uint32_t>(data.size())) + typed + bigEndian(static_cast<std::uint32_t>(check));
}

/// A PNG that claims 8192 by 8192 pixels and holds a few rows of them.
std::string claimingPng() {
    const std::string header{"\0\0\x20\0\0\0\x20\0\x08\x06\0\0\0", 13};
    const std::string rows(4 * (1 + 8192 * 4), '\0');
    std::string packed(compressBound(static_cast<uLong>(rows.size())), '\0');
    uLongf size = packed.size();
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(rows.data()), rows.size());
    packed.resize(size);
    return std::string{"\x89PNG\r\n\x1a\n"} + pngChunk("IHDR", header) + pngChunk("IDAT", packed) +
           pngChunk("IEND", "");
}

std::string cborOf(const Json& json) {
    std::string bytes;
    Json::to_cbor(json, bytes);
    return bytes;
}

/// A short sound whose frames go on after bytes that are none.
std::string hiddenFrames() {
    return vorpa::silentMp3(2) + std::string(4096, 'x') + vorpa::silentMp3(150);
}

/// Layouts that embed themselves, the only file that the layout target writes, or a file that it does not.
void writeLayouts(const std::filesystem::path& folder) {
    const Json self = {{"type", "embed"}, {"file", "fuzzed"}};
    Json embeds = self;
    embeds["children"] = {self, self, self};
    writeFile(folder / "embeds", cborOf(embeds));
    writeFile(folder / "label",
              cborOf({{"type", "label"}, {"text", std::string(60'000, 'x')}, {"children", {self, self}}}));
    writeFile(folder / "absent", cborOf({{"children", Json::array({{{"type", "embed"}, {"file", "absent"}}})}}));
}

/// A sheet and a font of many entries, and the sound of hidden frames, each after the byte that tells the assets target
/// its kind.
void writeAssets(const std::filesystem::path& folder) {
    constexpr std::string_view kArea =
        "<dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
        "<key>width</key><integer>8</integer><key>height</key><integer>8</integer></dict>";
    std::string sheet = "<plist><dict><key>texture</key><string>fuzzed.png</string><key>frames</key><dict>";
    for (int frame = 0; frame < 300; ++frame)
        sheet += "<key>f" + std::to_string(frame) + "</key>" + std::string{kArea};
    writeFile(folder / "sheet", "\x01" + sheet + "</dict></dict></plist>");
    std::string font = "info face=\"Many\" size=10\ncommon lineHeight=10 base=10\npage id=0 file=\"fuzzed.png\"\n";
    for (int letter = 32; letter < 900; ++letter)
        font +=
            "char id=" + std::to_string(letter) + " x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=9 page=0\n";
    writeFile(folder / "font", "\x02" + font);
    writeFile(folder / "sound", "\x03" + hiddenFrames());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::filesystem::path pictures = folder / "picture";
    for (const Kind& kind :
         {Kind{"baseline.jpg", 3, false, 0, 2, 2}, Kind{"progressive.jpg", 3, true, 0, 2, 2},
          Kind{"wide.jpg", 3, false, 0, 2, 1}, Kind{"whole.jpg", 3, true, 0, 1, 1}, Kind{"grey.jpg", 1, false, 0, 1, 1},
          Kind{"restarts.jpg", 3, false, 1, 2, 2}, Kind{"grey-progressive.jpg", 1, true, 1, 1, 1},
          Kind{"scans.jpg", 3, true, 0, 1, 1, true}, Kind{"large.jpg", 1, true, 0, 1, 1, false, 2100, 2100, true}})
        write(pictures / kind.name, kind);
    writeFile(pictures / "claiming.png", claimingPng());
    writeLayouts(folder / "layout");
    writeAssets(folder / "assets");
    writeFile(folder / "sound" / "hidden.mp3", hiddenFrames());
    return 0;
}
