/*
 * These tests hold the client kit and the server to one contract: the order of events and replies,
 * refusals and their codes, sign-in, storage, remote values and what survives a restart. The main
 * suite runs twice, in process and over HTTP, and moves the game on by steps, so a test decides
 * how far work may get before it looks. Heard turns listener events into lines of text that can be
 * compared in order. A smaller suite at the end repeats the question of order on worker threads
 * and without virtual time.
 */
#include "backend_fixture.h"
#include "platform/library/disk/files.h"
#include "server/store.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using testing::ElementsAre;

/// What a listener heard, one line per event: "value 5", "value absent", "added 1 {...}", "error 7".
struct Heard : Owner {
    Callback<void(const DatabaseEvent&)> Listener() {
        return {*this, [this](const DatabaseEvent& event) {
                    // An error is written down by its code alone, without looking at the snapshot.
                    if (event.error) return lines.push_back("error " + std::to_string(event.error->code));
                    const std::string value = event.snapshot.Exists() ? event.snapshot.RawJson() : "absent";
                    switch (event.kind) {
                    case ChildEventKind::Added:
                        return lines.push_back("added " + event.snapshot.Key() + " " + value);
                    case ChildEventKind::Removed:
                        return lines.push_back("removed " + event.snapshot.Key() + " " + value);
                    default:
                        // A changed child and a changed value arrive as the same kind of event, so
                        // the `child` flag decides whether the line names the key.
                        return lines.push_back(child ? "changed " + event.snapshot.Key() + " " + value
                                                     : "value " + value);
                    }
                }};
    }

    // Set this before attaching with ListenToChildren.
    bool child = false;
    std::vector<std::string> lines;
};

/// Every case runs on both transports: in this process, and over HTTP on loopback.
class BackendContract : public BackendTest, public testing::WithParamInterface<bool> {
public:
    BackendContract() {
        // The transport is chosen before Start, which sets the backend up.
        overHttp = GetParam();
        Start();
    }
};

INSTANTIATE_TEST_SUITE_P(Transports, BackendContract, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "OverHttp" : "InProcess";
                         });

TEST_P(BackendContract, AValueListenerHearsTheNodeOnAttachEvenWhenAbsentThenEachRealChange) {
    const std::string player = SignInPlayer("ada");
    Heard heard;
    const auto wallet = app->Database().Reference("wallet/" + player);
    const auto listener = wallet.ListenToValue(heard.Listener());
    EXPECT_TRUE(heard.lines.empty()) << "nothing is heard inside the call that attaches";

    Await(wallet.Set(Json::Object{{"gems", 5}}));
    // The player's own write of the same value again changes nothing, so nothing is echoed.
    Await(wallet.Set(Json::Object{{"gems", 5}}));
    Await(wallet.Remove());
    // Gives any surplus event time to arrive, so that the exact list below would catch it.
    Step(2);

    EXPECT_THAT(heard.lines, ElementsAre("value absent", R"(value {"gems":5})", "value absent"));
}

TEST_P(BackendContract, TheConnectionIsHeardOnEveryAttach) {
    SignInPlayer("ada");
    Heard first;
    Heard second;
    const auto connected = app->Database().Reference(".info/connected");
    const auto one = connected.ListenToValue(first.Listener());
    // The second listener is attached to a node that already has one, and must still be told the
    // present state for itself.
    const auto two = connected.ListenToValue(second.Listener());
    Step(3);

    EXPECT_THAT(first.lines, ElementsAre("value true"));
    EXPECT_THAT(second.lines, ElementsAre("value true"));
}

