#pragma once

#include <optional>
#include <string>

namespace varelon {

/// What the MusicPlayer needs to know about levels. Bind it for the whole run; without it `PlayBoardBGM` does
/// nothing.
class IBoardMusicSource {
public:
    virtual ~IBoardMusicSource() = default;

    /// The GUID of one of the level's tracks, empty when it has none; nothing when the level is not loaded.
    virtual std::optional<std::string> GetRandomBoardMusic(const std::string& levelGuid) = 0;
};

} // namespace varelon
