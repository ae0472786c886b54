/*
 * Checks when HttpTransport accepts a TLS server: only with a certificate from a trusted authority
 * and for the host it asked for. TlsBackend makes a self-signed certificate, then accepts,
 * handshakes and answers WebSocket requests on a thread of its own. The test shares only the
 * atomic count `secured` with that thread while it runs, and changes SSL_CERT_FILE between one
 * transport and the next.
 */
#include "platform/cloud/http_transport.h"
#include "support/engine_test.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <fmt/format.h>

#include <atomic>
#include <cstdlib>
#include <thread>

namespace varelon {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace ssl = asio::ssl;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

/// A backend behind TLS on loopback, with a certificate of its own that no system trusts: it answers every
/// request that it gets with an empty reply, and counts the connections that passed the TLS handshake.
class TlsBackend {
public:
    explicit TlsBackend(const std::filesystem::path& folder)
        : acceptor(io, {asio::ip::make_address("127.0.0.1"), 0}) {
        // Made here and now: no key is kept with the sources.
        const std::string command = fmt::format(
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 -subj "
            "/CN=localhost "
            "-addext subjectAltName=DNS:localhost -keyout '{0}/key.pem' -out '{0}/cert.pem' "
            ">/dev/null 2>&1",
            folder.string());
        // When openssl fails, the constructor stops here with no thread running, so a test must
        // check `made` before it connects.
        made = std::system(command.c_str()) == 0;
        if (!made) return;
        certificate = folder / "cert.pem";
        tls.use_certificate_chain_file(certificate.string());
        tls.use_private_key_file((folder / "key.pem").string(), ssl::context::pem);
        // Queued before the thread starts, because io.run() returns at once when it has no work.
        Accept();
        thread = std::thread([this] { io.run(); });
    }

    ~TlsBackend() {
        // Posted so that the acceptor is closed on the thread that uses it. The join then keeps
        // the members alive until no handler can touch them.
        asio::post(io, [this] {
            beast::error_code ignored;
            acceptor.close(ignored);
            io.stop();
        });
        if (thread.joinable()) thread.join();
    }

    std::uint16_t Port() const {
        return acceptor.local_endpoint().port();
    }

    bool made = false;
    std::filesystem::path certificate;
    std::atomic<int> secured = 0;

private:
    using Stream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

    void Accept() {
        acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
            if (error) return;
            auto ws = std::make_shared<Stream>(std::move(socket), tls);
            ws->next_layer().async_handshake(ssl::stream_base::server, [this, ws](beast::error_code failed) {
                if (failed) return;
                // Counted after TLS but before the WebSocket upgrade, so a refusal of the
                // certificate leaves it unchanged.
                ++secured;
                ws->async_accept([this, ws](beast::error_code refused) {
                    if (!refused) Read(ws);
                });
            });
            // Waits for the next connection without waiting for this one's handshake; an accept
            // error ends the chain.
            Accept();
        });
    }

    void Read(const std::shared_ptr<Stream>& ws) {
        // The handler holds the buffer and the stream by shared_ptr, which keeps both alive until
        // the read completes.
        auto buffer = std::make_shared<beast::flat_buffer>();
        ws->async_read(*buffer, [this, ws, buffer](beast::error_code error, std::size_t) {
            if (error) return;
            const auto request = Json::TryParse(beast::buffers_to_string(buffer->data()));
            // A message that isn't JSON or has no integer id gets no reply, but reading goes on.
            if (request && (*request)["id"].TryInt64()) {
                auto reply = std::make_shared<std::string>(
                    Json(Json::Object{{"reply", (*request)["id"]}, {"value", Json::Object{}}}).ToString());
                ws->text(true);
                ws->write(asio::buffer(*reply));
            }
            Read(ws);
        });
    }

    // Declared before the acceptor, which is built from it and must be destroyed first.
    asio::io_context io;
    ssl::context tls{ssl::context::tls_server};
    tcp::acceptor acceptor;
    std::thread thread;
};

class TlsLink : public EngineTest {};

TEST_F(TlsLink, AServerWhoseCertificateNoTrustedAuthoritySignedIsRefusedUntilItsAuthorityIsGiven) {
    TlsBackend backend(folder.Path());
    ASSERT_TRUE(backend.made) << "openssl could not make a certificate";
    // Names localhost, the only name in the certificate.
    const std::string url = fmt::format("https://localhost:{}", backend.Port());
    {
        HttpTransport refused(url);
        EXPECT_FALSE(refused.Settle(std::chrono::milliseconds(1500)));
        EXPECT_EQ(backend.secured, 0) << "the handshake failed on the game's side";
    }

    // The player's computer trusts the server's authority: the same link goes through.
    ::setenv("SSL_CERT_FILE", backend.certificate.c_str(), 1);
    {
        // The certificate is self-signed, so the same file serves as its authority.
        HttpTransport trusted(url);
        EXPECT_TRUE(trusted.Settle(std::chrono::seconds(5)));
    }
    ::unsetenv("SSL_CERT_FILE");
    EXPECT_EQ(backend.secured, 1);

    // A certificate for another name is refused even from a trusted authority.
    ::setenv("SSL_CERT_FILE", backend.certificate.c_str(), 1);
    {
        HttpTransport otherName(fmt::format("https://127.0.0.1:{}", backend.Port()));
        EXPECT_FALSE(otherName.Settle(std::chrono::milliseconds(1500)));
    }
    ::unsetenv("SSL_CERT_FILE");
    EXPECT_EQ(backend.secured, 1);

    // The constructor itself throws, before any connection is tried.
    EXPECT_THROW(HttpTransport(fmt::format("http://pomtrix.example.org:{}", backend.Port())),
                 std::invalid_argument)
        << "plain http goes to loopback alone";
}

} // namespace
} // namespace varelon
