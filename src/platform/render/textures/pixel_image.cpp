/*
 * Decodes PNG and JPEG files into RGBA pixels and encodes pixels as PNG, both through SDL_image.
 * Decode first reads the dimensions from the file's own header, so that a picture over the limit
 * is refused before the decoder runs. The surfaces laid over an image and the stream that collects
 * the output only borrow their memory, so image and bytes must outlive them. Failures are thrown
 * as exceptions.
 */
#include "platform/render/textures/pixel_image.h"

#include "platform/library/rounding.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>

namespace varelon {
namespace {

using Surface =
    std::unique_ptr<SDL_Surface, decltype([](SDL_Surface* surface) { SDL_FreeSurface(surface); })>;
using Stream = std::unique_ptr<SDL_RWops, decltype([](SDL_RWops* stream) { SDL_RWclose(stream); })>;

// The length is given because the text holds zero bytes, at the first of which it would otherwise
// end.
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
    // Both header readers fetch their numbers through here, so a file that ends early is refused
    // instead of read past its end.
    if (offset + length > file.size()) Refuse("it is cut short");

    std::uint32_t value = 0;
    for (const std::uint8_t byte : file.subspan(offset, length)) {
        // The bytes 0x01 0x2C give 1 * 256 + 44 = 300.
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
        // Extra 0xFF bytes may stand in front of a marker; moving on by one byte skips them.
        if (marker == 0xFFFF) {
            ++offset;
            continue;
        }

        // A decoder skips markers that have no length, and so would find another header than this walk does.
        const bool hasLength = marker >= 0xFFC0 && (marker < 0xFFD0 || marker > 0xFFDA);
        if (!hasLength) Refuse("it is damaged");

        const bool isFrameHeader = marker <= 0xFFCF && marker != 0xFFC4 && marker != 0xFFCC;
        // The height is stored before the width, so the later offset is read first.
        if (isFrameHeader) return {BigEndianAt(file, offset + 7, 2), BigEndianAt(file, offset + 5, 2)};
        // The stored length counts its own two bytes but not the marker's: a length of 16 moves on
        // by 18. Each step goes forward, so the walk ends at a header or at the end of the file.
        offset += 2 + BigEndianAt(file, offset + 2, 2);
    }
}

/// SDL_image sets its codecs up on first use, which two threads must not do at once.
void PrepareCodecs() {
    // The language runs the initialiser of a local static once, and makes other threads wait for
    // it.
    [[maybe_unused]] static const int prepared = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

/// It shares the image's pixels.
Surface SurfaceOver(PixelImage& image) {
    // A row is four bytes per pixel without padding. Freeing the surface leaves the borrowed
    // pixels alone.
    return Surface(SDL_CreateRGBSurfaceWithFormatFrom(image.Pixels().data(), image.Width(), image.Height(),
                                                      32, image.Width() * 4, SDL_PIXELFORMAT_RGBA32));
}

Stream StreamInto(Bytes& file) {
    Stream stream(SDL_AllocRW());
    if (!stream) throw std::bad_alloc();

    // The stream keeps only the address of `file`, and each write appends to it.
    stream->hidden.unknown.data1 = &file;
    stream->write = [](SDL_RWops* self, const void* data, std::size_t size, std::size_t count) {
        const ByteView written(static_cast<const std::uint8_t*>(data), size * count);
        auto& target = *static_cast<Bytes*>(self->hidden.unknown.data1);
        target.insert(target.end(), written.begin(), written.end());
        // SDL expects the number of items here, not bytes; fewer than it asked for would mean a
        // failure.
        return count;
    };
    stream->close = [](SDL_RWops* self) {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

} // namespace

Pixel ToPixel(Color color) {
    const auto byte = [](float channel) {
        // Clamped first, as a value outside 0 to 255 does not fit the byte. A channel of 0.5 gives
        // 127.5, which rounds to the even 128.
        return static_cast<std::uint8_t>(RoundHalfToEven(std::clamp(channel, 0.0f, 1.0f) * 255));
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

Color ToColor(Pixel pixel) {
    return {pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f, pixel.a / 255.0f};
}

PixelImage::PixelImage(int width, int height, Pixel fill) : width(width), height(height) {
    if (width < 0 || height < 0) throw std::invalid_argument("A picture cannot have a negative size.");
    // Widened before multiplying, since the product of two large sides can overflow an int.
    pixels.assign(static_cast<std::size_t>(width) * height, fill);
}

PixelImage PixelImage::Decode(ByteView file) {
    const bool isPng = AsText(file).starts_with(kPngStart);
    if (!isPng && !AsText(file).starts_with(kJpegStart)) Refuse("it is neither a PNG nor a JPEG file");

    const Dimensions size = isPng ? PngDimensions(file) : JpegDimensions(file);
    // The file size is limited too, because SDL takes the length of the memory as an int.
    if (std::max(size.width, size.height) > kMaxSide || file.size() > std::numeric_limits<int>::max()) {
        Refuse(fmt::format("it is {} x {} pixels, and no side may be over {}", size.width, size.height,
                           kMaxSide));
    }

    PrepareCodecs();
    const Stream stream(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())));
    const Surface decoded(isPng ? IMG_LoadPNG_RW(stream.get()) : IMG_LoadJPG_RW(stream.get()));
    if (!decoded) Refuse(SDL_GetError());

    PixelImage image(decoded->w, decoded->h);
    // A surface with alpha is blended by default. Switching that off copies colour and alpha as
    // they are, whatever the image was filled with.
    SDL_SetSurfaceBlendMode(decoded.get(), SDL_BLENDMODE_NONE);
    if (SDL_BlitSurface(decoded.get(), nullptr, SurfaceOver(image).get(), nullptr) != 0)
        Refuse(SDL_GetError());
    return image;
}

Bytes PixelImage::EncodePng() const {
    PrepareCodecs();

    // The surface is only read.
    const Surface surface = SurfaceOver(const_cast<PixelImage&>(*this));
    Bytes file;
    // The 0 tells SDL_image not to close the stream, which its own handle does at the end of this
    // expression.
    if (pixels.empty() || !surface || IMG_SavePNG_RW(surface.get(), StreamInto(file).get(), 0) != 0) {
        throw std::runtime_error(
            fmt::format("A picture of {} x {} cannot be written as PNG.", width, height));
    }
    return file;
}

} // namespace varelon
