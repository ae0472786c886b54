#pragma once

#include "platform/library/date_time.h"
#include "platform/library/text/enum_names.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace varelon {

/// One parameter of a composite format: a text, a number, a moment or a span of time.
class FormatValue {
public:
    FormatValue() = default;
    FormatValue(std::string text) : value(std::move(text)) {}
    FormatValue(std::string_view text) : value(std::string(text)) {}
    FormatValue(const char* text) : value(std::string(text)) {}
    FormatValue(float number) : value(number) {}
    FormatValue(double number) : value(number) {}
    FormatValue(DateTime time) : value(time) {}
    FormatValue(Duration span) : value(span) {}

    template <NamedEnum E>
    FormatValue(E member) : value(EnumName(member)) {}

    template <std::integral Integer>
    FormatValue(Integer number) {
        if constexpr (std::same_as<Integer, bool>) {
            value = std::string(number ? "True" : "False");
        } else if constexpr (std::same_as<Integer, char>) {
            value = std::string(1, number);
        } else if constexpr (std::signed_integral<Integer>) {
            value = std::int64_t{number};
        } else {
            value = std::uint64_t{number};
        }
    }

    /// The same in every locale. A format that does not suit the value is ignored.
    ///
    /// - A number: "N0" 1,235; "F2" 1234.50; "D3" 007; "00" 07; "0.00" 7.00. Halves go away from zero.
    /// - A moment: always the sortable form "u", 2024-05-01 09:30:00Z.
    /// - A span: d, h, m, s and escaped characters, as in "mm\:ss" 04:59. By default 1.02:03:04.
    std::string ToString(std::string_view format = {}) const;

    friend bool operator==(const FormatValue&, const FormatValue&) = default;

private:
    std::variant<std::string, std::int64_t, std::uint64_t, float, double, DateTime, Duration> value;
};

} // namespace varelon
