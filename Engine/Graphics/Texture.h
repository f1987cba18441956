#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Engine/Graphics/SpriteFrame.h"

namespace vorpa {

class Files;
struct Pixels;
struct LaterDecoding;

/// The pixels of one picture. A file is decoded when it is first drawn.
class Texture {
public:
    /// The longest side of a package's picture and of a downloaded one: the game's longest are 1920 and 720 pixels,
    /// and a picture of 4096 by 4096 takes 64 MB.
    static constexpr int kMaxFileSide = 4096;
    static constexpr int kMaxDownloadedSide = 2048;

    /// Null, with a warning, if the file is missing or no picture. `pictures()` shares the results.
    static std::shared_ptr<Texture> fromFile(std::string_view path);
    /// The same for a file whose header gives its size, on any thread and without a warning; null for any other.
    static std::shared_ptr<Texture> fromFileHeader(const Files& files, std::string_view path);
    /// For a downloaded PNG or JPEG, which `name` tells the log of where it holds more than its pixels. Null if it is
    /// damaged or too large.
    static std::shared_ptr<Texture> fromBytes(std::string_view bytes, std::string_view name = "a picture");

    /// An empty `path` means that `pixels` are decoded already.
    Texture(std::string path, int width, int height, std::unique_ptr<Pixels> pixels);
    ~Texture();

    int width() const { return _width; }
    int height() const { return _height; }
    /// Tells this texture from every other of the run, including those that were before it at its address.
    std::uint64_t serial() const { return _serial; }

    /// For the painters: decodes the file if nothing holds its pixels. A damaged one warns once and stays blank.
    Pixels& pixels();
    /// Decodes the files of those that have not been, side by side on the processor's cores, as `pixels()` would.
    static void decodeTogether(std::span<Texture* const> textures);
    /// Has the files of those that have not been decoded on threads of their own, the largest first, while the game
    /// goes on: for what a scene shows only later. One drawn before its turn is decoded at once, or waited for. They
    /// wait for `startDecodingLater`, so that a new scene's first frame has the cores to decode what it shows.
    static void decodeLater(std::span<Texture* const> textures);
    /// Hands what waits to be decoded later to the threads for it.
    static void startDecodingLater();
    /// Returns once every file handed to `decodeLater` is decoded.
    static void finishDecodingLater();
    bool canDecodeAgain() const { return !_path.empty(); }
    /// Whether its pixels are on the graphics card, where only the thread that draws may free them.
    bool isUploaded() const;

private:
    bool isDecoded() const;
    /// Those of `textures` that are not decoded, each once, the largest first.
    static std::vector<Texture*> undecoded(std::span<Texture* const> textures);
    std::int64_t area() const { return std::int64_t{_width} * _height; }
    /// Its file's pixels, from the decoding handed on for later if there is one, once that is done.
    std::unique_ptr<Pixels> decodeOwnFile() const;
    /// Its file's bytes, unless the decoding handed on for later is begun: then that, to wait for.
    std::variant<std::shared_ptr<LaterDecoding>, std::string> claimOwnFile() const;
    void takeDecoded(std::unique_ptr<Pixels> pixels);

    std::uint64_t _serial;
    std::string _path;
    int _width;
    int _height;
    std::unique_ptr<Pixels> _pixels;
    std::shared_ptr<LaterDecoding> _later;
    bool _damaged = false;
};

}  // namespace vorpa
