#pragma once

#include <string>
#include <string_view>

namespace varelon {

/// Stands in for each byte that is not part of a well-formed character.
constexpr char32_t kReplacementCharacter = 0xFFFD;

/// Removes the first character from a text that is not empty, and answers it.
char32_t TakeCodePoint(std::string_view& text);
void AppendUtf8(std::string& text, char32_t codePoint);

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view codePoints);

/// The text without the mark that some editors put at the start of a file.
std::string_view WithoutByteOrderMark(std::string_view text);

} // namespace varelon
