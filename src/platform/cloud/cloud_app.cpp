/*
 * Wires the backend's services to one shared connection.
 */
#include "platform/cloud/cloud_app.h"

#include "platform/cloud/cloud_connection.h"

namespace varelon {

// Members are initialised in the order of their declaration, so `options` and `connection` must
// stay declared ahead of the services. The folder is read from the member, as the parameter has
// been moved from.
CloudApp::CloudApp(CloudOptions options, std::unique_ptr<ICloudTransport> transport)
    : options(std::move(options)),
      connection(std::make_shared<CloudConnection>(this->options.folder, std::move(transport))),
      auth(connection),
      database(connection),
      functions(connection),
      storage(connection),
      remoteConfig(connection) {}

CloudApp::~CloudApp() = default;

} // namespace varelon
