#pragma once

#include "content/assets/asset_loader.h"
#include "content/audio/board_music_source.h"
#include "flow/startup/initial_load.h"
#include "platform/di/service.h"
#include "platform/engine/component.h"

#include <string>

namespace varelon {

class AssetManager;
class PuzzleBoard;
class PuzzleGrid;
class SceneLoader;

/// Loads the level that is to be played, once the content is ready, and puts it on the board of the board
/// scene; a level already on the board leaves it first. The level's music starts with it.
class PuzzleLoader final : public Component {
public:
    PuzzleLoader(AssetLoader<PuzzleBoard>& levels, AssetManager& assets, PuzzleGrid& grid,
                 std::string levelGuid);

    const std::string& LevelGuid() const {
        return levelGuid;
    }

    /// The level that the next board scene plays in place of its own.
    static void PlayNext(std::string guid);
    /// Loads another level and puts it on the board in place of the one there.
    void PlayLevel(std::string guid);

private:
    void Start() override;
    void OnDestroy() override;
    Sequence LoadLevel(std::string guid);

    AssetLoader<PuzzleBoard>& levels;
    AssetManager& assets;
    PuzzleGrid& grid;
    std::string levelGuid;
    std::vector<std::string> heldLevels;
    SequenceHandle loading;
};

/// Opens a level at once, through the loading scene: the hand-off to the board, until the map makes it.
class LevelLauncher final : public Service, public IPuzzleLauncher {
public:
    explicit LevelLauncher(SceneLoader& scenes);

    void LoadPuzzleImmediate(const std::string& puzzleID, bool withAd) override;

private:
    SceneLoader& scenes;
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
