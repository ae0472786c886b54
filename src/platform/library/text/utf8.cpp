/*
 * Decoding takes code points off the front of a view until it is empty, and encoding appends them
 * to a string one by one. Both directions share the length table and the test for valid
 * characters, and both put the replacement character where that test fails.
 */
#include "platform/library/text/utf8.h"

#include <bit>
#include <cstdint>

namespace varelon {
namespace {

/// The smallest code point that takes one, two, three and four bytes.
constexpr char32_t kSmallestOfLength[] = {0, 0x80, 0x800, 0x10000};

bool IsCharacter(char32_t codePoint) {
    const bool isSurrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return codePoint <= 0x10FFFF && !isSurrogate;
}

} // namespace

char32_t TakeCodePoint(std::string_view& text) {
    const auto lead = static_cast<std::uint8_t>(text.front());
    // Only the lead byte is gone when a check below fails, so decoding resumes at the very next
    // byte and a bad one cannot swallow a good character.
    text.remove_prefix(1);
    if (lead < 0x80) return lead;

    // The leading one bits give the length: 0xE2 has three, so two bytes follow. A stray
    // continuation byte has one and fails as zero.
    const auto following = static_cast<std::size_t>(std::countl_one(lead) - 1);
    if (following < 1 || following > 3 || following > text.size()) return kReplacementCharacter;

    // The mask keeps the payload of the lead byte. For E2 82 AC it is 0x0F, and the steps give
    // 0x2, 0x82 and 0x20AC.
    char32_t codePoint = lead & (0x3F >> following);
    for (const char byte : text.substr(0, following)) {
        if ((byte & 0xC0) != 0x80) return kReplacementCharacter;
        codePoint = codePoint << 6 | (byte & 0x3F);
    }
    // Refuses characters written longer than needed, such as C0 80 for zero.
    if (codePoint < kSmallestOfLength[following] || !IsCharacter(codePoint)) return kReplacementCharacter;

    text.remove_prefix(following);
    return codePoint;
}

void AppendUtf8(std::string& text, char32_t codePoint) {
    constexpr char32_t kLeadMarks[] = {0, 0xC0, 0xE0, 0xF0};
    if (!IsCharacter(codePoint)) codePoint = kReplacementCharacter;

    int following = 3;
    // Stops at the latest at length zero, whose smallest code point is 0.
    while (codePoint < kSmallestOfLength[following]) {
        --following;
    }

    text += static_cast<char>(kLeadMarks[following] | codePoint >> (6 * following));
    // The count drops before the body uses it, so the shifts run from the highest six bits down to
    // 0.
    while (following-- > 0) {
        text += static_cast<char>(0x80 | (codePoint >> (6 * following) & 0x3F));
    }
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string codePoints;
    while (!text.empty()) {
        codePoints += TakeCodePoint(text);
    }
    return codePoints;
}

std::string EncodeUtf8(std::u32string_view codePoints) {
    std::string text;
    for (const char32_t codePoint : codePoints) {
        AppendUtf8(text, codePoint);
    }
    return text;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    return text.starts_with(kMark) ? text.substr(kMark.size()) : text;
}

} // namespace varelon
