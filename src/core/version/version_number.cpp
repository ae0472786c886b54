/*
 * Turns version text into four numbers and back into several text forms. Parse can read what each
 * of the formatters writes.
 */
#include "core/version/version_number.h"

#include "platform/library/text/strings.h"

#include <fmt/format.h>

namespace varelon {

VersionNumber VersionNumber::Parse(std::string_view text) {
    if (text.starts_with('v')) text = text.substr(0, text.find(' ')).substr(1);

    std::vector<std::string> parts = Split(text, '.');
    // Makes the four indexes below valid: "1.4" gains two empty parts, and a fifth part is
    // dropped.
    parts.resize(4);
    return {ParseNumber<std::int32_t>(parts[0]).value_or(0), ParseNumber<std::int32_t>(parts[1]).value_or(0),
            ParseNumber<std::int32_t>(parts[2]).value_or(0),
            ParseNumber<std::uint64_t>(parts[3]).value_or(0)};
}

std::string VersionNumber::SmallString() const {
    return fmt::format("{}.{}", major, minor);
}

std::string VersionNumber::VersionString() const {
    return fmt::format("{}.{}.{}", major, minor, build);
}

std::string VersionNumber::FullVersion() const {
    return fmt::format("v{}.{}", VersionString(), revision);
}

std::string VersionNumber::FullString() const {
    return fmt::format("v{} (r{})", VersionString(), revision);
}

std::int32_t VersionNumber::GetHashCode() const {
    const std::int32_t packed = (major << 24) | ((minor & 0xFF) << 16) | (build & 0xFF00);
    // Folds the revision's upper half into its lower one. Different versions can share a hash.
    return packed ^ static_cast<std::int32_t>(revision ^ (revision >> 32));
}

} // namespace varelon
