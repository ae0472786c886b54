#pragma once

#include "platform/library/bytes.h"

#include <optional>
#include <string>

namespace varelon::server {

/// A PNG or JPEG file, decoded and written anew as PNG, so that the game only ever decodes a picture that
/// this server made. Nothing for any other file, or for a picture too large to decode; `problem` says why.
std::optional<Bytes> ConvertToPng(ByteView file, std::string& problem);

} // namespace varelon::server
