#include "server/http_server.h"

#include "platform/library/log.h"
#include "server/refusal_log.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <atomic>
#include <filesystem>
#include <thread>

#include <sys/resource.h>

namespace varelon::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

/// How often a client with held replies asks whether they are due.
constexpr auto kPollInterval = std::chrono::milliseconds(250);
/// The replies kept for each client, so that a resent request is answered again instead of run again.
constexpr std::size_t kKeptAnswers = 512;
/// A client with no socket for this long is forgotten, with the answers kept for it.
constexpr auto kClientLifetime = std::chrono::minutes(10);
constexpr std::size_t kMinClientKey = 16;
/// What one read of a socket takes at most, so that an unfinished message is counted as it grows.
constexpr std::size_t kReadChunk = 64 * 1024;
/// Room that a socket keeps for its next message; a larger message's room goes with it.
constexpr std::size_t kKeptReadRoom = 64 * 1024;
constexpr auto kFirstAcceptBackoff = std::chrono::milliseconds(10);
/// Descriptors kept free of connections, for the store's files, the uploads and the log.
constexpr std::size_t kSpareDescriptors = 32;

/// The connections that the process can hold with descriptors to spare besides those it has open now: at
/// the limit, even the store could open no file.
std::size_t ConnectionsThatFit(std::size_t most) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return most;
    std::error_code ignored;
    std::size_t open = 0;
    for (std::filesystem::directory_iterator fd("/proc/self/fd", ignored), end; !ignored && fd != end;
         fd.increment(ignored))
        ++open;
    const std::size_t kept = open + kSpareDescriptors;
    return std::min<std::size_t>(most, limit.rlim_cur > kept + 1 ? limit.rlim_cur - kept : 1);
}

