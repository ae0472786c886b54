/*
 * Sends plain requests to server functions by one of two routes, chosen by whether the base path
 * is empty. Without a path the function is called directly; with one, an HTTP request goes out.
 * Both give JSON or an unsuccessful result, which the templates of the interface convert to the
 * wanted type.
 */
#include "backend/services/rest_service.h"

#include "platform/cloud/cloud_error.h"
#include "platform/engine/web/web_request.h"

namespace varelon {

CloudRestService::CloudRestService(CloudFunctions& functions, std::string basePath)
    : functions(functions), basePath(std::move(basePath)) {
    // "api" becomes "api/", while "api/" stays. An empty path must stay empty, since Send chooses
    // its route by it.
    if (!this->basePath.empty() && !this->basePath.ends_with('/')) this->basePath += '/';
}

std::string CloudRestService::ComposePath(const std::string& path) const {
    return basePath + path;
}

Task<Result<Json>> CloudRestService::Send(std::string path, std::optional<std::string> body) {
    if (basePath.empty()) {
        const Json arguments = body ? Json::Parse(*body) : Json(Json::Object());
        // The function's refusal stands where a server would answer with a failure status.
        try {
            // Only a FunctionError becomes a result; other failures leave through the task.
            co_return Result<Json>(co_await functions.Call(std::move(path), arguments));
        } catch (const FunctionError&) {
            co_return Result<Json>(std::current_exception());
        }
    }

    HttpRequest request = HttpRequest::Get(ComposePath(path));
    if (body) {
        request.body = std::move(*body);
        request.headers.emplace_back("Content-Type", "application/json");
    }
    const HttpResponse response = co_await SendWebRequest(std::move(request));
    // Tested before the status, because without an answer there is no status to judge.
    if (response.IsNetworkError()) throw std::runtime_error(response.error);
    if (response.status < 200 || response.status > 299)
        co_return Result<Json>(std::make_exception_ptr(HttpRequestError(response.Text())));
    co_return Result<Json>(Json::Parse(response.Text()));
}

} // namespace varelon
