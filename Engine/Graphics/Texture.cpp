#include "Engine/Graphics/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include <SDL.h>
#include <sys/mman.h>

#include "Engine/Base/Log.h"
#include "Engine/Graphics/PackedPixels.h"
#include "Engine/Graphics/PictureCache.h"
#include "Engine/Graphics/PictureDecoder.h"
#include "Engine/Graphics/Pixels.h"
#include "Engine/Platform/BackgroundWork.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/WorkerPool.h"

namespace vorpa {

namespace {

std::uint64_t nextSerial() {
    static std::atomic<std::uint64_t> made{0};
    return ++made;
}

/// Long enough for the size in the header of a PNG or of a baked picture.
constexpr std::size_t kHeaderLength = 24;

struct Dimensions {
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    bool within(std::uint32_t side) const { return width > 0 && height > 0 && width <= side && height <= side; }
};

std::uint32_t bigEndian(std::string_view bytes, std::size_t at, std::size_t length) {
    std::uint32_t value = 0;
    for (const char byte : bytes.substr(at, length))
        value = value << 8 | static_cast<std::uint8_t>(byte);
    return value;
}

Dimensions pngDimensions(std::string_view bytes) {
    if (bytes.size() < kHeaderLength || !bytes.starts_with("\x89PNG") || bytes.substr(12, 4) != "IHDR") return {};
    return {bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4)};
}

/// The size that a file's header gives, of a baked picture or a PNG.
Dimensions fileDimensions(std::string_view header) {
    if (const auto size = packed::sizeOf(header)) return {size->width, size->height};
    return pngDimensions(header);
}

/// A PNG or a JPEG, as its header claims, of no side over `maxSide`.
std::unique_ptr<Pixels> decode(std::string_view bytes, int maxSide, std::string_view name) {
    std::optional<DecodedPicture> picture = decodePicture(bytes, maxSide, name);
    Surface surface;
    if (picture) {
        // Borrows the decoded rows, which outlive it: `Pixels` converts them into a surface of its own.
        surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(picture->rgba.data(), picture->width, picture->height, 32,
                                                         picture->width * 4, SDL_PIXELFORMAT_RGBA32));
    }
    return std::make_unique<Pixels>(std::move(surface));
}

/// Memory for the pixels of a picture. That of a large one lies in pages of 2 MiB where the system offers them: the
/// system sets up each page of fresh memory when it is first written, and setting up the 512 small pages of 2 MiB
/// costs several times more than inflating their pixels. It is freed as any other surface's pixels are.
void* pixelMemory(std::size_t bytes) {
    constexpr std::size_t kLargePage = std::size_t{2} << 20;
    if (bytes < kLargePage) return SDL_malloc(bytes);
    void* memory = nullptr;
    if (posix_memalign(&memory, kLargePage, bytes) != 0) return nullptr;
#if defined(MADV_HUGEPAGE)
    madvise(memory, bytes, MADV_HUGEPAGE);  // only a hint: without large pages it changes nothing
#endif
    return memory;
}

/// A surface of premultiplied ARGB whose pixels are left as the allocator gives them, for a picture that is about to
/// fill them all: clearing them first would cost as much as a quarter of the decoding.
Surface unclearedSurface(int width, int height) {
    constexpr int kBytesPerPixel = 4;
    void* pixels = pixelMemory(static_cast<std::size_t>(width) * height * kBytesPerPixel);
    if (!pixels) return {};
    Surface surface{SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * kBytesPerPixel,
                                                       SDL_PIXELFORMAT_ARGB8888)};
    if (!surface) {
        SDL_free(pixels);
        return {};
    }
    // The surface owns its pixels from now on, as one that SDL had allocated: freeing it frees them.
    surface->flags &= ~SDL_PREALLOC;
    return surface;
}

/// A surface for a baked picture of that size, if it may be that large.
Surface surfaceFor(const packed::Size& size) {
    const Dimensions dimensions{size.width, size.height};
    if (!dimensions.within(Texture::kMaxFileSide)) return {};
    return unclearedSurface(static_cast<int>(size.width), static_cast<int>(size.height));
}

/// The rows of a surface of four bytes a pixel lie without gaps.
std::span<std::uint32_t> wordsOf(const Surface& surface) {
    if (!surface) return {};
    return {static_cast<std::uint32_t*>(surface->pixels), static_cast<std::size_t>(surface->w) * surface->h};
}

