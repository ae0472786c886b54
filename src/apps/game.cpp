#include "platform/application/application.h"
#include "scenes/composition.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <random>

namespace {

using namespace varelon;

constexpr int kUsageError = 2;
constexpr const char* kGameName = "Varelon Pomtrix";

/// With no data folder given, the user's standard ones.
FolderSet FoldersFor(const std::filesystem::path& dataFolder) {
    FolderSet folders = Folders::Standard();
    if (!dataFolder.empty()) {
        folders.data = std::filesystem::absolute(dataFolder);
        folders.cache = folders.data / "cache";
    }
    return folders;
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path dataFolder;
    std::uint64_t seed = std::random_device()();
    bool developer = false;

    CLI::App options(fmt::format("{}, a match-3 game.", kGameName), "varelon");
    options.set_version_flag("--version", fmt::format("{} {}", kGameName, Engine::AppVersion()));
    options.add_option("--data-dir", dataFolder, "Keep saves, log and cache in this folder")
        ->type_name("DIR");
    options.add_option("--seed", seed, "Draw the same chances as every other run with this seed")
        ->type_name("N");
    options.add_flag(
        "--dev", developer,
        "Add the developer tools: the level tester, the bot, cheats that change the player's records");
    options.failure_message(CLI::FailureMessage::help);
    try {
        options.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return options.exit(error) == 0 ? EXIT_SUCCESS : kUsageError;
    }

    try {
        Application game(Windowed{kGameName},
                         {.folders = FoldersFor(dataFolder),
                          .seed = seed,
                          .buildRunLong = developer ? ComposeDeveloperGame : ComposeGame});
        game.Run();
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "{}\n", failure.what());
        return EXIT_FAILURE;
    }
}
