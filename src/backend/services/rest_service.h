#pragma once

#include "backend/results/api_extensions.h"
#include "backend/results/result.h"
#include "backend/services/cloud_service_base.h"
#include "platform/cloud/cloud_functions.h"
#include "platform/engine/async/task.h"
#include "platform/library/json/json.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace varelon {

/// A request that the server answered with a failure status. The message is the body of the answer.
class HttpRequestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Server functions that answer plain requests, without a sign-in, the app version or a login token.
/// A failure status is an unsuccessful result; an answer that is not JSON, or no answer, fails the task.
class IRestService {
public:
    virtual ~IRestService() = default;

    template <class T>
    Task<Result<T>> Get(std::string path) {
        return Convert<T>(Send(std::move(path), std::nullopt));
    }

    template <class TBody, class TResult>
    Task<Result<TResult>> Post(std::string path, TBody body) {
        return Convert<TResult>(Send(std::move(path), API::Extensions::SerializeNative(body)));
    }

protected:
    /// The answer's JSON, or the failure status as an unsuccessful result. A body makes it a POST.
    virtual Task<Result<Json>> Send(std::string path, std::optional<std::string> body) = 0;

private:
    template <class T>
    static Task<Result<T>> Convert(Task<Result<Json>> answer) {
        const Result<Json> reply = co_await answer;
        if (!reply.success) co_return Result<T>(reply.exception);
        try {
            co_return Result<T>(FromJson<T>(reply.Value));
        } catch (const JsonError&) {
            co_return Result<T>(std::current_exception());
        }
    }
};

/// Sends plain requests to the functions' address over HTTP. A backend in this process has no address:
/// there the same functions are asked through the kit, still without a sign-in.
class CloudRestService final : public CloudServiceBase, public IRestService {
public:
    /// `basePath` is the functions' address, ending in "/"; empty for a backend in this process.
    CloudRestService(CloudFunctions& functions, std::string basePath);

    std::string ComposePath(const std::string& path) const;

protected:
    Task<Result<Json>> Send(std::string path, std::optional<std::string> body) override;

private:
    CloudFunctions& functions;
    std::string basePath;
};

} // namespace varelon
