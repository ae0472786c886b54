#include "server/http_server.h"

#include "platform/library/log.h"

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
#include <thread>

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
          acceptor(io) {
        for (const std::string& proxy : this->options.trustedProxies)
            trustedProxies.push_back(Network::Parse(proxy));
    }

    /// Who sent the request: the peer, or the client that a trusted proxy names.
    asio::ip::address ClientAddress(const asio::ip::address& peer, std::string_view forwarded) const {
        const bool fromProxy =
            std::ranges::any_of(trustedProxies, [&](const Network& proxy) { return proxy.Holds(peer); });
        if (!fromProxy || forwarded.empty()) return peer;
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
        Accept();
        ForgetIdleClients();
    }

    void Accept();
    void ForgetIdleClients();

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
            self->janitor.reset();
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
    std::optional<asio::steady_timer> janitor;
    std::optional<asio::signal_set> signals;
    std::uint16_t port = 0;
    std::atomic<bool> stopping = false;
    std::atomic<std::size_t> connections = 0;

    std::mutex clientsMutex;
    std::map<std::string, std::shared_ptr<Client>> clients;

    std::mutex allowanceMutex;
    std::map<asio::ip::address, Allowance> allowances;

    std::mutex socketsMutex;
    std::map<const Socket*, std::weak_ptr<Socket>> sockets;

    std::thread thread;
};

namespace {

/// One accepted connection: first a plain HTTP request, which either asks for the WebSocket or is answered
/// and closed.
class Socket final : public std::enable_shared_from_this<Socket> {
public:
    Socket(std::shared_ptr<HttpServer::State> server, tcp::socket socket)
        : server(std::move(server)),
          executor(socket.get_executor()),
          stream(std::move(socket)),
          handling(asio::make_strand(this->server->handlers)),
          pollTimer(executor) {
        beast::error_code ignored;
        remote = stream.socket().remote_endpoint(ignored).address();
    }

    ~Socket() {
        --server->connections;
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
                Log::Warning("[Server] A request from {} could not be read: {}", remote.to_string(),
                             error.message());
            return;
        }
        auto request = parser->release();
        remote = server->ClientAddress(remote, ForwardedFor(request));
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
            Log::Warning("[Server] {} sent too many requests without signing in.", remote.to_string());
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
            Log::Warning("[Server] A connection from {} failed to open: {}", remote.to_string(),
                         error.message());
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
        Read();
    }

    void Read() {
        ws->async_read(buffer, [self = shared_from_this()](beast::error_code error, std::size_t) {
            self->OnMessage(error);
        });
    }

    void OnMessage(beast::error_code error) {
        if (error) {
            if (error == websocket::error::message_too_big) {
                Log::Warning("[Server] {} sent a message of more than {} bytes; it is closed.",
                             remote.to_string(), server->options.maxMessageBytes);
            } else if (error != websocket::error::closed && error != asio::error::operation_aborted &&
                       error != asio::error::eof && error != beast::error::timeout) {
                Log::Warning("[Server] The connection from {} broke: {}", remote.to_string(),
                             error.message());
            }
            return Ended();
        }
        const std::string text = beast::buffers_to_string(buffer.data());
        buffer.consume(buffer.size());
        Take(text);
        if (!closed) Read();
    }

    /// One request, checked before the service sees it.
    void Take(const std::string& text) {
        if (NestsDeeperThan(text, server->options.maxNesting)) {
            Log::Warning("[Server] {} sent JSON nested more than {} deep.", remote.to_string(),
                         server->options.maxNesting);
            return Queue(Refusal(nullptr, "invalid-argument", "The request nests too deeply."));
        }
        auto parsed = Json::TryParse(text);
        if (!parsed || !parsed->IsObject() || !(*parsed)["id"].TryInt64()) {
            Log::Warning("[Server] {} sent a request that is not a JSON object with an id.",
                         remote.to_string());
            return Queue(
                Refusal(nullptr, "invalid-argument", "A request is a JSON object with a numeric id."));
        }
        Json request = std::move(*parsed);
        const Json id = request["id"];
        if (NeedsNoSignIn(request) && !server->AllowAnonymous(remote)) {
            Log::Warning("[Server] {} sent too many requests without signing in.", remote.to_string());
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
        asio::post(handling, [self = shared_from_this(), request = std::move(request)] {
            self->connection->Handle(request);
            if (self->connection->IsHolding()) self->KeepPolling();
        });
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
            Log::Warning("[Server] {} reads too slowly; it is closed.", remote.to_string());
            return Close();
        }
        outbox.push_back(std::move(text));
        if (outbox.size() == 1) Write();
    }

    void Write() {
        ws->text(true);
        ws->async_write(asio::buffer(outbox.front()),
                        [self = shared_from_this()](beast::error_code error, std::size_t) {
                            if (error) return;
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

private:
    beast::tcp_stream stream;
    std::optional<websocket::stream<beast::tcp_stream>> ws;
    asio::strand<asio::thread_pool::executor_type> handling;
    asio::steady_timer pollTimer;
    asio::ip::address remote;
    beast::flat_buffer buffer;
    std::optional<http::request_parser<http::string_body>> parser;
    std::shared_ptr<Client> client;
    std::string clientKey;
    std::unique_ptr<ClientConnection> connection;
    std::deque<std::string> outbox;
    std::size_t unsent = 0;
    bool polling = false;
    bool closed = false;
};

} // namespace

void HttpServer::State::Accept() {
    acceptor.async_accept(asio::make_strand(io),
                          [self = shared_from_this()](beast::error_code error, tcp::socket socket) {
                              if (error) {
                                  if (error != asio::error::operation_aborted)
                                      Log::Warning("[Server] Accepting failed: {}", error.message());
                                  if (!self->acceptor.is_open()) return;
                                  return self->Accept();
                              }
                              if (++self->connections > self->options.maxConnections) {
                                  --self->connections;
                                  Log::Warning("[Server] More than {} connections; one more is refused.",
                                               self->options.maxConnections);
                              } else {
                                  std::make_shared<Socket>(self, std::move(socket))->Start();
                              }
                              self->Accept();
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
