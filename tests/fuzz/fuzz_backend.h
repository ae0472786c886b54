#pragma once

#include "platform/library/json/json.h"
#include "server/service.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace varelon::fuzz {

/// The input as text, whatever its bytes.
inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// A folder of its own under the system's temporary folder, removed with the object.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view name);
    ~ScratchFolder();

    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const {
        return path;
    }

private:
    std::filesystem::path path;
};

/// The tables that the build packed beside the fuzz programs, for the server to read.
std::filesystem::path PackedTables();

/// The service with the game's own functions and a fresh store in `data`, reading its tables from `tables`,
/// and the logs quiet, so that a target's output is the fuzzer's own.
std::shared_ptr<server::Service> GameService(const std::filesystem::path& data,
                                             const std::filesystem::path& tables,
                                             void (*more)(server::FunctionRegistry&) = nullptr);

/// One client spoken to directly: requests in, the reply to each out.
class DirectClient {
public:
    explicit DirectClient(server::Service& service);

    /// The reply to the request, given an id of its own; null for none.
    Json Ask(Json request);
    Json Call(std::string_view name, Json data = Json::Object{});
    /// Signs a device in and makes its player; answers the player's id, empty when that failed.
    std::string BecomePlayer(const std::string& device);

    std::string token;

private:
    std::unique_ptr<server::ClientConnection> connection;
    Json last;
    std::int64_t lastId = 0;
    std::string secret = std::string(40, 's');
};

} // namespace varelon::fuzz

namespace varelon::server {
class HttpServer;
}

namespace varelon::fuzz {

/// The game's service behind the HTTP server, on a loopback port of its own, with no ration of requests
/// without a sign-in, so that every input reaches the service.
class RunningServer {
public:
    explicit RunningServer(std::string_view name);
    ~RunningServer();

    std::uint16_t Port() const;

private:
    ScratchFolder folder;
    std::shared_ptr<server::Service> service;
    std::unique_ptr<server::HttpServer> http;
};

} // namespace varelon::fuzz
