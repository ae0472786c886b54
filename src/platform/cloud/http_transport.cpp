/*
 * Carries the kit's JSON messages over a WebSocket that is made again whenever it breaks. Send
 * posts each request to a network thread, where Take records it in `kept` and writes it to the
 * current Link; Arrived parses what comes back and passes it to the inbox. Broke schedules the
 * next attempt, and Opened sends again what is still kept. Socket, timer and `kept` belong to the
 * network thread, while the counters and ping ids that the main thread also uses are guarded by
 * the inbox's mutex. In virtual time the main thread waits for the server at set points.
 */
#include "platform/cloud/http_transport.h"

#include "platform/cloud/transport_inbox.h"
#include "platform/engine/async/workers.h"
#include "platform/engine/clock.h"
#include "platform/library/encoding/hex.h"
#include "platform/library/log.h"
#include "platform/library/random.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/url/parse.hpp>
#include <openssl/rand.h>

#include <condition_variable>
#include <thread>

namespace varelon {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

namespace {

constexpr auto kConnectTimeout = std::chrono::seconds(10);
// 128 shifted left by 20 is 134,217,728 bytes, the most that one incoming message may hold before
// the read fails.
constexpr std::size_t kMaxMessageBytes = std::size_t{128} << 20;
constexpr std::string_view kConnectedPath = ".info/connected";
/// In virtual time, how long a request may hold the frame that sent it while the server handles it.
constexpr auto kVirtualPatience = std::chrono::seconds(5);
/// In virtual time, how long each frame waits while a reply is due, so that the server's real time passes.
constexpr auto kVirtualFrameWait = std::chrono::milliseconds(2);

bool IsLoopback(const std::string& host) {
    if (host == "localhost") return true;
    std::string bare = host;
    if (bare.size() > 2 && bare.front() == '[' && bare.back() == ']') bare = bare.substr(1, bare.size() - 2);
    beast::error_code error;
    const auto address = asio::ip::make_address(bare, error);
    return !error && address.is_loopback();
}

struct Target {
    bool secure = false;
    std::string host;
    std::string port;
    std::string path;
};

std::optional<Target> ParseTarget(const std::string& url, std::string& refusal) {
    const auto parsed = boost::urls::parse_absolute_uri(url);
    if (!parsed) {
        refusal = "\"" + url + "\" is not a URL; give one such as https://pomtrix.example.org";
        return std::nullopt;
    }
    Target target;
    const std::string scheme(parsed->scheme());
    if (scheme != "http" && scheme != "https") {
        refusal = "\"" + url + "\" is neither http nor https";
        return std::nullopt;
    }
    target.secure = scheme == "https";
    target.host = std::string(parsed->host_address());
    // host_address() gives an IPv6 address bare, but the Host header needs the brackets; Start
    // takes them off again for the resolver.
    if (parsed->host_type() == boost::urls::host_type::ipv6) target.host = "[" + target.host + "]";
    target.port = parsed->has_port() ? std::string(parsed->port()) : (target.secure ? "443" : "80");
    target.path = std::string(parsed->encoded_path());
    while (target.path.ends_with('/'))
        target.path.pop_back();
    if (target.host.empty()) {
        refusal = "\"" + url + "\" names no host";
        return std::nullopt;
    }
    if (!target.secure && !IsLoopback(target.host)) {
        refusal =
            "\"" + url + "\" is plain http to another machine; use https, so that the connection is private";
        return std::nullopt;
    }
    return target;
}

std::string RandomKey() {
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("No randomness");
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string key;
    // Two hex digits a byte, the high half first: 0xa7 adds "a" and then "7", so 16 bytes make 32
    // characters.
    for (const unsigned char byte : bytes) {
        key += kDigits[byte >> 4];
        key += kDigits[byte & 15];
    }
    return key;
}

/// One socket's life: connect, talk, break. Made again for each attempt.
class ILink {
public:
    virtual ~ILink() = default;
    virtual void Write(std::shared_ptr<const std::string> text) = 0;
    virtual void Close() = 0;
};

} // namespace

// State shared by the transport's two threads. The key is drawn once here, so each reconnection
// presents the same one.
struct HttpTransport::Shared : TransportInbox<Shared> {
    explicit Shared(Target target) : target(std::move(target)), key(RandomKey()), retryTimer(io) {
        tls.set_default_verify_paths();
        tls.set_verify_mode(ssl::verify_peer);
    }

