#pragma once

#include "platform/engine/async/task.h"
#include "platform/library/ordered_map.h"

#include <memory>
#include <string>
#include <vector>

namespace varelon {

class CloudConnection;

/// Tuning that the backend hands out as text values by key. Fetched values take effect only when
/// activated, so that they never change under a running game; until then the defaults hold.
class CloudRemoteConfig {
public:
    explicit CloudRemoteConfig(std::shared_ptr<CloudConnection> connection);

    /// Completes in a later frame.
    Task<> SetDefaults(OrderedMap<std::string, std::string> defaults);
    /// Fetches the backend's values, without activating them. Fails when the backend cannot be reached.
    Task<> Fetch();
    /// Makes the last fetched values active. Answers whether anything changed.
    Task<bool> Activate();

    /// Every key with an active value or a default, defaults first, in their order.
    std::vector<std::string> Keys() const;
    /// The active value, else the default, else an empty text.
    std::string GetString(std::string_view key) const;

private:
    std::shared_ptr<CloudConnection> connection;
    OrderedMap<std::string, std::string> defaults;
    OrderedMap<std::string, std::string> fetched;
    OrderedMap<std::string, std::string> active;
};

} // namespace varelon
