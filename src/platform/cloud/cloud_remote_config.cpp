/*
 * Keeps three maps of text: defaults, fetched values and active values. Fetch fills the second,
 * Activate copies it over the third, and GetString looks in the active map before the defaults, so
 * a fetch alone changes nothing that a caller reads.
 */
#include "platform/cloud/cloud_remote_config.h"

#include "platform/cloud/cloud_connection.h"
#include "platform/cloud/later.h"

namespace varelon {

namespace {

Task<> FetchInto(std::shared_ptr<CloudConnection> connection, OrderedMap<std::string, std::string>* fetched) {
    const Json reply = co_await connection->Request("config.fetch", Json::Object{});
    // Built apart and moved over in one step, so a key that the backend dropped disappears, and a
    // request that fails leaves the earlier fetched values as they were.
    OrderedMap<std::string, std::string> values;
    if (reply["values"].IsObject()) {
        for (const auto& [key, value] : reply["values"].AsObject()) {
            values.Set(key, value.IsString() ? value.AsString() : value.ToString());
        }
    }
    *fetched = std::move(values);
}

} // namespace

CloudRemoteConfig::CloudRemoteConfig(std::shared_ptr<CloudConnection> connection)
    : connection(std::move(connection)) {}

Task<> CloudRemoteConfig::SetDefaults(OrderedMap<std::string, std::string> values) {
    defaults = std::move(values);
    return DoneLater();
}

Task<> CloudRemoteConfig::Fetch() {
    // The kit lives as long as the run, so the address stays good until the reply.
    return FetchInto(connection, &fetched);
}

Task<bool> CloudRemoteConfig::Activate() {
    const bool changed = active != fetched;
    // A copy, so fetched still equals active and a second Activate with no Fetch between them
    // answers false.
    active = fetched;
    return ResultLater(changed);
}

std::vector<std::string> CloudRemoteConfig::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : defaults)
        keys.push_back(key);
    for (const auto& [key, value] : active) {
        if (!defaults.Find(key)) keys.push_back(key);
    }
    return keys;
}

std::string CloudRemoteConfig::GetString(std::string_view key) const {
    if (const auto* value = active.Find(key)) return *value;
    if (const auto* value = defaults.Find(key)) return *value;
    return {};
}

} // namespace varelon
