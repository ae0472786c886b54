/*
 * Covers turning values into text and back: placeholder formatting, enum names, numbers, splitting
 * and joining, and UTF-8. Many of the checks run a table of inputs through one function. Two enums
 * serve them, one described through Boost and marked as flags, the other through a hand-written
 * table.
 */
#include "platform/library/calendar.h"
#include "platform/library/text/enum_names.h"
#include "platform/library/text/format.h"
#include "platform/library/text/strings.h"
#include "platform/library/text/utf8.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace std::chrono_literals;

enum class Paint : std::uint8_t { None = 0, Red = 1, Yellow = 2, Orange = 3, Blue = 4 };
BOOST_DESCRIBE_ENUM(Paint, None, Red, Yellow, Orange, Blue)

enum class Signal { Go = 1, Stop = 2 };

// The argument only selects the overload by its type. The table is static because the returned
// span does not own it.
std::span<const EnumEntry> EnumTable(Signal) {
    static constexpr EnumEntry kEntries[] = {{Signal::Go, "Go"}, {Signal::Stop, "Stop"}};
    return kEntries;
}

} // namespace

// Stands outside the unnamed namespace, because a template may not be explicitly specialised in a
// namespace nested in its own.
template <>
inline constexpr bool kIsFlags<Paint> = true;

namespace {

TEST(Format, WritesEachKindOfValue) {
    // 2.675 is stored slightly below that value, yet 2.68 is expected, so rounding does not follow
    // the binary value. A small negative loses its sign when it rounds to zero, and a parameter's
    // own braces are not expanded. mm shows minutes within the hour, so 1:04:59.9 gives 04:59 with
    // the fraction cut off.
    const std::tuple<const char*, FormatValue, const char*> cases[] = {
        {"{0:N0}", 0, "0"},
        {"{0:N0}", -123456, "-123,456"},
        {"{0:N0}", UINT64_MAX, "18,446,744,073,709,551,615"},
        {"{0:N0}", 999.5f, "1,000"},
        {"{0:N0}", 2.5, "3"},
        {"{0:F2}", 2.675, "2.68"},
        {"{0:F2}", -0.001, "0.00"},
        {"{0:F2}", HUGE_VAL, "inf"},
        {"{0:0.00}", 30, "30.00"},
        {"{0:00}", 7, "07"},
        {"{0:00}", 123, "123"},
        {"{0:D0}", 0, "0"},
        {"{0:D3}", -7, "-007"},
        {"{0:Q9}", 5, "5"},
        {"{0}", 0.1f, "0.1"},
        {"{0}", 3.0, "3"},
        {"{0}", std::uint8_t{5}, "5"},
        {"{0}", true, "True"},
        {"{0}", Signal::Stop, "Stop"},
        {"{0:N0}", "{0}", "{0}"},
        {"[{0:u}]", FromCalendar({2024, 5, 1, 9, 30, 0}), "[2024-05-01 09:30:00Z]"},
        {"{0:u}", DateTime(), "0001-01-01 00:00:00Z"},
        {"{0:mm\\:ss}", Duration(1h + 4min + 59s + 900ms), "04:59"},
        {"{0}", Duration(-26h - 3s), "-1.02:00:03"},
    };
    for (const auto& [format, value, expected] : cases) {
        EXPECT_EQ(Format(format, value), expected) << format;
    }
}

TEST(Format, AFaultyPlaceholderStaysAsText) {
    // An index without a parameter stays as written. An unclosed brace is plain text too, and the
    // search goes on behind it: {0 {1} becomes {0 b.
    const std::pair<const char*, const char*> cases[] = {
        {"{1} {0} {1}", "b a b"},   {"{{{0}}} {{0}}", "{a} {0}"},
        {"{0} {2:N0}", "a {2:N0}"}, {"{name} {} {-1}", "{name} {} {-1}"},
        {"} {0 {1} {", "} {0 b {"},
    };
    const std::vector<FormatValue> parameters{"a", "b"};
    for (const auto& [format, expected] : cases) {
        EXPECT_EQ(Format(format, parameters), expected);
    }
    EXPECT_EQ(Format("{0}"), "{0}");
}

TEST(EnumNames, FlagsAreNamedByTheirLargestMembers) {
    // 7 is split into 3 and 4, not into 1, 2 and 4. 9 has a bit without a name, so the whole value
    // is written as a number.
    const std::pair<int, const char*> cases[] = {
        {0, "None"}, {3, "Orange"}, {5, "Red, Blue"}, {7, "Orange, Blue"}, {9, "9"}};
    for (const auto& [number, name] : cases) {
        EXPECT_EQ(EnumName(static_cast<Paint>(number)), name);
        EXPECT_EQ(ParseEnum<Paint>(name), static_cast<Paint>(number));
    }

    EXPECT_EQ(EnumName(static_cast<Signal>(3)), "3");
    EXPECT_EQ(ParseEnum<Signal>("go", LetterCase::Ignored), Signal::Go);
    EXPECT_FALSE(ParseEnum<Signal>("go"));
    EXPECT_FALSE(ParseEnum<Paint>("Red, Pink"));
    // Cut to eight bits, 256 would pass for None.
    EXPECT_FALSE(ParseEnum<Paint>("256"));
}

TEST(Strings, ANumberMustBeTheWholeTextAndFit) {
    EXPECT_EQ(ParseNumber<int>(" +12\n"), 12);
    EXPECT_EQ(ParseNumber<float>("-1.5e1"), -15);
    for (const char* text : {"", " ", "12x", "1 2", "+-1", "1.0", "2147483648"}) {
        EXPECT_FALSE(ParseNumber<int>(text)) << text;
    }
    EXPECT_FALSE(ParseNumber<unsigned>("-1"));
    EXPECT_FALSE(ParseNumber<double>("nan"));
}

TEST(Strings, EmptyPiecesSurviveSplittingAndJoining) {
    EXPECT_THAT(Split(",a,,", ','), testing::ElementsAre("", "a", "", ""));
    EXPECT_EQ(Join(Split(",a,,", ','), "--"), "--a----");
    EXPECT_EQ(ReplaceAll("aXa", "a", "aa"), "aaXaa");
}

TEST(Utf8, EachStrayByteBecomesAReplacementCharacter) {
    EXPECT_EQ(DecodeUtf8("aé€😀"), U"aé€😀");
    EXPECT_EQ(EncodeUtf8(U"aé€😀"), "aé€😀");

    // Cut-off, overlong, surrogate and too large sequences give one replacement per byte, and the
    // z after them must not be swallowed as a continuation.
    for (const std::string stray :
         {"\x80", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"}) {
        const std::u32string replaced(stray.size(), kReplacementCharacter);
        EXPECT_EQ(DecodeUtf8(stray), replaced);
        EXPECT_EQ(DecodeUtf8(stray + "z"), replaced + U"z");
    }
}

} // namespace
} // namespace varelon
