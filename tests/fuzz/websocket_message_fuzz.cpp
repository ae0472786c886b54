// A signed-in player's messages on the WebSocket, as the server takes them: the JSON of a request, any
// operation, any function and its arguments. "$TOKEN" and "$PLAYER" in the input stand for the player's own
// token and id, so that a request gets past the sign-in. Every request is answered or refused, and the
// connection goes on answering.

#include "fuzz_backend.h"
#include "platform/library/text/strings.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <optional>

namespace varelon::fuzz {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

class Player {
public:
    explicit Player(std::uint16_t port) : ws(io) {
        beast::get_lowest_layer(ws).connect({asio::ip::make_address("127.0.0.1"), port});
        ws.set_option(websocket::stream_base::decorator([](websocket::request_type& request) {
            request.set("Varelon-Client-Key", "0123456789abcdef0123456789abcdef");
        }));
        ws.handshake("127.0.0.1", "/v1/connect");
        ws.binary(true);
        const Json custom = Ask(Json::Object{{"op", "fn.call"},
                                             {"name", "Auth-CreateToken"},
                                             {"data", Json::Object{{"clientID", "fuzz-device-0001"}}}})
                                .value_or(Json());
        token = Ask(Json::Object{{"op", "auth.customToken"}, {"customToken", custom["value"]["token"]}})
                    .value_or(Json())["value"]["idToken"]
                    .AsString();
        const Json made = Ask(Json::Object{{"op", "fn.call"},
                                           {"token", token},
                                           {"name", "Player-CreateNewPlayer"},
                                           {"data", Json::Object{{"displayName", "Fuzz"}, {"age", 12}}}})
                              .value_or(Json());
        player = made["value"]["userID"].IsString() ? made["value"]["userID"].AsString() : "";
    }

    /// False once the server has closed the connection.
    bool Send(std::string_view text) {
        beast::error_code error;
        ws.write(asio::buffer(text.data(), text.size()), error);
        return !error;
    }

    /// Waits for the reply to a request of its own, passing over whatever comes before it; nothing once the
    /// server has closed the connection.
    std::optional<Json> Ask(Json request) {
        request.Set("id", ++lastId);
        request.Set("secret", std::string(40, 's'));
        if (!Send(request.ToString())) return std::nullopt;
        for (;;) {
            beast::flat_buffer buffer;
            beast::error_code error;
            ws.read(buffer, error);
            if (error) return std::nullopt;
            const auto message = Json::TryParse(beast::buffers_to_string(buffer.data()));
            if (!message) {
                std::fprintf(stderr, "The server sent a message that is not JSON.\n");
                std::abort();
            }
            if ((*message)["reply"] == Json(lastId)) return message;
        }
    }

    std::string token;
    std::string player;

private:
    asio::io_context io;
    websocket::stream<beast::tcp_stream> ws;
    std::int64_t lastId = std::int64_t{1} << 50;
};

} // namespace
} // namespace varelon::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace varelon;
    using namespace varelon::fuzz;
    static RunningServer server("websocket-message");
    static std::unique_ptr<Player> player;
    // libFuzzer's own timer may interrupt the handshake; a server that refuses three times is a fault.
    for (int attempt = 0; !player; ++attempt) {
        try {
            player = std::make_unique<Player>(server.Port());
        } catch (const boost::system::system_error& error) {
            if (attempt == 2) throw;
        }
    }

    std::string text(AsText(data, size));
    text = ReplaceAll(ReplaceAll(text, "$TOKEN", player->token), "$PLAYER", player->player);
    // A request that the server refuses by closing leaves the next input a socket of its own; one that it
    // answers leaves the connection answering.
    if (!player->Send(text) || !player->Ask(Json::Object{{"op", "ping"}})) player.reset();
    return 0;
}
