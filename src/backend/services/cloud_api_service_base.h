#pragma once

#include "backend/results/api_extensions.h"
#include "backend/results/result.h"
#include "backend/services/cloud_service_base.h"
#include "platform/engine/async/task.h"
#include "platform/library/json/json.h"

#include <string>

namespace varelon {

/// The arguments of a server function, by key. A call adds "v" and, when it signs the call, "auth".
using CallArguments = Json::Object;

/// Calls a server function by name and hands back its untyped reply. It adds the app version and, when
/// asked, the login token; an authenticated call first waits, without limit, for the database connection.
/// A failure is logged once, as "[APIService] ...", and fails the task.
class IFunctionCaller {
public:
    virtual ~IFunctionCaller() = default;

    virtual Task<Json> CallFunction(std::string messageName, CallArguments data, bool requireAuth) = 0;

    /// The login token, fetched again when the held one is an hour old. Empty when nobody is signed in.
    virtual Task<std::string> LoginToken() = 0;
};

/// The base of the area services, which only build the arguments of their server functions.
/// A call either completes with a value or fails; it never completes with an unsuccessful Result.
class CloudAPIServiceBase : public CloudServiceBase {
public:
    explicit CloudAPIServiceBase(IFunctionCaller& caller) : caller(caller) {}

protected:
    /// An authenticated call that sends nothing but "v" and "auth".
    template <class T>
    Task<Result<T>> Call(std::string messageName) {
        return Call<T>(std::move(messageName), CallArguments(), true);
    }

    template <class T>
    Task<Result<T>> Call(std::string messageName, CallArguments data, bool requireAuth) {
        const Json reply = co_await caller.CallFunction(std::move(messageName), std::move(data), requireAuth);
        co_return Result<T>(ConvertReply<T>(reply));
    }

    /// Adds the login token under "auth", for the calls that carry it without waiting for the database.
    Task<CallArguments> AppendToken(CallArguments data) {
        data.Set("auth", co_await caller.LoginToken());
        co_return data;
    }

    /// The reply as a T: by the mapper, or member by member when the mapper refuses it.
    template <class T>
    static T ConvertReply(const Json& reply) {
        try {
            try {
                return FromJson<T>(reply);
            } catch (const JsonError&) {
                if (!reply.IsObject())
                    throw JsonError("The reply cannot be cast to a map: it is " + reply.Summary());
                return API::Extensions::Deserialize<T>(&reply.AsObject());
            }
        } catch (const std::exception& error) {
            LogConversionFailure(error);
            throw;
        }
    }

private:
    static void LogConversionFailure(const std::exception& error);

    IFunctionCaller& caller;
};

} // namespace varelon