TEST_P(BackendContract, AChildListenerHearsEachChildThenAdditionsChangesAndRemovalsWithTheOldValue) {
    const std::string player = SignInPlayer("ada");
    // The levels are set through a function because a client may not write its own map.
    Await(
        app->Functions().Call("Test-SetLevels", Json::Object{{"levels", Json::Object{{"1", 3}, {"2", 1}}}}));

    Heard heard;
    heard.child = true;
    const auto listener = app->Database().Reference("map/" + player).ListenToChildren(heard.Listener());
    // Lets the two existing children be heard as additions before the levels change.
    Step(2);
    Await(
        app->Functions().Call("Test-SetLevels", Json::Object{{"levels", Json::Object{{"2", 2}, {"3", 1}}}}));
    Step(2);

    // From {1: 3, 2: 1} to {2: 2, 3: 1}, level 2 changes, 3 is new and 1 is gone. The removal
    // comes last and carries the old value, 3.
    EXPECT_THAT(heard.lines,
                ElementsAre("added 1 3", "added 2 1", "changed 2 2", "added 3 1", "removed 1 3"));
}

TEST_P(BackendContract, KeyOrderAndEmptyListsAreKept) {
    const std::string player = SignInPlayer("ada");
    const Json backpack = Json::Parse(R"({"zeta":1,"items":[],"alpha":{"b":2,"a":1}})");
    const auto node = app->Database().Reference("backpack/" + player);
    Await(node.Set(backpack));

    // Compares the raw text and not the parsed values, so sorted keys or a dropped empty list
    // would fail: "zeta" has to stay ahead of "alpha".
    EXPECT_EQ(Await(node.Get()).RawJson(), backpack.ToString());
}

TEST_P(BackendContract, AFunctionsRecordChangesArriveBeforeItsReply) {
    const std::string player = SignInPlayer("ada");
    Heard heard;
    const auto listener = app->Database().Reference("wallet/" + player).ListenToValue(heard.Listener());
    // The absent wallet is heard before the call is made, which keeps the grant as a change of its
    // own.
    Step(2);

    auto call = app->Functions().Call("Test-Grant", Json::Object{{"amount", 7}});
    EXPECT_FALSE(call.IsDone()) << "nothing completes inside the call that asked for it";
    ASSERT_TRUE(StepUntil([&] { return call.IsDone(); }));

    EXPECT_EQ(call.Result()["gems"], Json(7));
    // No step is taken between the reply and this check. The new wallet must therefore have been
    // heard by the time the call was done.
    EXPECT_THAT(heard.lines, ElementsAre("value absent", R"(value {"gems":7})"));
}

TEST_P(BackendContract, AWriteAppliesBeforeACallMadeAfterIt) {
    const std::string player = SignInPlayer("ada");
    // The write isn't awaited, so that the call is made while it is still under way.
    auto write = app->Database().Reference("wallet/" + player).Set(Json::Object{{"gems", 40}});
    auto read = app->Functions().Call("Test-ReadGems", Json::Object{});

    EXPECT_EQ(Await(read), Json(40));
    // By the time the later call has replied, the earlier write must have completed too.
    EXPECT_TRUE(write.Succeeded());
}

