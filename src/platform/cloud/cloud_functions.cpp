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

} // namespace

CloudFunctions::CloudFunctions(std::shared_ptr<CloudConnection> connection)
    : connection(std::move(connection)) {}

Task<Json> CloudFunctions::Call(std::string name, Json arguments) {
    return CallFunction(connection, std::move(name), std::move(arguments));
}

} // namespace varelon
