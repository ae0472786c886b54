#include "screenshots/shots.h"
#include "support/game/layout_audit.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

namespace varelon {
namespace {

void Take(const Shot& shot, const std::filesystem::path& folder) {
    std::optional<GameDriver> game;
    Play(shot, game);
    game->Screenshot(folder / fmt::format("{}.png", shot.name));
    // What the layout test would find in the picture, to be seen beside it.
    for (const std::string& fault : LayoutFaults()) {
        fmt::print(stderr, "{}: {}\n", shot.name, fault);
    }

    if (const auto errors = game->log.TakeErrors(); !errors.empty()) throw std::runtime_error(errors.front());
}

} // namespace
} // namespace varelon

int main(int argc, char** argv) {
    constexpr int kUsageError = 2;
    std::span<char*> arguments(argv + 1, argc - 1);
    // "--language fr" takes every shot as on a device set to that language, as a French player sees it.
    if (arguments.size() >= 2 && std::string_view(arguments[0]) == "--language") {
        setenv("LC_ALL", arguments[1], 1);
        arguments = arguments.subspan(2);
    }
    if (arguments.empty() || arguments[0][0] == '-') {
        fmt::print(stderr, "Usage: varelon-screenshots [--language CODE] DIR [NAME...]\n");
        return kUsageError;
    }
    const char* folder = arguments[0];
    // Names after the folder take only those shots.
    const std::vector<std::string_view> only(arguments.begin() + 1, arguments.end());

    int status = EXIT_SUCCESS;
    for (const varelon::Shot& shot : varelon::Shots()) {
        if (!only.empty() && std::ranges::find(only, std::string_view(shot.name)) == only.end()) continue;
        try {
            varelon::Take(shot, folder);
        } catch (const std::exception& failure) {
            fmt::print(stderr, "{}: {}\n", shot.name, failure.what());
            status = EXIT_FAILURE;
        }
    }
    return status;
}
