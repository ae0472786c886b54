/*
 * Turns a std::runtime_error from decoding or encoding into an empty result with its text in
 * `problem`; other exception types reach the caller.
 */
#include "server/functions/picture_conversion.h"

#include "platform/library/pictures/pixel_image.h"

#include <stdexcept>

namespace varelon::server {

std::optional<Bytes> ConvertToPng(ByteView file, std::string& problem) {
    try {
        return PixelImage::Decode(file).EncodePng();
    } catch (const std::runtime_error& failure) {
        problem = failure.what();
        return std::nullopt;
    }
}

} // namespace varelon::server
