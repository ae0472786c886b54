/*
 * Checks the reader of binary language tables on one sample table that is then cut and altered. As
 * the sample shows, a table is a four-byte count followed by pairs of key and text, each led by
 * its length. The count doesn't bound the reading, and a refused table must leave the earlier
 * entries in place.
 */
#include "content/localization/language_data.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;
using namespace std::string_literals;

// At 200 bytes the length no longer fits in seven bits, so it takes two bytes below: 0xC8 0x01 is
// 72 + 1 * 128 = 200.
const std::string kLongText(200, 'x');

// The count says 1, and a key is given twice.
const std::string kTable = "\1\0\0\0\2$A\3old\2$B\xC8\1"s + kLongText + "\2$A\3New";

TEST(LanguageTables, EntriesAreReadToTheEndAndTheLaterOfTwoHolds) {
    LanguageData table;
    table.SetLocData(ToBytes(kTable));

    EXPECT_THAT(table.LocDictionary(), ElementsAre(Pair("$A", "New"), Pair("$B", kLongText)));
    EXPECT_EQ(table.DictionaryCount(), 1);
    EXPECT_FALSE(table.Exists("$a"));
    EXPECT_THAT(table.FilterKeys("nEW"), ElementsAre("$A"));
    EXPECT_THAT(table.FilterKeys("$b"), ElementsAre("$B"));
    EXPECT_THAT(table.FilterKeys(""), IsEmpty());
}

TEST(LanguageTables, ATableCutAnywhereButBetweenEntriesIsRefusedAndChangesNothing) {
    std::vector<std::size_t> accepted;
    for (std::size_t size = 0; size < kTable.size(); ++size) {
        LanguageData table;
        table.UpdateValue("$Kept", "yes");
        try {
            table.SetLocData(ToBytes(kTable.substr(0, size)));
            accepted.push_back(size);
        } catch (const LanguageDataError&) {
            EXPECT_THAT(table.LocDictionary(), ElementsAre(Pair("$Kept", "yes")));
        }
    }
    // These are the empty input, the count alone, and the ends of the first two entries: 4 + (1 +
    // 2 + 1 + 3) = 11 and 11 + (1 + 2 + 2 + 200) = 216.
    EXPECT_THAT(accepted, ElementsAre(0, 4, 11, 216));
}

TEST(LanguageTables, NoChangedByteOrHugeLengthReadsOutsideTheTable) {
    LanguageData table;
    int refused = 0;
    for (std::size_t position = 0; position < kTable.size(); ++position) {
        for (const std::uint8_t value : {0x00, 0x7F, 0x80, 0xFF}) {
            Bytes bytes = ToBytes(kTable);
            bytes[position] = value;
            try {
                table.SetLocData(bytes);
            } catch (const LanguageDataError&) {
                ++refused;
            }
        }
    }
    EXPECT_GT(refused, 0);

    EXPECT_THROW(table.SetLocData(ToBytes("\0\0\0\0\xFF\xFF\xFF\xFF\x7F"s)), LanguageDataError);
    // Each 0x80 says that another length byte follows, so twenty of them outlast a 64-bit number.
    EXPECT_THROW(table.SetLocData(ToBytes("\0\0\0\0"s + std::string(20, '\x80') + "\0\0"s)),
                 LanguageDataError);
}

} // namespace
} // namespace varelon
