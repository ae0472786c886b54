/*
 * Builds the backend that the tests talk to: a service, its in-process endpoint, an optional HTTP
 * server and a client kit, all on folders below the test's own. The constructor writes the tables,
 * and `Start` then creates each part after the ones it is built on. `TestFunctions` fills the
 * registry that `Start` hands to the service, so a test reaches these functions by name through
 * the kit. Teardown runs the other way, from the kit back to the service.
 */
#include "backend_fixture.h"

#include "platform/cloud/http_transport.h"
#include "platform/engine/clock.h"
#include "platform/library/disk/files.h"

namespace varelon {

namespace {

class EndpointConnection final : public ICloudEndpointConnection {
public:
    explicit EndpointConnection(std::unique_ptr<server::ClientConnection> connection)
        : connection(std::move(connection)) {}

    void Handle(const Json& request) override {
        connection->Handle(request);
    }

    bool Poll() override {
        return connection->Poll();
    }

private:
    std::unique_ptr<server::ClientConnection> connection;
};

// The service takes this function as its clock, so its time moves with the engine's clock and not
// with the machine's. The cast drops any part of a millisecond: 1.5 seconds after the epoch gives
// 1500.
std::int64_t EngineMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::UtcNow() - kUnixEpoch).count();
}

} // namespace

std::unique_ptr<ICloudEndpointConnection> ServiceEndpoint::Open(Sender send) {
    return std::make_unique<EndpointConnection>(service->Connect(std::move(send)));
}

BackendTest::BackendTest() : tables(folder / "tables") {
    WriteFileAtomically(tables / "client.json", std::string_view(R"({"hearts":5,"version":"1.0"})"));
    WriteFileAtomically(tables / "remote_config.json",
                        std::string_view(R"({"retryConfig":{"valid":true,"maxRetry":3}})"));
    WriteFileAtomically(tables / "storage/gamedata/itm.gz", std::string_view("items"));
}

BackendTest::~BackendTest() {
    // The kit goes first, because its transport is built on the endpoint or speaks to the HTTP
    // server, and both of those were given the service.
    app.reset();
    http.reset();
    endpoint.reset();
    service.reset();
}

server::FunctionRegistry BackendTest::TestFunctions() {
    using server::CallContext;
    server::FunctionRegistry functions;

    // Makes the caller play a player of their own uid, as a new player's creation does.
    functions.Add("Test-BecomePlayer", [](CallContext& call) {
        call.Records().SetActivePlayer(call.RequireUid(), call.RequireUid());
        return Json(Json::Object{{"pid", call.RequireUid()}});
    });
    functions.Add("Test-Grant", [](CallContext& call) {
        const std::string player = call.RequirePlayer();
        const int amount = call.Arguments()["amount"].AsInt();
        const std::string path = "wallet/" + player + "/gems";
        // A player without a gems record counts as having 0, so grants of 5 and then 1 answer 5
        // and then 6.
        const int gems = call.Records().Read(path).TryInt64().value_or(0) + amount;
        call.Records().Write(path, gems);
        return Json(Json::Object{{"gems", gems}});
    });
    functions.Add("Test-ReadGems", [](CallContext& call) {
        return call.Records().Read("wallet/" + call.RequirePlayer() + "/gems");
    });
    functions.Add("Test-GrantThenRefuse", [](CallContext& call) {
        call.Records().Write("wallet/" + call.RequirePlayer() + "/gems", 1000);
        // This call throws, so the return below is not reached. The write of 1000 comes first so
        // that a test can see whether a failed call leaves anything behind.
        server::FailInvalidArgument("Refused after writing.");
        return Json();
    });
    functions.Add("Test-SetLevels", [](CallContext& call) {
        call.Records().Write("map/" + call.RequirePlayer(), call.Arguments()["levels"]);
        return Json();
    });
    functions.Add("Test-CreateToken",
                  [](CallContext& call) {
                      const std::string& id = call.Arguments()["clientID"].AsString();
                      // The call is open to callers who have not signed in, so the device check
                      // alone decides here, and a refused install gets no token.
                      if (!call.ClaimOrProveDevice(id))
                          server::FailPermissionDenied("This install may not sign in as " + id);
                      return Json(Json::Object{{"token", call.CreateCustomToken(id)}});
                  },
                  {.requiresSignIn = false});
    functions.Add("Test-Developer", [](CallContext&) { return Json(true); }, {.developerOnly = true});
    functions.Add("Test-WaitForConfirmation", [](CallContext& call) {
        const std::string player = call.RequirePlayer();
        // `poll` answers nothing until `Test-Confirm` has set the state of the same player, and
        // the limit of 5000 milliseconds leads to "timed out" instead. The player's id is captured
        // by value because the callbacks are used after this handler has returned.
        call.HoldReply({
            .poll = [player](CallContext& later) -> std::optional<Json> {
                if (!later.Records().ReadState("confirmed/" + player).IsNull()) return Json("confirmed");
                return std::nullopt;
            },
            .limit = std::chrono::milliseconds(5000),
            .onTimeout = [](CallContext&) { return Json("timed out"); },
        });
        return Json();
    });
    functions.Add("Test-Confirm",
                  [](CallContext& call) {
                      call.Records().WriteState("confirmed/" + call.RequirePlayer(), true);
                      call.Records().Write("wallet/" + call.RequirePlayer() + "/gems", 50);
                      return Json();
                  },
                  {.internalOnly = true});
    functions.Add("Test-Version", [](CallContext&) { return Json(Json::Object{{"version", "1.2"}}); },
                  {.requiresSignIn = false});
    // These come last, so an added function that reuses a name from above makes `Add` throw. A
    // test has to set `extraFunctions` before `Start`, which is where the registry is built.
    if (extraFunctions) extraFunctions(functions);
    return functions;
}

void BackendTest::Start(bool developer) {
    // Kept in the member so that `Restart` opens the service in the same mode.
    developerMode = developer;
    service = std::make_shared<server::Service>(
        server::ServiceOptions{folder / "server", tables, developerMode, EngineMilliseconds},
        TestFunctions());
    endpoint = std::make_unique<ServiceEndpoint>(service);
    // The HTTP server has to be running before the kit is made, since `MakeTransport` looks at
    // `http` and asks it for its port.
    if (overHttp) {
        http = std::make_unique<server::HttpServer>(service, server::HttpServerOptions{});
        http->Start();
    }
    app = std::make_unique<CloudApp>(CloudOptions{"test", folder / "kit"}, MakeTransport());
}

std::unique_ptr<ICloudTransport> BackendTest::MakeTransport() {
    if (http) return std::make_unique<HttpTransport>(fmt::format("http://127.0.0.1:{}", http->Port()));
    return std::make_unique<LocalTransport>(*endpoint);
}

void BackendTest::Restart() {
    app.reset();
    http.reset();
    endpoint.reset();
    service.reset();
    // The folders are left in place, so what the service and the kit stored there is found again
    // by `Start`.
    Relaunch();
    Start(developerMode);
}

std::unique_ptr<CloudApp> BackendTest::OtherInstall(const std::string& name) {
    return std::make_unique<CloudApp>(CloudOptions{"test", folder / name}, MakeTransport());
}

std::string BackendTest::SignInPlayer(CloudApp& kit, const std::string& name) {
    const CloudUser user = Await(kit.Auth().SignInWithCredential(CloudCredential::Test(name)));
    // This needs the sign-in above to have finished, because the function takes the caller's uid
    // as the player's id.
    Await(kit.Functions().Call("Test-BecomePlayer", Json::Object{}));
    return user.uid;
}

} // namespace varelon