    // ---- On the network thread

    void Connect();
    void Opened(ILink* link);
    void Broke(ILink* link, const beast::error_code& error);
    void Arrived(std::string text);

    void Take(Json request) {
        const auto id = request["id"].TryInt64().value_or(0);
        const std::string op = request["op"].IsString() ? request["op"].AsString() : "";
        const int listener = request["listener"].TryInt64().value_or(0) > 0 ? request["listener"].AsInt() : 0;
        if (op == "db.unlisten") {
            // Forgetting the listen is what ends it across a break: Opened will not send it again.
            // The unlisten itself is not kept, as no reply would ever remove it.
            std::erase_if(kept, [listener](const auto& entry) { return entry.second.listener == listener; });
            connectedListeners.erase(listener);
        }
        auto text = std::make_shared<const std::string>(request.ToString());
        if (op != "db.unlisten") kept[id] = Kept{text, op == "db.listen" ? listener : 0};
        if (op == "db.listen" && request["path"] == Json(kConnectedPath)) connectedListeners.insert(listener);
        // With no open connection the text just waits in `kept` until Opened writes it.
        if (open && link) link->Write(text);
    }

    /// When the connection is down, the ".info/connected" listeners hear it from here.
    void AnnounceDown() {
        // One announcement per outage: failed retries find `down` already set, and Opened clears
        // it.
        if (down) return;
        down = true;
        for (const int listener : connectedListeners) {
            Deliver(Json(Json::Object{{"event", "value"}, {"listener", listener}, {"value", false}}));
        }
    }

    struct Kept {
        std::shared_ptr<const std::string> text;
        /// For a listen, kept until it ends; zero for a request, kept until its reply.
        int listener = 0;
    };

    Target target;
    std::string key;
    // Declared ahead of retryTimer, which is constructed from it.
    asio::io_context io;
    ssl::context tls{ssl::context::tls_client};
    asio::steady_timer retryTimer;
    std::shared_ptr<ILink> link;
    bool open = false;
    /// What `open` says, for the main thread.
    std::atomic<bool> connected = false;
    bool down = false;
    bool stopping = false;
    int failures = 0;
    /// By id, in the order sent: what a new connection sends again.
    std::map<std::int64_t, Kept> kept;
    std::set<int> connectedListeners;

    // Used with the inbox's mutex; signalled when a connection opens and when a ping is answered.
    std::condition_variable settled;
    std::set<std::int64_t> settling;
    // Counts down, so ping ids are -1, -2 and so on, and Arrived can tell a ping's reply by its
    // sign.
    std::int64_t nextSettle = -1;
    // Requests still owed a reply; raised in Send on the caller's thread and lowered in Arrived on
    // the network thread, both under the mutex.
    std::size_t unanswered = 0;
    std::thread thread;
};

namespace {

// One attempt as a chain of asynchronous steps: resolve, connect, TLS if the stream has it,
// WebSocket handshake, then reading until an error. Each handler captures `self`, so the object
// outlives whatever it still has pending, even after Shared has let go of it. A failing step ends
// the chain by calling Broke.
template <class Stream>
class Link final : public ILink, public std::enable_shared_from_this<Link<Stream>> {
public:
    Link(HttpTransport::Shared& owner, Stream stream) : owner(owner), ws(std::move(stream)) {}

