#pragma once

#include <cstdint>
#include <span>
#include <string_view>

/// Writes numbers into a buffer of the caller's, so a counter can change every frame without allocating.
namespace varelon::StringUtils {

/// 1 for zero.
int CountDigits(std::uint64_t value);

/// Writes the number at the start of the buffer and NULs after it, and answers the part that it filled.
/// A buffer that is too short keeps the sign and the last digits.
std::string_view ConvertToString(std::uint64_t value, std::span<char> buffer);
std::string_view ConvertToString(std::uint32_t value, std::span<char> buffer);
std::string_view ConvertToString(std::int32_t value, std::span<char> buffer);

/// Writes the number into the field of `length` characters at `start`, with blanks after it, and leaves the
/// rest of the buffer alone. The field is cut off where the buffer ends.
void FillBuffer(std::int32_t value, std::size_t start, std::size_t length, std::span<char> buffer);

} // namespace varelon::StringUtils