/// A picture that the bake made, or any PNG or JPEG that replaces one.
std::unique_ptr<Pixels> decodeFile(std::string_view bytes, std::string_view name = "a picture") {
    const std::optional<packed::Size> packedSize = packed::sizeOf(bytes);
    if (!packedSize) return decode(bytes, Texture::kMaxFileSide, name);
    Surface surface = surfaceFor(*packedSize);
    if (surface && !packed::unpack(bytes, wordsOf(surface))) surface.reset();
    return Pixels::premultiplied(std::move(surface));
}

void noteDamaged(std::string_view asked, const std::string& fullPath) {
    logging::warn("The picture \"{}\" is damaged", asked);
    pictures().noteDamaged(fullPath);
}

std::shared_ptr<Texture> textureOf(std::string path, std::unique_ptr<Pixels> pixels) {
    const SDL_Surface* surface = pixels->surface.get();
    if (!surface) return nullptr;
    return std::make_shared<Texture>(std::move(path), surface->w, surface->h, std::move(pixels));
}

}  // namespace

/// A file handed on to be decoded later, which whichever thread comes to it first decodes: one of the threads for
/// later, or the main thread or a thread of the pool that needs it at once.
struct LaterDecoding {
    enum State : int { kWaiting, kDecoding, kDone };

    explicit LaterDecoding(std::string file) : path(std::move(file)) {}

    /// Whether the calling thread is the one to decode the file.
    bool take() {
        int waiting = kWaiting;
        return state.compare_exchange_strong(waiting, kDecoding);
    }
    void decode() {
        pixels = decodeFile(readFile(path).value_or(""), path);
        state = kDone;
        state.notify_all();
    }
    /// Once taken: waits for the thread that took it.
    std::unique_ptr<Pixels> result() {
        state.wait(kDecoding);
        return std::move(pixels);
    }

    const std::string path;
    std::atomic<int> state = kWaiting;
    std::unique_ptr<Pixels> pixels;
};

namespace {

/// A texture decoded when first drawn, for a file whose header gives its size.
std::shared_ptr<Texture> undecodedOf(const Files::Found& file) {
    const Dimensions size = fileDimensions(file.bytes);
    if (!size.within(Texture::kMaxFileSide)) return nullptr;
    return std::make_shared<Texture>(file.path.string(), size.width, size.height, nullptr);
}

}  // namespace

std::shared_ptr<Texture> Texture::fromFile(std::string_view path) {
    const std::optional<Files::Found> file = files().readFound(path, kHeaderLength);
    if (!file) {
        logging::warn("The picture \"{}\" is missing", path);
        return nullptr;
    }
    if (auto texture = undecodedOf(*file)) return texture;
    auto texture = textureOf(file->path.string(), decodeFile(readFile(file->path).value_or(""), file->path.string()));
    if (!texture) noteDamaged(path, file->path.string());
    return texture;
}

std::shared_ptr<Texture> Texture::fromFileHeader(const Files& files, std::string_view path) {
    const std::optional<Files::Found> file = files.readFound(path, kHeaderLength);
    return file ? undecodedOf(*file) : nullptr;
}

std::shared_ptr<Texture> Texture::fromBytes(std::string_view bytes, std::string_view name) {
    return textureOf({}, decode(bytes, kMaxDownloadedSide, name));
}

Texture::Texture(std::string path, int width, int height, std::unique_ptr<Pixels> pixels)
    : _serial(nextSerial()), _path(std::move(path)), _width(width), _height(height), _pixels(std::move(pixels)) {}

Texture::~Texture() = default;

bool Texture::isUploaded() const {
    return _pixels && _pixels->isUploaded();
}

bool Texture::isDecoded() const {
    return _pixels && (_pixels->surface || _pixels->isUploaded() || _damaged);
}

std::variant<std::shared_ptr<LaterDecoding>, std::string> Texture::claimOwnFile() const {
    if (_later && !_later->take()) return _later;
    return readFile(_path).value_or("");
}

std::unique_ptr<Pixels> Texture::decodeOwnFile() const {
    if (!_later) return decodeFile(readFile(_path).value_or(""), _path);
    if (_later->take()) _later->decode();
    return _later->result();
}

void Texture::takeDecoded(std::unique_ptr<Pixels> pixels) {
    _later.reset();
    _pixels = std::move(pixels);
    _damaged = !_pixels->surface;
    if (_damaged) noteDamaged(_path, _path);
}

Pixels& Texture::pixels() {
    if (!isDecoded()) takeDecoded(decodeOwnFile());
    return *_pixels;
}

std::vector<Texture*> Texture::undecoded(std::span<Texture* const> textures) {
    std::vector<Texture*> pending;
    for (Texture* texture : textures) {
        if (!texture->isDecoded() && std::ranges::find(pending, texture) == pending.end()) pending.push_back(texture);
    }
    // The largest first, so that no thread is left with a large one when the others are done.
    std::ranges::stable_sort(pending, std::greater{}, [](const Texture* texture) { return texture->area(); });
    return pending;
}

