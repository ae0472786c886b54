#pragma once

#include "platform/library/json/json.h"
#include "server/store.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varelon::server {

class Store;

/// One record of the tree as a transaction found it and left it. Absent is null.
struct RecordChange {
    std::string record;
    Json before;
    Json after;
};

/// Reads and writes of the record tree, and of the server's private state, inside one database transaction.
/// Nothing is stored until the whole function has returned; a failure anywhere stores none of it. The
/// changes reach the players' listeners after the commit, and before the function's reply.
///
/// Opened while the store has a transaction under way (the service's group commit), it is a savepoint of
/// that one: its commit adds its changes to it, and the service makes them durable with the others'.
///
/// Paths are segments joined by "/" ("wallet/PID/gems"). A segment that is empty, "." or "..", or that holds
/// one of ". # $ [ ] /" or a control character, is refused with "invalid-argument", so an id taken from the
/// arguments can never reach another node than the one it names. Check ids with `IsValidKey` first to give a
/// better message.
class RecordTransaction {
public:
    explicit RecordTransaction(Store& store);
    RecordTransaction(const RecordTransaction&) = delete;
    RecordTransaction& operator=(const RecordTransaction&) = delete;
    ~RecordTransaction();

    static bool IsValidKey(std::string_view key);

    // The record tree: what the players' clients see (through the access rules).

    /// Null when absent.
    Json Read(std::string_view path);
    bool Exists(std::string_view path);
    /// Replaces the node; null removes it. Empty lists and objects are kept, and so is the order of keys.
    /// Parents appear as needed. A node nested deeper than Json::kMaxDepth in its record is refused with
    /// "invalid-argument", since the record could not be read back.
    void Write(std::string_view path, Json value);
    void Remove(std::string_view path);
    /// The keys under a node, in their order. For a root ("player") the ids of its records, at most `limit`
    /// and from after `after`, so that a walk over many players goes page by page.
    std::vector<std::string> Keys(std::string_view path, std::size_t limit = 100,
                                  std::string_view after = {});

    // Private state: no client ever reads or writes it. Keyed by path like the tree, in a space of its own,
    // so that it survives the client's whole-record writes.

    Json ReadState(std::string_view path);
    void WriteState(std::string_view path, Json value);

    // Look-ups from a value to an id, such as a friend code to its player. Unique per kind.

    std::optional<std::string> FindIndex(std::string_view kind, std::string_view key);
    /// Fails with "already-exists" when the key is taken by another id.
    void SetIndex(std::string_view kind, std::string_view key, std::string_view id);
    void RemoveIndex(std::string_view kind, std::string_view key);
    /// Up to `limit` ids of that kind, chosen at random: for suggestions.
    std::vector<std::string> SampleIndex(std::string_view kind, std::size_t limit);

    // Which player a signed-in user plays. Its own nodes are those of this player.

    /// Empty when the user has none.
    std::string ActivePlayer(std::string_view uid);
    void SetActivePlayer(std::string_view uid, std::string_view playerId);

    // For the service.

    /// Stores everything, durably, and answers what changed in the tree. A transaction that is destroyed
    /// without it stores nothing. Inside a transaction under way, durable once that one commits. A record
    /// whose text would be longer than the store allows (Store::LargestRecord) fails it with
    /// "resource-exhausted", and nothing is stored.
    std::vector<RecordChange> Commit();

    /// True when something would be stored: a record written, or any other row of the store changed.
    bool HasChanges() const;

    Store& GetStore() {
        return store;
    }

private:
    struct Touched {
        Json before;
        Json after;
        bool changed = false;
    };

    Touched& Load(RecordSpace space, const std::string& record);
    Json ReadIn(RecordSpace space, std::string_view path);
    void WriteIn(RecordSpace space, std::string_view path, Json value);

    Store& store;
    bool open = false;
    /// A savepoint inside the store's transaction under way, rather than a transaction of its own.
    bool nested = false;
    std::int64_t changesBefore = 0;
    std::map<std::pair<RecordSpace, std::string>, Touched> touched;
    std::vector<std::pair<RecordSpace, std::string>> order;
};

} // namespace varelon::server
