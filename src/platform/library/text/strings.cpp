/*
 * These helpers work byte by byte and change just the ASCII letters, so the bytes of UTF-8
 * characters pass through intact. The two comparisons fold case while they read, without building
 * lowered copies.
 */
#include "platform/library/text/strings.h"

#include <algorithm>

namespace varelon {
namespace {

char LowerLetter(char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

char UpperLetter(char letter) {
    return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

} // namespace

std::string ToLower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), LowerLetter);
    return lower;
}

std::string ToUpper(std::string_view text) {
    std::string upper(text);
    std::ranges::transform(upper, upper.begin(), UpperLetter);
    return upper;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, LowerLetter, LowerLetter);
}

bool ContainsIgnoreCase(std::string_view text, std::string_view part) {
    // A search for an empty part gives an empty range, which would read as not found, hence the
    // separate test.
    return part.empty() || !std::ranges::search(text, part, {}, LowerLetter, LowerLetter).empty();
}

// The result is a view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    while (true) {
        const std::size_t end = text.find(separator);
        // Without a further separator the end is npos, and the piece is the whole rest, possibly
        // empty.
        pieces.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) return pieces;
        text.remove_prefix(end + 1);
    }
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty text is found at position 0 again and again without moving on, so the loop would
    // never end.
    if (from.empty()) return std::string(text);

    std::string replaced;
    for (auto found = text.find(from); found != std::string_view::npos; found = text.find(from)) {
        replaced.append(text.substr(0, found)).append(to);
        // The search goes on behind the match and never sees the replacement: "aa" to "a" turns
        // "aaa" into "aa".
        text.remove_prefix(found + from.size());
    }
    return replaced.append(text);
}

} // namespace varelon
