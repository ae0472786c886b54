#pragma once

#include "backend/services/cloud_service_base.h"
#include "backend/services/db_service.h"
#include "core/messages/message_id.h"
#include "platform/cloud/cloud_database.h"
#include "platform/di/container.h"
#include "platform/library/json/json_mapper.h"
#include "platform/library/type_id.h"

#include <boost/describe/class.hpp>

#include <atomic>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace varelon {

class Localizer;

/// A write or read of the player's records while no player is open.
class UnauthorizedAccess : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The player's records in the realtime database. Opened for one player, it listens to each of the player's
/// records and to the three global ones, and puts every new value on the bus under its record's id, where the
/// record caches pick it up. The map record is announced child by child, as one keyed level result each.
///
/// A record's zero value is never announced for a node that could not be read, and a record is written back
/// only once its stored value, or the absence of one, has been read: otherwise a cache that had not heard of
/// the record would write zeros over the player's progress.
class CloudDBService final : public CloudServiceBase, public IDBService, public IDBHandler {
public:
    /// The localiser, when there is one, gives the texts of the dialog for a record that cannot be read.
    CloudDBService(CloudDatabase& database, Lazy<Localizer> localizer);

    void InitializeDatabase(const std::string& uid) override;
    Task<> RefreshAll() override;

    std::optional<std::string> PlayerID() const override;
    bool Connected() const override;
    /// Closes the records. The caches empty themselves at once; the connection is then announced as true.
    void SignOut() override;
    void SetOfflineMode(bool isOffline) override;
    void Resume() override;
    void Pause() override;

    void Dispose() override;

    /// Where record T of the open player lives: "wallet/" and the player id. Empty for a type that is no
    /// record of the database, and while no player is open.
    std::string PathOf(TypeId record) const;

    /// A value stored in the form {"result": ...}.
    template <class T>
    struct DBResult {
        T result{};
        BOOST_DESCRIBE_CLASS(DBResult, (), (result), (), ())
    };

    /// The value of a node stored as a DBResult; the zero value for a node that is absent.
    template <class T>
    static T DeserializeResult(const DataSnapshot* snapshot) {
        if (snapshot == nullptr || !snapshot->Exists()) return T{};
        return API::Extensions::DeserializeNative<DBResult<T>>(snapshot->RawJson()).result;
    }

    /// One record of the tree; the table is in the source.
    struct Row;

protected:
    Task<> RefreshRecord(TypeId record) override;
    Task<> PushRecord(TypeId record, Json value) override;

private:
    /// Whether a record's stored value, or the news that there is none, has been read since the player
    /// opened.
    enum class Arrival { NotYet, Arrived, Unreadable };

    static const std::vector<Row>& Rows();
    static const Row* FindRow(TypeId record);

    void SubscribeAll();
    void UnsubscribeAll();
    /// Attaches the record's value listener, or for the map the listener of its children. A record that is
    /// listened to already keeps its one listener, so that no value is announced twice.
    void SubscribeForChanges(const Row& row);
    void SubscribeForChildChanges(const Row& row);
    /// Detaches what the matching Subscribe attached.
    void Unsubscribe(const Row& row);
    void UnsubscribeFromChild(const Row& row);
    void OnValue(const Row& row, const DatabaseEvent& event);
    void OnChild(const Row& row, const DatabaseEvent& event);
    void OnConnection(const DatabaseEvent& event);
    /// Announces what the node holds. Throws the JsonError, after a dialog, when it could not be read.
    void Announce(const Row& row, const DataSnapshot& snapshot);
    void ShowUnreadableRecord();
    void SetArrival(TypeId record, Arrival arrival);
    Arrival ArrivalOf(TypeId record) const;
    std::string NodePath(const Row& row) const;

    CloudDatabase& database;
    Lazy<Localizer> localizer;

    std::optional<std::string> playerId;
    std::map<TypeId, Arrival> arrivals;
    /// By record.
    std::map<TypeId, DatabaseListener> listeners;
    DatabaseListener connectionListener;
    bool listenersInitialized = false;
    bool unreadableShown = false;
    std::atomic<bool> connected = false;
};

} // namespace varelon
