/*
 * Reads a whole number from the environment and gives the fallback for anything unset, malformed
 * or out of range.
 */
#include "server/functions/settings.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace varelon::server {

std::int64_t WholeSetting(const char* name, std::int64_t fallback, std::int64_t min, std::int64_t max) {
    const char* set = std::getenv(name);
    if (set == nullptr) return fallback;

    const std::string_view text(set);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first unusable character, so "12x" gives 12 but fails the end check.
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max)
        return fallback;
    return value;
}

} // namespace varelon::server
