#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace varelon {

/// A version of the game. The first field that differs decides the order.
struct VersionNumber {
    /// Reads "1.4", "1.4.2.77" or "v1.4.2 (r77)", of which the last loses its revision. It never fails: a
    /// part that is missing or is not a number gives 0.
    static VersionNumber Parse(std::string_view text);

    /// "1.4", the form in which the backend knows the game.
    std::string SmallString() const;
    /// "1.4.2"
    std::string VersionString() const;
    /// "v1.4.2.77"
    std::string FullVersion() const;
    /// "v1.4.2 (r77)"
    std::string FullString() const;

    std::int32_t GetHashCode() const;

    friend auto operator<=>(const VersionNumber&, const VersionNumber&) = default;

    std::int32_t major = 0;
    std::int32_t minor = 0;
    std::int32_t build = 0;
    std::uint64_t revision = 0;
};

} // namespace varelon
