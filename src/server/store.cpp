#include "server/store.h"

#include "server/service.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

namespace varelon::server {

namespace {

// "VRLN": tells this backend's store from any other SQLite file.
constexpr int kApplicationId = 0x56524C4E;
constexpr int kSchemaVersion = 1;

/// The last failure was for want of room: SQLite says the database or disk is full, or the system refused a
/// write, or a file to grow into, for want of space.
bool OutOfSpace(sqlite3* database) {
    return database && (sqlite3_errcode(database) == SQLITE_FULL || sqlite3_system_errno(database) == ENOSPC);
}

/// A full disk is no damage: the file is whole, and only wants room to go on.
std::string DiskFull(const std::filesystem::path& file) {
    return fmt::format(
        "The disk is full, so the backend's store {} cannot be opened: free some space on it and "
        "start again. Nothing that was saved is lost.",
        file.string());
}

/// Why a statement failed, in one line: a full disk says so, and any other failure is given as it is.
std::string FailureOf(sqlite3* database, std::string_view otherwise) {
    if (OutOfSpace(database))
        return "The disk is full, so the store could not save a change; nothing of it was kept.";
    return fmt::format("{}: {}", otherwise, sqlite3_errmsg(database));
}

bool LooksLikeSqlite(const std::filesystem::path& file) {
    constexpr std::string_view kHeader{"SQLite format 3\0", 16};
    std::array<char, 16> header{};
    std::ifstream in(file, std::ios::binary);
    in.read(header.data(), header.size());
    return in.gcount() == 16 && std::string_view(header.data(), header.size()) == kHeader;
}

} // namespace

std::string UnusableStore(const std::filesystem::path& file, std::string_view why) {
    return fmt::format("The backend's store {} {}. It was left as it is: move it away to start with an empty "
                       "backend, or put back a good copy.",
                       file.string(), why);
}

class Store::Statement {
public:
    Statement(sqlite3* database, std::string_view sql) : database(database) {
        if (sqlite3_prepare_v2(database, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) !=
            SQLITE_OK) {
            throw std::runtime_error(FailureOf(database, fmt::format("The store could not prepare {}", sql)));
        }
    }

    ~Statement() {
        sqlite3_finalize(statement);
    }

    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    template <class... Values>
    Statement& Bind(const Values&... values) {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        int index = 0;
        (BindOne(++index, values), ...);
        return *this;
    }

    /// True while there is a row.
    bool Step() {
        const int status = sqlite3_step(statement);
        if (status == SQLITE_ROW) return true;
        if (status == SQLITE_DONE) return false;
        // Reset, so that a failed read holds no snapshot open.
        const bool full = OutOfSpace(database);
        const std::string why = FailureOf(database, "The store failed");
        sqlite3_reset(statement);
        if (full) throw StoreFull(why);
        throw std::runtime_error(why);
    }

    void Run() {
        while (Step()) {
        }
        sqlite3_reset(statement);
    }

    std::string Text(int column) const {
        const auto* text = sqlite3_column_text(statement, column);
        return text ? std::string(reinterpret_cast<const char*>(text),
                                  static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                    : std::string();
    }

    std::int64_t Integer(int column) const {
        return sqlite3_column_int64(statement, column);
    }

    Bytes Blob(int column) const {
        const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, column));
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, column));
        return data ? Bytes(data, data + size) : Bytes();
    }

    std::optional<std::string> OneText() {
        std::optional<std::string> found;
        if (Step()) found = Text(0);
        sqlite3_reset(statement);
        return found;
    }

    std::vector<std::string> AllTexts() {
        std::vector<std::string> found;
        while (Step())
            found.push_back(Text(0));
        sqlite3_reset(statement);
        return found;
    }

    void Reset() {
        sqlite3_reset(statement);
    }

private:
    void BindOne(int index, std::string_view text) {
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }

    void BindOne(int index, const std::string& text) {
        BindOne(index, std::string_view(text));
    }

    void BindOne(int index, const char* text) {
        BindOne(index, std::string_view(text));
    }

    void BindOne(int index, std::int64_t number) {
        sqlite3_bind_int64(statement, index, number);
    }

    void BindOne(int index, int number) {
        sqlite3_bind_int64(statement, index, number);
    }

    void BindOne(int index, std::size_t number) {
        sqlite3_bind_int64(statement, index, static_cast<std::int64_t>(number));
    }

    void BindOne(int index, ByteView bytes) {
        sqlite3_bind_blob(statement, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    }

    sqlite3* database;
    sqlite3_stmt* statement = nullptr;
};

