/*
 * Sends calls to server functions, adding the version and, where asked, a login token to the
 * arguments. CallFunction first gets past the connection wait, then takes the token through
 * LoginToken and makes the call. A failure at any of these steps goes through LogFailure and on to
 * the caller.
 */
#include "backend/services/cloud_function_caller.h"

#include "backend/auth/cloud_auth_service.h"
#include "core/version/version_helper.h"
#include "platform/cloud/cloud_error.h"
#include "platform/engine/async/waits.h"
#include "platform/library/log.h"

namespace varelon {

namespace {

constexpr double kConnectionTestSeconds = 0.5;

} // namespace

CloudFunctionCaller::CloudFunctionCaller(CloudFunctions& functions, Lazy<CloudAuthService> authService,
                                         IDBHandler& dbService)
    : functions(functions), authService(authService), dbService(dbService) {}

std::string CloudFunctionCaller::APIVersion() {
    return VersionHelper::CurrentVersion().SmallString();
}

void CloudFunctionCaller::AppendVersion(CallArguments& data) {
    data.Set("v", APIVersion());
}

Task<Json> CloudFunctionCaller::CallFunction(std::string messageName, CallArguments data, bool requireAuth) {
    try {
        AppendVersion(data);

        if (requireAuth && !dbService.Connected()) {
            Log::Info("Method requires authentication. Refreshing token...");
            co_await authService->GetToken(false);
        }
        // The player's records must be open for the server to answer for them, however long that takes.
        while (requireAuth) {
            if (dbService.Connected()) {
                // The token is taken after the wait, not before it, so a long wait does not leave
                // an old one in the arguments.
                data.Set("auth", co_await LoginToken());
                break;
            }
            co_await RealSeconds(kConnectionTestSeconds);
        }

        // Awaiting the call here, inside the try, is what brings its failure to the handler below.
        co_return co_await functions.Call(std::move(messageName), Json(std::move(data)));
    } catch (...) {
        LogFailure(std::current_exception());
        throw;
    }
}

// The result of GetToken is not used; awaiting it first matters because CurrentToken is read
// afterwards.
Task<std::string> CloudFunctionCaller::LoginToken() {
    co_await authService->GetToken(false);
    co_return authService->CurrentToken();
}

void CloudFunctionCaller::LogFailure(const std::exception_ptr& failure) {
    try {
        // Throwing the stored failure again lets the handlers sort it by type. They are tried in
        // order, so the general ones must stay last or the error codes would be lost from the log.
        std::rethrow_exception(failure);
    } catch (const FunctionError& error) {
        Log::Error("[APIService] {} -> {}", CloudErrorCodeName(error.Kind()), error.what());
    } catch (const CloudError& error) {
        Log::Error("[APIService] {} -> {}", error.Code(), error.what());
    } catch (const std::exception& error) {
        Log::Error("[APIService] Exception Caught: {}", error.what());
    } catch (...) {
        Log::Error("[APIService] Exception Caught: an unknown failure");
    }
}

} // namespace varelon