TEST_P(BackendContract, ForbiddenReadsWritesAndCallsAreRefused) {
    const std::string ada = SignInPlayer("ada");
    // Bea signs in on an install of her own, so `app` stays signed in as Ada.
    auto other = OtherInstall("bea-kit");
    const std::string bea = SignInPlayer(*other, "bea");
    auto& database = app->Database();

    struct Case {
        const char* what;
        // Held as a function so that each request is sent when its turn comes in the loop, and not
        // while the table is built.
        std::function<Task<>()> request;
        CloudErrorCode refusal;
    };
    const auto read = [&](std::string path) {
        return [&database, path] {
            // The inner coroutine drops the result, which gives reads and calls the same Task<>
            // type as writes. It takes the task as a parameter and captures nothing: a parameter
            // lives in the coroutine's frame, while captures would die with the temporary lambda.
            return [](Task<DataSnapshot> task) -> Task<> { co_await task; }(database.Reference(path).Get());
        };
    };
    const auto write = [&](std::string path) {
        return [&database, path] { return database.Reference(path).Set(Json::Object{{"gems", 1}}); };
    };
    const auto call = [&](std::string name) {
        return [this, name] {
            return
                [](Task<Json> task) -> Task<> { co_await task; }(app->Functions().Call(name, Json::Object{}));
        };
    };
    using enum CloudErrorCode;
    // A path that can't be used for the request, such as one that climbs, gives InvalidArgument. A
    // proper path that belongs to someone else or to the server gives PermissionDenied.
    const Case cases[] = {
        {"another player's wallet", read("wallet/" + bea), PermissionDenied},
        {"a whole root", read("wallet"), InvalidArgument},
        {"the server's own roots", read("secrets/" + ada), PermissionDenied},
        {"a path that climbs", read("wallet/../player/" + bea), InvalidArgument},
        {"writing another player's wallet", write("wallet/" + bea), PermissionDenied},
        {"writing one's own map, which only functions change", write("map/" + ada), PermissionDenied},
        {"writing one's own hearts", write("hearts/" + ada), PermissionDenied},
        {"writing the global store", write("store"), PermissionDenied},
        {"a function that is not there", call("Test-Nothing"), NotFound},
    };
    for (const auto& [what, request, refusal] : cases) {
        EXPECT_EQ(AwaitError(request()), refusal) << what;
    }
    // Asked through Bea's own install, since Ada may not read this wallet. A write that slipped
    // through would have left one gem there.
    EXPECT_FALSE(Await(other->Database().Reference("wallet/" + bea).Get()).Exists())
        << "nothing was written to the other player";

    Heard heard;
    const auto listener = database.Reference("player/" + bea).ListenToValue(heard.Listener());
    Step(3);
    // The refusal comes as an event with a code, which Heard writes as "error 7", and no value
    // comes with it.
    EXPECT_THAT(heard.lines, ElementsAre("error 7")) << "a listener on another player is refused";
}

TEST_P(BackendContract, CallsWithoutASignInAreRefusedAndDeveloperFunctionsNeedDeveloperMode) {
    // Without a sign-in the two services refuse differently: a function call is Unauthenticated, a
    // database read is PermissionDenied.
    EXPECT_EQ(AwaitError(app->Functions().Call("Test-Grant", Json::Object{{"amount", 1}})),
              CloudErrorCode::Unauthenticated);
    EXPECT_EQ(AwaitError(app->Database().Reference("client").Get()), CloudErrorCode::PermissionDenied);

    SignInPlayer("ada");
    // The backend was started in developer mode here; the refusal without it is checked in the
    // test of the test provider.
    EXPECT_EQ(Await(app->Functions().Call("Test-Developer", Json::Object{})), Json(true));
    EXPECT_TRUE(Await(app->Database().Reference("client").Get()).Exists())
        << "the global records are for all";
}

TEST_P(BackendContract, MalformedArgumentsGiveACodedErrorAndChangeNothing) {
    const std::string player = SignInPlayer("ada");
    Await(app->Functions().Call("Test-Grant", Json::Object{{"amount", 3}}));

    auto& functions = app->Functions();
    // The three calls are started together as the table is filled, and the loop then waits for
    // each in turn.
    const std::pair<const char*, Task<Json>> cases[] = {
        {"a text for a number", functions.Call("Test-Grant", Json::Object{{"amount", "lots"}})},
        {"no object at all", functions.Call("Test-Grant", Json::Array{1, 2})},
        {"a refusal after a write", functions.Call("Test-GrantThenRefuse", Json::Object{})},
    };
    for (const auto& [what, task] : cases) {
        ASSERT_TRUE(StepUntil([&] { return task.IsDone(); }));
        try {
            // Result throws the error of a failed task, so reaching the next line means that the
            // call went through.
            task.Result();
            ADD_FAILURE() << what << " succeeded";
        } catch (const FunctionError& error) {
            EXPECT_EQ(error.Kind(), CloudErrorCode::InvalidArgument) << what;
            EXPECT_FALSE(std::string(error.what()).empty()) << what;
        }
    }
    // Still the 3 granted at the start, after all three failures.
    EXPECT_EQ(Await(app->Database().Reference("wallet/" + player + "/gems").Get()).Value(), Json(3));
}

