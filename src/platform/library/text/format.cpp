/*
 * Format walks the text from left to right and, at each position, first lets TakePlaceholder try
 * to consume a placeholder. When that declines, the loop copies one character, taking a doubled
 * brace as one. Both shorten the same view, so the loop ends when it is empty.
 */
#include "platform/library/text/format.h"

#include "platform/library/text/strings.h"

namespace varelon {
namespace {

/// When the text starts with a placeholder that has a parameter, removes it and answers what it stands for.
std::optional<std::string> TakePlaceholder(std::string_view& text, std::span<const FormatValue> parameters) {
    if (!text.starts_with('{')) return std::nullopt;

    const std::size_t end = text.find_first_of("{}", 1);
    // A second "{" before the "}" ends the attempt, so "{{0}}" is left to Format and comes out as
    // "{0}".
    if (end == std::string_view::npos || text[end] != '}') return std::nullopt;

    const std::string_view inside = text.substr(1, end - 1);
    const std::size_t colon = inside.find(':');
    const auto index = ParseNumber<std::size_t>(inside.substr(0, colon));
    if (!index || *index >= parameters.size()) return std::nullopt;

    // The text moves on only after all checks, because Format copies from it unchanged when this
    // answers nothing.
    text.remove_prefix(end + 1);
    return parameters[*index].ToString(colon == std::string_view::npos ? "" : inside.substr(colon + 1));
}

} // namespace

std::string Format(std::string_view format, std::span<const FormatValue> parameters) {
    std::string text;
    while (!format.empty()) {
        if (const auto filled = TakePlaceholder(format, parameters)) {
            text += *filled;
        } else {
            text += format.front();
            format.remove_prefix(format.starts_with("{{") || format.starts_with("}}") ? 2 : 1);
        }
    }
    return text;
}

} // namespace varelon
