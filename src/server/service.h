#pragma once

#include "platform/library/json/json.h"
#include "server/function_registry.h"
#include "server/server_tables.h"
#include "server/service_limits.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace varelon::server {

struct ServiceOptions {
    /// Holds the store ("backend.sqlite"), the uploaded files and the server's signing key.
    std::filesystem::path dataFolder;
    /// The packed tables (`server/`).
    std::filesystem::path tablesFolder;
    bool developerMode = false;
    /// Milliseconds since 1970, UTC. The system clock when empty; the game passes its own, so that a test's
    /// virtual time moves the server's too.
    std::function<std::int64_t()> clock;
    ServiceLimits limits;
    /// A backend inside the game serves the one player who owns its store, and leaves the order of the map to
    /// the game, so that the developer tools and the game's tests may start any level. A shared server keeps
    /// it: a score counts only on a level that its player has reached.
    bool insideTheGame = false;
};

/// Thrown by the service's constructor when its store cannot be used: a damaged or foreign file, which is
/// left exactly as it was. The message names the file and says what to do.
class StoreUnusable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ClientConnection;

/// The backend: sign-in and accounts, the record tree with its listeners, the named functions, file storage
/// and remote configuration, behind one set of access rules. It speaks the kit's JSON messages
/// (platform/cloud/cloud_transport.h), one ClientConnection per connected client, and may be used from any
/// thread.
///
/// The rules it keeps:
/// - A player reads only their own nodes, plus "client", "store" and "liveStore", and writes only their own
///   "player/", "wallet/", "backpack/", "team/", "mailbox/", "metadata/", "tutorialdata/" and
///   "playerbonus/" nodes. Everything else changes through functions.
/// - Device ids prove themselves with their install's secret, whose hash is all the server keeps.
/// - ID tokens are signed with a key that this server made for itself, expire after an hour, and are never
///   logged.
/// - A function is one transaction, stored before its reply is sent, and with it when its client has a key
///   and it changed something. The transactions of calls made at the same time are committed together.
/// - On a full disk, a change is refused with "resource-exhausted", and what only reads goes on.
class Service {
public:
    /// Opens or creates the store. Throws StoreUnusable for a file that it must not touch.
    Service(ServiceOptions options, FunctionRegistry functions);
    ~Service();

    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    /// A new client. `send` gets its replies and events, in order, on the thread that handles its request
    /// or Poll. A client that names itself with a key keeps the replies of its requests that change
    /// something in the store, each in the request's own transaction, so that a request sent again under the
    /// same key and id, even after the server went down and came back, takes effect once and gets the same
    /// reply.
    std::unique_ptr<ClientConnection> Connect(std::function<void(Json message)> send,
                                              std::string clientKey = {});

    /// Runs a function as the server's own side, for a caller that is not a client: its transaction and
    /// listeners as for any call, and its record changes reach the players' listeners. Throws the function's
    /// FunctionFailure. `uid` is the user on whose behalf it runs, if any.
    Json CallInternal(std::string_view name, const Json& arguments, std::string_view uid = {});

    const ServerTables& Tables() const;
    /// True for a function that a caller may reach without signing in, so that a front may ration them.
    bool AnswersWithoutSignIn(std::string_view function) const;
    bool DeveloperMode() const;
    /// False while the store's disk is full: from a change that found no room until one that was stored.
    bool StoreWritable() const;

    struct State;

private:
    std::shared_ptr<State> state;
};

/// One client's connection. Requests are handled one at a time, in the order they are given.
class ClientConnection {
public:
    ClientConnection(std::shared_ptr<Service::State> state, std::function<void(Json message)> send,
                     std::string clientKey);
    ~ClientConnection();

    ClientConnection(const ClientConnection&) = delete;
    ClientConnection& operator=(const ClientConnection&) = delete;

    void Handle(const Json& request);
    /// Answers the held replies that are due. True while some are still held.
    bool Poll();
    bool IsHolding() const;
    /// True once a request of this connection carried a valid sign-in. Any thread.
    bool SignedIn() const;

    struct Inner;

private:
    std::shared_ptr<Inner> inner;
};

} // namespace varelon::server
