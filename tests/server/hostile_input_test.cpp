#include "backend_fixture.h"

#include <gmock/gmock.h>

#include <atomic>

namespace varelon {
namespace {

Json Nested(int depth) {
    Json value = 1;
    for (int i = 0; i < depth; ++i)
        value = Json::Array{std::move(value)};
    return value;
}

class HostileInput : public BackendTest {
public:
    HostileInput() {
        extraFunctions = [this](server::FunctionRegistry& functions) {
            using server::CallContext;
            // Stores what it is given in the caller's mailbox, as a parcel from a friend would be.
            functions.Add("Test-Keep", [](CallContext& call) {
                call.Records().Write("mailbox/" + call.RequirePlayer() + "/kept/parcel",
                                     call.Arguments()["what"]);
                return Json();
            });
            functions.Add("Test-Players", [](CallContext& call) {
                for (const char* id : {"b-one", "\xc3\xa9-two"})
                    call.Records().Write(std::string("wallet/") + id, Json::Object{{"gems", 1}});
                return Json();
            });
            functions.Add("Test-ListPlayers", [](CallContext& call) {
                Json ids = Json::Array{};
                for (const auto& id : call.Records().Keys("wallet"))
                    ids.Append(id);
                return ids;
            });
            functions.Add("Test-SetClient",
                          [](CallContext& call) {
                              call.Records().Write("client/hearts", call.Arguments()["hearts"]);
                              return Json();
                          },
                          {.internalOnly = true});
            functions.Add("Test-Damage", [](CallContext& call) {
                call.Records().GetStore().WriteRecord(server::RecordSpace::Tree,
                                                      "wallet/" + call.RequirePlayer(), "{\"gems\":");
                return Json();
            });
            // Waits on work of its own, outside the store, past its limit.
            functions.Add("Test-WaitForWork", [this](CallContext& call) {
                call.HoldReply({.poll = [](CallContext&) -> std::optional<Json> { return std::nullopt; },
                                .limit = std::chrono::milliseconds(1000),
                                .onTimeout = [](CallContext&) { return Json("done"); },
                                .settled = [this] { return workDone.load(); }});
                return Json();
            });
        };
        Start();
    }

