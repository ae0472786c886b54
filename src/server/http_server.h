#pragma once

#include "server/service.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace varelon::server {

struct HttpServerOptions {
    /// Loopback unless the host is told to listen wider; a reverse proxy in front does TLS.
    std::string host = "127.0.0.1";
    /// Zero takes any free port; `HttpServer::Port` says which.
    std::uint16_t port = 0;
    /// A request larger than this closes its connection.
    std::size_t maxMessageBytes = std::size_t{1} << 20;
    /// Deeper JSON is refused before it is parsed.
    int maxNesting = 64;
    /// What waits unsent for a client that does not read; past it the connection is closed.
    std::size_t maxUnsentBytes = std::size_t{8} << 20;
    /// A client that sends no upgrade within this is closed.
    std::chrono::seconds handshakeTimeout{10};
    /// Requests without a sign-in that one address may make each second, and in one burst.
    double anonymousPerSecond = 20;
    double anonymousBurst = 60;
    /// The reverse proxies, by address or network ("127.0.0.1", "10.0.0.0/8", "::1"), whose
    /// "X-Forwarded-For" header names the client. From any other peer the header is ignored and the peer is
    /// the client; none is trusted unless named, loopback neither.
    std::vector<std::string> trustedProxies;
    std::size_t maxConnections = 200000;
    /// Connections that one client address may hold open before any of them signs in; past it, more are
    /// closed at once.
    std::size_t maxUnsignedPerAddress = 64;
    /// Requests of one connection that may wait or run at once. Past it the server reads no more of that
    /// connection until one is done, so a client that floods waits on its own socket.
    std::size_t maxRequestsInFlight = 16;
    /// What messages that have begun to arrive but are not whole may hold, across all connections. Past it
    /// the connection whose message began first is closed.
    std::size_t maxUnfinishedBytes = std::size_t{64} << 20;
    /// A refusal of one cause from one address is logged once in this time, then with a count.
    std::chrono::milliseconds refusalLogInterval{10000};
    /// After accepting failed (out of descriptors, say), the server waits before it tries again, twice as
    /// long after each failure in a row, up to this.
    std::chrono::milliseconds maxAcceptBackoff{1000};
    /// Threads that run requests; the network itself runs on one. A request that waits for its commit
    /// holds its thread, and each commit makes the requests of every waiting thread durable together, so
    /// there are more threads than cores.
    int handlerThreads = 32;
};

/// The header in which a client names its key, hex digits that it makes at random.
inline constexpr const char* kClientKeyHeader = "Varelon-Client-Key";

/// The service over the network: each client holds one WebSocket at "/v1/connect", its key in the header
/// `kClientKeyHeader`, on which its requests arrive and its replies and listener events leave, in the order
/// in which the service sent them.
/// All sockets share one network thread; none has a thread of its own.
///
/// What it promises:
/// - A request that carries an id that its client already sent takes effect once: a resent request gets the
///   first one's reply again, also across a new socket of the same client KEY.
/// - A body that is too large, too deep or not JSON, a client that does not read, and a flood of requests
///   without a sign-in get a coded error or a closed connection, and reach the service not at all.
/// - One client cannot hold up the others: its requests wait on its own socket past `maxRequestsInFlight`,
///   those of a socket that closed before they began are dropped (a resend on its next socket runs them),
///   and what unfinished messages and connections without a sign-in may hold is capped.
/// - Refusals are logged once for each cause and address in an interval, with a count.
/// - "GET /healthz" answers 200 while the server runs and its store can write, and 503 while its disk is
///   full; "/v1/fn/NAME" is the plain web form of a function.
class HttpServer {
public:
    /// Binds at once; throws with the address when it cannot, or with a trusted proxy that is no address.
    HttpServer(std::shared_ptr<Service> service, HttpServerOptions options);
    ~HttpServer();

    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    std::uint16_t Port() const;

    /// Serves until Stop, or until SIGTERM or SIGINT when `stopOnSignals`.
    void Run(bool stopOnSignals = false);
    /// Serves on a thread of its own until Stop or destruction.
    void Start();
    /// Closes every connection; Run returns once the requests under way have finished. Any thread.
    void Stop();

    struct State;

private:
    std::shared_ptr<State> state;
};

} // namespace varelon::server
