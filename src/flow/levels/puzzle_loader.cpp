#include "flow/levels/puzzle_loader.h"

#include "board/grid/puzzle_grid.h"
#include "board/level/puzzle_board.h"
#include "content/assets/asset_manager.h"
#include "core/messages/message_center.h"
#include "flow/loading/scene_loader.h"
#include "platform/library/log.h"
#include "platform/library/run_state.h"

namespace varelon {
namespace {

struct NextLevel {
    std::string guid;
};

} // namespace

void PuzzleLoader::PlayNext(std::string guid) {
    RunState<NextLevel>().guid = std::move(guid);
}

PuzzleLoader::PuzzleLoader(AssetLoader<PuzzleBoard>& levels, AssetManager& assets, PuzzleGrid& grid,
                           std::string levelGuid)
    : levels(levels), assets(assets), grid(grid), levelGuid(std::move(levelGuid)) {}

void PuzzleLoader::Start() {
    if (auto& next = RunState<NextLevel>().guid; !next.empty()) levelGuid = std::exchange(next, {});
    PlayLevel(levelGuid);
}

void PuzzleLoader::PlayLevel(std::string guid) {
    levelGuid = guid;
    RestartSequence(loading, LoadLevel(std::move(guid)));
}

Sequence PuzzleLoader::LoadLevel(std::string guid) {
    co_await Until([this] { return assets.IsReady(); });
    co_await levels.LoadAssetByGUID(guid);
    heldLevels.push_back(guid);
    const auto level = levels.FindById(guid);
    if (!level) {
        Log::Error("[PuzzleLoader] The level {} could not be loaded.", guid);
        co_return;
    }
    MessageCenter::QueueMessage<MessageID::PlayBoardBGM>(guid, Delivery::Immediate);
    if (grid.HasPuzzleBoardData()) grid.ExitBoard(false);
    grid.StartBoard(level);
}

void PuzzleLoader::OnDestroy() {
    if (!heldLevels.empty()) levels.ReleaseAssets(heldLevels);
}

LevelLauncher::LevelLauncher(SceneLoader& scenes) : scenes(scenes) {}

void LevelLauncher::LoadPuzzleImmediate(const std::string& puzzleID, bool withAd) {
    PuzzleLoader::PlayNext(puzzleID);
    if (withAd) {
        scenes.LoadToGameWithAd();
    } else {
        scenes.LoadGridScene();
    }
}

LevelMusicSource::LevelMusicSource(AssetLoader<PuzzleBoard>& levels) : levels(levels) {}

std::optional<std::string> LevelMusicSource::GetRandomBoardMusic(const std::string& levelGuid) {
    const auto level = levels.FindById(levelGuid);
    if (!level) return std::nullopt;
    return level->GetRandomBoardMusic();
}

} // namespace varelon
