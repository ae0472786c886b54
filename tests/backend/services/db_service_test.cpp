/*
 * Drives CloudDBService against a test backend: a test writes records straight into the database
 * and watches what the service makes of them through messages, returned tasks and the log.
 * Listeners are added with Record before InitializeDatabase, since one added later would miss what
 * opening the player announces. Records arrive while the program is stepped, so tests wait with
 * StepUntil for a message that must come, and use a fixed number of steps to show that no further
 * one does.
 */
#include "backend/records/backend_records.h"
#include "backend/results/remote_data.h"
#include "backend/services/cloud_db_service.h"
#include "content/localization/localizer.h"
#include "core/messages/message_center.h"
#include "core/notifications/notification_contents.h"
#include "platform/library/disk/files.h"
#include "server/backend_fixture.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// The database service on the real kit, for a test player who is signed in.
class PlayerRecords : public BackendTest {
public:
    // The table is written before Start, so that it is on disk when the backend comes up. The
    // service is made last, because it takes the database of the running app.
    PlayerRecords() {
        WriteFileAtomically(tables / "client.json", std::string_view(R"({"version":{"major":1,"minor":0}})"));
        Start();
        MessageCenter::Initialize();
        player = SignInPlayer("ann");
        db.emplace(app->Database(), Lazy<Localizer>(services));
    }

    // The list is shared between the caller and the listener, so a message heard after the test's
    // own pointer is gone still lands in live memory. A caller names Form where it wants one
    // particular payload, as with MapsUpdated.
    template <MessageID kId, class Form = detail::SoleForm<kId>>
    std::shared_ptr<std::vector<Form>> Record() {
        auto heard = std::make_shared<std::vector<Form>>();
        MessageCenter::AddListener<kId, Form>(owner,
                                              [heard](const Form& payload) { heard->push_back(payload); });
        return heard;
    }

    // Goes past the service under test, directly to the database, and waits until the value is
    // stored. A null Json removes the record.
    void Write(const std::string& path, Json value) {
        Await(app->Database().Reference(path).Set(std::move(value)));
    }

    std::string player;
    // Declared before the service, whose lazy localizer refers to it, so that it is destroyed
    // after it.
    Container services{"Records"};
    std::optional<CloudDBService> db;
};

TEST_F(PlayerRecords, OpeningAPlayerEmptiesTheCachesAndAnnouncesEachRecordAsItArrives) {
    const auto cleared = Record<MessageID::ClearDBCache>();
    const auto connection = Record<MessageID::ConnectionStateChanged>();
    const auto wallets = Record<MessageID::WalletUpdated>();
    Write("wallet/" + player, Json::Object{{"basicCurrency", 25}});

    db->InitializeDatabase(player);
    // The caches are told during the call itself, before a single step is taken.
    EXPECT_THAT(*cleared, ElementsAre(true));
    ASSERT_TRUE(StepUntil([&] { return !wallets->empty() && db->Connected(); }));
    EXPECT_EQ(wallets->back().basicCurrency, 25u);
    EXPECT_THAT(*connection, ElementsAre(true, true));
    EXPECT_EQ(db->PlayerID(), player);
    EXPECT_EQ(log.Count("Initialized listeners for userID: " + player), 1);

    // Opened again for the same player, it reads everything once more without listening twice.
    wallets->clear();
    db->InitializeDatabase(player);
    ASSERT_TRUE(StepUntil([&] { return !wallets->empty(); }));
    // The wait above ends at the first announcement; these steps give a second one, from a doubled
    // listener, time to show up.
    Step(10);
    EXPECT_EQ(wallets->size(), 1u);
    // Still one: opening the same player again does not empty the caches a second time.
    EXPECT_EQ(cleared->size(), 1u);

    // A removed record is news as well: it holds nothing now.
    wallets->clear();
    Write("wallet/" + player, Json());
    ASSERT_TRUE(StepUntil([&] { return !wallets->empty(); }));
    EXPECT_EQ(wallets->back(), Wallet{});
}

TEST_F(PlayerRecords, TheMapIsAnnouncedLevelByLevelAndAMalformedLevelIsLeftOut) {
    const auto levels = Record<MessageID::MapsUpdated, Keyed<LevelStatus>>();
    // Level 12 is well formed, while level 13 is a text where an object belongs. So one
    // announcement and one logged error are due.
    Await(app->Functions().Call(
        "Test-SetLevels",
        Json::Object{
            {"levels", Json::Object{{"12", Json::Object{{"score", 900}, {"stars", 2}}}, {"13", "x"}}}}));

    db->InitializeDatabase(player);
    ASSERT_TRUE(StepUntil([&] { return !levels->empty(); }));
    Step(5);
    ASSERT_EQ(levels->size(), 1u);
    EXPECT_EQ(levels->front().key, "12");
    EXPECT_EQ(levels->front().data.stars, 2);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Failed to deserialize value for LevelStatus")));

    // A refresh announces level 12 again and succeeds as a whole, although level 13 is still
    // malformed.
    levels->clear();
    const auto refresh = db->RefreshAll();
    ASSERT_TRUE(StepUntil([&] { return refresh.IsDone(); }));
    EXPECT_TRUE(refresh.Succeeded());
    EXPECT_EQ(levels->size(), 1u);
    log.TakeErrors();
}

