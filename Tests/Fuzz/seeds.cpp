#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <jpeglib.h>

// Writes small JPEGs of each kind that the picture decoder meets into the folder given, as seeds for its fuzz target:
// baseline and progressive, in colour with each sampling and in grey, with restart markers and without.
namespace {

struct Kind {
    const char* name;
    int components;
    bool progressive;
    int restartRows;
    int horizontalSampling;  ///< of the first component: 2 halves the colours' columns
    int verticalSampling;
};

void write(const std::filesystem::path& path, const Kind& kind) {
    constexpr int kWidth = 19, kHeight = 13;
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
    jpeg_start_compress(&jpeg, TRUE);
    std::vector<JSAMPLE> row(kWidth * kind.components);
    while (jpeg.next_scanline < jpeg.image_height) {
        for (std::size_t i = 0; i < row.size(); ++i)
            row[i] = static_cast<JSAMPLE>((i * 37 + jpeg.next_scanline * 11) % 256);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&jpeg, rows, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    std::fclose(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const Kind& kind :
         {Kind{"baseline.jpg", 3, false, 0, 2, 2}, Kind{"progressive.jpg", 3, true, 0, 2, 2},
          Kind{"wide.jpg", 3, false, 0, 2, 1}, Kind{"whole.jpg", 3, true, 0, 1, 1}, Kind{"grey.jpg", 1, false, 0, 1, 1},
          Kind{"restarts.jpg", 3, false, 1, 2, 2}, Kind{"grey-progressive.jpg", 1, true, 1, 1, 1}})
        write(folder / kind.name, kind);
    return 0;
}