Store::Store(const std::filesystem::path& file, StoreAccess access) : file(file), access(access) {
    if (access == StoreAccess::Reading) {
        // The writing store has checked and made the file; this one only looks.
        if (sqlite3_open_v2(file.string().c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            const std::string why =
                UnusableStore(file, fmt::format("cannot be opened ({})", sqlite3_errmsg(database)));
            sqlite3_close(database);
            database = nullptr;
            throw StoreUnusable(why);
        }
        sqlite3_busy_timeout(database, 5000);
        Execute("PRAGMA query_only=1");
        // A first read finds the log, which a checkpoint from here needs.
        Execute("SELECT count(*) FROM sqlite_master");
        return;
    }
    std::error_code error;
    const bool exists = std::filesystem::exists(file, error);
    if (exists && std::filesystem::file_size(file, error) > 0 && !LooksLikeSqlite(file)) {
        throw StoreUnusable(UnusableStore(file, "is not a database"));
    }
    if (!exists) std::filesystem::create_directories(file.parent_path(), error);

    const int flags = SQLITE_OPEN_READWRITE | (exists ? 0 : SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.string().c_str(), &database, flags, nullptr) != SQLITE_OK) {
        const std::string why =
            OutOfSpace(database)
                ? DiskFull(file)
                : UnusableStore(file, fmt::format("cannot be opened ({})",
                                                  database ? sqlite3_errmsg(database) : "cannot be opened"));
        sqlite3_close(database);
        database = nullptr;
        throw StoreUnusable(why);
    }
    sqlite3_busy_timeout(database, 5000);

    try {
        if (!IsHealthy()) throw StoreUnusable(UnusableStore(file, "is damaged"));
        if (TableCount() > 0 && ApplicationId() != kApplicationId) {
            throw StoreUnusable(UnusableStore(file, "belongs to another program"));
        }
        CreateSchema();
        OpenLog();
    } catch (const StoreUnusable&) {
        statements.clear();
        sqlite3_close(database);
        database = nullptr;
        throw;
    } catch (const std::exception& failure) {
        const std::string why = OutOfSpace(database)
                                    ? DiskFull(file)
                                    : UnusableStore(file, fmt::format("is damaged ({})", failure.what()));
        statements.clear();
        sqlite3_close(database);
        database = nullptr;
        throw StoreUnusable(why);
    }
}

bool Store::IsHealthy() {
    Statement check(database, "PRAGMA quick_check");
    return check.Step() && check.Text(0) == "ok";
}

std::int64_t Store::TableCount() {
    Statement count(database, "SELECT count(*) FROM sqlite_master");
    count.Step();
    return count.Integer(0);
}

std::int64_t Store::ApplicationId() {
    Statement owner(database, "PRAGMA application_id");
    owner.Step();
    return owner.Integer(0);
}

Store::~Store() {
    statements.clear();
    if (database) sqlite3_close(database);
    if (logDescriptor >= 0) close(logDescriptor);
}

void Store::OpenLog() {
    // The checkpoints are the service's, outside the writer's turn; the log is synced by SyncLog, outside
    // it too, so that the next transaction is made while the last one goes to disk.
    const std::string log = file.string() + "-wal";
    logDescriptor = open(log.c_str(), O_RDWR | O_CLOEXEC);
    if (logDescriptor < 0) return;
    Execute("PRAGMA synchronous=NORMAL");
    Execute("PRAGMA wal_autocheckpoint=0");
    sqlite3_wal_hook(
        database,
        [](void* pages, sqlite3*, const char*, int inLog) {
            static_cast<std::atomic<std::int64_t>*>(pages)->store(inLog);
            return SQLITE_OK;
        },
        &logPages);
    // The log's name in its folder is what a restart finds it by.
    const int folder = open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
}

