#pragma once

#include "content/assets/asset_loader.h"
#include "content/audio/board_music_source.h"
#include "platform/di/service.h"
#include "platform/engine/component.h"

#include <string>

namespace varelon {

class AssetManager;
class PuzzleBoard;
class PuzzleGrid;

/// Loads the level that is to be played, once the content is ready, and puts it on the board of the board
/// scene; a level already on the board leaves it first. The level's music starts with it.
class PuzzleLoader final : public Component {
public:
    PuzzleLoader(AssetLoader<PuzzleBoard>& levels, AssetManager& assets, PuzzleGrid& grid,
                 std::string levelGuid);

    const std::string& LevelGuid() const {
        return levelGuid;
    }

    /// The level that the next board scene plays in place of its own, until the map chooses levels.
    static void PlayNext(std::string guid);

private:
    void Start() override;
    void OnDestroy() override;
    Sequence LoadLevel();

    AssetLoader<PuzzleBoard>& levels;
    AssetManager& assets;
    PuzzleGrid& grid;
    std::string levelGuid;
    bool holdsLevel = false;
};

/// The music of a level, for the music player.
class LevelMusicSource final : public Service, public IBoardMusicSource {
public:
    explicit LevelMusicSource(AssetLoader<PuzzleBoard>& levels);

    std::optional<std::string> GetRandomBoardMusic(const std::string& levelGuid) override;

private:
    AssetLoader<PuzzleBoard>& levels;
};

} // namespace varelon