    void Start() {
        // "localhost" is this machine whatever the system's tables say (a bare system may have none), and
        // plain http is allowed to it on that ground.
        if (owner.target.host == "localhost") {
            const auto port = static_cast<asio::ip::port_type>(std::stoul(owner.target.port));
            return Connect(tcp::resolver::results_type::create(
                tcp::endpoint(asio::ip::address_v4::loopback(), port), owner.target.host, owner.target.port));
        }
        // Held by the handler, because destroying a resolver cancels its lookup.
        auto resolver = std::make_shared<tcp::resolver>(owner.io);
        resolver->async_resolve(owner.target.host.starts_with('[')
                                    ? owner.target.host.substr(1, owner.target.host.size() - 2)
                                    : owner.target.host,
                                owner.target.port,
                                [this, self = this->shared_from_this(),
                                 resolver](beast::error_code error, tcp::resolver::results_type found) {
                                    if (error) return owner.Broke(this, error);
                                    Connect(found);
                                });
    }

    void Write(std::shared_ptr<const std::string> text) override {
        outbox.push_back(std::move(text));
        // A WebSocket stream allows one write at a time. A size of 1 means that nothing was in
        // flight; a second text only joins the queue, and the first one's completion sends it.
        if (outbox.size() == 1) WriteNext();
    }

