/*
 * ToString visits the held value, and overload resolution picks the Formatted function for its
 * type. Numbers are first written as a plain decimal and then rounded, padded and grouped as
 * digits, so no arithmetic disturbs them. Spans of time are written by walking a pattern, moments
 * have one fixed form, and texts pass through unchanged. A number format that cannot be parsed
 * gives no style, and the plain decimal is the result.
 */
#include "platform/library/text/format_value.h"

#include "platform/library/calendar.h"
#include "platform/library/text/strings.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace varelon {
namespace {

constexpr auto kNotFound = std::string_view::npos;

// wholeDigits is a minimum, filled up with leading zeros; decimals is an exact count.
struct NumberStyle {
    std::size_t wholeDigits = 1;
    std::size_t decimals = 0;
    bool grouped = false;
};

std::optional<NumberStyle> ParseNumberStyle(std::string_view format) {
    if (format.empty()) return std::nullopt;

    // A pattern of zeros is counted: "00" asks for two whole digits, "0.00" for one whole digit
    // and two decimals.
    if (format.find_first_not_of("0.") == kNotFound) {
        const std::size_t point = format.find('.');
        if (point == kNotFound) return NumberStyle{.wholeDigits = format.size()};
        return NumberStyle{.wholeDigits = point, .decimals = format.size() - point - 1};
    }

    // The count must fit in eight bits, so "N300" is no style at all. A lone letter is accepted
    // and takes the default below: two decimals for N and F, one whole digit for D.
    const auto digits = ParseNumber<std::uint8_t>(format.substr(1));
    if (!digits && format.size() > 1) return std::nullopt;

    const std::string letter = ToUpper(format.substr(0, 1));
    if (letter == "N") return NumberStyle{.decimals = digits.value_or(2), .grouped = true};
    if (letter == "F") return NumberStyle{.decimals = digits.value_or(2)};
    if (letter == "D") return NumberStyle{.wholeDigits = digits.value_or(1)};
    return std::nullopt;
}

/// The shortest decimal that reads back as the number, never with an exponent.
template <class Number>
std::string Decimal(Number number) {
    if constexpr (std::integral<Number>) {
        return std::to_string(number);
    } else {
        // The smallest double has 324 decimals.
        std::array<char, 400> text;
        return {text.data(), std::to_chars(text.begin(), text.end(), number, std::chars_format::fixed).ptr};
    }
}

// Adds one to a number written as digits, carrying from the right: "199" becomes "200", and "999"
// grows to "1000".
void AddOne(std::string& digits) {
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (++*digit <= '9') return;
        *digit = '0';
    }
    digits.insert(0, "1");
}

// Works on the digits, so that 2.675 rounds to 2.68 as it reads, although its double is a little less.
std::string Restyle(std::string_view decimal, NumberStyle style) {
    const bool negative = decimal.starts_with('-');
    const auto parts = Split(decimal.substr(negative ? 1 : 0), '.');
    std::string fraction = parts.size() > 1 ? parts[1] : "";
    // One digit more than asked for is kept, padded with zeros if need be, because it decides the
    // rounding. For 2.675 with two decimals the fraction is "675", the text "267" and the last
    // digit 5, so AddOne makes it "268".
    fraction.resize(style.decimals + 1, '0');

    std::string text = parts[0] + fraction.substr(0, style.decimals);
    if (fraction.back() >= '5') AddOne(text);
    // Tested after rounding, so that -0.001 with two decimals reads "0.00" without a sign.
    const bool isZero = text.find_first_not_of('0') == kNotFound;

    // The maximum keeps the unsigned subtraction from wrapping when the text is already long
    // enough.
    text.insert(0, std::max(text.size(), style.wholeDigits + style.decimals) - text.size(), '0');
    std::size_t point = text.size() - style.decimals;
    if (style.decimals > 0) text.insert(point, ".");
    // Commas go in from right to left, so an insertion never shifts a position still to come:
    // 1234567 becomes 1234,567 and then 1,234,567.
    while (style.grouped && point > 3) {
        point -= 3;
        text.insert(point, ",");
    }
    return negative && !isZero ? "-" + text : text;
}

template <class Number>
    requires std::is_arithmetic_v<Number>
std::string Formatted(Number number, std::string_view format) {
    const auto style = ParseNumberStyle(format);
    // Infinity and NaN have no digits to restyle, so they skip the style. A float stays a float up
    // to here, which keeps 0.1f at "0.1" instead of the longer digits of its double.
    return style && std::isfinite(number) ? Restyle(Decimal(number), *style) : Decimal(number);
}

std::string Formatted(const std::string& text, std::string_view) {
    return text;
}

std::string Formatted(DateTime time, std::string_view) {
    const auto [year, month, day, hour, minute, second] = ToCalendar(time);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}Z", year, month, day, hour, minute, second);
}

std::string Formatted(Duration span, std::string_view format) {
    constexpr std::string_view kUnits = "dhms";
    const std::int64_t seconds = std::abs(std::chrono::duration_cast<std::chrono::seconds>(span).count());
    // The order matches kUnits, whose positions index this array. 93,784 seconds give 1, 2, 3 and
    // 4.
    const std::int64_t amounts[] = {seconds / 86'400, seconds / 3'600 % 24, seconds / 60 % 60, seconds % 60};

    std::string text;
    if (format.empty()) {
        // The sign belongs to the default form alone; with a format of its own a negative span
        // shows just its size.
        text = span < Duration::zero() ? "-" : "";
        format = amounts[0] > 0 ? "d.hh:mm:ss" : "hh:mm:ss";
    }

    while (!format.empty()) {
        std::size_t length = 1;
        if (const std::size_t unit = kUnits.find(format.front()); unit != kNotFound) {
            // The length of a run is the minimum width, so "mm" writes 4 as "04". The search finds
            // no end when the run closes the format, and the minimum then cuts the length to what
            // is left.
            length = std::min(format.find_first_not_of(format.front()), format.size());
            text += fmt::format("{:0{}}", amounts[unit], length);
        } else {
            // A backslash makes the next character literal, even a unit letter; one at the very
            // end stands for itself.
            if (format.front() == '\\' && format.size() > 1) length = 2;
            text += format[length - 1];
        }
        format.remove_prefix(length);
    }
    return text;
}

} // namespace

std::string FormatValue::ToString(std::string_view format) const {
    return std::visit([format](const auto& held) { return Formatted(held, format); }, value);
}

} // namespace varelon
