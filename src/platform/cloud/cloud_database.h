#pragma once

#include "platform/cloud/cloud_error.h"
#include "platform/engine/async/task.h"
#include "platform/library/callback.h"
#include "platform/library/json/json.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace varelon {

class CloudConnection;

/// The key of the node at a path: its last segment, "12" for "map/abc/12".
std::string KeyOfPath(std::string_view path);

/// One node of the record tree as it stood at an event or a read.
class DataSnapshot {
public:
    DataSnapshot() = default;
    DataSnapshot(std::string key, std::optional<Json> value);

    /// The last segment of its path: "12" for "map/abc/12".
    const std::string& Key() const {
        return key;
    }

    /// False for a node that is absent, or that was removed.
    bool Exists() const {
        return value.has_value();
    }

    /// Null when it does not exist.
    const Json& Value() const;

    /// The node as JSON text; empty when it does not exist.
    std::string RawJson() const;

private:
    std::string key;
    std::optional<Json> value;
};

enum class ChildEventKind { Added, Changed, Removed, Moved };

/// What a listener hears. Either `error` is set, and the listener has been dropped by the backend, or
/// `snapshot` holds the node (a value listener) or the child that changed (a child listener). For a removed
/// child the snapshot holds the value that it had.
struct DatabaseEvent {
    std::optional<DatabaseError> error;
    DataSnapshot snapshot;
    ChildEventKind kind = ChildEventKind::Changed;
};

/// Detaches its listener when it is destroyed or reset. Movable.
class DatabaseListener {
public:
    DatabaseListener() = default;
    DatabaseListener(std::shared_ptr<CloudConnection> connection, int id);
    DatabaseListener(DatabaseListener&& other) noexcept;
    DatabaseListener& operator=(DatabaseListener&& other) noexcept;
    ~DatabaseListener();

    void Reset();

    explicit operator bool() const {
        return id != 0;
    }

private:
    std::shared_ptr<CloudConnection> connection;
    int id = 0;
};

/// A place in the record tree, by path ("wallet/abc"). Paths are segments joined by "/"; a segment may not be
/// empty, "." or "..", nor hold any of ". # $ [ ]" (".info/connected" aside), and such a path is refused.
///
/// Listener rules, whatever the transport:
/// - A value listener hears the node once on attaching, also when it is absent, and then each time it
///   changes. ".info/connected" is heard on every attach, as a boolean.
/// - A child listener hears Added for each existing child on attaching, then Added, Changed and Removed.
/// - The player's own write is heard too, but only when it changed the value. Key order and empty lists are
///   kept.
/// - A listener's events arrive on the main thread, in order, never inside the call that attached it.
class DatabaseReference {
public:
    DatabaseReference() = default;
    DatabaseReference(std::shared_ptr<CloudConnection> connection, std::string path);

    const std::string& Path() const {
        return path;
    }

    DatabaseReference Child(std::string_view relativePath) const;

    [[nodiscard]] DatabaseListener ListenToValue(Callback<void(const DatabaseEvent&)> listener) const;
    [[nodiscard]] DatabaseListener ListenToChildren(Callback<void(const DatabaseEvent&)> listener) const;

    /// Reads the node once.
    Task<DataSnapshot> Get() const;
    /// Replaces the whole node; null removes it. The task completes once the backend has stored it.
    Task<> Set(Json value) const;
    /// The same from JSON text, which must parse.
    Task<> SetRawJson(std::string_view json) const;
    Task<> Remove() const;

private:
    std::shared_ptr<CloudConnection> connection;
    std::string path;
};

/// The backend's record tree.
class CloudDatabase {
public:
    explicit CloudDatabase(std::shared_ptr<CloudConnection> connection);

    /// The root when the path is empty.
    DatabaseReference Reference(std::string_view path = {}) const;

private:
    std::shared_ptr<CloudConnection> connection;
};

} // namespace varelon
