#pragma once

#include "platform/library/bytes.h"

#include <optional>
#include <string>
#include <string_view>

namespace varelon {

/// Two lower-case digits for each byte.
std::string ToHex(ByteView bytes);

/// Nothing unless the text is pairs of hexadecimal digits, in either case.
std::optional<Bytes> FromHex(std::string_view text);

} // namespace varelon
