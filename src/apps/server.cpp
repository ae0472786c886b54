/*
 * Runs the game's backend as a process of its own: it parses the command line, fills the
 * environment from the secrets file, builds the service around its registered functions and puts
 * the HTTP server on top. Settings travel through environment variables, so the file has to be
 * read before they are looked up. A command line that does not parse ends with status 2; an
 * exception after that goes to stderr and ends with `EXIT_FAILURE`.
 */
#include "platform/engine/folders.h"
#include "platform/library/log.h"
#include "server/functions/server_functions.h"
#include "server/http_server.h"
#include "server/service_limits.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <charconv>
#include <cstdlib>
#include <fstream>

namespace {

using namespace varelon;

constexpr int kUsageError = 2;

/// Reads "NAME=value" lines into the environment, where the server looks for its settings. A setting that
/// the environment already has keeps its value; blank lines and lines from "#" on are skipped.
void ReadSecrets(const std::filesystem::path& file) {
    // Settings are applied line by line, so a bad line stops the reading with the earlier ones
    // already in the environment.
    std::ifstream in(file);
    if (!in) throw std::runtime_error(fmt::format("{}: cannot be read", file.string()));
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Skipped lines count too, so the number in an error is the one that an editor shows.
        ++number;
        if (line.empty() || line.front() == '#') continue;
        const auto equals = line.find('=');
        if (equals == std::string::npos || equals == 0) {
            throw std::runtime_error(fmt::format("{}: line {} is not NAME=value; write one setting a line",
                                                 file.string(), number));
        }
        // The first '=' ends the name, so a value may hold more of them: "VARELON_X=a=b" sets
        // "a=b". Nothing is trimmed. Since a set variable is not overwritten, the first of two
        // lines with the same name wins.
        const std::string name = line.substr(0, equals);
        if (!name.starts_with("VARELON_")) {
            throw std::runtime_error(
                fmt::format("{}: line {} sets {}, which is not one of the server's settings", file.string(),
                            number, name));
        }
        ::setenv(name.c_str(), line.substr(equals + 1).c_str(), 0);
    }
}

/// "HOST:PORT", "[::1]:PORT" or ":PORT" (loopback).
std::pair<std::string, std::uint16_t> ParseListen(const std::string& text) {
    // The last colon splits, as an IPv6 host has colons of its own: "[::1]:8480" gives "[::1]" and
    // "8480", and the brackets come off below. ":8480" gives an empty host, which becomes
    // loopback.
    const auto colon = text.rfind(':');
    if (colon == std::string::npos)
        throw std::runtime_error(fmt::format("--listen {}: give HOST:PORT", text));
    std::string host = text.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    if (host.empty()) host = "127.0.0.1";
    if (host == "localhost") host = "127.0.0.1";
    // `atoi` gives 0 for text that does not begin with a number, so a missing port fails the range
    // check below.
    const int port = std::atoi(text.substr(colon + 1).c_str());
    if (port <= 0 || port > 65535)
        throw std::runtime_error(fmt::format("--listen {}: the port is a number from 1 to 65535", text));
    return {host, static_cast<std::uint16_t>(port)};
}

/// VARELON_TRUSTED_PROXIES: the proxies, by address or network, split by commas or spaces, whose forwarded
/// header names the client.
std::vector<std::string> TrustedProxies() {
    std::vector<std::string> proxies;
    const char* set = std::getenv("VARELON_TRUSTED_PROXIES");
    std::string entry;
    for (const char c : std::string_view(set != nullptr ? set : "")) {
        if (c == ',' || c == ' ') {
            // Takes the entry and leaves it empty for the next one. Separators in a row add
            // nothing: "a, b" gives two entries, not three.
            if (!entry.empty()) proxies.push_back(std::exchange(entry, {}));
        } else {
            entry += c;
        }
    }
    // The last entry has no separator after it to push it.
    if (!entry.empty()) proxies.push_back(entry);
    return proxies;
}

/// A cap from the setting of that name; the default when it is not set.
std::size_t CapSetting(const char* name, std::size_t fallback) {
    return static_cast<std::size_t>(server::PositiveSetting(name, static_cast<std::int64_t>(fallback)));
}

/// The server's caps on what one client may hold, from their settings.
server::HttpServerOptions CappedOptions(server::HttpServerOptions options) {
    options.maxRequestsInFlight = CapSetting("VARELON_MAX_REQUESTS_IN_FLIGHT", options.maxRequestsInFlight);
    options.maxUnsignedPerAddress =
        CapSetting("VARELON_MAX_UNSIGNED_PER_ADDRESS", options.maxUnsignedPerAddress);
    // The setting counts in units of 2^20 bytes: 64 becomes 67,108,864. The default is shifted
    // down to that unit and back, which drops any part below a whole one.
    options.maxUnfinishedBytes = CapSetting("VARELON_MAX_UNFINISHED_MB", options.maxUnfinishedBytes >> 20)
                                 << 20;
    return options;
}

} // namespace

int main(int argc, char** argv) {
    // This value and `tablesFolder` are set before the options are declared, because
    // `capture_default_str` puts the value of that moment into the help.
    std::string listen = "127.0.0.1:8480";
    std::filesystem::path dataFolder;
    std::filesystem::path tablesFolder = Folders::Standard().readOnly / "server";
    std::filesystem::path secretsFile;
    bool developerMode = false;

    CLI::App options("Varelon Pomtrix's backend, for several players over the network.", "varelon-server");
    options.add_option("--listen", listen, "Listen on this address; loopback unless told otherwise")
        ->type_name("HOST:PORT")
        ->capture_default_str();
    options.add_option("--data-dir", dataFolder, "Keep the store and the uploaded files in this folder")
        ->type_name("DIR")
        ->required();
    options.add_option("--tables", tablesFolder, "The packed server tables")
        ->type_name("DIR")
        ->capture_default_str();
    options.add_option("--secrets", secretsFile, "Read VARELON_ settings from this file of NAME=value lines")
        ->type_name("FILE");
    options.add_flag("--dev", developerMode, "Admit the test sign-in and the developer tools' functions");
    options.failure_message(CLI::FailureMessage::help);
    try {
        options.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return options.exit(error) == 0 ? EXIT_SUCCESS : kUsageError;
    }

    try {
        // Comes first, as the proxies and the caps looked up below would otherwise miss what the
        // file sets.
        if (!secretsFile.empty()) ReadSecrets(secretsFile);
        const auto [host, port] = ParseListen(listen);
        server::FunctionRegistry functions;
        // The registry is filled before it moves into the service; it is not to be used here
        // afterwards.
        server::RegisterServerFunctions(functions);
        auto service = std::make_shared<server::Service>(
            server::ServiceOptions{.dataFolder = std::filesystem::absolute(dataFolder),
                                   .tablesFolder = tablesFolder,
                                   .developerMode = developerMode,
                                   .limits = server::ServiceLimits::FromSettings()},
            std::move(functions));
        server::HttpServer http(
            service, CappedOptions({.host = host, .port = port, .trustedProxies = TrustedProxies()}));
        Log::Info("[Server] Listening on {}:{}", host, http.Port());
        fmt::print(stderr, "varelon-server listening on {}:{}\n", host, http.Port());
        http.Run(true);
        fmt::print(stderr, "varelon-server stopped\n");
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "varelon-server: {}\n", failure.what());
        return EXIT_FAILURE;
    }
}
