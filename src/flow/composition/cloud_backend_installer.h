#pragma once

#include "platform/cloud/local_transport.h"

#include <functional>
#include <memory>

namespace varelon {

class Scene;

namespace server {
class FunctionRegistry;
class Service;
} // namespace server

/// The kit's transport in this process, over a server of this process, which outlives it.
class InProcessBackend final : public ICloudEndpoint {
public:
    explicit InProcessBackend(server::Service& service) : service(service) {}

    std::unique_ptr<ICloudEndpointConnection> Open(Sender send) override;

private:
    server::Service& service;
};

/// Binds the backend's client kit (`CloudApp`) for the whole run, on a backend that runs inside the game: its
/// store in the data folder, its tables from the packed content, and no port opened. The kit keeps its
/// sign-in in the data folder too.
///
/// With the setting `VARELON_SERVER` (which `--server URL` gives), the kit speaks to that server over the
/// network instead, and no backend runs inside the game.
///
/// Throws `server::StoreUnusable`, naming the file, when the store is damaged; the file is left as it was.
struct CloudBackendInstaller {
    /// Admits the test sign-in and the developer tools' functions.
    bool developerMode = false;
    /// Adds the game's named functions.
    std::function<void(server::FunctionRegistry&)> registerFunctions;

    void Install(Scene& scene) const;
};

} // namespace varelon
