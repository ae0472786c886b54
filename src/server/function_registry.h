#pragma once

#include "platform/library/json/json.h"
#include "server/function_failure.h"
#include "server/record_transaction.h"
#include "server/server_tables.h"
#include "server/service_limits.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varelon::server {

class CallContext;

/// Who called, as the server verified it from the call's ID token. A "pid" or "auth" argument never changes
/// it.
struct Caller {
    /// Empty when the call carried no valid ID token.
    std::string uid;
    /// True for a call that the server made itself (Service::CallInternal), which no client can make.
    bool internal = false;

    bool IsSignedIn() const {
        return !uid.empty();
    }
};

/// A reply that waits on something outside the call, such as an ad network confirming a reward. After the
/// function's transaction is stored, `poll` runs a few times a second, each time in a short transaction of
/// its own, until it answers or `limit` has passed; then `onTimeout` answers (or raises). Other calls go on
/// meanwhile.
///
/// `poll` and `onTimeout` run under the service's one lock, which every request of every player needs: they
/// must never block. A reply that waits on work of its own outside the store (a fetch on another thread)
/// gives `settled`, which is asked without the lock; while it answers false, neither of the two runs, also
/// past `limit`, so that the work is waited for without holding up anyone else.
struct HeldReply {
    std::function<std::optional<Json>(CallContext& call)> poll;
    std::chrono::milliseconds limit{15000};
    std::function<Json(CallContext& call)> onTimeout;
    std::function<bool()> settled;
};

/// Everything a function may use: the caller, its arguments, the transaction, time, the tables and the mode.
class CallContext {
public:
    struct Services;

    CallContext(Services& services, RecordTransaction& records, Caller caller, const Json& arguments,
                std::string installSecret);

    const Caller& GetCaller() const {
        return caller;
    }

    /// The caller's uid; fails with "unauthenticated" when there is none.
    const std::string& RequireUid() const;

    /// The caller's active player; fails with "unauthenticated" when not signed in and "not-found" when the
    /// user plays nobody yet.
    std::string RequirePlayer();

    /// The call's argument object, as sent (with "v" and "auth").
    const Json& Arguments() const {
        return arguments;
    }

    RecordTransaction& Records() {
        return records;
    }

    /// Milliseconds since 1970, UTC, from the server's clock.
    std::int64_t Now() const;
    const ServerTables& Tables() const;
    /// Developer mode admits the test sign-in provider and the developer tools' functions.
    bool DeveloperMode() const;
    /// What one player may take of the server.
    const ServiceLimits& Limits() const;
    /// True for the backend inside the game, which leaves the order of the map to the game.
    bool InsideTheGame() const;

    /// True when the call came from the install that first claimed this device id; the first call to claim an
    /// id that nobody has claimed claims it for the calling install, but the uid of an account only for that
    /// account's own call. Use it before trusting a device id.
    bool ClaimOrProveDevice(std::string_view deviceId);

    /// A custom sign-in token for the uid, for the kit's SignInWithCustomToken. Signed with the server's own
    /// key and good for a few minutes. Never log it.
    std::string CreateCustomToken(std::string_view uid) const;

    /// Makes the reply wait (see HeldReply). What the function returns is then ignored.
    void HoldReply(HeldReply held);

    std::optional<HeldReply> TakeHeldReply() {
        return std::exchange(held, std::nullopt);
    }

private:
    Services& services;
    RecordTransaction& records;
    Caller caller;
    const Json& arguments;
    std::string installSecret;
    std::optional<HeldReply> held;
};

using FunctionBody = std::function<Json(CallContext& call)>;

struct FunctionOptions {
    /// Refuses a call without a valid ID token with "unauthenticated" before the body runs.
    bool requiresSignIn = true;
    /// Only a server in developer mode has it; elsewhere it is "not-found", as if it did not exist.
    bool developerOnly = false;
    /// No client may call it: only the server's own side, through Service::CallInternal (an ad network's
    /// confirmation of a reward, for example).
    bool internalOnly = false;
};

struct RegisteredFunction {
    FunctionBody body;
    FunctionOptions options;
};

/// The named functions that the server answers ("Levels-ReportScore"). Filled once, before the service opens.
/// Each call runs its body in one transaction, which is stored before the reply is sent.
class FunctionRegistry {
public:
    /// A name can be added once; a second time throws std::logic_error.
    void Add(std::string name, FunctionBody body, FunctionOptions options = {});

    const RegisteredFunction* Find(std::string_view name) const;

    /// Runs after the service has removed a deleted user's account and their player's records, in the same
    /// transaction, so that the functions' own look-ups and state can go too.
    void OnUserDeleted(
        std::function<void(RecordTransaction& records, std::string_view uid, std::string_view playerId)>
            cleanUp);

    void CleanUpDeletedUser(RecordTransaction& records, std::string_view uid,
                            std::string_view playerId) const;

private:
    std::map<std::string, RegisteredFunction, std::less<>> functions;
    std::vector<std::function<void(RecordTransaction&, std::string_view, std::string_view)>> cleanUps;
};

} // namespace varelon::server
