#pragma once

#include "backend/services/cloud_api_service_base.h"
#include "backend/services/cloud_service_base.h"
#include "backend/services/db_service.h"
#include "platform/cloud/cloud_functions.h"
#include "platform/di/container.h"

#include <exception>
#include <string>

namespace varelon {

class CloudAuthService;

/// The one place where server functions are called. It adds the app version under "v" and, for a call that
/// needs a signed-in player, the login token under "auth"; such a call first waits, testing every half
/// second and without limit, until the database is connected. There are no retries and no time-out.
class CloudFunctionCaller final : public CloudServiceBase, public IFunctionCaller {
public:
    /// The authentication service is found on first use: it calls server functions itself.
    CloudFunctionCaller(CloudFunctions& functions, Lazy<CloudAuthService> authService, IDBHandler& dbService);

    Task<Json> CallFunction(std::string messageName, CallArguments data, bool requireAuth) override;
    Task<std::string> LoginToken() override;

    /// "1.4": the major and minor version of the running game.
    static std::string APIVersion();
    /// Sets "v" to it, in place of whatever the caller put there.
    static void AppendVersion(CallArguments& data);

    /// Logs one line for a failed call: "[APIService] " with the function's code and message.
    static void LogFailure(const std::exception_ptr& failure);

private:
    CloudFunctions& functions;
    Lazy<CloudAuthService> authService;
    IDBHandler& dbService;
};

} // namespace varelon