TEST_P(BackendContract, ARestartKeepsTheRecordsAndTheSignIn) {
    const std::string player = SignInPlayer("ada");
    Await(app->Functions().Call("Test-Grant", Json::Object{{"amount", 12}}));
    Restart();

    // Asserted, because the user is dereferenced on the next line. No sign-in is made after the
    // restart.
    ASSERT_TRUE(app->Auth().CurrentUser());
    EXPECT_EQ(app->Auth().CurrentUser()->uid, player);
    EXPECT_FALSE(Await(app->Auth().GetIdToken(false)).empty()) << "the kept sign-in gets a new token";
    // The reply needs both halves of what was kept: the sign-in, for the server to accept the
    // call, and the stored wallet, for the 12.
    EXPECT_EQ(Await(app->Functions().Call("Test-ReadGems", Json::Object{})), Json(12));
}

TEST_P(BackendContract, AnExpiredTokenIsRenewedBeforeTheNextRequest) {
    SignInPlayer("ada");
    const std::string first = Await(app->Auth().GetIdToken(false));
    // Two hours pass, enough for the first token to run out. The call below is made without asking
    // for a new one.
    StepSeconds(2 * 60 * 60);

    // Had the old token been sent, the call would be refused instead of granting the gem.
    EXPECT_EQ(Await(app->Functions().Call("Test-Grant", Json::Object{{"amount", 1}})),
              Json(Json::Object{{"gems", 1}}));
    EXPECT_NE(Await(app->Auth().GetIdToken(false)), first);
    EXPECT_EQ(log.Count(first), 0) << "tokens never reach the log";
}