/// True when the text nests arrays and objects deeper than the limit. Strings are skipped, so a bracket
/// inside one counts for nothing.
bool NestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (inString) {
            if (c == '\\') {
                ++at;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

std::string Refusal(const Json& id, std::string_view code, std::string_view message) {
    return Json(Json::Object{{"reply", id}, {"error", Json::Object{{"code", code}, {"message", message}}}})
        .ToString();
}

/// The operator's line for a failed accept. Running out of descriptors is named here rather than through the
/// error's category, which the checked build's sanitizer cannot look into without a descriptor to spare.
std::string AcceptFailure(const beast::error_code& error) {
    const beast::error_code systemWide(ENFILE, asio::error::get_system_category());
    if (error == asio::error::no_descriptors || error == systemWide) {
        return "[Server] Accepting failed: no file descriptor is left; raise the server's limit (ulimit -n, "
               "or LimitNOFILE= for a service), or lower its connection caps";
    }
    return fmt::format("[Server] Accepting failed: {}", error.message());
}

bool HasNoReply(const Json& request) {
    return request["op"] == Json("db.listen") || request["op"] == Json("db.unlisten");
}

/// A request that changes nothing may simply run again when it is resent, so its reply, which may be a whole
/// file, is not kept.
bool ChangesNothing(const Json& request) {
    for (const char* op : {"db.get", "storage.metadata", "storage.download", "config.fetch", "ping"}) {
        if (request["op"] == Json(op)) return true;
    }
    return false;
}

/// An address or a network of them, as the operator names a trusted proxy.
struct Network {
    std::array<unsigned char, 16> bits{};
    bool v4 = false;
    int prefix = 0;

    static Network Parse(const std::string& text) {
        const auto slash = text.find('/');
        beast::error_code error;
        const auto address = asio::ip::make_address(text.substr(0, slash), error);
        if (error)
            throw std::runtime_error(fmt::format("\"{}\" is not an address or network of a proxy", text));
        Network network = From(address);
        if (slash != std::string::npos) {
            const std::string length = text.substr(slash + 1);
            const int most = network.v4 ? 32 : 128;
            const bool digits = !length.empty() && length.size() <= 3 &&
                                std::ranges::all_of(length, [](char c) { return c >= '0' && c <= '9'; });
            network.prefix = digits ? std::stoi(length) : -1;
            if (network.prefix < 0 || network.prefix > most)
                throw std::runtime_error(fmt::format("\"{}\" has no prefix length from 0 to {}", text, most));
        }
        return network;
    }

    /// The address itself, as a network of one.
    static Network From(asio::ip::address address) {
        if (address.is_v6() && address.to_v6().is_v4_mapped())
            address = asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
        Network network;
        network.v4 = address.is_v4();
        if (network.v4) {
            const auto bytes = address.to_v4().to_bytes();
            std::ranges::copy(bytes, network.bits.begin());
            network.prefix = 32;
        } else {
            const auto bytes = address.to_v6().to_bytes();
            std::ranges::copy(bytes, network.bits.begin());
            network.prefix = 128;
        }
        return network;
    }

    bool Holds(const asio::ip::address& address) const {
        const Network one = From(address);
        if (one.v4 != v4) return false;
        for (int bit = 0; bit < prefix; ++bit) {
            const int mask = 0x80 >> (bit % 8);
            if ((bits[bit / 8] & mask) != (one.bits[bit / 8] & mask)) return false;
        }
        return true;
    }
};

/// The client behind a chain of proxies: the last address in "X-Forwarded-For" that is not itself a trusted
/// proxy, as each proxy adds the address that it heard from at the end. Empty when the header names none.
std::optional<asio::ip::address> ForwardedClient(std::string_view header,
                                                 const std::vector<Network>& trusted) {
    std::optional<asio::ip::address> client;
    while (!header.empty()) {
        const auto comma = header.rfind(',');
        std::string_view entry = comma == std::string_view::npos ? header : header.substr(comma + 1);
        header = comma == std::string_view::npos ? std::string_view() : header.substr(0, comma);
        while (!entry.empty() && (entry.front() == ' ' || entry.front() == '\t'))
            entry.remove_prefix(1);
        while (!entry.empty() && (entry.back() == ' ' || entry.back() == '\t'))
            entry.remove_suffix(1);
        beast::error_code error;
        const auto address = asio::ip::make_address(std::string(entry), error);
        // What a proxy did not write is no address to trust further.
        if (error) return client;
        client = address;
        if (std::ranges::none_of(trusted, [&](const Network& proxy) { return proxy.Holds(address); }))
            return client;
    }
    return client;
}

/// Every "X-Forwarded-For" field of the request as one list: fields of one name are one list in their order,
/// so a proxy that adds a field of its own after the client's own is still the last word.
std::string ForwardedFor(const http::request<http::string_body>& request) {
    std::string joined;
    for (auto [field, end] = request.equal_range("X-Forwarded-For"); field != end; ++field) {
        if (!joined.empty()) joined += ',';
        joined += field->value();
    }
    return joined;
}

class Socket;

/// One install's conversation, kept across its sockets, so that a request resent on a new socket is
/// answered from what the first one got.
struct Client {
    std::mutex mutex;
    /// By request id: the reply's text once sent, empty while the request runs.
    std::map<std::int64_t, std::optional<std::string>> answers;
    std::deque<std::int64_t> answerOrder;
    std::weak_ptr<Socket> socket;
    std::chrono::steady_clock::time_point lastSeen = std::chrono::steady_clock::now();
};

/// A bucket that refills at a steady rate: the allowance of requests without a sign-in for one address.
struct Allowance {
    double tokens = 0;
    std::chrono::steady_clock::time_point filled;
};

} // namespace

struct HttpServer::State : std::enable_shared_from_this<State> {
    State(std::shared_ptr<Service> service, HttpServerOptions options)
        : service(std::move(service)),
          options(std::move(options)),
          handlers(this->options.handlerThreads),
          acceptor(io),
          acceptRetry(io),
          refusals(this->options.refusalLogInterval) {
        for (const std::string& proxy : this->options.trustedProxies)
            trustedProxies.push_back(Network::Parse(proxy));
    }

    /// Who sent the request: the peer, or the client that a trusted proxy names.
    asio::ip::address ClientAddress(const asio::ip::address& peer, std::string_view forwarded) const {
        if (!FromTrustedProxy(peer) || forwarded.empty()) return peer;
        return ForwardedClient(forwarded, trustedProxies).value_or(peer);
    }

    void Listen() {
        beast::error_code error;
        const auto address = asio::ip::make_address(options.host, error);
        if (error)
            throw std::runtime_error(fmt::format("\"{}\" is not an address to listen on", options.host));
        const tcp::endpoint endpoint(address, options.port);
        acceptor.open(endpoint.protocol(), error);
        if (!error) acceptor.set_option(asio::socket_base::reuse_address(true), error);
        if (!error) acceptor.bind(endpoint, error);
        if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
        if (error) {
            throw std::runtime_error(
                fmt::format("Cannot listen on {}:{}: {}", options.host, options.port, error.message()));
        }
        port = acceptor.local_endpoint().port();
        connectionCap = ConnectionsThatFit(options.maxConnections);
        if (connectionCap < options.maxConnections) {
            Log::Info("[Server] The process may open few files: it holds {} connections at most (raise "
                      "\"ulimit -n\" for more)",
                      connectionCap);
        }
        Accept();
        ForgetIdleClients();
        SummariseRefusals();
    }

    void Accept();
    void ForgetIdleClients();
    void SummariseRefusals();

    /// A refusal, for the log's summary: `cause` names its kind.
    void Refused(std::string_view cause, const asio::ip::address& from, std::string message) {
        refusals.Note(cause, from.to_string(), std::move(message));
    }

    bool FromTrustedProxy(const asio::ip::address& peer) const {
        return std::ranges::any_of(trustedProxies, [&](const Network& proxy) { return proxy.Holds(peer); });
    }

    /// Counts a connection without a sign-in from the address; false, counting nothing, when it has its fill.
    bool CountUnsigned(const asio::ip::address& from) {
        const std::scoped_lock lock(unsignedMutex);
        std::size_t& count = unsignedConnections[from];
        if (count >= options.maxUnsignedPerAddress) {
            if (count == 0) unsignedConnections.erase(from);
            return false;
        }
        ++count;
        return true;
    }

    void UncountUnsigned(const asio::ip::address& from) {
        const std::scoped_lock lock(unsignedMutex);
        const auto found = unsignedConnections.find(from);
        if (found != unsignedConnections.end() && --found->second == 0) unsignedConnections.erase(found);
    }

    /// Counts what the socket's unfinished message holds now (0 once it is whole or gone), and closes the
    /// connections whose messages began first while all of them together hold more than the cap.
    void HoldUnfinished(Socket& socket, std::size_t bytes);

    /// The client of a key, made when new.
    std::shared_ptr<Client> ClientFor(const std::string& key) {
        const std::scoped_lock lock(clientsMutex);
        auto& client = clients[key];
        if (!client) client = std::make_shared<Client>();
        client->lastSeen = std::chrono::steady_clock::now();
        return client;
    }

    /// Takes one request without a sign-in from the address, when its allowance has one left.
    bool AllowAnonymous(const asio::ip::address& from) {
        const auto now = std::chrono::steady_clock::now();
        const std::scoped_lock lock(allowanceMutex);
        auto [found, made] = allowances.try_emplace(from, Allowance{options.anonymousBurst, now});
        Allowance& allowance = found->second;
        const double seconds = std::chrono::duration<double>(now - allowance.filled).count();
        allowance.tokens =
            std::min(options.anonymousBurst, allowance.tokens + seconds * options.anonymousPerSecond);
        allowance.filled = now;
        if (allowance.tokens < 1) return false;
        allowance.tokens -= 1;
        return true;
    }

    void Stop() {
        if (stopping.exchange(true)) return;
        asio::post(io, [self = shared_from_this()] {
            beast::error_code ignored;
            self->acceptor.close(ignored);
            self->acceptRetry.cancel();
            self->janitor.reset();
            self->refusalTimer.reset();
            self->refusals.Flush(RefusalLog::Clock::now(), true);
            // Stopped otherwise than by a signal, Run would wait for one for ever.
            if (self->signals) self->signals->cancel();
            self->CloseAll();
        });
    }

    void CloseAll();

    std::shared_ptr<Service> service;
    HttpServerOptions options;
    std::vector<Network> trustedProxies;
    asio::io_context io;
    asio::thread_pool handlers;
    tcp::acceptor acceptor;
    asio::steady_timer acceptRetry;
    std::chrono::milliseconds acceptBackoff{0};
    std::optional<asio::steady_timer> janitor;
    RefusalLog refusals;
    std::optional<asio::steady_timer> refusalTimer;
    std::optional<asio::signal_set> signals;
    std::uint16_t port = 0;
    std::atomic<bool> stopping = false;
    std::atomic<std::size_t> connections = 0;
    /// The connections that it takes at once: the option's, or fewer when the process may open few files.
    std::size_t connectionCap = 0;

    std::mutex clientsMutex;
    std::map<std::string, std::shared_ptr<Client>> clients;

    std::mutex allowanceMutex;
    std::map<asio::ip::address, Allowance> allowances;

    std::mutex socketsMutex;
    std::map<const Socket*, std::weak_ptr<Socket>> sockets;

    std::mutex unsignedMutex;
    std::map<asio::ip::address, std::size_t> unsignedConnections;

    struct Unfinished {
        std::size_t bytes = 0;
        std::weak_ptr<Socket> socket;
    };
    /// Guards `unfinished` and each socket's own part of it.
    std::mutex unfinishedMutex;
    /// Oldest first: by when the message began to arrive.
    std::map<std::pair<std::chrono::steady_clock::time_point, const Socket*>, Unfinished> unfinished;
    std::size_t unfinishedBytes = 0;

    std::thread thread;
};

namespace {

/// One accepted connection: first a plain HTTP request, which either asks for the WebSocket or is answered
/// and closed.
class Socket final : public std::enable_shared_from_this<Socket> {
public:
    /// `countedUnsigned` when the peer's address already counts this connection as one without a sign-in.
    Socket(std::shared_ptr<HttpServer::State> server, tcp::socket socket, asio::ip::address peer,
           bool countedUnsigned)
        : server(std::move(server)),
          executor(socket.get_executor()),
          remote(peer),
          stream(std::move(socket)),
          handling(asio::make_strand(this->server->handlers)),
          pollTimer(executor) {
        if (countedUnsigned) unsignedFrom = peer;
    }

    ~Socket() {
        --server->connections;
        if (unsignedFrom) server->UncountUnsigned(*unsignedFrom);
        server->HoldUnfinished(*this, 0);
        const std::scoped_lock lock(server->socketsMutex);
        server->sockets.erase(this);
    }

    void Start() {
        stream.expires_after(server->options.handshakeTimeout);
        parser.emplace();
        parser->body_limit(server->options.maxMessageBytes);
        parser->header_limit(16 * 1024);
        {
            const std::scoped_lock lock(server->socketsMutex);
            server->sockets.emplace(this, weak_from_this());
        }
        http::async_read(
            stream, buffer, *parser,
            [self = shared_from_this()](beast::error_code error, std::size_t) { self->OnRequest(error); });
    }

    /// From any thread: sends the text, in order after what was sent before.
    void Send(std::string text) {
        asio::post(executor, [self = shared_from_this(), text = std::move(text)]() mutable {
            self->Queue(std::move(text));
        });
    }

    /// On the network thread.
    void Close() {
        if (server->stopping) pollTimer.cancel();
        if (closed) return;
        closed = true;
        // Closed outright: a client that no longer reads would hold a closing handshake up for long.
        auto& lowest = ws ? beast::get_lowest_layer(*ws) : stream;
        beast::error_code ignored;
        lowest.socket().shutdown(tcp::socket::shutdown_both, ignored);
        lowest.close();
    }

    /// The service's message for this socket's connection: a reply goes to whichever socket the client has
    /// now, an event only to this one.
    void FromService(const std::shared_ptr<Client>& client, Json message) {
        if (message.Contains("reply")) {
            // Replies come on this socket's handler, which has just seen whether it signed in. It no longer
            // counts against its address before the reply leaves, so the game may open another at once.
            if (connection->SignedIn() && !signedIn.exchange(true)) {
                asio::post(executor, [self = shared_from_this()] {
                    if (self->unsignedFrom)
                        self->server->UncountUnsigned(*std::exchange(self->unsignedFrom, std::nullopt));
                });
            }
            std::string text = message.ToString();
            std::shared_ptr<Socket> current;
            {
                const std::scoped_lock lock(client->mutex);
                if (const auto id = message["reply"].TryInt64()) {
                    if (const auto found = client->answers.find(*id); found != client->answers.end())
                        found->second = text;
                }
                current = client->socket.lock();
            }
            if (current) current->Send(std::move(text));
            return;
        }
        Send(message.ToString());
    }

private:
    void OnRequest(beast::error_code error) {
        if (error) {
            if (error != http::error::end_of_stream && error != asio::error::operation_aborted)
                server->Refused("unreadable", remote,
                                fmt::format("[Server] A request from {} could not be read: {}",
                                            remote.to_string(), error.message()));
            return;
        }
        auto request = parser->release();
        const auto peer = remote;
        remote = server->ClientAddress(remote, ForwardedFor(request));
        // A proxy's connections count for the client that it names, known only now.
        if (!unsignedFrom || *unsignedFrom != remote) {
            if (unsignedFrom) server->UncountUnsigned(*std::exchange(unsignedFrom, std::nullopt));
            if (!server->CountUnsigned(remote)) {
                server->Refused(
                    "unsigned-connections", remote,
                    fmt::format("[Server] {} (through {}) holds {} connections without a sign-in; "
                                "one more is refused.",
                                remote.to_string(), peer.to_string(), server->options.maxUnsignedPerAddress));
                return Answer(request, http::status::too_many_requests,
                              "Too many connections without a sign-in.\n");
            }
            unsignedFrom = remote;
        }
        const std::string target(request.target());
        const auto question = target.find('?');
        const std::string path = target.substr(0, question);

        if (path == "/v1/connect" && websocket::is_upgrade(request)) return Upgrade(std::move(request));
        if (path == "/healthz") {
            // A supervisor should hear that the disk is full, even though what only reads still works.
            if (!server->service->StoreWritable())
                return Answer(request, http::status::service_unavailable,
                              "the store cannot write: the server's disk is full\n");
            return Answer(request, http::status::ok, "ok\n");
        }
        if (path.starts_with("/v1/fn/")) return CallPlainly(request, path.substr(7));
        Answer(request, http::status::not_found, "Not found\n");
    }

    void Answer(const http::request<http::string_body>& request, http::status status, std::string body) {
        auto response = std::make_shared<http::response<http::string_body>>(status, request.version());
        response->set(http::field::content_type, "text/plain; charset=utf-8");
        response->keep_alive(false);
        response->body() = std::move(body);
        response->prepare_payload();
        http::async_write(stream, *response,
                          [self = shared_from_this(), response](beast::error_code, std::size_t) {
                              beast::error_code ignored;
                              self->stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
                          });
    }

    void CallPlainly(const http::request<http::string_body>& request, std::string name) {
        // The plain form carries no sign-in, so every call of it draws on the address's allowance.
        if (!server->AllowAnonymous(remote)) {
            server->Refused(
                "anonymous", remote,
                fmt::format("[Server] {} sent too many requests without signing in.", remote.to_string()));
            return Answer(request, http::status::too_many_requests,
                          "Too many requests without a sign-in; wait a moment.\n");
        }
        auto kept = std::make_shared<http::request<http::string_body>>(request);
        asio::post(handling, [self = shared_from_this(), kept, name = std::move(name)] {
            Json answer;
            auto connection =
                self->server->service->Connect([&answer](Json message) { answer = std::move(message); });
            connection->Handle(Json::Object{{"id", 1}, {"op", "fn.http"}, {"name", name}});
            const Json& value = answer["value"];
            const int status = value["status"].TryInt64().value_or(500);
            std::string body = value["body"].IsString() ? value["body"].AsString() : "";
            asio::post(self->executor, [self, kept, status, body = std::move(body)]() mutable {
                self->Answer(*kept, static_cast<http::status>(status), std::move(body));
            });
        });
    }

    void Upgrade(http::request<http::string_body> request) {
        // In a header, not the address: a proxy's log keeps the address, and the key is what a resent
        // request's kept reply goes to.
        const std::string key(request[kClientKeyHeader]);
        const bool plainKey = std::all_of(
            key.begin(), key.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
        if (key.size() < kMinClientKey || key.size() > 128 || !plainKey)
            return Answer(request, http::status::bad_request, "A client key of hex digits is needed\n");

        client = server->ClientFor(key);
        clientKey = key;
        stream.expires_never();
        ws.emplace(std::move(stream));
        ws->set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        ws->read_message_max(server->options.maxMessageBytes);
        ws->async_accept(request,
                         [self = shared_from_this()](beast::error_code error) { self->OnOpen(error); });
    }

    void OnOpen(beast::error_code error) {
        if (error) {
            server->Refused("unopened", remote,
                            fmt::format("[Server] A connection from {} failed to open: {}",
                                        remote.to_string(), error.message()));
            return;
        }
        std::shared_ptr<Socket> before;
        {
            const std::scoped_lock lock(client->mutex);
            before = client->socket.lock();
            client->socket = weak_from_this();
        }
        // The client's new socket replaces the old one, whose listeners go with it.
        if (before) asio::post(before->executor, [before] { before->Close(); });
        connection = server->service->Connect(
            [weak = weak_from_this(), client = client](Json message) {
                if (const auto self = weak.lock()) self->FromService(client, std::move(message));
            },
            clientKey);
        if (server->stopping) return Close();
        ReadIfRoom();
    }

    /// Reads on while the socket has room for more requests; the client waits on its own socket otherwise.
    void ReadIfRoom() {
        if (closed || reading || inFlight >= server->options.maxRequestsInFlight) return;
        reading = true;
        ws->async_read_some(buffer, kReadChunk,
                            [self = shared_from_this()](beast::error_code error, std::size_t) {
                                self->reading = false;
                                self->OnSome(error);
                            });
    }

    void OnSome(beast::error_code error) {
        if (error) {
            if (error == websocket::error::message_too_big) {
                server->Refused("too-big", remote,
                                fmt::format("[Server] {} sent a message of more than {} bytes; it is closed.",
                                            remote.to_string(), server->options.maxMessageBytes));
            } else if (error != websocket::error::closed && error != asio::error::operation_aborted &&
                       error != asio::error::eof && error != beast::error::timeout) {
                server->Refused("broke", remote,
                                fmt::format("[Server] The connection from {} broke: {}", remote.to_string(),
                                            error.message()));
            }
            return Ended();
        }
        if (!ws->is_message_done()) {
            server->HoldUnfinished(*this, buffer.capacity());
            return ReadIfRoom();
        }
        server->HoldUnfinished(*this, 0);
        const std::string text = beast::buffers_to_string(buffer.data());
        buffer.consume(buffer.size());
        if (buffer.capacity() > kKeptReadRoom) buffer.shrink_to_fit();
        Take(text);
        ReadIfRoom();
    }

    /// One request, checked before the service sees it.
    void Take(const std::string& text) {
        if (NestsDeeperThan(text, server->options.maxNesting)) {
            server->Refused("deep", remote,
                            fmt::format("[Server] {} sent JSON nested more than {} deep.", remote.to_string(),
                                        server->options.maxNesting));
            return Queue(Refusal(nullptr, "invalid-argument", "The request nests too deeply."));
        }
        auto parsed = Json::TryParse(text);
        if (!parsed || !parsed->IsObject() || !(*parsed)["id"].TryInt64()) {
            server->Refused("not-json", remote,
                            fmt::format("[Server] {} sent a request that is not a JSON object with an id.",
                                        remote.to_string()));
            return Queue(
                Refusal(nullptr, "invalid-argument", "A request is a JSON object with a numeric id."));
        }
        Json request = std::move(*parsed);
        const Json id = request["id"];
        if (NeedsNoSignIn(request) && !server->AllowAnonymous(remote)) {
            server->Refused(
                "anonymous", remote,
                fmt::format("[Server] {} sent too many requests without signing in.", remote.to_string()));
            if (!HasNoReply(request))
                Queue(
                    Refusal(id, "resource-exhausted", "Too many requests without a sign-in; wait a moment."));
            return;
        }
        if (!HasNoReply(request) && !ChangesNothing(request)) {
            const std::scoped_lock lock(client->mutex);
            const auto [found, fresh] = client->answers.try_emplace(*id.TryInt64());
            if (!fresh) {
                // A resend: answered again from what the first got, or by the first when it is done.
                if (found->second) Queue(*found->second);
                return;
            }
            client->answerOrder.push_back(found->first);
            while (client->answerOrder.size() > kKeptAnswers) {
                client->answers.erase(client->answerOrder.front());
                client->answerOrder.pop_front();
            }
        }
        ++inFlight;
        waiting.push_back(std::move(request));
        RunNext();
    }

    /// Hands the socket's next request to the handlers once the one before it is done. They get one at a
    /// time, each behind what the other sockets asked meanwhile, so a socket with many waiting takes no more
    /// turns than one with a single request.
    void RunNext() {
        if (running || waiting.empty()) return;
        running = true;
        asio::post(handling, [self = shared_from_this(), request = std::move(waiting.front())] {
            if (!self->Dropped(request)) {
                self->connection->Handle(request);
                if (self->connection->IsHolding()) self->KeepPolling();
            }
            asio::post(self->executor, [self] { self->Finished(); });
        });
        waiting.pop_front();
    }

    /// On a handler, before a request runs: true when its socket closed before it began. It is forgotten,
    /// so that the game's resend on its next socket runs it; one that the game may already wait for there
    /// still runs, and its reply goes there.
    bool Dropped(const Json& request) {
        if (!closed) return false;
        if (HasNoReply(request) || ChangesNothing(request)) return true;
        const std::scoped_lock lock(client->mutex);
        const auto current = client->socket.lock();
        if (current && current.get() != this) return false;
        const auto found = client->answers.find(*request["id"].TryInt64());
        if (found != client->answers.end() && !found->second) client->answers.erase(found);
        return true;
    }

    /// On the network thread, once a request has run or been dropped.
    void Finished() {
        --inFlight;
        running = false;
        RunNext();
        ReadIfRoom();
    }

    /// What anyone may ask, signed in or not: sign-ins, and the functions that need none. A token that it
    /// carries proves nothing here, so it does not spare the request from the allowance.
    bool NeedsNoSignIn(const Json& request) const {
        if (!request["token"].IsString()) return true;
        const Json& op = request["op"];
        if (op == Json("fn.call") || op == Json("fn.http")) {
            return request["name"].IsString() &&
                   server->service->AnswersWithoutSignIn(request["name"].AsString());
        }
        return op.IsString() && op.AsString().starts_with("auth.") && op != Json("auth.link") &&
               op != Json("auth.delete");
    }

    /// On a handler: asks for held replies a few times a second until none is left. A held reply outlives
    /// its socket: it is still answered, to whichever socket the client has by then, and kept for a resend,
    /// which waits on it; only the server's end stops it.
    void KeepPolling() {
        asio::post(executor, [self = shared_from_this()] {
            if (self->polling || self->server->stopping) return;
            self->polling = true;
            self->pollTimer.expires_after(kPollInterval);
            self->pollTimer.async_wait([self](beast::error_code error) {
                self->polling = false;
                if (error || self->server->stopping) return;
                asio::post(self->handling, [self] {
                    if (self->connection->Poll()) self->KeepPolling();
                });
            });
        });
    }

    void Queue(std::string text) {
        if (closed) return;
        unsent += text.size();
        if (unsent > server->options.maxUnsentBytes) {
            server->Refused("slow-reader", remote,
                            fmt::format("[Server] {} reads too slowly; it is closed.", remote.to_string()));
            return Close();
        }
        outbox.push_back(std::move(text));
        if (outbox.size() == 1) Write();
    }

    void Write() {
        ws->text(true);
        ws->async_write(asio::buffer(outbox.front()),
                        [self = shared_from_this()](beast::error_code error, std::size_t) {
                            // The client is gone, and what it still asked is dropped with it.
                            if (error) return self->Close();
                            self->unsent -= self->outbox.front().size();
                            self->outbox.pop_front();
                            if (!self->outbox.empty()) self->Write();
                        });
    }

    void Ended() {
        closed = true;
        const std::scoped_lock lock(client->mutex);
        client->lastSeen = std::chrono::steady_clock::now();
    }

    std::shared_ptr<HttpServer::State> server;

public:
    /// The network thread's strand of this socket.
    asio::any_io_executor executor;
    asio::ip::address remote;

    // Guarded by the server's `unfinishedMutex`: when this socket's unfinished message began to arrive, and
    // whether it was closed for holding too much.
    std::optional<std::chrono::steady_clock::time_point> unfinishedSince;
    bool unfinishedRefused = false;

private:
    beast::tcp_stream stream;
    std::optional<websocket::stream<beast::tcp_stream>> ws;
    asio::strand<asio::thread_pool::executor_type> handling;
    asio::steady_timer pollTimer;
    beast::flat_buffer buffer;
    std::optional<http::request_parser<http::string_body>> parser;
    std::shared_ptr<Client> client;
    std::string clientKey;
    std::unique_ptr<ClientConnection> connection;
    std::deque<std::string> outbox;
    std::size_t unsent = 0;
    /// Requests taken and not yet run or dropped: the one that the handlers have, and those waiting.
    std::size_t inFlight = 0;
    std::deque<Json> waiting;
    bool running = false;
    bool reading = false;
    /// The address that counts this connection as one without a sign-in, until it signs in.
    std::optional<asio::ip::address> unsignedFrom;
    /// On the handler: whether its sign-in was noticed.
    std::atomic<bool> signedIn = false;
    bool polling = false;
    /// Read by the handlers too, to drop what a closed socket asked.
    std::atomic<bool> closed = false;
};

} // namespace

void HttpServer::State::Accept() {
    acceptor.async_accept(asio::make_strand(io), [self = shared_from_this()](beast::error_code error,
                                                                             tcp::socket socket) {
        if (error) {
            if (error == asio::error::operation_aborted || !self->acceptor.is_open()) return;
            self->refusals.Note("accept", "", AcceptFailure(error));
            // Out of descriptors, say: trying again at once would only fail again, as fast as it can.
            self->acceptBackoff =
                std::min(std::max(self->acceptBackoff * 2, std::chrono::milliseconds(kFirstAcceptBackoff)),
                         self->options.maxAcceptBackoff);
            self->acceptRetry.expires_after(self->acceptBackoff);
            self->acceptRetry.async_wait([self](beast::error_code waited) {
                if (!waited && !self->stopping) self->Accept();
            });
            return;
        }
        self->acceptBackoff = std::chrono::milliseconds(0);
        beast::error_code ignored;
        const auto peer = socket.remote_endpoint(ignored).address();
        // A proxy's connections are counted for the client that it names, once its request says who.
        const bool counted = !self->FromTrustedProxy(peer);
        if (++self->connections > self->connectionCap) {
            --self->connections;
            self->refusals.Note(
                "connections", "",
                fmt::format("[Server] More than {} connections; one more is refused.", self->connectionCap));
        } else if (counted && !self->CountUnsigned(peer)) {
            --self->connections;
            self->Refused(
                "unsigned-connections", peer,
                fmt::format("[Server] {} holds {} connections without a sign-in; one more is refused.",
                            peer.to_string(), self->options.maxUnsignedPerAddress));
        } else {
            std::make_shared<Socket>(self, std::move(socket), peer, counted)->Start();
        }
        self->Accept();
    });
}

void HttpServer::State::HoldUnfinished(Socket& socket, std::size_t bytes) {
    std::vector<std::shared_ptr<Socket>> refused;
    {
        const std::scoped_lock lock(unfinishedMutex);
        if (socket.unfinishedRefused) return;
        const auto since = std::exchange(socket.unfinishedSince, std::nullopt);
        if (since) {
            if (const auto found = unfinished.find({*since, &socket}); found != unfinished.end()) {
                unfinishedBytes -= found->second.bytes;
                unfinished.erase(found);
            }
        }
        if (bytes > 0) {
            socket.unfinishedSince = since.value_or(std::chrono::steady_clock::now());
            unfinished.emplace(std::pair{*socket.unfinishedSince, &socket},
                               Unfinished{bytes, socket.weak_from_this()});
            unfinishedBytes += bytes;
        }
        // The oldest go first: a game's message arrives in a moment, one that is held back has been waiting.
        while (unfinishedBytes > options.maxUnfinishedBytes && !unfinished.empty()) {
            const auto oldest = unfinished.begin();
            unfinishedBytes -= oldest->second.bytes;
            if (auto victim = oldest->second.socket.lock()) {
                victim->unfinishedSince.reset();
                victim->unfinishedRefused = true;
                refused.push_back(std::move(victim));
            }
            unfinished.erase(oldest);
        }
    }
    for (const auto& victim : refused) {
        Refused("unfinished", victim->remote,
                fmt::format("[Server] Unfinished messages hold more than {} bytes; the oldest, from {}, is "
                            "closed.",
                            options.maxUnfinishedBytes, victim->remote.to_string()));
        asio::post(victim->executor, [victim] { victim->Close(); });
    }
}

void HttpServer::State::SummariseRefusals() {
    refusalTimer.emplace(io);
    refusalTimer->expires_after(refusals.Interval());
    refusalTimer->async_wait([self = shared_from_this()](beast::error_code error) {
        if (error || self->stopping) return;
        self->refusals.Flush();
        self->SummariseRefusals();
    });
}

void HttpServer::State::ForgetIdleClients() {
    janitor.emplace(io);
    janitor->expires_after(std::chrono::minutes(1));
    janitor->async_wait([self = shared_from_this()](beast::error_code error) {
        if (error || self->stopping) return;
        const auto now = std::chrono::steady_clock::now();
        {
            const std::scoped_lock lock(self->clientsMutex);
            std::erase_if(self->clients, [now](const auto& entry) {
                const std::scoped_lock clientLock(entry.second->mutex);
                return entry.second->socket.expired() && now - entry.second->lastSeen > kClientLifetime;
            });
        }
        {
            const std::scoped_lock lock(self->allowanceMutex);
            std::erase_if(self->allowances, [now](const auto& entry) {
                return now - entry.second.filled > std::chrono::minutes(1);
            });
        }
        self->ForgetIdleClients();
    });
}

void HttpServer::State::CloseAll() {
    std::vector<std::shared_ptr<Socket>> open;
    {
        const std::scoped_lock lock(socketsMutex);
        for (const auto& [address, weak] : sockets)
            if (auto socket = weak.lock()) open.push_back(std::move(socket));
        sockets.clear();
    }
    for (const auto& socket : open)
        socket->Close();
}

HttpServer::HttpServer(std::shared_ptr<Service> service, HttpServerOptions options)
    : state(std::make_shared<State>(std::move(service), std::move(options))) {
    state->Listen();
}

HttpServer::~HttpServer() {
    Stop();
    if (state->thread.joinable()) state->thread.join();
}

std::uint16_t HttpServer::Port() const {
    return state->port;
}

void HttpServer::Run(bool stopOnSignals) {
    if (stopOnSignals) {
        state->signals.emplace(state->io, SIGTERM, SIGINT);
        state->signals->async_wait([this](beast::error_code error, int) {
            if (!error) Stop();
        });
    }
    state->io.run();
    state->signals.reset();
    // Every socket is closed; what a handler still runs finishes before the service may end.
    state->handlers.join();
}

void HttpServer::Start() {
    state->thread = std::thread([this] { Run(); });
}

void HttpServer::Stop() {
    state->Stop();
}

} // namespace varelon::server
