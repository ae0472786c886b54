#pragma once

#include "platform/library/text/format_value.h"

#include <array>
#include <concepts>
#include <span>
#include <string>
#include <string_view>

namespace varelon {

/// Fills a composite format, as the game's texts are written: "Level {0}: {1:N0} points". After the colon
/// comes a format of FormatValue::ToString; "{{" and "}}" stand for braces.
/// A translation may be faulty, so a placeholder that is malformed or has no parameter stays as text.
std::string Format(std::string_view format, std::span<const FormatValue> parameters);

template <std::convertible_to<FormatValue>... Parameters>
std::string Format(std::string_view format, const Parameters&... parameters) {
    const std::array<FormatValue, sizeof...(Parameters)> values{parameters...};
    return Format(format, std::span<const FormatValue>(values));
}

} // namespace varelon