TEST_P(BackendContract, ADeviceIdSignsInOnlyFromTheInstallThatClaimedIt) {
    // Takes the install as a parameter, since the same device ID is asked for by two of them.
    // Neither has signed in at this point.
    const auto tokenFor = [](CloudApp& kit, const char* device) {
        return kit.Functions().Call("Test-CreateToken", Json::Object{{"clientID", device}});
    };
    const Json token = Await(tokenFor(*app, "device-1"));
    const CloudUser user = Await(app->Auth().SignInWithCustomToken(token["token"].AsString()));
    // The device ID itself becomes the user's ID.
    EXPECT_EQ(user.uid, "device-1");
    EXPECT_FALSE(Await(tokenFor(*app, "device-1"))["token"].AsString().empty()) << "the same install again";

    auto stranger = OtherInstall("stranger");
    EXPECT_EQ(AwaitError(tokenFor(*stranger, "device-1")), CloudErrorCode::PermissionDenied);
    // One character added to a valid token is enough for it to be refused.
    EXPECT_EQ(AwaitError(stranger->Auth().SignInWithCustomToken(token["token"].AsString() + "x")),
              CloudErrorCode::Unauthenticated);

    const auto secret = std::filesystem::status(folder / "kit" / "install-secret").permissions();
    // Exactly read and write for the owner, mode 0600. The mask leaves just the permission bits to
    // compare.
    EXPECT_EQ(secret & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_P(BackendContract, ADamagedStoreIsRefusedByNameAndLeftAsItWas) {
    // The client goes before the server, and the service that uses the store is gone before its
    // file is overwritten.
    app.reset();
    http.reset();
    endpoint.reset();
    service.reset();
    const auto file = folder / "server" / "backend.sqlite";

    const std::pair<const char*, std::string> cases[] = {
        {"not a database", "this is no database at all, but it is long enough to look like one"},
        {"a cut-off database", std::string("SQLite format 3\0", 16) + std::string(200, '\x01')},
    };
    for (const auto& [what, content] : cases) {
        WriteFileAtomically(file, std::string_view(content));
        try {
            server::Service opened({folder / "server", tables, true, {}}, server::FunctionRegistry());
            ADD_FAILURE() << what << " was opened";
        } catch (const server::StoreUnusable& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(file.string())) << what;
            EXPECT_THAT(error.what(), testing::HasSubstr("move it away")) << what;
        }
        // Refusing must not repair, replace or empty the file, which may be the player's sole
        // copy.
        EXPECT_EQ(ReadTextFile(file), content) << what << " was changed";
    }

    // A sound file, of which one record cannot be read: the player is told the same.
    std::filesystem::remove(file);
    // The JSON breaks off where the version's value should come.
    constexpr std::string_view kCutOff = R"({"version": {"currentVersion": )";
    {
        // Written through Store, which takes the text without parsing it. The inner block closes
        // the store before the service opens the same file.
        server::Store store(file);
        store.Begin();
        store.WriteRecord(server::RecordSpace::Tree, "client", kCutOff);
        store.Commit();
    }
    try {
        server::Service opened({folder / "server", tables, true, {}}, server::FunctionRegistry());
        ADD_FAILURE() << "a store with a damaged record was opened";
    } catch (const server::StoreUnusable& error) {
        // Here the message also names the record, "client", besides the file and what to do with
        // it.
        EXPECT_THAT(error.what(),
                    testing::AllOf(testing::StartsWith("The record client cannot be read."),
                                   testing::HasSubstr(file.string()), testing::HasSubstr("move it away")));
    }
    static_cast<void>(log.TakeErrors());
    EXPECT_EQ(server::Store(file).ReadRecord(server::RecordSpace::Tree, "client"), kCutOff)
        << "the record was changed";
}

TEST_P(BackendContract, TheTestProviderSignsInAndLinksOnlyInDeveloperMode) {
    const std::string player = SignInPlayer("ada");
    // Links an address and password to Ada's test user. The capital in the address is left out
    // when signing in below, which must still find the same player.
    Await(app->Auth().LinkWithCredential(CloudCredential::Email("Ada@example.org", "secret-words")));
    app->Auth().SignOut();

    const CloudUser again =
        Await(app->Auth().SignInWithCredential(CloudCredential::Email("ada@example.org", "secret-words")));
    EXPECT_EQ(again.uid, player);
    EXPECT_EQ(
        AwaitError(app->Auth().SignInWithCredential(CloudCredential::Email("ada@example.org", "wrong"))),
        CloudErrorCode::PermissionDenied);
    // Providers that this backend doesn't support answer Unimplemented, which sets them apart from
    // a wrong password.
    EXPECT_EQ(AwaitError(app->Auth().SignInWithCredential(CloudCredential::SocialNetwork("token"))),
              CloudErrorCode::Unimplemented);
    EXPECT_EQ(AwaitError(app->Auth().SignInWithProvider({std::string(CloudProviders::kApple), {}})),
              CloudErrorCode::Unimplemented);

    app.reset();
    endpoint.reset();
    service.reset();
    // Starts again without developer mode. The test sign-in now fails its precondition, and the
    // developer function is answered as if it did not exist.
    Start(false);
    EXPECT_EQ(AwaitError(app->Auth().SignInWithCredential(CloudCredential::Test("bea"))),
              CloudErrorCode::FailedPrecondition);
    EXPECT_EQ(AwaitError(app->Functions().Call("Test-Developer", Json::Object{})), CloudErrorCode::NotFound);
}

TEST_P(BackendContract, DeletingTheUserRemovesTheirPlayersRecordsAndSignsOut) {
    const std::string player = SignInPlayer("ada");
    Await(app->Functions().Call("Test-Grant", Json::Object{{"amount", 3}}));
    Heard heard;
    const auto listener = app->Database().Reference("wallet/" + player).ListenToValue(heard.Listener());
    // The three gems are heard before the deletion, so the listener has a value to lose.
    Step(2);

    Await(app->Auth().DeleteCurrentUser());
    Step(2);

    EXPECT_FALSE(app->Auth().CurrentUser());
    // The removal still reaches the listener, although the same request also signs its user out.
    EXPECT_THAT(heard.lines, ElementsAre(R"(value {"gems":3})", "value absent"));
    const std::string again = SignInPlayer("ada");
    // The same test name gives a new player ID, so nothing of the deleted player can return with
    // it.
    EXPECT_NE(again, player) << "the test user starts over";
}

TEST_P(BackendContract, AHeldReplyWaitsForTheServersOwnSideWithoutHoldingUpOtherCalls) {
    const std::string player = SignInPlayer("ada");
    Heard heard;
    const auto listener = app->Database().Reference("wallet/" + player).ListenToValue(heard.Listener());
    auto waiting = app->Functions().Call("Test-WaitForConfirmation", Json::Object{});
    StepSeconds(1);
    EXPECT_FALSE(waiting.IsDone());
    // Answered while the first call is still held, so a waiting reply doesn't block the player's
    // other calls.
    EXPECT_EQ(Await(app->Functions().Call("Test-Grant", Json::Object{{"amount", 1}})),
              Json(Json::Object{{"gems", 1}}));
    EXPECT_EQ(AwaitError(app->Functions().Call("Test-Confirm", Json::Object{})), CloudErrorCode::NotFound)
        << "a client cannot call what only the server's side may";

    // Goes to the service directly, in the player's name, as the client's own attempt has just
    // been refused.
    service->CallInternal("Test-Confirm", Json::Object{}, player);
    EXPECT_EQ(Await(waiting), Json("confirmed"));
    // The grant made during the wait gives 1, and the confirmation then brings the wallet to 50.
    EXPECT_THAT(heard.lines, ElementsAre("value absent", R"(value {"gems":1})", R"(value {"gems":50})"));

    SignInPlayer("bea");
    auto late = app->Functions().Call("Test-WaitForConfirmation", Json::Object{});
    StepSeconds(4);
    EXPECT_FALSE(late.IsDone());
    // With no confirmation the reply is still held after 4 seconds. When the wait does run out,
    // the call succeeds with this text and doesn't fail with an error.
    EXPECT_EQ(Await(late), Json("timed out"));
}

TEST_P(BackendContract, FilesDownloadUploadAndNeverLeaveTheBucket) {
    SignInPlayer("ada");
    auto& storage = app->Storage();
    EXPECT_EQ(Await(storage.GetMetadata("gamedata/itm.gz")).size, 5);
    EXPECT_EQ(AsText(Await(storage.Download("gamedata/itm.gz", 1 << 20))), "items");
    // The file is the five bytes of "items", so a limit of 4 is one too few. The download is
    // refused and not cut short.
    EXPECT_EQ(AwaitError(storage.Download("gamedata/itm.gz", 4)), CloudErrorCode::ResourceExhausted);
    EXPECT_EQ(AwaitError(storage.GetMetadata("gamedata/none.gz")), CloudErrorCode::NotFound);
    EXPECT_EQ(AwaitError(storage.GetMetadata("../server/backend.sqlite")), CloudErrorCode::InvalidArgument);
    // A path that begins in an allowed folder is refused just the same once it climbs.
    EXPECT_EQ(AwaitError(storage.GetMetadata("gamedata/../../client.json")), CloudErrorCode::InvalidArgument);

    // The bytes to upload; within this test the name hides the fixture's log.
    const Bytes log = {1, 2, 3};
    EXPECT_EQ(Await(storage.Upload("player_logs/a.zip", log, {"text/plain", "gzip"})).contentEncoding,
              "gzip");
    // A second upload to the same path doesn't overwrite the first.
    EXPECT_EQ(AwaitError(storage.Upload("player_logs/a.zip", log, {})), CloudErrorCode::AlreadyExists);
    EXPECT_EQ(AwaitError(storage.Upload("gamedata/itm.gz", log, {})), CloudErrorCode::PermissionDenied);
    // The two folders are opposites for a client: game data can be downloaded but not uploaded,
    // and player logs the other way round.
    EXPECT_EQ(AwaitError(storage.Download("player_logs/a.zip", 100)), CloudErrorCode::PermissionDenied);
}

TEST_P(BackendContract, APlainRequestGetsAStatusAndNeedsNoSignIn) {
    auto& functions = app->Functions();
    const PlainResponse version = Await(functions.Fetch("Test-Version"));
    EXPECT_EQ(version.status, 200);
    EXPECT_EQ(Json::Parse(version.body)["version"], Json("1.2"));
    // Refusals come back as a status on a normal response, so Await is enough and no error is
    // expected. A function that isn't open to plain requests gives 401, an unknown one 404.
    EXPECT_EQ(Await(functions.Fetch("Test-Grant")).status, 401);
    EXPECT_EQ(Await(functions.Fetch("Test-Nothing")).status, 404);
}

TEST_P(BackendContract, RemoteValuesTakeEffectOnlyWhenActivated) {
    auto& config = app->RemoteConfig();
    Await(config.SetDefaults({{"retryConfig", "{}"}, {"adSettings", R"({"priority":["house"]})"}}));
    Await(config.Fetch());
    // The fetched values are held back, so the default is still read here.
    EXPECT_EQ(config.GetString("retryConfig"), "{}");

    EXPECT_TRUE(Await(config.Activate()));
    EXPECT_EQ(Json::Parse(config.GetString("retryConfig"))["maxRetry"], Json(3));
    // Activation replaces retryConfig and leaves this default as it was.
    EXPECT_EQ(config.GetString("adSettings"), R"({"priority":["house"]})");
    EXPECT_EQ(config.GetString("unknown"), "");
    // Asking for an unknown name gave an empty text and did not add a key.
    EXPECT_THAT(config.Keys(), ElementsAre("retryConfig", "adSettings"));
}

} // namespace
} // namespace varelon

