#pragma once

#include "content/assets/asset_loader.h"
#include "content/audio/board_music_source.h"
#include "flow/startup/initial_load.h"
#include "platform/di/service.h"
#include "platform/engine/component.h"

#include <memory>
#include <string>
#include <vector>

namespace varelon {

class AssetManager;
class PuzzleBoard;
class PuzzleGrid;
class PuzzleGridLoader;
class SceneLoader;

/// Puts the level that the hand-off names on the board of the board scene, once the content is ready: the
/// level already in memory if there is one, else the next level, loaded by its id. A board scene reached
/// without a level toggles the developer view instead, and a level that cannot be found is logged and leads
/// back to the map. `RunBoard` puts another level in place of the one on the board, which leaves it first.
class PuzzleLoader final : public Component {
public:
    PuzzleLoader(AssetLoader<PuzzleBoard>& boardLoader, AssetManager& assets, PuzzleGrid& grid,
                 PuzzleGridLoader& loader, SceneLoader& scenes);

    /// The level last asked for; empty before the first.
    const std::string& LevelGuid() const {
        return levelGuid;
    }

    /// Loads a level by its id and puts it on the board in place of the one there.
    void PlayLevel(std::string guid);
    /// Puts a level that is in memory on the board in place of the one there.
    void StartAsset(std::shared_ptr<PuzzleBoard> board);

private:
    void Start() override;
    void OnDestroy() override;
    Sequence LoadLevel(std::string guid);

    AssetLoader<PuzzleBoard>& boardLoader;
    AssetManager& assets;
    PuzzleGrid& grid;
    PuzzleGridLoader& loader;
    SceneLoader& scenes;
    std::string levelGuid;
    std::vector<std::string> heldLevels;
    SequenceHandle loading;
};

/// What start-up needs of the level hand-off: the first level, at once and without an interstitial.
class LevelLauncher final : public Service, public IPuzzleLauncher {
public:
    explicit LevelLauncher(PuzzleGridLoader& levels);

    void LoadPuzzleImmediate(const std::string& puzzleID, bool withAd) override;

private:
    PuzzleGridLoader& levels;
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
