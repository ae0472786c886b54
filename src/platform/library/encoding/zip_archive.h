#pragma once

#include "platform/library/bytes.h"
#include "platform/library/ordered_map.h"

#include <cstddef>
#include <stdexcept>
#include <string>

namespace varelon {

class ZipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The files of a zip archive, by name.
using ZipEntries = OrderedMap<std::string, Bytes>;

enum class ZipMethod { Store, Deflate };

/// Throws `ZipError` when the archive is damaged, or its entries hold more than `maxSize` bytes together.
ZipEntries ReadZip(ByteView archive, std::size_t maxSize);

/// The same entries always give the same bytes. There must be at least one.
Bytes WriteZip(const ZipEntries& entries, ZipMethod method);

} // namespace varelon
