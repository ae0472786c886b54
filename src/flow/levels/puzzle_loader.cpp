#include "flow/levels/puzzle_loader.h"

#include "board/grid/puzzle_grid.h"
#include "board/level/puzzle_board.h"
#include "content/assets/asset_manager.h"
#include "core/messages/message_center.h"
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
    StartSequence(LoadLevel());
}

Sequence PuzzleLoader::LoadLevel() {
    co_await Until([this] { return assets.IsReady(); });
    co_await levels.LoadAssetByGUID(levelGuid);
    holdsLevel = true;
    const auto level = levels.FindById(levelGuid);
    if (!level) {
        Log::Error("[PuzzleLoader] The level {} could not be loaded.", levelGuid);
        co_return;
    }
    MessageCenter::QueueMessage<MessageID::PlayBoardBGM>(levelGuid, Delivery::Immediate);
    if (grid.HasPuzzleBoardData()) grid.ExitBoard(false);
    grid.StartBoard(level);
}

void PuzzleLoader::OnDestroy() {
    if (holdsLevel) levels.ReleaseAssets({levelGuid});
}

LevelMusicSource::LevelMusicSource(AssetLoader<PuzzleBoard>& levels) : levels(levels) {}

std::optional<std::string> LevelMusicSource::GetRandomBoardMusic(const std::string& levelGuid) {
    const auto level = levels.FindById(levelGuid);
    if (!level) return std::nullopt;
    return level->GetRandomBoardMusic();
}

} // namespace varelon
