#include "flow/composition/cloud_backend_installer.h"

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/http_transport.h"
#include "platform/cloud/local_transport.h"
#include "platform/engine/clock.h"
#include "platform/engine/folders.h"
#include "platform/engine/scene.h"
#include "server/service.h"

namespace varelon {

namespace {

/// Keeps the backend for as long as the kit that speaks to it, and ends the kit first.
struct InProcessCloud {
    explicit InProcessCloud(std::shared_ptr<server::Service> service)
        : service(std::move(service)),
          endpoint(*this->service),
          app(CloudOptions{.folder = Folders::Data() / "cloud"}, std::make_unique<LocalTransport>(endpoint)) {
    }

    std::shared_ptr<server::Service> service;
    InProcessBackend endpoint;
    CloudApp app;
};

std::int64_t ServerMilliseconds() {
    using namespace std::chrono;
    // A test's virtual time moves the server with it; a real game keeps the server on the true time, whatever
    // the player sets the device's clock to.
    if (Clock::IsVirtual()) return duration_cast<milliseconds>(Clock::UtcNow() - kUnixEpoch).count();
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

/// One client's conversation with the server.
class Link final : public ICloudEndpointConnection {
public:
    explicit Link(std::unique_ptr<server::ClientConnection> connection) : connection(std::move(connection)) {}

    void Handle(const Json& request) override {
        connection->Handle(request);
    }

    bool Poll() override {
        return connection->Poll();
    }

private:
    std::unique_ptr<server::ClientConnection> connection;
};

} // namespace

std::unique_ptr<ICloudEndpointConnection> InProcessBackend::Open(Sender send) {
    return std::make_unique<Link>(service.Connect(std::move(send)));
}

void CloudBackendInstaller::Install(Scene& scene) const {
    const char* serverUrl = std::getenv("VARELON_SERVER");
    if (serverUrl != nullptr && *serverUrl != '\0') {
        scene.Services().BindShared(std::make_shared<CloudApp>(
            CloudOptions{.folder = Folders::Data() / "cloud"}, std::make_unique<HttpTransport>(serverUrl)));
        return;
    }

    server::FunctionRegistry functions;
    if (registerFunctions) registerFunctions(functions);

    auto service = std::make_shared<server::Service>(
        server::ServiceOptions{.dataFolder = Folders::Data() / "backend",
                               .tablesFolder = Folders::ReadOnly() / "server",
                               .developerMode = developerMode,
                               .clock = ServerMilliseconds,
                               .insideTheGame = true},
        std::move(functions));

    // The server itself is there too, for another install on this machine to reach the same backend.
    scene.Services().BindShared(service);
    const auto cloud = std::make_shared<InProcessCloud>(std::move(service));
    scene.Services().BindShared(std::shared_ptr<CloudApp>(cloud, &cloud->app));
}

} // namespace varelon
