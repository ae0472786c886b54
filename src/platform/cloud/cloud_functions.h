#pragma once

#include "platform/engine/async/task.h"
#include "platform/library/json/json.h"

#include <memory>
#include <string>

namespace varelon {

class CloudConnection;

struct PlainResponse {
    int status = 0;
    std::string body;

    bool IsSuccess() const {
        return status >= 200 && status <= 299;
    }
};

/// The backend's named functions ("Levels-ReportScore"). A call sends its arguments as a JSON object, with
/// the current user's ID token beside them when one is held, and completes with the function's reply in a
/// later frame. A function that raises fails the task with a FunctionError carrying its code and message; so
/// does an unknown name ("not-found") or a call that the backend refuses ("permission-denied").
///
/// Record changes that a function made reach the database listeners before its reply completes the task.
class CloudFunctions {
public:
    explicit CloudFunctions(std::shared_ptr<CloudConnection> connection);

    Task<Json> Call(std::string name, Json arguments);

    /// What a plain web request to a function's own address answers, as an HTTP client gets it: sent without
    /// arguments, version or token, and never failing for a status. A function that needs a sign-in answers
    /// 401, one that is not there 404.
    Task<PlainResponse> Fetch(std::string name);

private:
    std::shared_ptr<CloudConnection> connection;
};

} // namespace varelon
