#pragma once

#include "platform/library/bytes.h"

#include <cstddef>
#include <stdexcept>

namespace varelon {

class GzipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The same bytes always give the same stream: it holds no time and no file name.
Bytes Gzip(ByteView plain);

constexpr std::size_t kDefaultGunzipLimit = std::size_t{64} << 20;

/// Throws a GzipError for a stream that is damaged or cut short, or that holds more than `maxSize` bytes.
Bytes Gunzip(ByteView packed, std::size_t maxSize = kDefaultGunzipLimit);

} // namespace varelon
