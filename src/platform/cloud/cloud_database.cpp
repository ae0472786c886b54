#include "platform/cloud/cloud_database.h"

#include "platform/cloud/cloud_connection.h"
#include "platform/cloud/later.h"

namespace varelon {

namespace {

Task<DataSnapshot> Read(std::shared_ptr<CloudConnection> connection, std::string path) {
    const Json reply = co_await connection->Request("db.get", Json::Object{{"path", path}});
    const Json& value = reply["value"];
    co_return DataSnapshot(KeyOfPath(path), value.IsNull() ? std::nullopt : std::optional(value));
}

Task<> Write(std::shared_ptr<CloudConnection> connection, std::string path, Json value) {
    co_await connection->Request("db.set",
                                 Json::Object{{"path", std::move(path)}, {"value", std::move(value)}});
}

} // namespace

std::string KeyOfPath(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

DataSnapshot::DataSnapshot(std::string key, std::optional<Json> value)
    : key(std::move(key)), value(std::move(value)) {}

const Json& DataSnapshot::Value() const {
    static const Json kNull;
    return value ? *value : kNull;
}

std::string DataSnapshot::RawJson() const {
    return value ? value->ToString() : std::string();
}

DatabaseListener::DatabaseListener(std::shared_ptr<CloudConnection> connection, int id)
    : connection(std::move(connection)), id(id) {}

DatabaseListener::DatabaseListener(DatabaseListener&& other) noexcept
    : connection(std::move(other.connection)), id(std::exchange(other.id, 0)) {}

DatabaseListener& DatabaseListener::operator=(DatabaseListener&& other) noexcept {
    if (this != &other) {
        Reset();
        connection = std::move(other.connection);
        id = std::exchange(other.id, 0);
    }
    return *this;
}

DatabaseListener::~DatabaseListener() {
    Reset();
}

void DatabaseListener::Reset() {
    if (id != 0 && connection) connection->Unlisten(id);
    id = 0;
    connection.reset();
}

DatabaseReference::DatabaseReference(std::shared_ptr<CloudConnection> connection, std::string path)
    : connection(std::move(connection)), path(std::move(path)) {}

DatabaseReference DatabaseReference::Child(std::string_view relativePath) const {
    if (path.empty()) return {connection, std::string(relativePath)};
    return {connection, path + "/" + std::string(relativePath)};
}

DatabaseListener DatabaseReference::ListenToValue(Callback<void(const DatabaseEvent&)> listener) const {
    return {connection, connection->Listen(path, false, std::move(listener))};
}

DatabaseListener DatabaseReference::ListenToChildren(Callback<void(const DatabaseEvent&)> listener) const {
    return {connection, connection->Listen(path, true, std::move(listener))};
}

Task<DataSnapshot> DatabaseReference::Get() const {
    return Read(connection, path);
}

Task<> DatabaseReference::Set(Json value) const {
    return Write(connection, path, std::move(value));
}

Task<> DatabaseReference::SetRawJson(std::string_view json) const {
    auto value = Json::TryParse(json);
    if (!value) {
        return FailLater<void>(std::make_exception_ptr(
            JsonError("A record to store is not JSON: " + std::string(json.substr(0, 80)))));
    }
    return Set(std::move(*value));
}

Task<> DatabaseReference::Remove() const {
    return Set(Json());
}

CloudDatabase::CloudDatabase(std::shared_ptr<CloudConnection> connection)
    : connection(std::move(connection)) {}

DatabaseReference CloudDatabase::Reference(std::string_view path) const {
    return {connection, std::string(path)};
}

} // namespace varelon
