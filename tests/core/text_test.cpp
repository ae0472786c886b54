/*
 * Pins down the text helpers: digits written into fixed buffers, enum names, payload formatting,
 * and CSV reading and writing. The digit, enum and payload checks are plain calls, while the CSV
 * tests run on the engine fixture because they also count log lines. Most cases are tables of
 * input and exact expected text.
 */
#include "core/messages/panel_type.h"
#include "core/messages/payload_format.h"
#include "core/text/csv.h"
#include "core/text/csv_writer.h"
#include "core/text/enum_util.h"
#include "core/text/string_utils.h"
#include "core/time/pause_manager.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

#include <climits>

namespace varelon {
namespace {

using namespace std::string_literals;
using namespace testing;
using Texts = std::vector<std::string>;

TEST(Digits, ABufferIsPaddedWithNulsOrKeepsTheLastDigits) {
    const auto written = [](auto value, std::size_t size) {
        std::string buffer(size, '?');
        const std::string_view filled = StringUtils::ConvertToString(value, buffer);
        // The returned view ends at the first NUL, so the padding is in the buffer but not in the
        // view.
        EXPECT_EQ(filled, buffer.c_str());
        return buffer;
    };

    EXPECT_EQ(written(42u, 4), "42\0\0"s);
    EXPECT_EQ(written(0, 2), "0\0"s);
    EXPECT_EQ(written(-5, 3), "-5\0"s);
    EXPECT_EQ(written(12345, 3), "345");
    EXPECT_EQ(written(-1, 0), "");
    // The sign and ten digits fill the eleven places exactly, leaving no room for a terminator.
    EXPECT_EQ(written(INT_MIN, 11), "-2147483648");
    EXPECT_EQ(written(UINT64_MAX, 20), "18446744073709551615");
}

TEST(Digits, AFieldIsPaddedWithBlanksAndStaysInsideTheBuffer) {
    // Columns are value, start, length and result. A field reaching past the end is cut: 7 at 4
    // with length 9 fills just the last two places, and a start of 9 writes nothing.
    const std::tuple<int, std::size_t, std::size_t, const char*> cases[] = {
        {-12, 1, 4, ".-12 ."}, {12345, 0, 3, "345..."}, {7, 4, 9, "....7 "}, {7, 9, 1, "......"}};
    for (const auto& [value, start, length, expected] : cases) {
        std::string buffer = "......";
        StringUtils::FillBuffer(value, start, length, buffer);
        EXPECT_EQ(buffer, expected);
    }
}

TEST(Enumerations, MembersComeInTheOrderOfTheirNumbers) {
    EXPECT_EQ(EnumUtil::GetNames<EntityMask>().at(3), "Player");
    EXPECT_EQ(EnumUtil::GetValues<EntityMask>().at(3), EntityMask::Player);
}

TEST(Payloads, InATextANumberStaysANumberAndARecordGivesItsName) {
    EXPECT_EQ(ToFormatValue(Payload::Of<std::uint64_t>(12345u)).ToString("N0"), "12,345");
    EXPECT_EQ(ToFormatValue(Payload::Of<PanelType>(PanelType::Hearts)).ToString(), "Hearts");
    EXPECT_EQ(ToFormatValue(Payload::Of<CSV>(CSV())).ToString(), "CSV");
}

using CsvTables = EngineTest;

TEST_F(CsvTables, ALineSplitsAtCommasThatAreNeitherQuotedNorEscaped) {
    // Unquoted cells are trimmed, a trailing comma yields one more empty cell, a lone backslash at
    // the end is dropped, and an unclosed quote runs to the end of the line.
    const std::pair<const char*, Texts> cases[] = {
        {" a ,,b,", {"a", "", "b", ""}},       {R"(a\,b,x\ny,end\)", {"a,b", "x\ny", "end"}},
        {R"("a,b",c,"d")", {"a,b", "c", "d"}}, {R"("say ""hi"" now",z)", {R"(say "hi" now)", "z"}},
        {R"("""a,b""",z)", {R"("a,b")", "z"}}, {R"(a,"open)", {"a", "open"}},
    };
    for (const auto& [line, cells] : cases) {
        EXPECT_EQ(CSV::SplitCSVLine(line), cells) << line;
    }
}

TEST_F(CsvTables, RowsAreFoundByKeyAndTheFirstOfAKeyHolds) {
    const CSV table("Note,KEY,A\r\nx,k1,1\r\nx,,2\r\nx,k1,3\r\nx,k2\r\n", "shared");

    EXPECT_THAT(*table.GetDictionary("Note"), IsEmpty());
    EXPECT_THAT(table.GetRowKeys(), Optional(ElementsAre("k1", "k2")));
    // The column left of the key is not part of the row, and the later k1 row with 3 is ignored.
    EXPECT_THAT(table.GetRowData("k1"), ElementsAre("k1", "1"));
    EXPECT_EQ(log.Count("Key already exists in the header.  k1"), 1);
    EXPECT_EQ(log.Count("Warning: Invalid Line detected: x,k2"), 1);
    // A second table under the same name gives the first one's text, whatever its own input.
    EXPECT_EQ(CSV("Other,Text", "shared").ToString(), table.ToString());
    EXPECT_THROW(CSV(""), std::invalid_argument);
    // This row ends before the key column; the k2 row above was merely short after it, so it was
    // logged and its key kept.
    EXPECT_THROW(CSV("A,Key\nshort"), std::out_of_range);
}

TEST_F(CsvTables, WrittenRowsArePaddedAndQuoted) {
    CSVWriter writer(CSV("Key\nk1"));
    writer.AppendBlankRow();
    writer.AppendRowData({"a,b", "say \"hi\"", "c"});

    // The widest row has three cells, so the header and the shorter rows are filled up to three.
    EXPECT_EQ(writer.WriteToString(), "Key,,\nk1,,\n,,\n\"a,b\",\"\"\"say \"hi\"\"\"\",c\n");
}

} // namespace
} // namespace varelon
