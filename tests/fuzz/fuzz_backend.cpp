/*
 * Runs the game's server inside a fuzz program, reached either directly or over HTTP.
 * `GameService` registers the game's functions, adds the target's own, and builds a service on a
 * data folder and a tables folder. `DirectClient` passes requests straight to a connection and
 * keeps the token from sign-in for later ones. `RunningServer` puts an HTTP server before such a
 * service and owns its scratch folder. The log handler is shared by the whole process.
 */
#include "fuzz_backend.h"

#include "platform/engine/folders.h"
#include "platform/library/log.h"
#include "server/functions/server_functions.h"

#include <cstdio>
#include <mutex>
#include <set>

#include <unistd.h>

namespace varelon::fuzz {
namespace {

/// Keeps warnings out of the fuzzer's output, and shows each distinct error once: an error that the game
/// logs for outside input is worth a look, though it is no crash.
class QuietLog final : public ILogHandler {
public:
    void Write(const LogEntry& entry) override {
        if (entry.type == LogType::Info || entry.type == LogType::Warning) return;
        // Handler threads of the HTTP server may log at the same time.
        const std::scoped_lock lock(mutex);
        // The size is tested first, so after 100 distinct messages nothing more is stored or
        // printed. Only the message counts as the key: the same text from another origin stays
        // hidden.
        if (seen.size() < 100 && seen.insert(entry.message).second)
            std::fprintf(stderr, "logged: %s %s\n", entry.message.c_str(), entry.origin.c_str());
    }

private:
    std::mutex mutex;
    std::set<std::string> seen;
};

} // namespace

/// In memory where the system has such a folder: the store makes every change durable, and a disk would
/// set the pace of the whole run.
std::filesystem::path ScratchRoot() {
    const std::filesystem::path memory = "/dev/shm";
    return std::filesystem::is_directory(memory) ? memory : std::filesystem::temp_directory_path();
}

// The process id keeps fuzz jobs that run side by side out of each other's folders.
ScratchFolder::ScratchFolder(std::string_view name)
    : path(ScratchRoot() / fmt::format("varelon-fuzz-{}-{}", name, static_cast<long>(getpid()))) {
    // A process that was killed may have left a folder under the same name.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

ScratchFolder::~ScratchFolder() {
    // The overload with an error code reports failure without a filesystem exception, which must
    // not leave a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::filesystem::path PackedTables() {
    return Folders::Standard().readOnly / "server";
}

std::shared_ptr<server::Service> GameService(const std::filesystem::path& data,
                                             const std::filesystem::path& tables,
                                             void (*more)(server::FunctionRegistry&)) {
    // A static initializer runs once per process, so later services keep the same handler and its
    // set of errors already shown.
    static const bool quiet = [] {
        Log::SetHandler(std::make_shared<QuietLog>());
        return true;
    }();
    (void)quiet;
    server::FunctionRegistry functions;
    server::RegisterServerFunctions(functions);
    if (more) more(functions);
    // The clock gives one fixed value, so results do not depend on when an input is run, and no
    // time passes between calls.
    return std::make_shared<server::Service>(
        server::ServiceOptions{.dataFolder = data,
                               .tablesFolder = tables,
                               .clock = [] { return std::int64_t{1'800'000'000'000}; }},
        std::move(functions));
}

// Messages without a "reply" member are dropped. The callback holds `this`, so the client must
// stay at its address while the connection lives.
DirectClient::DirectClient(server::Service& service)
    : connection(service.Connect([this](Json message) {
          if (message.Contains("reply")) last = std::move(message);
      })) {}

Json DirectClient::Ask(Json request) {
    request.Set("id", ++lastId);
    request.Set("secret", secret);
    if (!token.empty()) request.Set("token", token);
    // Clearing `last` first keeps an earlier reply from passing for this one. The reply has to
    // arrive before `Handle` returns; otherwise the answer is null.
    last = Json();
    connection->Handle(request);
    return std::exchange(last, Json());
}

Json DirectClient::Call(std::string_view name, Json data) {
    return Ask(Json::Object{{"op", "fn.call"}, {"name", name}, {"data", std::move(data)}});
}

std::string DirectClient::BecomePlayer(const std::string& device) {
    const Json custom = Call("Auth-CreateToken", Json::Object{{"clientID", device}});
    const Json signedIn =
        Ask(Json::Object{{"op", "auth.customToken"}, {"customToken", custom["value"]["token"]}});
    const Json& idToken = signedIn["value"]["idToken"];
    if (!idToken.IsString()) return {};
    // The token is kept before the player is made, so that the next call carries it. If making the
    // player fails, the answer is empty but the client stays signed in.
    token = idToken.AsString();
    const Json made = Call("Player-CreateNewPlayer", Json::Object{{"displayName", "Fuzz"}, {"age", 12}});
    const Json& player = made["value"]["userID"];
    return player.IsString() ? player.AsString() : std::string();
}

} // namespace varelon::fuzz

#include "server/http_server.h"

namespace varelon::fuzz {

RunningServer::RunningServer(std::string_view name)
    : folder(name), service(GameService(folder.Path(), PackedTables())) {
    http = std::make_unique<server::HttpServer>(
        service, server::HttpServerOptions{.maxMessageBytes = 64 * 1024,
                                           .handshakeTimeout = std::chrono::seconds(2),
                                           .anonymousPerSecond = 1e12,
                                           .anonymousBurst = 1e12,
                                           .handlerThreads = 2});
    http->Start();
}

RunningServer::~RunningServer() {
    // The HTTP server is released before the service behind it. The folder is the first member
    // declared, so it is removed last.
    http.reset();
    service.reset();
}

std::uint16_t RunningServer::Port() const {
    return http->Port();
}

} // namespace varelon::fuzz
