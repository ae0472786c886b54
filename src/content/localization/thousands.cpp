/*
 * Groups a number's digits in threes.
 */
#include "content/localization/thousands.h"

namespace varelon {

std::string_view ThousandsSeparator(SystemLanguage language) {
    return language == SystemLanguage::French ? "\u202f" : ",";
}

std::string WithThousands(std::int64_t number, SystemLanguage language) {
    const std::string_view separator = ThousandsSeparator(language);
    // Negated as unsigned, because the lowest 64-bit number has no positive counterpart.
    const std::uint64_t magnitude =
        number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
    std::string digits = std::to_string(magnitude);
    // Works from the right, so positions still to come do not shift: 1234567 becomes 1234,567 and
    // then 1,234,567.
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), separator);
    return number < 0 ? "-" + digits : digits;
}

} // namespace varelon
