#include "platform/application/application.h"
#include "platform/cloud/http_transport.h"
#include "platform/library/encoding/digests.h"
#include "platform/library/encoding/hex.h"
#include "scenes/composition.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <random>

namespace {

using namespace varelon;

constexpr int kUsageError = 2;
constexpr const char* kGameName = "Varelon Pomtrix";

/// A folder name of its own for each server, readable and safe whatever the URL holds.
std::string FolderOfServer(const std::string& url) {
    std::string readable;
    for (const char c : url.substr(url.find("://") + 3)) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.';
        readable += plain ? c : '-';
    }
    const auto digest = Sha256(AsBytes(url));
    return readable.substr(0, 64) + "-" + ToHex(ByteView(digest.data(), 4));
}

/// With no data folder given, the user's standard ones. A game on a server keeps its sign-in and saves in a
/// folder of that server's, so that each server has its own player.
FolderSet FoldersFor(const std::filesystem::path& dataFolder, const std::string& server) {
    FolderSet folders = Folders::Standard();
    if (!dataFolder.empty()) {
        folders.data = std::filesystem::absolute(dataFolder);
        folders.cache = folders.data / "cache";
    }
    if (!server.empty()) folders.data = folders.data / "servers" / FolderOfServer(server);
    return folders;
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path dataFolder;
    std::uint64_t seed = std::random_device()();
    bool developer = false;
    std::string server;

    CLI::App options(fmt::format("{}, a match-3 game.", kGameName), "varelon");
    options.set_version_flag("--version", fmt::format("{} {}", kGameName, Engine::AppVersion()));
    options.add_option("--data-dir", dataFolder, "Keep saves, log and cache in this folder")
        ->type_name("DIR");
    options.add_option("--seed", seed, "Draw the same chances as every other run with this seed")
        ->type_name("N");
    options.add_flag(
        "--dev", developer,
        "Add the developer tools: the level tester, the bot, cheats that change the player's records");
    options.add_option("--server", server, "Play against this backend instead of the one inside the game")
        ->type_name("URL")
        ->check([](const std::string& url) { return RefusalOfServerUrl(url); });
    options.failure_message(CLI::FailureMessage::help);
    try {
        options.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return options.exit(error) == 0 ? EXIT_SUCCESS : kUsageError;
    }

    // The composition finds it where it finds the game's other settings.
    if (!server.empty()) ::setenv("VARELON_SERVER", server.c_str(), 1);

    try {
        Application game(Windowed{.title = kGameName, .icon = "title/icon"},
                         {.folders = FoldersFor(dataFolder, server),
                          .seed = seed,
                          .buildRunLong = developer ? ComposeDeveloperGame : ComposeGame});
        game.Run();
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        ReportFailure(fmt::format("{} has stopped", kGameName), failure.what());
        return EXIT_FAILURE;
    }
}
