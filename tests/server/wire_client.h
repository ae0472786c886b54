#pragma once

#include "platform/library/json/json.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <string>

namespace varelon {

/// One game's socket to the server, spoken to by hand and in step: what the kit sends, or what it never
/// would. Its client key is what the server knows it by across sockets.
class WireClient {
public:
    WireClient(std::uint16_t port, const std::string& key) : ws(io) {
        boost::asio::ip::tcp::resolver resolver(io);
        boost::beast::get_lowest_layer(ws).connect(resolver.resolve("127.0.0.1", std::to_string(port)));
        ws.set_option(boost::beast::websocket::stream_base::decorator(
            [key](boost::beast::websocket::request_type& request) {
                request.set("Varelon-Client-Key", key);
            }));
        ws.handshake("127.0.0.1", "/v1/connect");
        ws.text(true);
    }

    /// A key of hex digits for the number.
    static std::string Key(int number) {
        return fmt::format("{:032x}", number + 1);
    }

    /// A server that closes on the way is heard in the next read.
    void Send(const std::string& text) {
        boost::beast::error_code ignored;
        ws.write(boost::asio::buffer(text), ignored);
    }

    /// The next message, or nothing once the server has closed the connection.
    std::optional<Json> Next() {
        boost::beast::flat_buffer buffer;
        boost::beast::error_code error;
        ws.read(buffer, error);
        if (error) return std::nullopt;
        return Json::TryParse(boost::beast::buffers_to_string(buffer.data()));
    }

    /// Sends the request, with a new id unless it has one, and answers its whole reply, passing over events.
    /// Null when the connection closed first.
    Json Ask(Json request) {
        if (!request.Contains("id")) request.Set("id", ++lastId);
        const Json id = request["id"];
        request.Set("secret", secret);
        if (!token.empty()) request.Set("token", token);
        Send(request.ToString());
        while (auto message = Next()) {
            if ((*message)["reply"] == id) return *message;
        }
        return {};
    }

    Json Call(std::string_view name, Json data = Json::Object{}) {
        return Ask(Json::Object{{"op", "fn.call"}, {"name", name}, {"data", std::move(data)}});
    }

    /// A record as the game reads it; null when absent or refused.
    Json Read(const std::string& path) {
        return Ask(Json::Object{{"op", "db.get"}, {"path", path}})["value"]["value"];
    }

    /// Signs a new device in and makes its player, as the game does on its first start; answers the player.
    std::string BecomePlayer(const std::string& device) {
        secret = "an install secret of thirty-two+ bytes, " + device;
        const Json custom = Call("Auth-CreateToken", Json::Object{{"clientID", device}});
        token = Ask(Json::Object{{"op", "auth.customToken"},
                                 {"customToken", custom["value"]["token"]}})["value"]["idToken"]
                    .AsString();
        return Call("Player-CreateNewPlayer",
                    Json::Object{{"displayName", ""}, {"age", 12}})["value"]["userID"]
            .AsString();
    }

    boost::asio::io_context io;
    boost::beast::websocket::stream<boost::beast::tcp_stream> ws;
    std::string secret = std::string(64, 'a');
    std::string token;
    std::int64_t lastId = 100;
};

} // namespace varelon