namespace {

/// A file being decoded together with others: a baked picture band by band, each band a job of its own, so that a
/// single large picture is shared out too, and any other file whole as one job.
struct TogetherDecoding {
    /// A file that another thread decodes already, to wait for, or one to decode here.
    explicit TogetherDecoding(std::shared_ptr<LaterDecoding> elsewhere) : decodedElsewhere(std::move(elsewhere)) {}
    explicit TogetherDecoding(std::string file) : bytes(std::move(file)) {
        bands = packed::bandsOf(bytes);
        if (bands) surface = surfaceFor(bands->size);
        if (surface) bandIsRead.assign(bands->count(), 0);
    }

    bool isInBands() const { return static_cast<bool>(surface); }
    std::size_t jobs() const { return isInBands() ? bands->count() : 1; }
    std::int64_t pixelsOf(std::size_t job, std::int64_t area) const {
        return isInBands() ? std::int64_t{bands->rows(job)} * bands->size.width : area;
    }

    void run(std::size_t job) {
        if (isInBands())
            bandIsRead[job] = packed::unpackBand(*bands, job, wordsOf(surface));
        else if (decodedElsewhere)
            pixels = decodedElsewhere->result();
        else
            pixels = decodeFile(bytes);  // named when it is found damaged
    }

    std::unique_ptr<Pixels> result() {
        if (!isInBands()) return std::move(pixels);
        if (std::ranges::find(bandIsRead, 0) != bandIsRead.end()) surface.reset();
        return Pixels::premultiplied(std::move(surface));
    }

    std::shared_ptr<LaterDecoding> decodedElsewhere;
    std::string bytes;
    std::optional<packed::Bands> bands;    ///< point into `bytes`
    Surface surface;                       ///< only for a baked picture, decoded band by band
    std::vector<std::uint8_t> bandIsRead;  ///< one byte each, as each band is read on a thread of its own
    std::unique_ptr<Pixels> pixels;
};

}  // namespace

void Texture::decodeTogether(std::span<Texture* const> textures) {
    const std::vector<Texture*> pending = undecoded(textures);
    // The files are read first, on the cores, so that the bands of a large picture can then be decoded side by side.
    std::vector<std::variant<std::shared_ptr<LaterDecoding>, std::string>> files = WorkerPool::shared().makeEach(
        std::span{pending}, [](const Texture* texture) { return texture->claimOwnFile(); });
    std::vector<TogetherDecoding> decodings;
    decodings.reserve(pending.size());
    struct Job {
        std::size_t decoding;
        std::size_t part;
        std::int64_t pixels;
    };
    std::vector<Job> jobs;
    for (std::size_t index = 0; index < pending.size(); ++index) {
        std::visit([&](auto& file) { decodings.emplace_back(std::move(file)); }, files[index]);
        for (std::size_t part = 0; part < decodings.back().jobs(); ++part)
            jobs.push_back({index, part, decodings.back().pixelsOf(part, pending[index]->area())});
    }
    // The largest first, so that no thread is left with a large one when the others are done.
    std::ranges::stable_sort(jobs, std::greater{}, &Job::pixels);
    shareOnEveryThread(jobs.size(), [&](std::size_t index) { decodings[jobs[index].decoding].run(jobs[index].part); });
    // What a texture keeps, and any warning, is set here.
    for (std::size_t index = 0; index < pending.size(); ++index)
        pending[index]->takeDecoded(decodings[index].result());
}

namespace {

/// What is handed on for later and not yet given to the threads for later: a frame draws first.
std::vector<std::weak_ptr<LaterDecoding>>& heldForLater() {
    static std::vector<std::weak_ptr<LaterDecoding>> held;
    return held;
}

}  // namespace

void Texture::decodeLater(std::span<Texture* const> textures) {
    for (Texture* texture : undecoded(textures)) {
        if (texture->_later) continue;
        texture->_later = std::make_shared<LaterDecoding>(texture->_path);
        heldForLater().push_back(texture->_later);
    }
}

void Texture::startDecodingLater() {
    for (std::weak_ptr<LaterDecoding>& handed : heldForLater()) {
        // A texture that goes before its turn has no more use for its pixels.
        BackgroundWork::shared().add([handed = std::move(handed)] {
            if (const auto later = handed.lock(); later && later->take()) later->decode();
        });
    }
    heldForLater().clear();
}

void Texture::finishDecodingLater() {
    startDecodingLater();
    BackgroundWork::shared().finish();
}

}  // namespace vorpa
