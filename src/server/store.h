#pragma once

#include "platform/library/bytes.h"
#include "server/service_limits.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace varelon::server {

/// Where a record lives: the tree that the clients see, or the server's private state.
enum class RecordSpace { Tree = 0, State = 1 };

/// Thrown when the disk has no room for a change. Nothing of the change was kept, and the file is whole: the
/// store reads as before, and writes again once there is room.
class StoreFull : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What a connection to the store is for: the one that writes, or one that only reads what is committed.
enum class StoreAccess { Writing, Reading };

struct StoredFile {
    std::int64_t size = 0;
    std::int64_t updated = 0;
    std::string contentType;
    std::string contentEncoding;
};

/// What a StoreUnusable tells the player of the file: what is wrong with it (`why`, such as "is damaged"),
/// that it was left as it is, and what to do about it.
std::string UnusableStore(const std::filesystem::path& file, std::string_view why);

/// The backend's one SQLite file, and the only place that speaks SQL. Every statement is prepared once and
/// takes its values as parameters. Not thread-safe: the service holds a lock around every use.
///
/// A store for reading opens the file that a writing one has made (in WAL mode, the two work side by side),
/// sees only what was committed, and refuses to write: it keeps answering when the disk is full.
///
/// A record is the JSON text of one node that the service reads and writes whole ("wallet/PID", "client").
class Store {
public:
    /// Opens the file, or creates it where there is none. A file that is not this backend's store, or that
    /// fails SQLite's check, throws StoreUnusable and is left as it was.
    explicit Store(const std::filesystem::path& file, StoreAccess access = StoreAccess::Writing);
    ~Store();

    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    const std::filesystem::path& File() const {
        return file;
    }

    /// A store for reading begins a transaction that only reads, and sees one moment of the file in it.
    void Begin();
    /// Durable once it returns. Throws StoreFull, or the failure, and then nothing of it is kept.
    void Commit();
    /// Commits without waiting for the disk: the stores that read see it at once, and it is durable once a
    /// SyncLog that begins after it returns. Throws as Commit.
    void CommitUnsynced();
    /// Waits until every commit made so far is on disk. Any thread, also while another uses the store:
    /// one wait for the disk serves every commit before it.
    void SyncLog();
    /// Pages in the log that a checkpoint has not copied into the file yet.
    std::int64_t LogPages() const {
        return logPages;
    }
    /// Copies what the log holds into the file, as far as no reader still needs it, so that the log stops
    /// growing. For a store that reads, beside the one that writes: the writer waits for none of it.
    void Checkpoint();
    void Rollback();
    bool InTransaction() const;

    /// A transaction inside the one under way, which stands or falls with it: released, its changes join
    /// it; rolled back, only its own go.
    void Savepoint();
    void ReleaseSavepoint();
    void RollbackToSavepoint();

    /// How many rows this connection has changed since it opened, so that a caller can tell whether a
    /// transaction wrote anything.
    std::int64_t Changes() const;

    /// The longest record text that a transaction may store; RecordTransaction refuses a longer one.
    void LimitRecords(std::size_t bytes) {
        largestRecord = bytes;
    }
    std::size_t LargestRecord() const {
        return largestRecord;
    }

    std::optional<std::string> ReadRecord(RecordSpace space, std::string_view record);
    void WriteRecord(RecordSpace space, std::string_view record, std::string_view json);
    void DeleteRecord(RecordSpace space, std::string_view record);
    /// Names of the records that start with `prefix` (a root and its "/"), in order, after `after`, at most
    /// `limit`.
    std::vector<std::string> RecordsUnder(RecordSpace space, std::string_view prefix, std::string_view after,
                                          std::size_t limit);

    std::optional<std::string> FindIndex(std::string_view kind, std::string_view key);
    void SetIndex(std::string_view kind, std::string_view key, std::string_view id);
    void RemoveIndex(std::string_view kind, std::string_view key);
    void RemoveIndexesOf(std::string_view id);
    /// Up to `limit` ids of that kind, in the order they were indexed, from a place that `draw` picks.
    std::vector<std::string> SampleIndex(std::string_view kind, std::size_t limit, std::uint64_t draw);

    /// The account of a sign-in user, as JSON text.
    std::optional<std::string> ReadUser(std::string_view uid);
    void WriteUser(std::string_view uid, std::string_view json);
    void DeleteUser(std::string_view uid);

    /// Which user a provider's subject (an e-mail, a test user) signs in.
    std::optional<std::string> FindCredential(std::string_view provider, std::string_view subject);
    void SetCredential(std::string_view provider, std::string_view subject, std::string_view uid);
    void RemoveCredentialsOf(std::string_view uid);

    /// The hash of a device id's install secret.
    std::optional<std::string> FindDevice(std::string_view deviceId);
    void SetDevice(std::string_view deviceId, std::string_view secretHash);
    void RemoveDevice(std::string_view deviceId);

    std::optional<StoredFile> FindFile(std::string_view path);
    std::optional<Bytes> ReadFileData(std::string_view path);
    void WriteFile(std::string_view path, const StoredFile& metadata, ByteView data);

    /// The reply that a client's request got, kept with the request's effects so that the request, sent
    /// again after the server went down between its commit and its reply, gets that reply instead of running
    /// twice. `client` names whose replies they are, and the reply is the caller's text as it stands: the
    /// service gives a hash of the client's key and a sealed reply, as a reply may hold tokens.
    std::optional<std::string> FindAnswer(std::string_view client, std::int64_t id);
    /// Keeps the reply in the transaction under way. A client's replies older than its last `kept` ones, and
    /// anyone's written before `forgetBefore` (ms), go.
    void KeepAnswer(std::string_view client, std::int64_t id, std::int64_t now, std::string_view reply,
                    std::int64_t forgetBefore, std::size_t kept);

    std::optional<Bytes> ReadSetting(std::string_view key);
    void WriteSetting(std::string_view key, ByteView value);

private:
    class Statement;

    Statement& Prepare(std::string_view sql);
    void Execute(std::string_view sql);
    void CreateSchema();
    void OpenLog();
    bool IsHealthy();
    std::int64_t TableCount();
    std::int64_t ApplicationId();

    std::filesystem::path file;
    std::size_t largestRecord = ServiceLimits{}.recordBytes;
    StoreAccess access = StoreAccess::Writing;
    /// The log's own descriptor, which SyncLog syncs; without one, every commit syncs itself.
    int logDescriptor = -1;
    std::atomic<std::int64_t> logPages = 0;
    sqlite3* database = nullptr;
    std::map<std::string, std::unique_ptr<Statement>, std::less<>> statements;
};

} // namespace varelon::server
