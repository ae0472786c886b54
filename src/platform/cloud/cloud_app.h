#pragma once

#include "platform/cloud/cloud_auth.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_functions.h"
#include "platform/cloud/cloud_remote_config.h"
#include "platform/cloud/cloud_storage.h"
#include "platform/cloud/cloud_transport.h"

#include <filesystem>
#include <memory>
#include <string>

namespace varelon {

struct CloudOptions {
    /// The backend project's name, for the log and for addresses.
    std::string projectId = "varelon";
    /// Where the kit keeps the signed-in user and this install's secret, each in a file that only this user
    /// may read (mode 0600).
    std::filesystem::path folder;
};

/// The client kit of the backend: one connection over one transport, and the five services on it. Made once
/// for a run; the services share the connection and may be copied.
///
/// The install's secret is a random value made on first use and kept in `folder`. The kit sends it with
/// every request, so that the backend can tell this install from another that knows its device id.
class CloudApp {
public:
    CloudApp(CloudOptions options, std::unique_ptr<ICloudTransport> transport);
    ~CloudApp();

    const CloudOptions& Options() const {
        return options;
    }

    CloudAuth& Auth() {
        return auth;
    }

    CloudDatabase& Database() {
        return database;
    }

    CloudFunctions& Functions() {
        return functions;
    }

    CloudStorage& Storage() {
        return storage;
    }

    CloudRemoteConfig& RemoteConfig() {
        return remoteConfig;
    }

private:
    CloudOptions options;
    std::shared_ptr<CloudConnection> connection;
    CloudAuth auth;
    CloudDatabase database;
    CloudFunctions functions;
    CloudStorage storage;
    CloudRemoteConfig remoteConfig;
};

} // namespace varelon
