/*
 * Measures an MP3 by walking its frame headers, without decoding audio. After a leading tag is
 * skipped, each header yields the frame's size, which leads to the next header, and its samples,
 * which are summed. The samples that a decoder drops are taken off, and the first frame's rate
 * turns the rest into seconds.
 */
#include "Engine/Audio/Mp3.h"

#include <algorithm>
#include <cstdint>

namespace vorpa {
namespace {

constexpr std::size_t kTagHeaderSize = 10;
constexpr std::size_t kFrameHeaderSize = 4;
/// What may follow the last frame: a title tag at the end, or a frame cut short.
constexpr std::size_t kMaxTailBytes = 2048;

struct FrameHeader {
    std::size_t size;
    int samples;
    int sampleRate;
};

/// The number in the first `count` bytes, of which only the low `bits` of each count.
std::uint32_t bigEndian(std::string_view bytes, std::size_t count, int bits = 8) {
    std::uint32_t value = 0;
    // The mask also undoes the sign extension of a negative char.
    for (const char byte : bytes.substr(0, count))
        value = value << bits | (byte & ((1 << bits) - 1));
    return value;
}

std::string_view withoutTitleTag(std::string_view file) {
    if (file.size() < kTagHeaderSize || !file.starts_with("ID3")) return file;
    // The tag's length has 7 bits to a byte: 0, 0, 2, 1 means 2 * 128 + 1 = 257, so 267 bytes go
    // with the header. The bound keeps substr from throwing when a tag claims more than the file
    // holds.
    return file.substr(std::min(file.size(), kTagHeaderSize + bigEndian(file.substr(6), 4, 7)));
}

std::optional<FrameHeader> readFrameHeader(std::string_view bytes) {
    constexpr int kMpeg1Kilobits[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    constexpr int kMpeg2Kilobits[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    constexpr int kSampleRates[4][4] = {{11025, 12000, 8000}, {}, {22050, 24000, 16000}, {44100, 48000, 32000}};
    constexpr std::uint32_t kLayer3Mask = 0xffe60000;
    constexpr std::uint32_t kLayer3 = 0xffe20000;

    const std::uint32_t header = bigEndian(bytes, kFrameHeaderSize);
    // Fewer than four bytes give a number below 2^24, which cannot match, so the end of the file
    // stops here too.
    if ((header & kLayer3Mask) != kLayer3) return std::nullopt;
    const std::uint32_t version = header >> 19 & 3;
    const bool isMpeg1 = version == 3;
    const int kilobits = (isMpeg1 ? kMpeg1Kilobits : kMpeg2Kilobits)[header >> 12 & 15];
    const int sampleRate = kSampleRates[version][header >> 10 & 3];
    // Zeros in the tables stand for indexes without a usable value; refusing them also keeps the
    // division below from a zero rate.
    if (kilobits == 0 || sampleRate == 0) return std::nullopt;

    const int samples = isMpeg1 ? 1152 : 576;
    const std::size_t padding = header >> 9 & 1;
    // For MPEG-1 at 128 kbit/s and 44100 Hz: 144 * 128000 / 44100 = 417 bytes, or 418 with
    // padding.
    const std::size_t size = samples / 8 * kilobits * 1000 / sampleRate + padding;
    if (size > bytes.size()) return std::nullopt;
    return FrameHeader{size, samples, sampleRate};
}

/// The samples that a decoder drops because the first frame is an encoder's note: that frame, and the padding it names.
int droppedSamples(std::string_view firstFrame, int frameSamples) {
    constexpr std::size_t kPaddingOffset = 141;
    // npos is the largest value, so the minimum picks whichever mark is present.
    const std::size_t note = std::min(firstFrame.find("Info"), firstFrame.find("Xing"));
    if (note == std::string_view::npos) return 0;
    const std::uint32_t padding = bigEndian(firstFrame.substr(std::min(firstFrame.size(), note + kPaddingOffset)), 3);
    // Two 12-bit counts, for the start and the end: bytes 24 04 50 in hex give 576 + 1104.
    return frameSamples + static_cast<int>((padding >> 12) + (padding & 0xfff));
}

}  // namespace

std::optional<double> mp3Duration(std::string_view file) {
    std::string_view rest = withoutTitleTag(file);
    const std::optional<FrameHeader> first = readFrameHeader(rest);
    if (!first) return std::nullopt;

    // The loop counts the first frame again, so a note's frame cancels out.
    double samples = -droppedSamples(rest.substr(0, first->size), first->samples);
    while (const std::optional<FrameHeader> frame = readFrameHeader(rest)) {
        samples += frame->samples;
        rest.remove_prefix(frame->size);
    }
    if (samples <= 0 || rest.size() > kMaxTailBytes) return std::nullopt;
    return samples / first->sampleRate;
}

}  // namespace vorpa
