/*
 * Answers the JSON requests of game clients: sign-in, the record tree and its listeners,
 * registered functions, and files. A request passes through Handle, which works out the caller and
 * looks for a kept reply, and then Dispatch. Handlers change the store through the commit group's
 * Run and look at it through its Read; the committed changes reach AnnounceToAll, which tells the
 * listeners of all connections. The service and its connections share one State, whose mutex
 * guards the watches, listeners and held replies. A held reply goes out only when its connection
 * is polled.
 */
#include "server/service.h"

#include "platform/library/disk/files.h"
#include "platform/library/encoding/base64.h"
#include "platform/library/encoding/cipher.h"
#include "platform/library/log.h"
#include "server/access_rules.h"
#include "server/commit_group.h"
#include "server/record_path.h"
#include "server/store.h"
#include "server/tokens.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>

namespace varelon::server {

namespace {

// In milliseconds, like Now(); the replies give it in seconds, 3,600,000 / 1000 = 3600.
constexpr std::int64_t kIdTokenLifetime = 60 * 60 * 1000;
constexpr std::int64_t kCustomTokenLifetime = 10 * 60 * 1000;
// A sixth sign-in drops the oldest token, so whoever holds that one must sign in again once the ID
// token runs out.
constexpr std::size_t kRefreshTokensKept = 5;
// Measured on the value printed as JSON: 1,048,576 bytes.
constexpr std::size_t kLargestWrite = 1 << 20;
constexpr std::int64_t kLargestUpload = 16 << 20;
constexpr std::string_view kUploadFolder = "player_logs";
/// What each player has uploaded today, in the private state.
constexpr std::string_view kUploadTally = "uploads";
constexpr std::int64_t kDay = 24 * 60 * 60 * 1000;
constexpr std::string_view kSigningKeySetting = "signing-key";
constexpr std::string_view kNotAvailableHere = "not available here";
/// The replies kept for each client key in the store, and for how long.
constexpr std::size_t kAnswersKept = 512;
constexpr std::int64_t kAnswerLifetime = kDay;
/// The most calls that one commit makes durable together; more wait for the next.
constexpr std::size_t kLargestCommit = 256;
constexpr std::string_view kDiskFull =
    "The server's disk is full, so it cannot save this change; nothing of it was kept. Try again later.";

/// The requests whose replies are kept: those that may change the store.
bool KeepsItsAnswer(std::string_view op) {
    // An op whose handler calls KeepAnswer must stand in this list, or `answering` is null during
    // it and nothing is kept.
    for (const std::string_view kept : {"fn.call", "db.set", "auth.customToken", "auth.anonymous",
                                        "auth.credential", "auth.link", "auth.delete", "storage.upload"}) {
        if (op == kept) return true;
    }
    return false;
}

// Throws, so that inside Run the transaction ends without its commit and stores nothing.
[[noreturn]] void Refuse(std::string_view code, const std::string& message) {
    throw FunctionFailure(code, message);
}

/// What a client sends must fit in a record: not nested deeper than a stored record may be, and not larger
/// than one write. The depth is checked first, as printing a value walks all of it.
void RefuseHuge(const Json& value, const std::string& what) {
    if (NestingOf(value) > Json::kMaxDepth)
        Refuse(FailureCodes::kInvalidArgument, what + " nests too deeply.");
    if (value.ToString().size() > kLargestWrite)
        Refuse(FailureCodes::kInvalidArgument, what + " is too large.");
}

// Wall-clock milliseconds since 1970, so that times which were stored or signed keep their meaning
// over a restart.
std::int64_t SystemNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Used on e-mail addresses, so that capitals make no second account. The lambda takes an unsigned
// char because std::tolower is not defined for negative values, which bytes above 0x7f could
// otherwise be.
std::string Lowered(std::string_view text) {
    std::string lowered(text);
    std::ranges::transform(lowered, lowered.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

// Names each field that a client gets, so the password hash and the refresh token hashes in the
// same object stay behind. A field that is missing or of the wrong type becomes empty text, 0 or
// false.
Json UserView(const Json& user) {
    return Json::Object{
        {"uid", user["uid"]},
        {"displayName", user["displayName"].IsString() ? user["displayName"] : Json("")},
        {"email", user["email"].IsString() ? user["email"] : Json("")},
        {"photoUrl", user["photoUrl"].IsString() ? user["photoUrl"] : Json("")},
        {"lastSignInTime", user["lastSignIn"].TryInt64().value_or(0)},
        {"creationTime", user["created"].TryInt64().value_or(0)},
        {"isAnonymous", user["anonymous"].IsBool() && user["anonymous"].AsBool()},
    };
}

/// Storage paths may hold dots, which record keys may not; the rest of the key rules hold.
std::optional<std::string> StoragePath(const Json& request) {
    if (!request["path"].IsString()) return std::nullopt;
    std::string path = request["path"].AsString();
    // One leading slash is forgiven: "/player_logs/a" becomes "player_logs/a", while "//a" still
    // fails on its empty first segment.
    if (path.starts_with('/')) path.erase(0, 1);
    if (path.empty() || path.ends_with('/')) return std::nullopt;
    std::size_t start = 0;
    // For "a/b" the segments end at 1 and 3, and `start` goes 0, 2, 4; 4 is past the size of 3 and
    // ends the loop.
    while (start <= path.size()) {
        const auto end = std::min(path.find('/', start), path.size());
        const std::string_view segment(path.data() + start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return std::nullopt;
        for (const char c : segment) {
            const auto byte = static_cast<unsigned char>(c);
            // A backslash separates folders on Windows, so one inside a segment could hide further
            // segments from these checks.
            if (byte < 0x20 || byte == 0x7f || c == '\\') return std::nullopt;
        }
        start = end + 1;
    }
    return path;
}

} // namespace

// What all connections share; each holds it by shared_ptr, so it outlives the Service while a
// connection remains. The order of the members matters: the tables and the store are built from
// the options, the signer from a key in the store, and the group from both stores and the mutex.
struct Service::State {
    struct Watch {
        // Not owned. The connection's destructor removes its watches under the mutex, so the
        // pointer holds for as long as the entry is there.
        ClientConnection::Inner* connection;
        int listener;
    };

    // The folders are read through `this->options`, since the parameter of that name has already
    // been moved from.
    State(ServiceOptions options, FunctionRegistry registry)
        : options(std::move(options)),
          functions(std::move(registry)),
          tables(this->options.tablesFolder),
          store(this->options.dataFolder / "backend.sqlite"),
          signer(SigningKey(store)),
          reader(this->options.dataFolder / "backend.sqlite", StoreAccess::Reading),
          group(
              store, reader, mutex, [this](const auto& changes) { AnnounceToAll(changes); }, kLargestCommit) {
        // Set before the seeding, so that the packed records are held to the same limit as the
        // players'.
        store.LimitRecords(this->options.limits.recordBytes);
        SeedGlobalRecords();
    }

    // Tokens signed before a restart must still verify after it, so the key is kept in the store
    // and made only when it is absent or shorter than 32 bytes. This runs while `signer` is being
    // built, before the group exists, hence its own Begin and Commit.
    static Bytes SigningKey(Store& store) {
        if (auto key = store.ReadSetting(kSigningKeySetting); key && key->size() >= 32) return *key;
        Bytes key = SecureRandomBytes(32);
        store.Begin();
        store.WriteSetting(kSigningKeySetting, key);
        store.Commit();
        return key;
    }

    /// The global records come from the packed tables of the same names, so that client and server read the
    /// same settings and catalogue.
    void SeedGlobalRecords() {
        try {
            // Committed without the group and without announcing: no connection exists yet, so
            // nobody listens.
            RecordTransaction records(store);
            for (const char* root : {"client", "store", "liveStore"}) {
                const Json& table = tables.Get(root);
                // A restart with the same tables writes nothing, and a table that is missing
                // leaves the stored record as it was.
                if (!table.IsNull() && records.Read(root) != table) records.Write(root, table);
            }
            records.Commit();
        } catch (const FunctionFailure& failure) {
            // A record that cannot be read is damage in the store, which nothing may write over.
            if (failure.Code() != FailureCodes::kDataLoss) throw;
            throw StoreUnusable(
                fmt::format("{} {}", failure.what(), UnusableStore(store.File(), "is damaged")));
        }
    }

    // The expiries, deadlines and upload days below all take the time from here, so a clock given
    // in the options moves them together.
    std::int64_t Now() const {
        return options.clock ? options.clock() : SystemNow();
    }

    /// Tells every listener that watches a changed record, in whichever connection it is.
    void AnnounceToAll(const std::vector<RecordChange>& changes);

    ServiceOptions options;
    FunctionRegistry functions;
    ServerTables tables;
    Store store;
    TokenSigner signer;
    /// Guards the writing store, the watches and each connection's listeners and held replies.
    std::recursive_mutex mutex;
    // Keyed by the path of the whole record, however deep the listener's node lies in it. Each
    // entry pairs with one in its connection's `listeners`.
    std::unordered_multimap<std::string, Watch> watches;
    /// Sees what is committed, for the requests that only read.
    Store reader;
    /// Every change goes through it, so that concurrent calls share their commits.
    CommitGroup group;
};

// The way from a function's CallContext to the state: its clock, tables, options and signer.
struct CallContext::Services {
    Service::State& state;
};

// One client's side of the service. `send` is also called for changes that other connections
// commit, so it must not assume that it runs in this connection's own turn.
struct ClientConnection::Inner {
    struct Listener {
        PathSegments path;
        // The key of this listener's entry in the service's watches, which StopWatching needs to
        // find it.
        std::string record;
        // Chooses one event for each child that differs over one event with the whole node.
        bool children = false;
    };

    // A call whose reply waits. Its request is gone by the time it is polled, so the entry keeps
    // copies of what a new CallContext needs: the caller, the arguments and the secret.
    struct Held {
        Json id;
        std::string function;
        Caller caller;
        Json arguments;
        std::string installSecret;
        HeldReply reply;
        // From this time on PollOne answers even when `poll` has nothing yet.
        std::int64_t deadline = 0;
        // Names the entry between Poll and PollOne, because positions in the vector shift when
        // another entry is erased.
        std::uint64_t number = 0;
    };

    Inner(std::shared_ptr<Service::State> state, std::function<void(Json)> send, const std::string& clientKey)
        : state(std::move(state)), send(std::move(send)) {
        // An empty `answersOf` is the sign, for Handle and KeepAnswer, that this client's replies
        // are not kept.
        if (clientKey.empty()) return;
        answersOf = HashSecret(clientKey);
        // A fixed text under the client's key gives the same sealing key on each connection, so a
        // reply kept before a restart still opens after it.
        const auto key = HmacSha256(AsBytes(clientKey), AsBytes("kept replies"));
        answerKey.assign(key.begin(), key.end());
    }

    void Handle(const Json& request);
    /// Answers the held reply of that number when it is due; true when it is answered and gone.
    bool PollOne(std::uint64_t number);

    // Returns the value to reply with. `answered` is set when no reply is due now, because the
    // request is answered by events or its reply is held; the returned value is then ignored.
    Json Dispatch(const std::string& op, const Json& request, const Caller& caller, const std::string& secret,
                  const Json& id, bool& answered);

    // Sign-in.
    /// Adds a new refresh token to the user's account, in the transaction under way, and answers the tokens.
    Json Issue(Json user, RecordTransaction& records);
    /// Signs in the user that `user` finds or makes in the store's turn.
    Json SignIn(const std::function<Json(RecordTransaction& records)>& user);
    Json SignInWithCustomToken(const Json& request);
    Json SignInAnonymously();
    Json SignInWithCredential(const Json& request);
    Json Refresh(const Json& request);
    Json Link(const Json& request, const Caller& caller);
    Json DeleteUser(const Caller& caller);
    std::string OwnId(const Caller& caller);

    // The record tree.
    void Listen(const Json& request, const Caller& caller);
    void Unlisten(const Json& request);
    /// Takes the listener out of the service's watches; it stays among this connection's listeners.
    void StopWatching(int listener, const Listener& watched);
    Json Get(const Json& request, const Caller& caller);
    Json Set(const Json& request, const Caller& caller);
    /// The request's path, when it names a node of a record that the caller may read or write.
    std::string AllowedPath(const Json& request, Access access, const Caller& caller);
    void Tell(int listener, const Listener& watched, const Json& before, const Json& after);

    // Functions.
    Json CallFunction(const Json& request, const Caller& caller, const std::string& secret, const Json& id,
                      bool& answered);
    Json CallPlainly(const Json& request);
    void Reply(const Json& id, Json value);
    /// Keeps the reply to the request of that id in the transaction under way, when the client has a key.
    void KeepAnswer(Store& store, const Json& id, const Json& value);
    /// The reply kept for the request of that id, when there is one that opens with this client's key.
    std::optional<Json> KeptAnswer(const Json& id);
    void ReplyError(const Json& id, std::string_view code, const std::string& message);

    // Files and configuration.
    Json FileMetadata(const Json& request, const Caller& caller);
    Json Download(const Json& request, const Caller& caller);
    Json Upload(const Json& request, const Caller& caller);
    Json FetchConfig();

    std::shared_ptr<Service::State> state;
    std::function<void(Json)> send;
    /// Who the kept replies belong to: the hash of the client's key, which itself is never stored. A reply
    /// may hold a sign-in's tokens, so it is kept sealed with a key made from the client's, which only the
    /// client holds: the store's file alone gives none of them away.
    std::string answersOf;
    Bytes answerKey;
    /// The id of the request being handled whose reply is kept; null for one that keeps none.
    Json answering;
    // By the number that the client chose, which is above 0 and used once at a time.
    std::map<int, Listener> listeners;
    std::vector<Held> held;
    std::uint64_t nextHeld = 1;
    // Set by the first request that carries a valid token of a known user, and kept from then on.
    // Atomic because SignedIn reads it without the lock.
    std::atomic<bool> signedIn = false;
};

// ---- The service
// --------------------------------------------------------------------------------------------

Service::Service(ServiceOptions options, FunctionRegistry functions)
    : state(std::make_shared<State>(std::move(options), std::move(functions))) {}

Service::~Service() = default;

std::unique_ptr<ClientConnection> Service::Connect(std::function<void(Json message)> send,
                                                   std::string clientKey) {
    return std::make_unique<ClientConnection>(state, std::move(send), std::move(clientKey));
}

// Runs a function for the server itself, with `uid` as the caller's. The options that CallFunction
// enforces, such as internalOnly and requiresSignIn, are not looked at here. Failures reach the
// caller as exceptions, and a reply that the function holds is not taken up.
Json Service::CallInternal(std::string_view name, const Json& arguments, std::string_view uid) {
    const RegisteredFunction* function = state->functions.Find(name);
    if (!function)
        Refuse(FailureCodes::kNotFound, "The backend has no function named " + std::string(name) + ".");

    Json result;
    CallContext::Services services{*state};
    state->group.Run([&](RecordTransaction& records) {
        CallContext call(services, records, Caller{std::string(uid), true}, arguments, {});
        result = function->body(call);
    });
    return result;
}

// False for an unknown name too, so the caller need not ask first whether the function exists.
bool Service::AnswersWithoutSignIn(std::string_view function) const {
    const RegisteredFunction* found = state->functions.Find(function);
    return found != nullptr && !found->options.requiresSignIn;
}

const ServerTables& Service::Tables() const {
    return state->tables;
}

bool Service::DeveloperMode() const {
    return state->options.developerMode;
}

bool Service::StoreWritable() const {
    return state->group.Writable();
}

ClientConnection::ClientConnection(std::shared_ptr<Service::State> state,
                                   std::function<void(Json message)> send, std::string clientKey)
    : inner(std::make_shared<Inner>(std::move(state), std::move(send), std::move(clientKey))) {}

// The watches point at `inner`, so they go under the lock before it does; a later commit would
// otherwise follow a dangling pointer. Held replies go with the connection, unanswered.
ClientConnection::~ClientConnection() {
    const std::scoped_lock lock(inner->state->mutex);
    for (const auto& [number, watched] : inner->listeners)
        inner->StopWatching(number, watched);
}

void ClientConnection::Handle(const Json& request) {
    // No lock here: a request takes the service's lock only for its turn at the store, so that checking it
    // and building its reply hold up nobody else.
    inner->Handle(request);
}

bool ClientConnection::SignedIn() const {
    return inner->signedIn;
}

bool ClientConnection::IsHolding() const {
    const std::scoped_lock lock(inner->state->mutex);
    return !inner->held.empty();
}

// ---- Requests
// -----------------------------------------------------------------------------------------------

void ClientConnection::Inner::Reply(const Json& id, Json value) {
    send(Json::Object{{"reply", id}, {"value", std::move(value)}});
}

// Called inside the transaction that makes the change, so the change and its reply are stored
// together or not at all. A null id, as `answering` is for requests that keep nothing, ends it at
// the first check.
void ClientConnection::Inner::KeepAnswer(Store& store, const Json& id, const Json& value) {
    const auto number = id.TryInt64();
    if (answersOf.empty() || !number) return;
    // The whole message is kept, id included, so that Handle can send it again as it stands.
    const std::string reply = Json(Json::Object{{"reply", id}, {"value", value}}).ToString();
    // The vector first, then the sealed reply, as one text.
    Bytes sealed = SecureRandomBytes(16);
    const Bytes encrypted = EncryptAesCbc(AsBytes(reply), answerKey, sealed);
    // KeptAnswer splits the text at the same 16 bytes, so the two must change together.
    sealed.insert(sealed.end(), encrypted.begin(), encrypted.end());
    store.KeepAnswer(answersOf, *number, state->Now(), ToBase64(sealed), state->Now() - kAnswerLifetime,
                     kAnswersKept);
}

// The id must hold an integer, which Handle checks first, as it is used here without a check.
// Whatever does not open, be it bad Base64, no more than the vector's 16 bytes or a cipher
// failure, counts as no kept reply, and the request is then carried out.
std::optional<Json> ClientConnection::Inner::KeptAnswer(const Json& id) {
    std::optional<std::string> kept;
    state->group.Read([&](Store& store) { kept = store.FindAnswer(answersOf, *id.TryInt64()); });
    const auto bytes = kept ? FromBase64(*kept) : std::nullopt;
    if (!bytes || bytes->size() <= 16) return std::nullopt;
    try {
        const ByteView sealed(*bytes);
        const Bytes reply = DecryptAesCbc(sealed.subspan(16), answerKey, sealed.first(16));
        return Json::TryParse(AsText(reply));
    } catch (const CipherError&) {
        return std::nullopt;
    }
}

void ClientConnection::Inner::ReplyError(const Json& id, std::string_view code, const std::string& message) {
    send(Json::Object{{"reply", id}, {"error", Json::Object{{"code", code}, {"message", message}}}});
}

// The order matters: first the caller, then the kept reply, which answers a repeated request
// before it could take effect twice, and only then Dispatch. What Dispatch throws becomes an error
// reply, so a request that fails does not end the connection.
void ClientConnection::Inner::Handle(const Json& request) {
    const Json id = request["id"];
    const std::string op = request["op"].IsString() ? request["op"].AsString() : std::string();

    Caller caller;
    if (request["token"].IsString()) {
        // A token that does not verify is no failure: the caller stays signed out, and handlers
        // that need a user refuse. The purpose "id" is the one that Issue signs for; custom tokens
        // are signed for "custom".
        if (auto uid = state->signer.Verify(request["token"].AsString(), "id", state->Now())) {
            bool known = false;
            // A signed token can outlive its account by up to an hour, so the user is looked up as
            // well.
            state->group.Read([&](Store& store) { known = store.ReadUser(*uid).has_value(); });
            if (known) {
                caller.uid = std::move(*uid);
                signedIn = true;
            }
        }
    }
    const std::string secret = request["secret"].IsString() ? request["secret"].AsString() : std::string();

    // Cleared for each request, or one that keeps no reply would store its own under the id of an
    // earlier one.
    answering = Json();
    if (!answersOf.empty() && KeepsItsAnswer(op) && id.TryInt64()) {
        // Sent again after the server went down before its reply left: it took effect then, so it is answered
        // as it was.
        if (auto reply = KeptAnswer(id)) return send(std::move(*reply));
        answering = id;
    }

    bool answered = false;
    try {
        Json value = Dispatch(op, request, caller, secret, id, answered);
        if (!answered) Reply(id, std::move(value));
    } catch (const FunctionFailure& failure) {
        ReplyError(id, failure.Code(), failure.what());
    } catch (const JsonError& error) {
        ReplyError(id, FailureCodes::kInvalidArgument, error.what());
    } catch (const StoreFull& full) {
        // The server goes on, and the health check says why; no fault of the request's.
        Log::Warning("[Server] {} was refused: {}", op, full.what());
        ReplyError(id, FailureCodes::kResourceExhausted, std::string(kDiskFull));
    } catch (const std::exception& error) {
        // The details go to the log alone; the client gets a fixed sentence.
        Log::Error("[Server] {} failed: {}", op, error.what());
        ReplyError(id, FailureCodes::kInternal, "The server could not finish the request.");
    }
}

Json ClientConnection::Inner::Dispatch(const std::string& op, const Json& request, const Caller& caller,
                                       const std::string& secret, const Json& id, bool& answered) {
    if (op == "fn.call") return CallFunction(request, caller, secret, id, answered);
    if (op == "fn.http") return CallPlainly(request);
    if (op == "db.listen") {
        // Listeners are answered by events. Setting this first does no harm when the handler
        // throws, since Handle sends its error reply without looking at it.
        answered = true;
        Listen(request, caller);
        return {};
    }
    if (op == "db.unlisten") {
        answered = true;
        Unlisten(request);
        return {};
    }
    if (op == "db.get") return Get(request, caller);
    if (op == "db.set") return Set(request, caller);
    if (op == "auth.customToken") return SignInWithCustomToken(request);
    if (op == "auth.anonymous") return SignInAnonymously();
    if (op == "auth.credential") return SignInWithCredential(request);
    if (op == "auth.refresh") return Refresh(request);
    if (op == "auth.link") return Link(request, caller);
    if (op == "auth.delete") return DeleteUser(caller);
    if (op == "storage.metadata") return FileMetadata(request, caller);
    if (op == "storage.download") return Download(request, caller);
    if (op == "storage.upload") return Upload(request, caller);
    if (op == "config.fetch") return FetchConfig();
    // A request with no op, or one that is not text, has an empty `op` and ends here too.
    Refuse(FailureCodes::kUnimplemented, "The backend does not know that request.");
}

// ---- Sign-in
// ------------------------------------------------------------------------------------------------

Json ClientConnection::Inner::Issue(Json user, RecordTransaction& records) {
    const std::string uid = user["uid"].AsString();
    const std::string refreshToken = NewSecret();
    Json kept = Json::Array{};
    if (user["refresh"].IsArray()) kept = user["refresh"];
    // The account keeps only the hash. The token itself goes into the reply, which is stored
    // sealed if at all.
    kept.Append(HashSecret(refreshToken));
    // The newest hash is at the end, so the oldest goes first: with five kept, this one makes six
    // and the front one is erased.
    while (kept.Size() > kRefreshTokensKept)
        kept.AsArray().erase(kept.AsArray().begin());
    user.Set("refresh", std::move(kept));
    user.Set("lastSignIn", state->Now());
    Json reply = Json::Object{
        {"user", UserView(user)},
        {"idToken", state->signer.Sign("id", uid, state->Now() + kIdTokenLifetime)},
        {"expiresIn", kIdTokenLifetime / 1000},
        {"refreshToken", refreshToken},
    };
    // Should a write here fail, the reply is never returned, and SignIn is left with a null one.
    records.GetStore().WriteUser(uid, user.ToString());
    KeepAnswer(records.GetStore(), answering, reply);
    return reply;
}

// `user` gives the account, and Issue adds the tokens in the same transaction. When the commit
// then finds the disk full, a known user loses only the new refresh token, so the finished reply
// still goes out. A new user, or a reply that was never finished, passes the failure on.
Json ClientConnection::Inner::SignIn(const std::function<Json(RecordTransaction& records)>& user) {
    Json reply;
    bool known = false;
    try {
        state->group.Run([&](RecordTransaction& records) {
            // Emptied at the start, so that a reply left by an earlier run of this lambda could
            // not pass for this run's.
            reply = Json();
            Json account = user(records);
            // Asked before Issue writes, so HasChanges tells only of what `user` did. A test user
            // made just now has set a credential and does not count as known.
            known = account["uid"].IsString() && !records.HasChanges() &&
                    records.GetStore().ReadUser(account["uid"].AsString());
            reply = Issue(std::move(account), records);
        });
    } catch (const StoreFull&) {
        // A player who is known signs in on a full disk too, to play on what only reads: the ID token holds
        // for its hour, and the refresh token, which could not be kept, asks for a new sign-in after it.
        if (!known || reply.IsNull()) throw;
        Log::Warning("[Server] A player signed in while the disk is full; their sign-in was not kept.");
    }
    return reply;
}

// Only the common fields. The sign-in adds its own, and nothing is stored until Issue writes the
// account.
static Json NewUser(std::string_view uid, std::int64_t now) {
    return Json::Object{{"uid", uid}, {"created", now}};
}

// The account is made on first use: a valid token for an id that the store does not know gives a
// new user of that id.
Json ClientConnection::Inner::SignInWithCustomToken(const Json& request) {
    const auto& token = request["customToken"];
    const auto uid =
        token.IsString() ? state->signer.Verify(token.AsString(), "custom", state->Now()) : std::nullopt;
    if (!uid) Refuse(FailureCodes::kUnauthenticated, "The sign-in token is not valid, or has expired.");

    return SignIn([&](RecordTransaction& records) {
        // Looked up inside the transaction, so that two sign-ins at once cannot both find the user
        // missing and make it twice.
        const auto known = records.GetStore().ReadUser(*uid);
        return known ? Json::Parse(*known) : NewUser(*uid, state->Now());
    });
}

// Each call makes another user. The client comes back to this one with its refresh token, or with
// a credential that it links.
Json ClientConnection::Inner::SignInAnonymously() {
    return SignIn([&](RecordTransaction&) {
        Json user = NewUser(NewSecret().substr(0, 28), state->Now());
        user.Set("anonymous", true);
        return user;
    });
}

Json ClientConnection::Inner::SignInWithCredential(const Json& request) {
    const Json& credential = request["credential"];
    const std::string provider =
        credential["providerId"].IsString() ? credential["providerId"].AsString() : "";

    if (provider == "password") {
        const std::string email =
            Lowered(credential["email"].IsString() ? credential["email"].AsString() : "");
        const std::string password =
            credential["password"].IsString() ? credential["password"].AsString() : "";
        // The slow hash is checked on what is committed, outside the lock, so that it holds up nobody.
        std::optional<std::string> user;
        state->group.Read([&](Store& store) {
            const auto uid = store.FindCredential("password", email);
            user = uid ? store.ReadUser(*uid) : std::nullopt;
        });
        const Json account = user ? Json::Parse(*user) : Json();
        // An unknown address and a wrong password get the same words, so the message does not tell
        // which of the two it was.
        if (!user || !account["password"].IsString() ||
            !PasswordMatches(password, account["password"].AsString())) {
            Refuse(FailureCodes::kPermissionDenied, "The e-mail address or the password is wrong.");
        }
        const std::string uid = account["uid"].AsString();
        return SignIn([&](RecordTransaction& records) {
            // Read again, since the account may have been deleted or have gained a refresh token
            // after the password was checked; Issue would otherwise write the older copy back.
            const auto now = records.GetStore().ReadUser(uid);
            if (!now) Refuse(FailureCodes::kPermissionDenied, "The e-mail address or the password is wrong.");
            return Json::Parse(*now);
        });
    }
    if (provider == "test") {
        if (!state->options.developerMode) {
            Refuse(FailureCodes::kFailedPrecondition,
                   "The test sign-in works only on a backend in developer mode.");
        }
        const std::string name = credential["idToken"].IsString() ? credential["idToken"].AsString() : "";
        if (!IsSafeKey(name)) Refuse(FailureCodes::kInvalidArgument, "A test user needs a plain name.");
        return SignIn([&](RecordTransaction& records) {
            Store& store = records.GetStore();
            if (const auto uid = store.FindCredential("test", name)) {
                return Json::Parse(store.ReadUser(*uid).value_or("{}"));
            }
            // The id does not contain the name, so the credential set below is what leads the same
            // name back to this user.
            Json user = NewUser("test-" + NewSecret().substr(0, 20), state->Now());
            user.Set("displayName", name);
            user.Set("providers", Json::Array{"test"});
            store.SetCredential("test", name, user["uid"].AsString());
            return user;
        });
    }
    // Reached by other providers and by a credential that names none.
    Refuse(FailureCodes::kUnimplemented, std::string(kNotAvailableHere));
}

// Only reads, so it works on a full disk as well. The refresh token stays the same and goes back
// with a new ID token; one whose hash has left the account's list is refused.
Json ClientConnection::Inner::Refresh(const Json& request) {
    const std::string uid = request["uid"].IsString() ? request["uid"].AsString() : "";
    const std::string token = request["refreshToken"].IsString() ? request["refreshToken"].AsString() : "";
    std::optional<std::string> text;
    if (!uid.empty()) state->group.Read([&](Store& store) { text = store.ReadUser(uid); });
    const Json user = text ? Json::Parse(*text) : Json();
    bool known = false;
    for (const Json& kept : user["refresh"].IsArray() ? user["refresh"].AsArray() : Json::Array{}) {
        // The account holds hashes, so the token is hashed before it is compared.
        if (kept.IsString() && SameSecret(kept.AsString(), HashSecret(token))) known = true;
    }
    if (!known) Refuse(FailureCodes::kUnauthenticated, "The sign-in has ended; sign in again.");
    return Json::Object{
        {"user", UserView(user)},
        {"idToken", state->signer.Sign("id", uid, state->Now() + kIdTokenLifetime)},
        {"expiresIn", kIdTokenLifetime / 1000},
        {"refreshToken", token},
    };
}

// Adds a credential to the signed-in user's account. Linking one that the user already holds is
// allowed, and for a password it sets the new hash, so it also changes the password. A credential
// held by another user is refused.
Json ClientConnection::Inner::Link(const Json& request, const Caller& caller) {
    if (!caller.IsSignedIn()) Refuse(FailureCodes::kUnauthenticated, "Sign in before linking an account.");
    const Json& credential = request["credential"];
    const std::string provider =
        credential["providerId"].IsString() ? credential["providerId"].AsString() : "";

    // Checked, and the slow hash made, before the store's turn.
    std::string subject;
    std::string passwordHash;
    if (provider == "password") {
        subject = Lowered(credential["email"].IsString() ? credential["email"].AsString() : "");
        const std::string password =
            credential["password"].IsString() ? credential["password"].AsString() : "";
        // A rough check only: an at sign somewhere, and at most 254 bytes.
        if (subject.find('@') == std::string::npos || subject.size() > 254) {
            Refuse(FailureCodes::kInvalidArgument, "That is not an e-mail address.");
        }
        if (password.size() < 6)
            Refuse(FailureCodes::kInvalidArgument, "A password has at least 6 characters.");
        passwordHash = HashPassword(password);
    } else if (provider == "test") {
        if (!state->options.developerMode) {
            Refuse(FailureCodes::kFailedPrecondition,
                   "The test sign-in works only on a backend in developer mode.");
        }
        subject = credential["idToken"].IsString() ? credential["idToken"].AsString() : "";
        if (!IsSafeKey(subject)) Refuse(FailureCodes::kInvalidArgument, "A test user needs a plain name.");
    } else {
        Refuse(FailureCodes::kUnimplemented, std::string(kNotAvailableHere));
    }

    Json reply;
    state->group.Run([&](RecordTransaction& records) {
        Store& store = records.GetStore();
        Json user = Json::Parse(store.ReadUser(caller.uid).value_or("{}"));
        if (provider == "password") {
            user.Set("email", subject);
            user.Set("password", passwordHash);
        } else if (!user["displayName"].IsString()) {
            // A name that the account already has stays.
            user.Set("displayName", subject);
        }
        // The fields set above are only in the local copy so far, so a refusal here leaves the
        // stored account as it was.
        if (const auto holder = store.FindCredential(provider, subject)) {
            if (*holder != caller.uid)
                Refuse(FailureCodes::kAlreadyExists, "That account is linked to another player.");
        } else {
            store.SetCredential(provider, subject, caller.uid);
        }
        Json providers = user["providers"].IsArray() ? user["providers"] : Json::Array{};
        // Linking the same provider twice must not list it twice.
        if (std::ranges::find(providers.AsArray(), Json(provider)) == providers.AsArray().end())
            providers.Append(provider);
        user.Set("providers", std::move(providers));
        // The account can now be signed in to with a credential, so UserView no longer reports it
        // as anonymous.
        user.Remove("anonymous");
        store.WriteUser(caller.uid, user.ToString());
        reply = Json::Object{{"user", UserView(user)}};
        KeepAnswer(store, answering, reply);
    });
    return reply;
}

// The id that the access rules and the upload folder go by: the active player, or the user's own
// id while there is none. It is empty for a caller who is not signed in, who thus owns no nodes.
std::string ClientConnection::Inner::OwnId(const Caller& caller) {
    if (!caller.IsSignedIn()) return {};
    std::string player;
    // A transaction that is never committed stores nothing; here, as in Get and Listen, it is only
    // the way to read.
    state->group.Read([&](Store& store) { player = RecordTransaction(store).ActivePlayer(caller.uid); });
    return player.empty() ? caller.uid : player;
}

// One transaction, so a failure leaves the account whole. The player's id is looked up before the
// removals that need it, and the functions' own clean-up runs after them, when those rows are
// already gone.
Json ClientConnection::Inner::DeleteUser(const Caller& caller) {
    if (!caller.IsSignedIn()) Refuse(FailureCodes::kUnauthenticated, "Sign in before deleting the account.");
    state->group.Run([&](RecordTransaction& records) {
        const std::string player = records.ActivePlayer(caller.uid);
        const std::string own = player.empty() ? caller.uid : player;

        for (const auto root : PlayerRoots())
            records.Remove(std::string(root) + "/" + own);
        records.WriteState(std::string(kUploadTally) + "/" + own, Json());
        Store& store = records.GetStore();
        store.RemoveIndexesOf(own);
        store.RemoveCredentialsOf(caller.uid);
        store.RemoveDevice(caller.uid);
        store.DeleteUser(caller.uid);
        state->functions.CleanUpDeletedUser(records, caller.uid, own);
        // The kept reply belongs to the client's key and not to the account, so a repeated request
        // is still answered although its token no longer names a user.
        KeepAnswer(store, answering, Json::Object{});
    });
    Log::Info("[Server] Deleted a user and their player's records.");
    return Json::Object{};
}

// ---- The record tree
// ----------------------------------------------------------------------------------------

void ClientConnection::Inner::Listen(const Json& request, const Caller& caller) {
    const int listener = request["listener"].TryInt64().value_or(0) > 0 ? request["listener"].AsInt() : 0;
    // A listener has no reply that could carry an error, so a refusal goes out as an event under
    // its number.
    const auto cancel = [&](std::string_view code, const std::string& message) {
        send(Json::Object{{"event", "cancel"},
                          {"listener", listener},
                          {"error", Json::Object{{"code", code}, {"message", message}}}});
    };
    // With a number in use, `emplace` would keep the old listener while a second watch was added
    // for it.
    if (listener == 0 || listeners.contains(listener)) {
        return cancel(FailureCodes::kInvalidArgument, "A listener needs a new number.");
    }
    const std::string path = request["path"].IsString() ? request["path"].AsString() : "";
    const bool children = request["kind"] == Json("child");

    // No watch is made, as this value does not change while the connection lasts. A later
    // db.unlisten finds nothing and returns quietly.
    if (path == ".info/connected") {
        // This connection is the connection, so it is there for as long as anyone can ask.
        send(Json::Object{{"event", "value"}, {"listener", listener}, {"value", true}});
        return;
    }
    try {
        AllowedPath(request, Access::Read, caller);
    } catch (const FunctionFailure& failure) {
        return cancel(failure.Code(), failure.what());
    }
    // Read and watched under the lock, while no commit is announced: every change that the value read
    // does not hold yet is heard.
    const std::scoped_lock lock(state->mutex);
    Json now;
    try {
        state->group.Read([&](Store& store) { now = RecordTransaction(store).Read(path); });
    } catch (const FunctionFailure& failure) {
        // Refused, or a record that cannot be read: the listener hears why, rather than nothing at all.
        return cancel(failure.Code(), failure.what());
    }
    // AllowedPath has refused a path that does not split or that is shorter than its record, so
    // `segments` holds a value and `first` stays in range.
    const auto segments = SplitPath(path);
    // Where records are two segments deep, a listener on "wallet/p1/gems" is filed under
    // "wallet/p1".
    Listener watched{*segments, JoinPath(std::span(*segments).first(RecordDepth(*segments))), children};
    // Both entries are made under the one lock: the watch leads a commit to this connection, and
    // the listener tells it what to send.
    listeners.emplace(listener, watched);
    state->watches.emplace(watched.record, Service::State::Watch{this, listener});

    // An attach hears the node as a change from nothing: a value listener even when it is absent.
    if (children) {
        // Going from null to `now`, Tell sends one "added" event for each child, and nothing when
        // the node is absent.
        Tell(listener, watched, Json(), now);
    } else {
        send(Json::Object{{"event", "value"}, {"listener", listener}, {"value", now}});
    }
}

void ClientConnection::Inner::Unlisten(const Json& request) {
    const std::scoped_lock lock(state->mutex);
    const int listener = request["listener"].TryInt64().value_or(0) > 0 ? request["listener"].AsInt() : 0;
    const auto found = listeners.find(listener);
    // An unknown number is no error: a listener that was cancelled at its start was never added.
    if (found == listeners.end()) return;
    StopWatching(listener, found->second);
    listeners.erase(found);
}

// The caller must hold the lock. A listener has one watch, so the search ends at the first match,
// before the erased iterator could be advanced.
void ClientConnection::Inner::StopWatching(int listener, const Listener& watched) {
    // Found by its record, so that the watches of every other record are not walked.
    const auto [from, to] = state->watches.equal_range(watched.record);
    for (auto entry = from; entry != to; ++entry) {
        if (entry->second.connection == this && entry->second.listener == listener) {
            state->watches.erase(entry);
            return;
        }
    }
}

// A path that is malformed or stops short of a whole record is an invalid argument; one that the
// rules close to this caller is denied. Where records are two segments deep, a path of one segment
// is too short, so a client cannot reach all records of a root at once.
std::string ClientConnection::Inner::AllowedPath(const Json& request, Access access, const Caller& caller) {
    const std::string path = request["path"].IsString() ? request["path"].AsString() : "";
    const auto segments = SplitPath(path);
    if (!segments || segments->size() < RecordDepth(*segments)) {
        Refuse(FailureCodes::kInvalidArgument, "That is not a valid path of the record tree.");
    }
    if (!MayAccess(access, *segments, OwnId(caller))) {
        Refuse(FailureCodes::kPermissionDenied,
               fmt::format("This player may not {} {}.", access == Access::Read ? "read" : "write", path));
    }
    return path;
}

Json ClientConnection::Inner::Get(const Json& request, const Caller& caller) {
    const std::string path = AllowedPath(request, Access::Read, caller);
    Json value;
    state->group.Read([&](Store& store) { value = RecordTransaction(store).Read(path); });
    // An absent node is no failure; its value is null.
    return Json::Object{{"value", std::move(value)}};
}

// The path, depth and size are checked before Run, so a refused write takes no turn at the writing
// store.
Json ClientConnection::Inner::Set(const Json& request, const Caller& caller) {
    const std::string path = AllowedPath(request, Access::Write, caller);
    RefuseHuge(request["value"], "That value");
    state->group.Run([&](RecordTransaction& records) {
        records.Write(path, request["value"]);
        KeepAnswer(records.GetStore(), answering, Json::Object{});
    });
    return Json::Object{};
}

// Walks the watches and the listeners of other connections, so the mutex must be held while it
// runs.
void Service::State::AnnounceToAll(const std::vector<RecordChange>& changes) {
    for (const RecordChange& change : changes) {
        const auto [from, to] = watches.equal_range(change.record);
        // Copied before anything is sent, so that the iterators into `watches` are no longer
        // needed if a `send` leads to a listener being added or removed.
        std::vector<Watch> hearing;
        for (auto entry = from; entry != to; ++entry)
            hearing.push_back(entry->second);
        for (const auto& watch : hearing) {
            // Looked up anew for each watch, so one whose listener has gone meanwhile is skipped.
            const auto found = watch.connection->listeners.find(watch.listener);
            if (found == watch.connection->listeners.end()) continue;
            const ClientConnection::Inner::Listener& watched = found->second;
            // The part of the path below the record: "gems" for a listener on "wallet/p1/gems"
            // whose record is "wallet/p1".
            const auto inside = std::span(watched.path).subspan(RecordDepth(watched.path));
            const Json* before = NodeAt(change.before, inside);
            const Json* after = NodeAt(change.after, inside);
            // A node missing on one side is passed as null, so its appearing or vanishing is a
            // change like the others.
            watch.connection->Tell(watch.listener, watched, before ? *before : Json(),
                                   after ? *after : Json());
        }
    }
}

void ClientConnection::Inner::Tell(int listener, const Listener& watched, const Json& before,
                                   const Json& after) {
    // Equal values tell nothing, so a player's own write comes back only when it changed something.
    if (before == after) return;
    if (!watched.children) {
        send(Json::Object{{"event", "value"}, {"listener", listener}, {"value", after}});
        return;
    }
    // A list's children get their positions as keys, "0", "1" and so on. Text, numbers and null
    // have none, so an object that turns into text is told as the removal of each child.
    const auto children = [](const Json& node) {
        Json::Object found;
        if (node.IsObject()) {
            found = node.AsObject();
        } else if (node.IsArray()) {
            for (std::size_t i = 0; i < node.Size(); ++i)
                found.Set(std::to_string(i), node[i]);
        }
        return found;
    };
    const Json::Object old = children(before);
    const Json::Object now = children(after);
    // From {"a":1,"b":2} to {"b":3,"c":4} this loop sends b as changed and c as added; the next
    // one sends a as removed.
    for (const auto& [key, value] : now) {
        const Json* was = old.Find(key);
        if (was && *was == value) continue;
        send(Json::Object{{"event", "child"},
                          {"listener", listener},
                          {"kind", was ? "changed" : "added"},
                          {"key", key},
                          {"value", value}});
    }
    // Removals come last and carry the child's old value, as there is no new one.
    for (const auto& [key, value] : old) {
        if (now.Find(key)) continue;
        send(Json::Object{
            {"event", "child"}, {"listener", listener}, {"kind", "removed"}, {"key", key}, {"value", value}});
    }
}

// ---- Functions
// ----------------------------------------------------------------------------------------------

Json ClientConnection::Inner::CallFunction(const Json& request, const Caller& caller,
                                           const std::string& secret, const Json& id, bool& answered) {
    const std::string name = request["name"].IsString() ? request["name"].AsString() : "";
    const RegisteredFunction* function = state->functions.Find(name);
    // An internal function, or a developers' one outside developer mode, is answered as if it did
    // not exist.
    if (!function || function->options.internalOnly ||
        (function->options.developerOnly && !state->options.developerMode)) {
        Refuse(FailureCodes::kNotFound, "The backend has no function named " + name + ".");
    }
    if (function->options.requiresSignIn && !caller.IsSignedIn()) {
        Refuse(FailureCodes::kUnauthenticated, name + " needs a signed-in player.");
    }
    // Left-out arguments count as an empty object, so a body can look for names without first
    // asking whether it got anything.
    const Json arguments = request["data"].IsNull() ? Json(Json::Object{}) : request["data"];
    if (!arguments.IsObject())
        Refuse(FailureCodes::kInvalidArgument, "The arguments of " + name + " must be an object.");
    RefuseHuge(arguments, "The arguments of " + name);

    Json result;
    std::optional<HeldReply> hold;
    CallContext::Services services{*state};
    state->group.Run([&](RecordTransaction& records) {
        CallContext call(services, records, caller, arguments, secret);
        result = function->body(call);
        // The context ends with this lambda, so the hold is taken out here. What the body changed
        // before it asked to hold is committed all the same; only the reply waits.
        hold = call.TakeHeldReply();
        // A call that changed nothing is answered alike when it is sent again, so only a change keeps its
        // reply: what only reads stores nothing, and goes on while the disk is full.
        if (!hold && records.HasChanges()) KeepAnswer(records.GetStore(), answering, result);
    });

    // Reached only when Run has returned, as a failure would have thrown, so nothing is held for a
    // call that failed.
    if (hold) {
        answered = true;
        // Read before `hold` is moved into the entry, whose parts are evaluated from left to right
        // with the deadline after the move. A limit of 30,000 taken up at 1,000,000 gives a
        // deadline of 1,030,000.
        const auto limit = hold->limit.count();
        const std::scoped_lock lock(state->mutex);
        held.push_back(
            {id, name, caller, arguments, secret, std::move(*hold), state->Now() + limit, nextHeld++});
        return {};
    }
    return result;
}

Json ClientConnection::Inner::CallPlainly(const Json& request) {
    // What a plain web request to the function's address would get: no token, no version, a status.
    const std::string name = request["name"].IsString() ? request["name"].AsString() : "";
    const RegisteredFunction* function = state->functions.Find(name);
    // Failures of the function become a status and a body too, so Handle sends an ordinary reply
    // in either case.
    const auto answer = [](int status, std::string body) {
        return Json(Json::Object{{"status", status}, {"body", std::move(body)}});
    };
    // Unlike in CallFunction, the developers' functions are closed here even in developer mode.
    if (!function || function->options.internalOnly || function->options.developerOnly) {
        return answer(404, "Not found");
    }
    if (function->options.requiresSignIn) return answer(401, "Sign in first");
    try {
        Json result;
        CallContext::Services services{*state};
        // The body gets no arguments, caller or install secret from a plain call. A hold is not
        // taken up: what the body returns is the answer.
        const Json arguments = Json::Object{};
        state->group.Run([&](RecordTransaction& records) {
            CallContext call(services, records, Caller{}, arguments, {});
            result = function->body(call);
        });
        return answer(200, result.ToString());
    } catch (const FunctionFailure& failure) {
        // Function failures share this status whatever their code; only the message tells them
        // apart.
        return answer(400, failure.what());
    } catch (const StoreFull&) {
        return answer(507, std::string(kDiskFull));
    } catch (const std::exception& error) {
        Log::Error("[Server] {} failed: {}", name, error.what());
        return answer(500, "Internal error");
    }
}

// One turn at the store for one held reply. False means that the number is unknown or the reply
// still waits; true covers an error reply as well as an answer.
bool ClientConnection::Inner::PollOne(std::uint64_t number) {
    // Only this connection's own turn adds or removes held replies, so the entry stays where it is while
    // the store's turn runs; the lock keeps the others who look at them out.
    const auto found = std::ranges::find(held, number, &Held::number);
    if (found == held.end()) return false;
    Held& waiting = *found;
    // Erasing the entry ends `waiting`, so each way out sends its reply before calling this.
    const auto forget = [&] {
        const std::scoped_lock lock(state->mutex);
        held.erase(found);
    };
    // Even when it is late, `poll` is asked first, so an answer that is ready by then wins over
    // the timeout.
    const bool late = state->Now() >= waiting.deadline;
    std::optional<Json> answer;
    try {
        CallContext::Services services{*state};
        state->group.Run([&](RecordTransaction& records) {
            // Emptied at the start, so that an answer from an earlier run of this lambda could not
            // be sent for this one.
            answer.reset();
            CallContext call(services, records, waiting.caller, waiting.arguments, waiting.installSecret);
            if (waiting.reply.poll) answer = waiting.reply.poll(call);
            // Without `onTimeout` the late answer is a null value, which still counts as an answer
            // and ends the wait.
            if (!answer && late) answer = waiting.reply.onTimeout ? waiting.reply.onTimeout(call) : Json();
            // Kept under the held call's own id, as `answering` may belong to a later request by
            // now.
            if (answer) KeepAnswer(records.GetStore(), waiting.id, *answer);
        });
    } catch (const FunctionFailure& failure) {
        // A failure ends the wait too; the call is not tried again at the next poll.
        ReplyError(waiting.id, failure.Code(), failure.what());
        forget();
        return true;
    } catch (const StoreFull& full) {
        Log::Warning("[Server] {} was refused: {}", waiting.function, full.what());
        ReplyError(waiting.id, FailureCodes::kResourceExhausted, std::string(kDiskFull));
        forget();
        return true;
    } catch (const std::exception& error) {
        Log::Error("[Server] {} failed: {}", waiting.function, error.what());
        ReplyError(waiting.id, FailureCodes::kInternal, "The server could not finish the request.");
        forget();
        return true;
    }
    // The entry stays for a later poll, although a change that `poll` made in this run is already
    // committed.
    if (!answer) return false;
    Reply(waiting.id, std::move(*answer));
    forget();
    return true;
}

// Tries the held replies that are ready and tells whether some remain, so that the caller knows to
// poll again.
bool ClientConnection::Poll() {
    // The store is taken for each held reply on its own, and never while a reply asks whether what it waits
    // on outside has settled, so that a slow one holds up no other request.
    std::vector<std::pair<std::uint64_t, std::function<bool()>>> waiting;
    {
        // The numbers and the `settled` functions are copied out, so the loop below runs without
        // the lock and PollOne may erase entries under it.
        const std::scoped_lock lock(inner->state->mutex);
        for (const auto& entry : inner->held)
            waiting.emplace_back(entry.number, entry.reply.settled);
    }
    for (const auto& [number, settled] : waiting) {
        // A reply without `settled` is tried at each poll. One that has not settled is passed over
        // even after its deadline, so its `settled` has to turn true for the timeout to be
        // reached.
        if (settled && !settled()) continue;
        inner->PollOne(number);
    }
    const std::scoped_lock lock(inner->state->mutex);
    return !inner->held.empty();
}

// Made anew for each run of a function's body or of a held reply's poll, inside that run's
// transaction.
CallContext::CallContext(Services& services, RecordTransaction& records, Caller caller, const Json& arguments,
                         std::string installSecret)
    : services(services),
      records(records),
      caller(std::move(caller)),
      arguments(arguments),
      installSecret(std::move(installSecret)) {}

// Throws rather than answering an empty id, so a function open to signed-out callers can ask for a
// user partway.
const std::string& CallContext::RequireUid() const {
    if (!caller.IsSignedIn()) Refuse(FailureCodes::kUnauthenticated, "This needs a signed-in player.");
    return caller.uid;
}

// Does not fall back on the user's id as OwnId does. It reads in the call's own transaction, so it
// sees a player that the same call has just set.
std::string CallContext::RequirePlayer() {
    const std::string player = records.ActivePlayer(RequireUid());
    if (player.empty()) Refuse(FailureCodes::kNotFound, "This user has no player yet.");
    return player;
}

std::int64_t CallContext::Now() const {
    return services.state.Now();
}

const ServerTables& CallContext::Tables() const {
    return services.state.tables;
}

bool CallContext::DeveloperMode() const {
    return services.state.options.developerMode;
}

const ServiceLimits& CallContext::Limits() const {
    return services.state.options.limits;
}

bool CallContext::InsideTheGame() const {
    return services.state.options.insideTheGame;
}

// The first install to ask claims a free device id; after that only the same secret proves it.
// Just the secret's hash is stored. A secret under 32 bytes, or an id that is no safe key, is
// turned away before the store is asked.
bool CallContext::ClaimOrProveDevice(std::string_view deviceId) {
    if (installSecret.size() < 32 || !IsSafeKey(deviceId)) return false;
    Store& store = records.GetStore();
    const std::string hash = HashSecret(installSecret);
    if (const auto known = store.FindDevice(deviceId)) return SameSecret(*known, hash);
    // An account that signed in some other way is no device that another install could claim; only the
    // account itself may claim its id for its install.
    if (caller.uid != deviceId && store.ReadUser(deviceId)) return false;
    // Part of the call's transaction, so a body that fails afterwards leaves the id unclaimed.
    store.SetDevice(deviceId, hash);
    return true;
}

// The token is signed and not stored. It holds for ten minutes, and SignInWithCustomToken verifies
// it for the same purpose, "custom".
std::string CallContext::CreateCustomToken(std::string_view uid) const {
    if (!IsSafeKey(uid)) Refuse(FailureCodes::kInvalidArgument, "That is not a valid user id.");
    return services.state.signer.Sign("custom", uid, Now() + kCustomTokenLifetime);
}

// Only notes the hold. CallFunction takes it once the body has returned, and the body's own result
// is then not sent. A second hold in one call replaces the first.
void CallContext::HoldReply(HeldReply hold) {
    held = std::move(hold);
}

// ---- Files and configuration
// --------------------------------------------------------------------------------

namespace {

// `packed` is set for a file from the packed folder and empty for one in the store; Download
// chooses by it where to read the bytes.
struct FoundFile {
    StoredFile metadata;
    std::optional<std::filesystem::path> packed;
};

} // namespace

// The store is asked first, so an uploaded file hides a packed one of the same path.
static std::optional<FoundFile> FindStoredFile(Service::State& state, const std::string& path) {
    std::optional<StoredFile> stored;
    state.group.Read([&](Store& store) { stored = store.FindFile(path); });
    if (stored) return FoundFile{*stored, std::nullopt};
    const auto packed = PathInside(state.tables.Folder() / "storage", path);
    std::error_code error;
    if (!packed || !std::filesystem::is_regular_file(*packed, error)) return std::nullopt;

    const auto written = std::filesystem::last_write_time(*packed, error);
    // The file clock may count from another epoch, so the time is converted before it is counted
    // in milliseconds.
    const auto since = std::chrono::file_clock::to_sys(written).time_since_epoch();
    StoredFile metadata{static_cast<std::int64_t>(std::filesystem::file_size(*packed, error)),
                        std::chrono::duration_cast<std::chrono::milliseconds>(since).count(),
                        "application/octet-stream", ""};
    // Only the type follows from the name; the content encoding stays empty.
    if (path.ends_with(".gz")) metadata.contentType = "application/gzip";
    return FoundFile{metadata, packed};
}

// FileMetadata and Download both begin here, so a file that may not be read may not be asked about
// either.
static std::string ReadablePath(const Json& request, const Caller& caller) {
    if (!caller.IsSignedIn()) Refuse(FailureCodes::kUnauthenticated, "Sign in before reading files.");
    const auto path = StoragePath(request);
    if (!path) Refuse(FailureCodes::kInvalidArgument, "That is not a valid storage path.");
    // Uploaded logs are for the developers, not for other players.
    if (path->starts_with(std::string(kUploadFolder) + "/"))
        Refuse(FailureCodes::kPermissionDenied, "That file is private.");
    return *path;
}

// Upload keeps and sends this same shape, so a new file is described as a later query would
// describe it.
static Json MetadataJson(const std::string& path, const StoredFile& file) {
    return Json::Object{{"path", path},
                        {"size", file.size},
                        {"updated", file.updated},
                        {"contentType", file.contentType},
                        {"contentEncoding", file.contentEncoding}};
}

Json ClientConnection::Inner::FileMetadata(const Json& request, const Caller& caller) {
    const std::string path = ReadablePath(request, caller);
    const auto found = FindStoredFile(*state, path);
    if (!found) Refuse(FailureCodes::kNotFound, "There is no file at " + path + ".");
    return MetadataJson(path, found->metadata);
}

Json ClientConnection::Inner::Download(const Json& request, const Caller& caller) {
    const std::string path = ReadablePath(request, caller);
    const auto found = FindStoredFile(*state, path);
    if (!found) Refuse(FailureCodes::kNotFound, "There is no file at " + path + ".");
    // A request without `maxBytes` allows 0 bytes, which only an empty file meets. The size comes
    // from the metadata, so a file that is too large is refused before its bytes are read.
    const auto limit = request["maxBytes"].TryInt64().value_or(0);
    if (found->metadata.size > limit) {
        Refuse(FailureCodes::kResourceExhausted, "The file " + path + " is larger than the download allows.");
    }
    Bytes data;
    if (found->packed) {
        data = ReadFile(*found->packed);
    } else {
        state->group.Read([&](Store& store) { data = store.ReadFileData(path).value_or(Bytes()); });
    }
    // JSON text cannot carry raw bytes, hence Base64.
    return Json::Object{{"data", ToBase64(data)}};
}

// The sign-in, path, folder and size are checked before the store's turn. Whether the name is free
// and the day's tally has room is checked inside the transaction, where no other upload can come
// between the check and the write.
Json ClientConnection::Inner::Upload(const Json& request, const Caller& caller) {
    if (!caller.IsSignedIn()) Refuse(FailureCodes::kUnauthenticated, "Sign in before uploading files.");
    const auto path = StoragePath(request);
    if (!path) Refuse(FailureCodes::kInvalidArgument, "That is not a valid storage path.");
    if (!path->starts_with(std::string(kUploadFolder) + "/")) {
        Refuse(FailureCodes::kPermissionDenied, "Players may upload only their logs.");
    }
    // The game names its logs at random, right in the folder; a folder inside it is one player's own.
    const std::string own = OwnId(caller);
    // "player_logs/p1/a.gz" leaves "p1/a.gz", whose first segment must be the caller's own id.
    // "player_logs/a.gz" leaves no slash and is open to signed-in users alike. The prefix check
    // above keeps `substr` in range.
    const std::string_view inside = std::string_view(*path).substr(kUploadFolder.size() + 1);
    if (const auto slash = inside.find('/');
        slash != std::string_view::npos && inside.substr(0, slash) != own)
        Refuse(FailureCodes::kPermissionDenied, "Players may upload only into their own folder of logs.");
    const auto data = request["data"].IsString() ? FromBase64(request["data"].AsString()) : std::nullopt;
    if (!data) Refuse(FailureCodes::kInvalidArgument, "The upload holds no data.");
    // Measured after decoding. Base64 is a third longer, so a file at the limit of 16,777,216
    // bytes arrives as some 22.4 million characters.
    if (static_cast<std::int64_t>(data->size()) > kLargestUpload) {
        Refuse(FailureCodes::kResourceExhausted, "That file is too large to upload.");
    }
    const auto text = [&](std::string_view key) {
        return request[key].IsString() ? request[key].AsString().substr(0, 100) : std::string();
    };
    const StoredFile file{static_cast<std::int64_t>(data->size()), state->Now(), text("contentType"),
                          text("contentEncoding")};
    state->group.Run([&](RecordTransaction& records) {
        Store& store = records.GetStore();
        if (store.FindFile(*path))
            Refuse(FailureCodes::kAlreadyExists, "A file of that name was uploaded already.");
        const std::string tallyPath = std::string(kUploadTally) + "/" + own;
        // Whole days since 1970, so the tally starts anew at midnight UTC: 200,000,000 /
        // 86,400,000 gives day 2.
        const std::int64_t today = state->Now() / kDay;
        Json tally = records.ReadState(tallyPath);
        // A tally of another day, or none at all, is replaced whole, which puts both counts back
        // to 0.
        if (tally["day"] != Json(today)) tally = Json::Object{{"day", today}};
        // Both sums include this upload, so with a limit of 10 files the tenth passes, as 10 > 10
        // is false, and the eleventh is refused.
        const auto files = tally["files"].TryUInt64().value_or(0) + 1;
        const auto bytes = tally["bytes"].TryInt64().value_or(0) + file.size;
        const ServiceLimits& limits = state->options.limits;
        if (files > limits.uploadsPerDay || bytes > limits.uploadBytesPerDay) {
            Refuse(
                FailureCodes::kResourceExhausted,
                fmt::format("A player may upload {} files of {} bytes in all each day, and this upload would "
                            "go past that; upload it tomorrow.",
                            limits.uploadsPerDay, limits.uploadBytesPerDay));
        }
        // The tally, the file and the kept reply are committed together, so an upload that fails
        // does not count.
        records.WriteState(tallyPath, Json::Object{{"day", today}, {"files", files}, {"bytes", bytes}});
        store.WriteFile(*path, file, *data);
        KeepAnswer(store, answering, MetadataJson(*path, file));
    });
    return MetadataJson(*path, file);
}

// Values go out as text: 5 becomes "5" and true becomes "true", while text is passed on without
// added quotes. A table that is missing or is no object gives an empty set.
Json ClientConnection::Inner::FetchConfig() {
    Json values = Json::Object{};
    const Json& table = state->tables.Get("remote_config");
    if (table.IsObject()) {
        for (const auto& [key, value] : table.AsObject()) {
            values.Set(key, value.IsString() ? value : Json(value.ToString()));
        }
    }
    return Json::Object{{"values", std::move(values)}};
}

} // namespace varelon::server