void Store::CreateSchema() {
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=FULL");
    Execute("PRAGMA foreign_keys=ON");
    Execute("BEGIN IMMEDIATE");
    Execute(fmt::format("PRAGMA application_id={}", kApplicationId));
    Execute(fmt::format("PRAGMA user_version={}", kSchemaVersion));
    Execute(
        "CREATE TABLE IF NOT EXISTS records (space INTEGER NOT NULL, name TEXT NOT NULL, json TEXT NOT NULL, "
        "PRIMARY KEY (space, name)) WITHOUT ROWID");
    Execute("CREATE TABLE IF NOT EXISTS lookups (kind TEXT NOT NULL, key TEXT NOT NULL, id TEXT NOT NULL, "
            "PRIMARY KEY (kind, key))");
    Execute("CREATE INDEX IF NOT EXISTS lookups_by_id ON lookups (id)");
    // Ordered by kind and then rowid, so that a sample of one kind seeks to its start and sorts nothing.
    Execute("CREATE INDEX IF NOT EXISTS lookups_by_kind ON lookups (kind)");
    Execute("CREATE TABLE IF NOT EXISTS users (uid TEXT PRIMARY KEY, json TEXT NOT NULL) WITHOUT ROWID");
    Execute("CREATE TABLE IF NOT EXISTS credentials (provider TEXT NOT NULL, subject TEXT NOT NULL, "
            "uid TEXT NOT NULL, PRIMARY KEY (provider, subject))");
    Execute("CREATE INDEX IF NOT EXISTS credentials_by_uid ON credentials (uid)");
    Execute(
        "CREATE TABLE IF NOT EXISTS devices (id TEXT PRIMARY KEY, secret_hash TEXT NOT NULL) WITHOUT ROWID");
    Execute("CREATE TABLE IF NOT EXISTS files (path TEXT PRIMARY KEY, size INTEGER NOT NULL, "
            "updated INTEGER NOT NULL, content_type TEXT NOT NULL, content_encoding TEXT NOT NULL, "
            "data BLOB NOT NULL)");
    Execute("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value BLOB NOT NULL)");
    Execute("CREATE TABLE IF NOT EXISTS answers (client TEXT NOT NULL, id INTEGER NOT NULL, "
            "written INTEGER NOT NULL, reply TEXT NOT NULL, PRIMARY KEY (client, id)) WITHOUT ROWID");
    Execute("CREATE INDEX IF NOT EXISTS answers_by_time ON answers (written)");
    Execute("COMMIT");
}

Store::Statement& Store::Prepare(std::string_view sql) {
    auto known = statements.find(sql);
    if (known == statements.end()) {
        known = statements.emplace(std::string(sql), std::make_unique<Statement>(database, sql)).first;
    }
    return *known->second;
}

void Store::Execute(std::string_view sql) {
    Statement(database, sql).Run();
}

void Store::Begin() {
    Prepare(access == StoreAccess::Reading ? "BEGIN" : "BEGIN IMMEDIATE").Bind().Run();
}

void Store::Commit() {
    CommitUnsynced();
    SyncLog();
}

void Store::SyncLog() {
    if (logDescriptor >= 0 && fdatasync(logDescriptor) != 0) {
        if (errno == ENOSPC) throw StoreFull("The disk is full, so the store could not save a change.");
        throw std::runtime_error(fmt::format("The store could not save its log: {}", std::strerror(errno)));
    }
}

void Store::Checkpoint() {
    int logged = 0;
    int copied = 0;
    if (sqlite3_wal_checkpoint_v2(database, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied) !=
        SQLITE_OK)
        throw std::runtime_error(FailureOf(database, "The store could not copy its log"));
}

void Store::CommitUnsynced() {
    try {
        Prepare("COMMIT").Bind().Run();
    } catch (...) {
        // A commit that fails for want of room may leave the transaction open; none of it is kept.
        try {
            Rollback();
        } catch (const std::exception&) {
            // What went wrong is the commit's failure, which follows.
        }
        throw;
    }
}

void Store::Rollback() {
    if (!sqlite3_get_autocommit(database)) Prepare("ROLLBACK").Bind().Run();
}

bool Store::InTransaction() const {
    return !sqlite3_get_autocommit(database);
}

void Store::Savepoint() {
    Prepare("SAVEPOINT call").Bind().Run();
}

void Store::ReleaseSavepoint() {
    Prepare("RELEASE call").Bind().Run();
}