namespace varelon {
namespace {

// Runs in real time instead of virtual time, which has to be set by the relaunch before the
// backend starts. Heard can be used here because the unnamed namespaces of one source file are the
// same namespace.
class ThreadedBackend : public BackendTest {
public:
    ThreadedBackend() {
        Relaunch([](EngineOptions& options) { options.virtualTime = false; });
        Start();
    }
};

TEST_F(ThreadedBackend, OnWorkerThreadsRepliesAndChangesStillArriveInOrder) {
    const std::string player = SignInPlayer("ada");
    Heard heard;
    const auto listener =
        app->Database().Reference("wallet/" + player + "/gems").ListenToValue(heard.Listener());
    std::vector<Task<Json>> calls;
    // None of the ten calls is awaited, so they, the write and the read are all under way
    // together.
    for (int i = 0; i < 10; ++i)
        calls.push_back(app->Functions().Call("Test-Grant", Json::Object{{"amount", 1}}));
    auto write = app->Database().Reference("wallet/" + player + "/gems").Set(100);
    auto read = app->Functions().Call("Test-ReadGems", Json::Object{});

    // The read was sent last. Its reply of 100 shows that the write was applied before it, and the
    // earlier calls can now be read without waiting.
    EXPECT_EQ(Await(read), Json(100));
    std::vector<std::string> expected{"value absent"};
    for (int i = 0; i < 10; ++i) {
        // Each grant adds one gem, so call i must report i + 1; calls that overtook one another
        // would mix up these numbers.
        EXPECT_EQ(calls[i].Result()["gems"], Json(i + 1));
        expected.push_back("value " + std::to_string(i + 1));
    }
    expected.emplace_back("value 100");
    // Twelve lines in all: absent, then 1 to 10, then 100. The listener sits on the gems
    // themselves, so the values are bare numbers.
    EXPECT_EQ(heard.lines, expected);
}

} // namespace
} // namespace varelon
