#pragma once

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_error.h"
#include "platform/cloud/local_transport.h"
#include "server/http_server.h"
#include "server/service.h"
#include "support/engine_test.h"

#include <functional>
#include <memory>
#include <string>

namespace varelon {

/// The kit's own transport in this process, over the service: what the composition does for the game.
class ServiceEndpoint final : public ICloudEndpoint {
public:
    explicit ServiceEndpoint(std::shared_ptr<server::Service> service) : service(std::move(service)) {}

    std::unique_ptr<ICloudEndpointConnection> Open(Sender send) override;

private:
    std::shared_ptr<server::Service> service;
};

/// A backend and the real client kit on it, in virtual time. The contract holds whatever the transport, so
/// the tests speak only through the kit.
class BackendTest : public EngineTest {
public:
    BackendTest();
    ~BackendTest() override;

    /// The functions that the tests call, on top of whatever a test adds before `Start`.
    server::FunctionRegistry TestFunctions();

    void Start(bool developerMode = true);
    /// The transport of a new kit. A transport over the network overrides it, and the whole suite runs on it.
    virtual std::unique_ptr<ICloudTransport> MakeTransport();
    /// Ends kit and service, and opens both again on the same folders.
    void Restart();
    /// A second install: another kit, with a folder and secret of its own, on the same service.
    std::unique_ptr<CloudApp> OtherInstall(const std::string& name);

    template <class T>
    T Await(Task<T> task) {
        EXPECT_TRUE(StepUntil([&] { return task.IsDone(); })) << "the backend did not answer";
        return task.Result();
    }

    /// The error that the task failed with; fails the test when it succeeded.
    template <class T>
    CloudErrorCode AwaitError(Task<T> task) {
        EXPECT_TRUE(StepUntil([&] { return task.IsDone(); })) << "the backend did not answer";
        try {
            task.Result();
        } catch (const CloudError& error) {
            return error.Kind();
        }
        ADD_FAILURE() << "the request succeeded";
        return CloudErrorCode::Ok;
    }

    /// Signs in a test user who plays a player of the same id, and answers it.
    std::string SignInPlayer(CloudApp& kit, const std::string& name);
    std::string SignInPlayer(const std::string& name) {
        return SignInPlayer(*app, name);
    }

    std::filesystem::path tables;
    std::function<void(server::FunctionRegistry&)> extraFunctions;
    std::shared_ptr<server::Service> service;
    std::unique_ptr<ServiceEndpoint> endpoint;
    /// Set before `Start` to speak to the service over loopback HTTP instead of in this process.
    bool overHttp = false;
    std::unique_ptr<server::HttpServer> http;
    std::unique_ptr<CloudApp> app;
    bool developerMode = true;
};

} // namespace varelon