    std::atomic<bool> workDone{false};
};

TEST_F(HostileInput, ValuesThatCouldNotBeReadBackAreRefusedAndTheRecordStaysReadable) {
    const std::string player = SignInPlayer("ada");
    const auto wallet = app->Database().Reference("wallet/" + player);
    Await(wallet.Set(Json::Object{{"gems", 9}}));

    std::string deepPath = "wallet/" + player;
    for (int i = 0; i < 70; ++i)
        deepPath += "/a";
    auto& database = app->Database();
    auto& functions = app->Functions();
    const auto ignore = [](auto task) -> Task<> { co_await task; };
    const std::pair<const char*, Task<>> cases[] = {
        {"a value nested too deeply", database.Reference("wallet/" + player + "/x").Set(Nested(200))},
        {"a value too deep for where it goes", database.Reference("wallet/" + player + "/x").Set(Nested(64))},
        {"a path nested too deeply", database.Reference(deepPath).Set(1)},
        {"a huge value", database.Reference("wallet/" + player + "/x").Set(std::string(2 << 20, 'g'))},
        {"a control character in a path", database.Reference("wallet/" + player + "/a\tb").Set(1)},
        {"deep arguments", ignore(functions.Call("Test-Keep", Json::Object{{"what", Nested(100)}}))},
        {"arguments that nest too deeply where they are stored",
         ignore(functions.Call("Test-Keep", Json::Object{{"what", Nested(63)}}))},
        {"huge arguments",
         ignore(functions.Call("Test-Keep", Json::Object{{"what", std::string(2 << 20, 'g')}}))},
    };
    for (const auto& [what, task] : cases) {
        EXPECT_EQ(AwaitError(task), CloudErrorCode::InvalidArgument) << what;
    }

    EXPECT_EQ(Await(wallet.Get()).RawJson(), R"({"gems":9})") << "the wallet is as it was, and readable";
    EXPECT_FALSE(Await(database.Reference("mailbox/" + player).Get()).Exists());
    Await(functions.Call("Test-Keep", Json::Object{{"what", Nested(62)}}));
    EXPECT_TRUE(Await(database.Reference("mailbox/" + player + "/kept/parcel").Get()).Exists())
        << "a deep value that fits is kept";
}

TEST_F(HostileInput, ADamagedRecordIsReportedAsSuchToEveryReaderAndNeverWrittenOver) {
    const std::string player = SignInPlayer("ada");
    Await(app->Functions().Call("Test-Damage", Json::Object{}));
    const auto wallet = app->Database().Reference("wallet/" + player);

    std::vector<int> errors;
    Owner owner;
    const auto listener = wallet.ListenToValue({owner, [&](const DatabaseEvent& event) {
                                                    if (event.error) errors.push_back(event.error->code);
                                                }});
    EXPECT_EQ(AwaitError(wallet.Get()), CloudErrorCode::DataLoss);
    EXPECT_EQ(AwaitError(wallet.Child("gems").Set(3)), CloudErrorCode::DataLoss);
    EXPECT_EQ(AwaitError(app->Functions().Call("Test-Grant", Json::Object{{"amount", 1}})),
              CloudErrorCode::DataLoss);
    EXPECT_EQ(errors, std::vector<int>{static_cast<int>(CloudErrorCode::DataLoss)})
        << "the listener hears why, instead of waiting in silence";
    const auto logged = log.TakeErrors();
    ASSERT_FALSE(logged.empty());
    EXPECT_THAT(logged.front(), testing::HasSubstr("wallet/" + player + " cannot be read"));
}

TEST_F(HostileInput, APidArgumentNeverChangesWhoIsCalling) {
    const std::string ada = SignInPlayer("ada");
    auto other = OtherInstall("bea-kit");
    const std::string bea = SignInPlayer(*other, "bea");
    Await(other->Functions().Call("Test-Grant", Json::Object{{"amount", 30}}));
    Await(app->Functions().Call("Test-Grant", Json::Object{{"amount", 2}, {"pid", bea}, {"uid", bea}}));

    EXPECT_EQ(Await(app->Functions().Call("Test-ReadGems", Json::Object{{"pid", bea}})), Json(2));
    EXPECT_EQ(Await(other->Functions().Call("Test-ReadGems", Json::Object{})), Json(30));
}

TEST_F(HostileInput, AnAccountsUidCannotBeClaimedAsADevice) {
    const std::string ada = SignInPlayer("ada");
    auto stranger = OtherInstall("stranger");

    EXPECT_EQ(AwaitError(stranger->Functions().Call("Test-CreateToken", Json::Object{{"clientID", ada}})),
              CloudErrorCode::PermissionDenied);
}

TEST_F(HostileInput, AWalkOverThePlayersFindsEveryIdWhateverItsCharacters) {
    SignInPlayer("ada");
    Await(app->Functions().Call("Test-Players", Json::Object{}));

    EXPECT_EQ(Await(app->Functions().Call("Test-ListPlayers", Json::Object{})),
              Json(Json::Array{"b-one", "\xc3\xa9-two"}));
}

TEST_F(HostileInput, AReplyWaitingOnWorkOutsideTheStoreOutlastsItsLimitWithoutHoldingUpOthers) {
    SignInPlayer("ada");
    auto waiting = app->Functions().Call("Test-WaitForWork", Json::Object{});
    StepSeconds(3);
    EXPECT_FALSE(waiting.IsDone()) << "unsettled work is waited for, also past the limit";
    EXPECT_EQ(Await(app->Functions().Call("Test-Grant", Json::Object{{"amount", 1}})),
              Json(Json::Object{{"gems", 1}}));

    workDone = true;
    EXPECT_EQ(Await(waiting), Json("done"));
}

TEST_F(HostileInput, AClosedConnectionLeavesTheOthersListeningToTheSameRecord) {
    SignInPlayer("ada");
    auto other = OtherInstall("bea-kit");
    SignInPlayer(*other, "bea");
    std::vector<Json> heard;
    Owner owner;
    const auto listen = [&](CloudApp& kit) {
        return kit.Database()
            .Reference("client/hearts")
            .ListenToValue(
                {owner, [&](const DatabaseEvent& event) { heard.push_back(event.snapshot.Value()); }});
    };
    auto leaving = listen(*other);
    const auto staying = listen(*app);
    Step(3);
    leaving = {};
    other.reset();

    service->CallInternal("Test-SetClient", Json::Object{{"hearts", 7}});
    Step(3);
    EXPECT_EQ(heard, (std::vector<Json>{5, 5, 7}));
}

} // namespace
} // namespace varelon