    void Close() override {
        // The socket may never have connected, so an error here means nothing. Closing makes
        // pending operations finish with an error, which Broke then ignores.
        beast::error_code ignored;
        beast::get_lowest_layer(ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(ws).close();
    }

private:
    void Connect(const tcp::resolver::results_type& found) {
        auto& lowest = beast::get_lowest_layer(ws);
        // The deadline stays in force through the TLS handshake, until Handshake lifts it; the
        // name lookup before it is not counted.
        lowest.expires_after(kConnectTimeout);
        lowest.async_connect(
            found, [this, self = this->shared_from_this()](beast::error_code error, const tcp::endpoint&) {
                if (error) return owner.Broke(this, error);
                Secure();
            });
    }

    void Secure() {
        // Decided at compile time, since a plain tcp_stream has no TLS handle for the first branch
        // to use.
        if constexpr (std::is_same_v<Stream, beast::ssl_stream<beast::tcp_stream>>) {
            auto& tlsStream = ws.next_layer();
            // Names the host in the TLS greeting, so that a server with several certificates can
            // pick the right one; it has to be set before the handshake.
            if (!SSL_set_tlsext_host_name(tlsStream.native_handle(), owner.target.host.c_str()))
                return owner.Broke(this, beast::error_code(static_cast<int>(::ERR_get_error()),
                                                           asio::error::get_ssl_category()));
            // The context's verify_peer checks the certificate chain; this also requires the
            // certificate to be for this host.
            tlsStream.set_verify_callback(ssl::host_name_verification(owner.target.host));
            tlsStream.async_handshake(ssl::stream_base::client,
                                      [this, self = this->shared_from_this()](beast::error_code error) {
                                          if (error) return owner.Broke(this, error);
                                          Handshake();
                                      });
        } else {
            Handshake();
        }
    }

    void Handshake() {
        // The WebSocket stream has timeouts of its own, set on the next line, and the TCP stream's
        // timer must not run beside them.
        beast::get_lowest_layer(ws).expires_never();
        ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
        ws.read_message_max(kMaxMessageBytes);
        const std::string host = owner.target.host + ":" + owner.target.port;
        // The key goes in a header, which a proxy does not log, as it does the address.
        ws.set_option(websocket::stream_base::decorator(
            [key = owner.key](websocket::request_type& request) { request.set("Varelon-Client-Key", key); }));
        ws.async_handshake(host, owner.target.path + "/v1/connect",
                           [this, self = this->shared_from_this()](beast::error_code error) {
                               if (error) return owner.Broke(this, error);
                               ws.text(true);
                               owner.Opened(this);
                               Read();
                           });
    }

    void Read() {
        ws.async_read(buffer, [this, self = this->shared_from_this()](beast::error_code error, std::size_t) {
            if (error) return owner.Broke(this, error);
            std::string text = beast::buffers_to_string(buffer.data());
            // Without this the next message would be appended to the one just handled.
            buffer.consume(buffer.size());
            owner.Arrived(std::move(text));
            Read();
        });
    }

    void WriteNext() {
        // The buffer only points at the text, so the entry stays at the front of the queue until
        // the write has completed.
        ws.async_write(asio::buffer(*outbox.front()),
                       [this, self = this->shared_from_this()](beast::error_code error, std::size_t) {
                           if (error) return owner.Broke(this, error);
                           outbox.pop_front();
                           if (!outbox.empty()) WriteNext();
                       });
    }

    HttpTransport::Shared& owner;
    websocket::stream<Stream> ws;
    beast::flat_buffer buffer;
    std::deque<std::shared_ptr<const std::string>> outbox;
};

} // namespace

void HttpTransport::Shared::Connect() {
    if (stopping) return;
    if (target.secure) {
        auto made = std::make_shared<Link<beast::ssl_stream<beast::tcp_stream>>>(
            *this, beast::ssl_stream<beast::tcp_stream>(beast::tcp_stream(io), tls));
        // Set before Start, because Opened and Broke heed only the link held here.
        link = made;
        made->Start();
    } else {
        auto made = std::make_shared<Link<beast::tcp_stream>>(*this, beast::tcp_stream(io));
        link = made;
        made->Start();
    }
}

void HttpTransport::Shared::Opened(ILink* opened) {
    if (opened != link.get()) return;
    open = true;
    down = false;
    failures = 0;
    {
        // Changed under the mutex, so the constructor's wait cannot miss the signal between
        // testing `connected` and going to sleep.
        const std::scoped_lock lock(mutex);
        connected = true;
        settled.notify_all();
    }
    // Listens and unanswered requests again, in the order in which they were first sent.
    for (const auto& [id, entry] : kept)
        link->Write(entry.text);
}

void HttpTransport::Shared::Broke(ILink* broken, const beast::error_code& error) {
    // One break can fail a read and a write together; the first call replaces the link, and the
    // later ones no longer match it.
    if (broken != link.get() || stopping) return;
    // Logs the loss of an open connection or the first failed attempt, and stays quiet through the
    // retries that follow.
    if (open || failures == 0)
        Log::Warning("[Cloud] The connection to the backend broke: {}", error.message());
    open = false;
    connected = false;
    // Whatever else it was doing ends too; its handlers keep it alive until they have run.
    std::exchange(link, nullptr)->Close();
    AnnounceDown();
    // Doubles with each failure: 0, 1, 2 and 3 earlier failures give 1, 2, 4 and 8 times
    // kFirstRetry, up to kLongestRetry. The exponent stops at 10, a factor of 1024, so the shift
    // cannot overflow.
    const auto wait =
        std::min<std::chrono::milliseconds>(kLongestRetry, kFirstRetry * (1 << std::min(failures, 10)));
    ++failures;
    retryTimer.expires_after(wait);
    retryTimer.async_wait([this](beast::error_code error) {
        // A cancelled wait arrives with an error and starts nothing.
        if (!error) Connect();
    });
}

void HttpTransport::Shared::Arrived(std::string text) {
    auto message = Json::TryParse(text);
    if (!message || !message->IsObject()) {
        Log::Warning("[Cloud] The backend sent something that is not a JSON object.");
        return;
    }
    if (message->Contains("reply")) {
        const auto id = (*message)["reply"].TryInt64().value_or(0);
        // Replies to Settle's pings end here and are not passed to the receiver.
        if (id < 0) {
            kept.erase(id);
            const std::scoped_lock lock(mutex);
            settling.erase(id);
            settled.notify_all();
            return;
        }
        // A repeated reply finds nothing to erase and so is not counted twice.
        if (kept.erase(id) > 0) {
            const std::scoped_lock lock(mutex);
            // The count is unsigned, and lowering it from 0 would wrap round to a huge number.
            unanswered -= unanswered > 0 ? 1 : 0;
        }
    }
    Deliver(std::move(*message));
}

HttpTransport::HttpTransport(const std::string& url) {
    std::string refusal;
    auto target = ParseTarget(url, refusal);
    if (!target) throw std::invalid_argument(refusal);
    shared = std::make_shared<Shared>(std::move(*target));
    asio::post(shared->io, [raw = shared.get()] { raw->Connect(); });
    shared->thread = std::thread([raw = shared.get()] {
        // Keeps run() from returning while nothing is pending.
        auto work = asio::make_work_guard(raw->io);
        raw->io.run();
    });
    if (!Clock::IsVirtual()) return;

    // In virtual time frames follow one another as fast as they can, while the server takes real time: the
    // transport keeps step, so that a run repeats as it does with a backend in this process.
    {
        std::unique_lock lock(shared->mutex);
        // Running out of patience is no error: the run goes on, and the connection is still being
        // tried.
        shared->settled.wait_for(lock, kVirtualPatience, [&] { return shared->connected.load(); });
    }
    KeepStepWithVirtualTime(shared);
}

void HttpTransport::KeepStepWithVirtualTime(const std::shared_ptr<Shared>& shared) {
    // Posts itself again each time, and stops once the weak pointer shows that the transport is
    // gone.
    Workers::Current().PostToMain([weak = std::weak_ptr(shared)] {
        const auto alive = weak.lock();
        if (!alive) return;
        bool waiting = false;
        {
            const std::scoped_lock lock(alive->mutex);
            waiting = alive->unanswered > 0 && !alive->closed;
        }
        // Slept outside the lock, which the network thread needs to record the reply.
        if (waiting) std::this_thread::sleep_for(kVirtualFrameWait);
        KeepStepWithVirtualTime(alive);
    });
}

HttpTransport::~HttpTransport() {
    {
        const std::scoped_lock lock(shared->mutex);
        shared->closed = true;
        shared->receiver = nullptr;
    }
    // The link and the timer belong to the network thread, so they are shut down there. Once
    // stop() has made run() return, the join ends, and the raw pointers given to handlers are no
    // longer used.
    asio::post(shared->io, [raw = shared.get()] {
        raw->stopping = true;
        raw->retryTimer.cancel();
        if (raw->link) raw->link->Close();
        raw->io.stop();
    });
    shared->thread.join();
    shared->link.reset();
}

void HttpTransport::SetReceiver(Receiver receiver) {
    shared->receiver = std::move(receiver);
}

void HttpTransport::Send(Json request) {
    // Listens and unlistens get no reply, so counting them would leave the total above zero. The
    // count rises before the post, so a reply cannot overtake it.
    if (request["op"] != Json("db.listen") && request["op"] != Json("db.unlisten")) {
        const std::scoped_lock lock(shared->mutex);
        ++shared->unanswered;
    }
    asio::post(shared->io, [raw = shared.get(), request = std::move(request)]() mutable {
        raw->Take(std::move(request));
    });
    // A ping follows the request, and this thread waits for its answer, five seconds at most.
    if (Clock::IsVirtual() && shared->connected) Settle(kVirtualPatience);
}

// Sends a ping behind everything posted so far and blocks until its reply or the limit, answering
// false for the latter. It must not run on the network thread, which has to receive that reply.
bool HttpTransport::Settle(std::chrono::milliseconds limit) {
    std::int64_t id = 0;
    {
        const std::scoped_lock lock(shared->mutex);
        id = shared->nextSettle--;
        shared->settling.insert(id);
    }
    asio::post(shared->io, [raw = shared.get(), id] {
        auto text =
            std::make_shared<const std::string>(Json(Json::Object{{"id", id}, {"op", "ping"}}).ToString());
        // Kept like a request, so a ping cut off by a break goes out again on the next connection.
        raw->kept[id] = Shared::Kept{text, 0};
        if (raw->open && raw->link) raw->link->Write(text);
    });
    std::unique_lock lock(shared->mutex);
    const bool done = shared->settled.wait_for(lock, limit, [&] { return !shared->settling.contains(id); });
    if (!done) shared->settling.erase(id);
    return done;
}

std::string RefusalOfServerUrl(const std::string& url) {
    std::string refusal;
    ParseTarget(url, refusal);
    return refusal;
}

} // namespace varelon
