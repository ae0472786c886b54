#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varelon {

/// A 128-bit identifier; all zeros unless told otherwise.
struct Guid {
    /// In the order of the text form.
    std::array<std::uint8_t, 16> bytes{};

    /// Unique across machines and runs, so it does not repeat with the run's seed.
    static Guid New();
    /// The same name always gives the same GUID.
    static Guid FromName(std::string_view name);
    /// Reads both text forms, in either letter case.
    static std::optional<Guid> Parse(std::string_view text);

    /// "0f8fad5b-d9cb-469f-a165-70867728950e"
    std::string ToString() const;
    /// "0f8fad5bd9cb469fa16570867728950e"
    std::string ToCompactString() const;

    friend auto operator<=>(const Guid&, const Guid&) = default;
};

} // namespace varelon
