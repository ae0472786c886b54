#pragma once

#include "platform/library/bytes.h"

#include <optional>
#include <string>
#include <string_view>

namespace varelon {

/// The standard alphabet, padded with "=".
std::string ToBase64(ByteView bytes);

/// Nothing when the text is not padded Base64. White space is skipped.
std::optional<Bytes> FromBase64(std::string_view text);

} // namespace varelon
