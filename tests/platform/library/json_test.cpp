/*
 * Checks that JSON text and trees turn into each other without loss, and that faulty text is
 * refused with its position. The sample document is used twice: the first test wants it back byte
 * for byte, the last one cuts and corrupts it. The other tests build small trees in code and
 * compare them as text or as values.
 */
#include "platform/library/json/json.h"
#include "platform/library/random.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

// Written just as ToString writes, without spaces, since bytes are compared. Keys z and a are out
// of alphabetical order, so a sorting container would fail.
const std::string kDocument =
    R"({"z":[-9223372036854775808,18446744073709551615,0.30000000000000004,1e+300],)"
    R"("a":{"text":"é\"\\\n\u0001","none":null,"yes":true},"empty":[{}]})";

TEST(Json, KeepsOrderAndExactNumbers) {
    const Json json = Json::Parse(kDocument);

    EXPECT_EQ(json.ToString(), kDocument);
    EXPECT_EQ(Json::Parse(json.ToPrettyString()), json);
    EXPECT_EQ(json["z"][1].AsUInt64(), UINT64_MAX);
    // The value is above INT64_MAX, and the next one, INT64_MIN, does not fit an int; both throw
    // instead of wrapping.
    EXPECT_THROW(json["z"][1].AsInt64(), JsonError);
    EXPECT_THROW(json["z"][0].AsInt(), JsonError);
    EXPECT_EQ(Json::Parse("\xEF\xBB\xBF\"\\ud83d\\ude00\""), Json("😀"));
    EXPECT_EQ(Json::Parse("-0.5"), Json(-0.5));
}

TEST(Json, IsBuiltAndWalkedWithoutChecks) {
    Json tree;
    tree.FindOrAdd("wallet").Set("gems", 5);
    tree.FindOrAdd("log").Append(0.1f);

    EXPECT_EQ(tree.ToPrettyString(),
              "{\n  \"wallet\": {\n    \"gems\": 5\n  },\n  \"log\": [\n    0.1\n  ]\n}");
    EXPECT_TRUE(tree["wallet"]["gems"]["deeper"][3].IsNull());
    EXPECT_THROW(tree.Append(1), JsonError);

    // The source is a part of the target, so it must outlive the release of the old tree.
    tree = tree["wallet"];
    EXPECT_EQ(tree.ToString(), R"({"gems":5})");
}

TEST(Json, EqualityIgnoresKeyOrderAndTheTypeOfANumber) {
    EXPECT_EQ(Json::Parse(R"({"a":1.0,"b":2})"), Json(Json::Object{{"b", 2u}, {"a", 1}}));
    // As doubles both would be 2^53, so integers have to be compared as integers.
    EXPECT_NE(Json::Parse("9007199254740993"), Json::Parse("9007199254740992"));
    EXPECT_NE(Json(-1), Json(UINT64_MAX));
    EXPECT_NE(Json::Parse("[1,2]"), Json::Parse("[2,1]"));
    EXPECT_NE(Json(true), Json(1));
}

TEST(Json, WritesOnlyWhatItCanRead) {
    const Json json = Json::Array{"a\xFF", std::nan(""), std::numeric_limits<float>::infinity()};

    EXPECT_EQ(json.ToString(), "[\"a\uFFFD\",null,null]");
}

TEST(Json, AnErrorNamesLineAndColumn) {
    // Columns count characters, not bytes: é takes two bytes, yet the ? after it is at column 8.
    const std::pair<std::string, const char*> cases[] = {
        {"", "line 1, column 1: incomplete"},
        {"{\n  \"é\": 1,\n  \"é\": ?\n}", "line 3, column 8: syntax"},
        {"[1,]", "line 1, column 4: syntax"},
        {"{} {}", "line 1, column 4: "},
        {"[1e999]", "exponent overflow"},
        {"\"\xC0\x80\"", "line 1"},
        {std::string(100'000, '['), "too deep"},
    };
    for (const auto& [text, error] : cases) {
        EXPECT_THAT([&] { Json::Parse(text); }, testing::ThrowsMessage<JsonError>(testing::HasSubstr(error)));
    }
}

TEST(Json, DamagedTextIsRefusedOrReadConsistently) {
    for (std::size_t size = 0; size < kDocument.size(); ++size) {
        EXPECT_FALSE(Json::TryParse(kDocument.substr(0, size))) << size;
    }

    Random random(1);
    for (int round = 0; round < 3000; ++round) {
        std::string text = kDocument;
        text[random.Next(static_cast<int>(text.size()))] = static_cast<char>(random.Next(256));
        // Some changes, such as one digit for another, leave valid text; what was read must then
        // survive writing and reading.
        if (const auto json = Json::TryParse(text)) {
            EXPECT_EQ(Json::Parse(json->ToString()), *json) << text;
        }
    }
}

} // namespace
} // namespace varelon
