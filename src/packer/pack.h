#pragma once

#include <filesystem>

namespace varelon {

struct PackOptions {
    std::filesystem::path sources;
    std::filesystem::path output;
    std::filesystem::path cache;
};

/// Turns the sources into what the game and its backend read (docs/content.md), and answers how many media
/// files had to be rendered. Throws when a source is at fault; the message is for its author.
int Pack(const PackOptions& options);

} // namespace varelon
