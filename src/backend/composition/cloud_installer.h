#pragma once

#include "backend/services/cloud_service_base.h"
#include "platform/cloud/cloud_app.h"
#include "platform/engine/scene.h"

#include <string>

namespace varelon {

/// An analytics service that the backend binds for its interface; it does nothing of its own.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
};

class CloudAnalyticsService final : public CloudServiceBase, public IAnalyticsService {};

/// Binds the kit's services and the backend client's own services, each one instance, made when the
/// context starts and reachable by each of its interfaces and its own type.
struct CloudInternalInstaller {
    void Install(Scene& scene) const;

    CloudApp& app;
    /// The functions' address for plain requests; empty for a backend in this process.
    std::string functionsAddress;
};

/// The above, and the record caches and handlers that the rest of the game uses, and the remote tuning.
/// Placed once, in the context that lives for the whole run.
struct CloudInstaller {
    void Install(Scene& scene) const;

    CloudApp& app;
    std::string functionsAddress;
};

} // namespace varelon
