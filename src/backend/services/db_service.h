#pragma once

#include "backend/results/api_extensions.h"
#include "platform/engine/async/task.h"
#include "platform/library/json/json.h"
#include "platform/library/type_id.h"

#include <optional>
#include <string>

namespace varelon {

/// The player's records in the realtime database: opens them for one player, reads them on demand and
/// writes whole records back. Every value read becomes a bus message under its record's id.
class IDBService {
public:
    virtual ~IDBService() = default;

    /// Opens the records of this player, or refreshes them all when they are open already.
    virtual void InitializeDatabase(const std::string& uid) = 0;

    /// Reads every record once and announces each one that is there.
    virtual Task<> RefreshAll() = 0;

    /// Reads record T once, and announces it when it is there.
    template <class T>
    Task<> Refresh() {
        return RefreshRecord(TypeId::Of<T>());
    }

    /// Replaces the whole of the open player's record T. Fails when no player is open.
    template <class T>
    Task<> Push(const T& record) {
        return PushRecord(TypeId::Of<T>(), ToJson(record));
    }

protected:
    virtual Task<> RefreshRecord(TypeId record) = 0;
    virtual Task<> PushRecord(TypeId record, Json value) = 0;
};

/// The state of the database connection: whose records are open, and whether the server can be reached.
class IDBHandler {
public:
    virtual ~IDBHandler() = default;

    /// Absent while no player is open.
    virtual std::optional<std::string> PlayerID() const = 0;
    /// The last announced state of the connection.
    virtual bool Connected() const = 0;
    /// Closes the records and tells the caches to empty themselves.
    virtual void SignOut() = 0;
    /// Changes nothing: the game has no offline mode.
    virtual void SetOfflineMode(bool isOffline) = 0;
    virtual void Resume() = 0;
    virtual void Pause() = 0;
};

} // namespace varelon