void Store::RollbackToSavepoint() {
    // Only while the transaction is there: a failure may have rolled all of it back already.
    if (!InTransaction()) return;
    Prepare("ROLLBACK TO call").Bind().Run();
    Prepare("RELEASE call").Bind().Run();
}

std::int64_t Store::Changes() const {
    return sqlite3_total_changes64(database);
}

std::optional<std::string> Store::ReadRecord(RecordSpace space, std::string_view record) {
    return Prepare("SELECT json FROM records WHERE space = ? AND name = ?")
        .Bind(static_cast<int>(space), record)
        .OneText();
}

void Store::WriteRecord(RecordSpace space, std::string_view record, std::string_view json) {
    Prepare("INSERT INTO records (space, name, json) VALUES (?, ?, ?) "
            "ON CONFLICT (space, name) DO UPDATE SET json = excluded.json")
        .Bind(static_cast<int>(space), record, json)
        .Run();
}

void Store::DeleteRecord(RecordSpace space, std::string_view record) {
    Prepare("DELETE FROM records WHERE space = ? AND name = ?").Bind(static_cast<int>(space), record).Run();
}

std::vector<std::string> Store::RecordsUnder(RecordSpace space, std::string_view prefix,
                                             std::string_view after, std::size_t limit) {
    // A range on the key, so that the primary key serves. Names compare byte by byte, so every name that
    // starts with the prefix sorts before the prefix with its last byte raised ("wallet0" for "wallet/"),
    // whatever bytes follow.
    const std::string from = std::string(prefix) + std::string(after);
    // The prefix is a root and its "/", so its last byte can always be raised.
    std::string to(prefix);
    to.back() = static_cast<char>(to.back() + 1);
    return Prepare("SELECT name FROM records WHERE space = ? AND name > ? AND name < ? ORDER BY name LIMIT ?")
        .Bind(static_cast<int>(space), after.empty() ? std::string(prefix) : from, to, limit)
        .AllTexts();
}

std::optional<std::string> Store::FindIndex(std::string_view kind, std::string_view key) {
    return Prepare("SELECT id FROM lookups WHERE kind = ? AND key = ?").Bind(kind, key).OneText();
}

void Store::SetIndex(std::string_view kind, std::string_view key, std::string_view id) {
    Prepare("INSERT INTO lookups (kind, key, id) VALUES (?, ?, ?) "
            "ON CONFLICT (kind, key) DO UPDATE SET id = excluded.id")
        .Bind(kind, key, id)
        .Run();
}

void Store::RemoveIndex(std::string_view kind, std::string_view key) {
    Prepare("DELETE FROM lookups WHERE kind = ? AND key = ?").Bind(kind, key).Run();
}

void Store::RemoveIndexesOf(std::string_view id) {
    Prepare("DELETE FROM lookups WHERE id = ?").Bind(id).Run();
}

std::vector<std::string> Store::SampleIndex(std::string_view kind, std::size_t limit, std::uint64_t draw) {
    // From the drawn row on, then from the first: no sort of the whole table.
    const auto start = static_cast<std::int64_t>(draw >> 1);
    auto& statement = Prepare("SELECT id FROM lookups WHERE kind = ? AND rowid >= "
                              "(? % (SELECT max(rowid) FROM lookups) + 1) ORDER BY rowid LIMIT ?");
    std::vector<std::string> found = statement.Bind(kind, start, limit).AllTexts();
    if (found.size() < limit) {
        auto more = Prepare("SELECT id FROM lookups WHERE kind = ? ORDER BY rowid LIMIT ?")
                        .Bind(kind, limit)
                        .AllTexts();
        for (auto& id : more) {
            if (found.size() >= limit) break;
            if (std::find(found.begin(), found.end(), id) == found.end()) found.push_back(std::move(id));
        }
    }
    return found;
}

std::optional<std::string> Store::ReadUser(std::string_view uid) {
    return Prepare("SELECT json FROM users WHERE uid = ?").Bind(uid).OneText();
}

void Store::WriteUser(std::string_view uid, std::string_view json) {
    Prepare(
        "INSERT INTO users (uid, json) VALUES (?, ?) ON CONFLICT (uid) DO UPDATE SET json = excluded.json")
        .Bind(uid, json)
        .Run();
}

