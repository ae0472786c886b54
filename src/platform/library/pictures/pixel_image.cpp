/*
 * Turns PNG and JPEG files into RGBA pixels, and pixels back into PNG. Decode tells the format
 * from the first bytes, reads the size from the header itself and refuses oversized pictures
 * before pixels are allocated. Only then does libpng or TurboJPEG get the file, and what they
 * report as an error is thrown by way of Refuse.
 */
#include "platform/library/pictures/pixel_image.h"

#include "platform/library/rounding.h"

#include <fmt/format.h>
#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>

namespace varelon {
namespace {

using JpegDecoder = std::unique_ptr<void, decltype([](tjhandle decoder) { tjDestroy(decoder); })>;

// The length is spelled out because the text contains zero bytes, where a plain literal would end.
// It runs through the chunk name IHDR, so the width follows at offset 16 and the height at 20.
constexpr std::string_view kPngStart{"\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16};
constexpr std::string_view kJpegStart = "\xFF\xD8";

struct Dimensions {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

[[noreturn]] void Refuse(std::string_view reason) {
    throw std::runtime_error(fmt::format("The picture cannot be read: {}.", reason));
}

std::uint32_t BigEndianAt(ByteView file, std::size_t offset, std::size_t length) {
    // The header walks read the file only through here, so a truncated file ends in an exception
    // and not in a read past its end.
    if (offset + length > file.size()) Refuse("it is cut short");

    std::uint32_t value = 0;
    for (const std::uint8_t byte : file.subspan(offset, length)) {
        value = value << 8 | byte;
    }
    return value;
}

Dimensions PngDimensions(ByteView file) {
    return {BigEndianAt(file, kPngStart.size(), 4), BigEndianAt(file, kPngStart.size() + 4, 4)};
}

/// Steps through the segments as far as the frame header.
Dimensions JpegDimensions(ByteView file) {
    std::size_t offset = kJpegStart.size();
    while (true) {
        const std::uint32_t marker = BigEndianAt(file, offset, 2);
        // A marker may be preceded by fill bytes of 0xFF. Moving on by one byte finds it: FF FF C0
        // is read first as FFFF, then as FFC0.
        if (marker == 0xFFFF) {
            ++offset;
            continue;
        }

        // A decoder skips markers that have no length, and so would find another header than this walk does.
        const bool hasLength = marker >= 0xFFC0 && (marker < 0xFFD0 || marker > 0xFFDA);
        if (!hasLength) Refuse("it is damaged");

        // 0xFFC4 and 0xFFCC lie among the frame markers but introduce coding tables, which hold no
        // size.
        const bool isFrameHeader = marker <= 0xFFCF && marker != 0xFFC4 && marker != 0xFFCC;
        // Marker, segment length and sample precision take five bytes, then comes the height and
        // after it the width.
        if (isFrameHeader) return {BigEndianAt(file, offset + 7, 2), BigEndianAt(file, offset + 5, 2)};
        // The length counts its own two bytes but not the marker's: a length of 16 moves the
        // offset by 18. Even a length of 0 moves it by 2, so the walk comes to an end.
        offset += 2 + BigEndianAt(file, offset + 2, 2);
    }
}

/// The simple interface of libpng, which reports its failures in `message` rather than by a long jump.
struct PngImage {
    png_image image{.opaque = nullptr, .version = PNG_IMAGE_VERSION};

    PngImage() = default;
    // A copy would share the library's internal state and free it twice.
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
    // Frees what a begun read still holds when Refuse throws before the read is finished.
    ~PngImage() {
        png_image_free(&image);
    }
};

PixelImage DecodePng(ByteView file) {
    PngImage png;
    if (!png_image_begin_read_from_memory(&png.image, file.data(), file.size())) Refuse(png.image.message);

    png.image.format = PNG_FORMAT_RGBA;
    PixelImage image(static_cast<int>(png.image.width), static_cast<int>(png.image.height));
    if (!png_image_finish_read(&png.image, nullptr, image.Pixels().data(), 0, nullptr))
        Refuse(png.image.message);
    return image;
}

PixelImage DecodeJpeg(ByteView file) {
    const JpegDecoder decoder(tjInitDecompress());
    if (!decoder) throw std::bad_alloc();

    // The library takes its input as writable, but only reads it.
    auto* const bytes = const_cast<std::uint8_t*>(file.data());
    const auto size = static_cast<unsigned long>(file.size());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourSpace = 0;
    if (tjDecompressHeader3(decoder.get(), bytes, size, &width, &height, &subsampling, &colourSpace) != 0)
        Refuse(tjGetErrorStr2(decoder.get()));
    // The library has parsed the header anew, so its answer is checked as well before it decides
    // the size of the buffer.
    if (std::max(width, height) > PixelImage::kMaxSide) Refuse("its frame is larger than its header said");

    PixelImage image(width, height);
    auto* const pixels = reinterpret_cast<unsigned char*>(image.Pixels().data());
    // A pitch of 0 means rows without gaps, which is how Pixels() lays them out.
    if (tjDecompress2(decoder.get(), bytes, size, pixels, width, 0, height, TJPF_RGBA, 0) != 0)
        Refuse(tjGetErrorStr2(decoder.get()));
    return image;
}

} // namespace

Pixel ToPixel(Color color) {
    const auto byte = [](float channel) {
        // Clamping comes first so that the result fits a byte: 1.2 gives 255, and 0.5 gives 127.5,
        // which rounds to 128.
        return static_cast<std::uint8_t>(RoundHalfToEven(std::clamp(channel, 0.0f, 1.0f) * 255));
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

Color ToColor(Pixel pixel) {
    return {pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f, pixel.a / 255.0f};
}

PixelImage::PixelImage(int width, int height, Pixel fill) : width(width), height(height) {
    if (width < 0 || height < 0) throw std::invalid_argument("A picture cannot have a negative size.");
    // Widening one factor first makes the multiplication happen in std::size_t rather than int.
    pixels.assign(static_cast<std::size_t>(width) * height, fill);
}

PixelImage PixelImage::Decode(ByteView file) {
    const bool isPng = AsText(file).starts_with(kPngStart);
    if (!isPng && !AsText(file).starts_with(kJpegStart)) Refuse("it is neither a PNG nor a JPEG file");

    const Dimensions size = isPng ? PngDimensions(file) : JpegDimensions(file);
    if (std::max(size.width, size.height) > kMaxSide || file.size() > std::numeric_limits<int>::max()) {
        Refuse(fmt::format("it is {} x {} pixels, and no side may be over {}", size.width, size.height,
                           kMaxSide));
    }

    return isPng ? DecodePng(file) : DecodeJpeg(file);
}

Bytes PixelImage::EncodePng() const {
    const auto refuse = [this] {
        throw std::runtime_error(
            fmt::format("A picture of {} x {} cannot be written as PNG.", width, height));
    };
    // Also catches a picture with only one side of zero, since it has no pixels either.
    if (pixels.empty()) refuse();

    PngImage png;
    png.image.width = static_cast<png_uint_32>(width);
    png.image.height = static_cast<png_uint_32>(height);
    png.image.format = PNG_FORMAT_RGBA;

    // Asked once for the size, and once to write.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&png.image, nullptr, &size, 0, pixels.data(), 0, nullptr)) refuse();
    Bytes file(size);
    if (!png_image_write_to_memory(&png.image, file.data(), &size, 0, pixels.data(), 0, nullptr)) refuse();
    // The second call leaves the number of bytes written in `size`, and the buffer is cut to that.
    file.resize(size);
    return file;
}

} // namespace varelon