TEST_F(PlayerRecords, AnUnreadableRecordIsNeitherAnnouncedNorWrittenOver) {
    const auto wallets = Record<MessageID::WalletUpdated>();
    const auto notices = Record<MessageID::PresentNotification>();
    Write("wallet/" + player, Json::Object{{"basicCurrency", "lots"}});

    db->InitializeDatabase(player);
    // The notice is what can be waited for here, because the wallet message must not come.
    ASSERT_TRUE(StepUntil([&] { return !notices->empty(); }));
    EXPECT_TRUE(wallets->empty());
    EXPECT_EQ(notices->front().messageHeader, "$Notification_Record_Header");
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(HasSubstr("Failed to deserialize value for Wallet"), HasSubstr("lots")));

    // A push replaces the whole record, so it is refused while the stored one could not be read;
    // otherwise the unread contents would be lost.
    const auto push = db->Push(Wallet{.basicCurrency = 1});
    ASSERT_TRUE(StepUntil([&] { return push.IsDone(); }));
    EXPECT_THAT(MessageOf(push.Fault()), HasSubstr("has not been read yet"));
    const auto stored = Await(app->Database().Reference("wallet/" + player).Get());
    EXPECT_EQ(stored.Value()["basicCurrency"], Json("lots"));

    // Read on demand, it fails the read and is still not announced.
    const auto refresh = db->Refresh<Wallet>();
    ASSERT_TRUE(StepUntil([&] { return refresh.IsDone(); }));
    EXPECT_THAT(MessageOf(refresh.Fault()), HasSubstr("basicCurrency"));
    EXPECT_TRUE(wallets->empty());
}

TEST_F(PlayerRecords, AWriteNeedsAnOpenPlayerAndReplacesTheWholeRecord) {
    // Fails at once: the fault is there without any stepping.
    const auto early = db->Push(Wallet{.basicCurrency = 1});
    EXPECT_EQ(MessageOf(early.Fault()), "User is not logged in or database is not initialized!");

    const auto wallets = Record<MessageID::WalletUpdated>();
    // The second currency is stored to make the replacement visible. The push below leaves it
    // unset, so it ends as 0 and does not stay 2.
    Write("wallet/" + player, Json::Object{{"basicCurrency", 3}, {"ticketCurrency", 2}});
    db->InitializeDatabase(player);
    ASSERT_TRUE(StepUntil([&] { return !wallets->empty(); }));

    const auto push = db->Push(Wallet{.basicCurrency = 7});
    ASSERT_TRUE(StepUntil([&] { return push.IsDone(); }));
    EXPECT_TRUE(push.Succeeded());
    const auto stored = Await(app->Database().Reference("wallet/" + player).Get());
    EXPECT_EQ(stored.Value(), (Json::Object{{"basicCurrency", 7}, {"ticketCurrency", 0}}));
    // The service's own write comes back through its listener like a change made elsewhere.
    ASSERT_TRUE(StepUntil([&] { return wallets->back().basicCurrency == 7; }));
}

TEST_F(PlayerRecords, SigningOutClosesTheRecordsAndTellsTheCaches) {
    const auto cleared = Record<MessageID::ClearDBCache>();
    const auto wallets = Record<MessageID::WalletUpdated>();
    db->InitializeDatabase(player);
    ASSERT_TRUE(StepUntil([&] { return !wallets->empty(); }));

    db->SignOut();
    // One from opening the player and one from signing out.
    EXPECT_EQ(cleared->size(), 2u);
    EXPECT_FALSE(db->PlayerID());
    EXPECT_FALSE(db->Connected());

    wallets->clear();
    Write("wallet/" + player, Json::Object{{"basicCurrency", 9}});
    Step(10);
    EXPECT_TRUE(wallets->empty());
}

TEST_F(PlayerRecords, EachRecordHasOneListenerHoweverOftenTheRecordsResumeAndNoneWhilePaused) {
    const auto wallets = Record<MessageID::WalletUpdated>();
    db->InitializeDatabase(player);
    ASSERT_TRUE(StepUntil([&] { return !wallets->empty(); }));
    // Resumed without a pause before it. A listener added here a second time would make the write
    // below count two.
    db->Resume();
    Step(10);

    wallets->clear();
    Write("wallet/" + player, Json::Object{{"basicCurrency", 7}});
    Step(10);
    EXPECT_EQ(wallets->size(), 1u) << "announced once";

    db->Pause();
    wallets->clear();
    // Changed while nobody listens; resuming must still bring the 8, so a pause loses no final
    // state.
    Write("wallet/" + player, Json::Object{{"basicCurrency", 8}});
    Step(10);
    EXPECT_TRUE(wallets->empty());

    db->Resume();
    ASSERT_TRUE(StepUntil([&] { return !wallets->empty(); }));
    EXPECT_EQ(wallets->back().basicCurrency, 8u);
}

TEST(PlayerRecordResults, AValueStoredAsAResultIsReadFromItsResult) {
    const DataSnapshot stored("w", Json(Json::Object{{"result", Json::Object{{"basicCurrency", 4}}}}));
    EXPECT_EQ(CloudDBService::DeserializeResult<Wallet>(&stored).basicCurrency, 4u);
    // A snapshot without a value and a null pointer both read as the default record, and neither
    // throws.
    const DataSnapshot absent("w", std::nullopt);
    EXPECT_EQ(CloudDBService::DeserializeResult<Wallet>(&absent), Wallet{});
    EXPECT_EQ(CloudDBService::DeserializeResult<Wallet>(nullptr), Wallet{});
}

} // namespace
} // namespace varelon
