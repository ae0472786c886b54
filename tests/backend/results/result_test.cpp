/*
 * Checks the types that carry a backend answer to its caller: results with their exceptions,
 * cached remote data, keyed values, time stamps and the two ways of reading a record. Purse serves
 * as the sample record throughout. One of its members has a JSON key that differs from its name,
 * which tells the two readers apart: JSON text uses the declared keys, while a reply map uses the
 * member names.
 */
#include "backend/results/api_extensions.h"
#include "backend/results/remote_data.h"
#include "backend/results/result.h"
#include "support/log_recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

namespace varelon {
namespace {

struct Purse {
    int coins = 0;
    std::string owner;
    std::int64_t lastSeen = 0;

    // Pairs a member's name with its JSON key. Members not listed here, such as coins, go under
    // their own names.
    static constexpr JsonKey kJsonKeys[] = {{"lastSeen", "ls"}};
};
BOOST_DESCRIBE_STRUCT(Purse, (), (coins, owner, lastSeen))

TEST(BackendResults, EachReasonHasItsOwnMessageAndStrangeOnesAGeneralOne) {
    // Reasons are plain numbers here so that one outside the known values, -1, can be tried too.
    const std::pair<int, std::string_view> cases[] = {
        {0, "User is not logged in."},     {2, "You do not own enough of those!"},
        {5, "Monetization is not ready!"}, {6, "An error has occurred."},
        {-1, "An error has occurred."},
    };
    for (const auto& [reason, message] : cases) {
        EXPECT_EQ(ExceptionExtensions::ReasonToDisplay(static_cast<ExceptionReason>(reason)), message)
            << reason;
    }

    const APIException missing(ExceptionReason::StoreConfigurationMissing);
    EXPECT_STREQ(missing.what(), "Store configuration is missing!");
    EXPECT_EQ(static_cast<int>(missing.reason()), 4);
}

TEST(BackendResults, AFailedResultCarriesTheZeroValueAndItsException) {
    const auto failure = std::make_exception_ptr(APIException(ExceptionReason::InvalidID));
    const Result<Purse> failed(failure);
    EXPECT_FALSE(failed.success);
    EXPECT_EQ(failed.Value.coins, 0);
    // Exception pointers compare equal when they refer to the same exception object, so the
    // original is passed on.
    EXPECT_EQ(failed.exception, failure);

    const Result<Purse> answered(Purse{.coins = 3});
    EXPECT_TRUE(answered.success);
    EXPECT_EQ(answered.Value.coins, 3);
    EXPECT_FALSE(answered.exception);
}

TEST(BackendResults, RemoteDataIsValidOnlyWhileItHoldsAValue) {
    RemoteData<Purse> purse;
    EXPECT_FALSE(purse.valid());
    // A purse with zero coins is still valid: what counts is that a value is held, not what it
    // contains.
    purse.SetData(Purse{.coins = 0});
    EXPECT_TRUE(purse.valid());
    purse.ClearData();
    EXPECT_FALSE(purse.valid());
    EXPECT_FALSE(purse.data.has_value());
}

TEST(BackendResults, AKeyedValuePrintsItsKeyAndItsData) {
    const Keyed<Purse> level{"12", Purse{.coins = 4, .owner = "ann"}};
    EXPECT_EQ(level.ToString(), R"(12 -> {"coins":4,"owner":"ann","ls":0})");
}

TEST(BackendResults, TimeStampsCountMillisecondsFromTheUnixEpoch) {
    using namespace std::chrono;
    using API::Extensions::FromDateTime;
    using API::Extensions::ToDateTime;

    EXPECT_EQ(ToDateTime(std::int64_t{0}), kUnixEpoch);
    // 86,400,000 milliseconds are 24 * 60 * 60 * 1000, one day. Signed and unsigned counts are
    // both accepted.
    EXPECT_EQ(ToDateTime(std::uint64_t{86'400'000}), kUnixEpoch + days(1));
    EXPECT_EQ(FromDateTime(kUnixEpoch + milliseconds(1500)), 1500);
    // Minus 1.5 milliseconds becomes -1, not -2: fractions are cut off towards zero, also before
    // the epoch.
    EXPECT_EQ(FromDateTime(kUnixEpoch - microseconds(1500)), -1);
    EXPECT_EQ(FromDateTime(ToDateTime(std::int64_t{1'767'225'600'123})), 1'767'225'600'123);
}

TEST(BackendResults, RecordsTravelAsJsonUnderTheirDeclaredKeys) {
    using namespace API::Extensions;
    const Purse purse{.coins = 7, .owner = "bo", .lastSeen = 1'767'225'600'123};
    EXPECT_EQ(SerializeNative(purse), R"({"coins":7,"owner":"bo","ls":1767225600123})");

    // An unknown member is skipped, and a missing one keeps its default.
    const auto read = DeserializeNative<Purse>(R"({"coins":7,"ls":1767225600123,"unknown":true})");
    EXPECT_EQ(read.coins, 7);
    EXPECT_EQ(read.owner, "");
    EXPECT_EQ(read.lastSeen, 1'767'225'600'123);

    EXPECT_EQ(DeserializeNative<Purse>(R"({"gems":1})").coins, 0);
    // Empty or broken text throws, unlike an object that merely lacks the members.
    EXPECT_THROW(DeserializeNative<Purse>(""), JsonError);
    EXPECT_THROW(DeserializeNative<Purse>("{coins"), JsonError);
}

TEST(BackendResults, AReplyMapFillsMembersByTheirOwnNames) {
    using API::Extensions::Deserialize;
    LogRecorder log;

    // Both possible names of lastSeen are present with different values. The 9 under the member's
    // name wins, and the 5 under "ls" is ignored.
    const Json reply = Json::Object{{"coins", 2}, {"lastSeen", 9}, {"ls", 5}, {"nobody", "x"}};
    const auto purse = Deserialize<Purse>(&reply.AsObject());
    EXPECT_EQ(purse.coins, 2);
    EXPECT_EQ(purse.lastSeen, 9);

    // A known member with a value of the wrong type throws; it is not skipped like an unknown
    // name.
    const Json wrong = Json::Object{{"coins", "many"}};
    EXPECT_THROW(Deserialize<Purse>(&wrong.AsObject()), JsonError);

    // A null map yields a default record and logs one error that ends with the type's name.
    EXPECT_EQ(Deserialize<Purse>(nullptr).coins, 0);
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::EndsWith("Purse.")));
}

} // namespace
} // namespace varelon
