#include "platform/library/encoding/gzip.h"

#define ZLIB_CONST
#include <fmt/format.h>
#include <zlib.h>

#include <array>
#include <memory>
#include <utility>

namespace varelon {
namespace {

/// The 16 asks zlib for gzip's header and checksum instead of its own.
constexpr int kGzipWindowBits = MAX_WBITS + 16;
constexpr int kMemoryLevel = 8;

using StreamEnder = std::unique_ptr<z_stream, int (*)(z_stream*)>;

z_stream StreamOver(ByteView input) {
    if (!std::in_range<uInt>(input.size())) throw GzipError("too much data for one gzip stream");
    return {.next_in = input.data(), .avail_in = static_cast<uInt>(input.size())};
}

/// Runs deflate or inflate to the end of the stream.
Bytes Drain(z_stream& stream, int (*step)(z_stream*, int), int flush, std::size_t maxSize) {
    Bytes output;
    std::array<std::uint8_t, 32 * 1024> chunk;
    for (int status = Z_OK; status != Z_STREAM_END;) {
        stream.next_out = chunk.data();
        stream.avail_out = chunk.size();
        status = step(&stream, flush);
        if (status != Z_OK && status != Z_STREAM_END) {
            throw GzipError(
                fmt::format("damaged gzip data: {}", stream.msg ? stream.msg : "it ends too early"));
        }

        if (stream.total_out > maxSize)
            throw GzipError(fmt::format("gzip data of more than {} bytes", maxSize));
        output.insert(output.end(), chunk.data(), stream.next_out);
    }
    return output;
}

} // namespace

Bytes Gzip(ByteView plain) {
    z_stream stream = StreamOver(plain);
    const int status = deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMemoryLevel,
                                    Z_DEFAULT_STRATEGY);
    if (status != Z_OK) throw GzipError(zError(status));

    const StreamEnder ender(&stream, deflateEnd);
    return Drain(stream, deflate, Z_FINISH, SIZE_MAX);
}

Bytes Gunzip(ByteView packed, std::size_t maxSize) {
    z_stream stream = StreamOver(packed);
    const int status = inflateInit2(&stream, kGzipWindowBits);
    if (status != Z_OK) throw GzipError(zError(status));

    const StreamEnder ender(&stream, inflateEnd);
    Bytes plain = Drain(stream, inflate, Z_NO_FLUSH, maxSize);
    if (stream.avail_in > 0) throw GzipError("damaged gzip data: more follows its end");
    return plain;
}

} // namespace varelon
