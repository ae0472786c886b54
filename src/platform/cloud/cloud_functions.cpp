/*
 * Sends named calls over the shared CloudConnection and hands back tasks for the replies. The
 * public methods pass their arguments by value to free coroutines, whose frames hold their own
 * pointer to the connection, so a call under way does not depend on the CloudFunctions object.
 */
#include "platform/cloud/cloud_functions.h"

#include "platform/cloud/cloud_connection.h"

namespace varelon {

namespace {

Task<Json> CallFunction(std::shared_ptr<CloudConnection> connection, std::string name, Json arguments) {
    const Json reply = co_await connection->Request(
        "fn.call", Json::Object{{"name", std::move(name)}, {"data", std::move(arguments)}},
        CloudConnection::ReplyError::Function);
    co_return reply;
}

Task<PlainResponse> FetchPlainly(std::shared_ptr<CloudConnection> connection, std::string name) {
    const Json reply = co_await connection->Request("fn.http", Json::Object{{"name", std::move(name)}});
    // A status that is not a positive integer becomes 0, for which IsSuccess() is false.
    co_return PlainResponse{reply["status"].TryInt64().value_or(0) > 0 ? reply["status"].AsInt() : 0,
                            reply["body"].IsString() ? reply["body"].AsString() : std::string()};
}

} // namespace

CloudFunctions::CloudFunctions(std::shared_ptr<CloudConnection> connection)
    : connection(std::move(connection)) {}

Task<Json> CloudFunctions::Call(std::string name, Json arguments) {
    return CallFunction(connection, std::move(name), std::move(arguments));
}

Task<PlainResponse> CloudFunctions::Fetch(std::string name) {
    return FetchPlainly(connection, std::move(name));
}

} // namespace varelon
