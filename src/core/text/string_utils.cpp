/*
 * Formats integers into memory that the caller owns. The unsigned 64-bit version does the work,
 * and the others add a sign or a fixed-width field around it.
 */
#include "core/text/string_utils.h"

#include <algorithm>

namespace varelon::StringUtils {

int CountDigits(std::uint64_t value) {
    int digits = 1;
    for (; value >= 10; value /= 10) {
        ++digits;
    }
    return digits;
}

std::string_view ConvertToString(std::uint64_t value, std::span<char> buffer) {
    const std::size_t length = std::min<std::size_t>(CountDigits(value), buffer.size());

    std::ranges::fill(buffer, '\0');
    // Filled from the back, so a short buffer loses the leading digits: 12345 in three characters
    // becomes 345.
    for (std::size_t i = length; i > 0; --i, value /= 10) {
        buffer[i - 1] = static_cast<char>('0' + value % 10);
    }
    return {buffer.data(), length};
}

std::string_view ConvertToString(std::uint32_t value, std::span<char> buffer) {
    return ConvertToString(std::uint64_t{value}, buffer);
}

std::string_view ConvertToString(std::int32_t value, std::span<char> buffer) {
    if (value >= 0 || buffer.empty()) return ConvertToString(static_cast<std::uint64_t>(value), buffer);

    buffer.front() = '-';
    // Negated in 64 bits, since the lowest 32-bit value has no positive counterpart in 32.
    const auto digits = ConvertToString(static_cast<std::uint64_t>(-std::int64_t{value}), buffer.subspan(1));
    return {buffer.data(), digits.size() + 1};
}

void FillBuffer(std::int32_t value, std::size_t start, std::size_t length, std::span<char> buffer) {
    if (start >= buffer.size()) return;

    const std::span<char> field = buffer.subspan(start, std::min(length, buffer.size() - start));
    // Blanks replace the NULs that ConvertToString left: 42 in a field of five becomes "42" and
    // three blanks.
    std::ranges::fill(field.subspan(ConvertToString(value, field).size()), ' ');
}

} // namespace varelon::StringUtils