void Store::DeleteUser(std::string_view uid) {
    Prepare("DELETE FROM users WHERE uid = ?").Bind(uid).Run();
}

std::optional<std::string> Store::FindCredential(std::string_view provider, std::string_view subject) {
    return Prepare("SELECT uid FROM credentials WHERE provider = ? AND subject = ?")
        .Bind(provider, subject)
        .OneText();
}

void Store::SetCredential(std::string_view provider, std::string_view subject, std::string_view uid) {
    Prepare("INSERT INTO credentials (provider, subject, uid) VALUES (?, ?, ?)")
        .Bind(provider, subject, uid)
        .Run();
}

void Store::RemoveCredentialsOf(std::string_view uid) {
    Prepare("DELETE FROM credentials WHERE uid = ?").Bind(uid).Run();
}

std::optional<std::string> Store::FindDevice(std::string_view deviceId) {
    return Prepare("SELECT secret_hash FROM devices WHERE id = ?").Bind(deviceId).OneText();
}

void Store::SetDevice(std::string_view deviceId, std::string_view secretHash) {
    Prepare("INSERT INTO devices (id, secret_hash) VALUES (?, ?)").Bind(deviceId, secretHash).Run();
}

void Store::RemoveDevice(std::string_view deviceId) {
    Prepare("DELETE FROM devices WHERE id = ?").Bind(deviceId).Run();
}

std::optional<StoredFile> Store::FindFile(std::string_view path) {
    auto& statement =
        Prepare("SELECT size, updated, content_type, content_encoding FROM files WHERE path = ?").Bind(path);
    std::optional<StoredFile> found;
    if (statement.Step()) {
        found = StoredFile{statement.Integer(0), statement.Integer(1), statement.Text(2), statement.Text(3)};
    }
    statement.Reset();
    return found;
}

std::optional<Bytes> Store::ReadFileData(std::string_view path) {
    auto& statement = Prepare("SELECT data FROM files WHERE path = ?").Bind(path);
    std::optional<Bytes> found;
    if (statement.Step()) found = statement.Blob(0);
    statement.Reset();
    return found;
}

void Store::WriteFile(std::string_view path, const StoredFile& metadata, ByteView data) {
    Prepare("INSERT INTO files (path, size, updated, content_type, content_encoding, data) VALUES (?, ?, ?, "
            "?, ?, ?) "
            "ON CONFLICT (path) DO UPDATE SET size = excluded.size, updated = excluded.updated, "
            "content_type = excluded.content_type, content_encoding = excluded.content_encoding, data = "
            "excluded.data")
        .Bind(path, metadata.size, metadata.updated, metadata.contentType, metadata.contentEncoding, data)
        .Run();
}

std::optional<std::string> Store::FindAnswer(std::string_view client, std::int64_t id) {
    return Prepare("SELECT reply FROM answers WHERE client = ? AND id = ?").Bind(client, id).OneText();
}

void Store::KeepAnswer(std::string_view client, std::int64_t id, std::int64_t now, std::string_view reply,
                       std::int64_t forgetBefore, std::size_t kept) {
    Prepare("INSERT INTO answers (client, id, written, reply) VALUES (?, ?, ?, ?) "
            "ON CONFLICT (client, id) DO UPDATE SET written = excluded.written, reply = excluded.reply")
        .Bind(client, id, now, reply)
        .Run();
    // Both by an index: what a call costs does not grow with the answers kept for everyone else.
    Prepare("DELETE FROM answers WHERE client = ? AND id <= ?")
        .Bind(client, id - static_cast<std::int64_t>(kept))
        .Run();
    Prepare("DELETE FROM answers WHERE written < ?").Bind(forgetBefore).Run();
}

std::optional<Bytes> Store::ReadSetting(std::string_view key) {
    auto& statement = Prepare("SELECT value FROM settings WHERE key = ?").Bind(key);
    std::optional<Bytes> found;
    if (statement.Step()) found = statement.Blob(0);
    statement.Reset();
    return found;
}

void Store::WriteSetting(std::string_view key, ByteView value) {
    Prepare("INSERT INTO settings (key, value) VALUES (?, ?) ON CONFLICT (key) DO UPDATE SET value = "
            "excluded.value")
        .Bind(key, value)
        .Run();
}

} // namespace varelon::server
