/*
 * Brings a level onto the board from three sources: the hand-off at start, a `RunBoard` message
 * with an id, or one with a board. An id goes through `PlayLevel` and the `LoadLevel` sequence,
 * while a board in memory skips both; the two routes meet in `StartAsset`, which swaps the boards.
 * Two small services at the end pass calls on to the hand-off and to the asset loader.
 */
#include "flow/levels/puzzle_loader.h"

#include "board/grid/puzzle_grid.h"
#include "board/level/puzzle_board.h"
#include "content/assets/asset_manager.h"
#include "core/messages/message_center.h"
#include "flow/levels/puzzle_grid_loader.h"
#include "flow/loading/scene_loader.h"
#include "platform/library/log.h"

#include <algorithm>
#include <cctype>

namespace varelon {
namespace {

bool IsBlank(const std::string& text) {
    // Empty text counts as blank, since `all_of` holds for an empty range. Taking `unsigned char`
    // matters because `isspace` is undefined for negative values other than EOF.
    return std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace

PuzzleLoader::PuzzleLoader(AssetLoader<PuzzleBoard>& boardLoader, AssetManager& assets, PuzzleGrid& grid,
                           PuzzleGridLoader& loader, SceneLoader& scenes)
    : boardLoader(boardLoader), assets(assets), grid(grid), loader(loader), scenes(scenes) {}

void PuzzleLoader::Start() {
    if (const std::shared_ptr<PuzzleBoard>& preloaded = loader.PreloadedPuzzle()) {
        StartAsset(preloaded);
    } else if (IsBlank(loader.NextPuzzle())) {
        MessageCenter::QueueMessage<MessageID::ToggleDebugView>(true);
    } else {
        PlayLevel(loader.NextPuzzle());
    }

    // One message id carries two payload types: a string is a level id still to be loaded, a
    // pointer is a level in memory.
    MessageCenter::AddListener<MessageID::RunBoard, std::string>(*this, &PuzzleLoader::PlayLevel);
    MessageCenter::AddListener<MessageID::RunBoard, std::shared_ptr<PuzzleBoard>>(*this,
                                                                                  &PuzzleLoader::StartAsset);
}

void PuzzleLoader::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::RunBoard>(*this);
    if (!heldLevels.empty()) boardLoader.ReleaseAssets(heldLevels);
}

void PuzzleLoader::PlayLevel(std::string guid) {
    // Copied before `guid` is moved away, so `LevelGuid` names the requested level while it is
    // still loading.
    levelGuid = guid;
    RestartSequence(loading, LoadLevel(std::move(guid)));
}

// The id is taken by value so that the coroutine owns it across its waits.
Sequence PuzzleLoader::LoadLevel(std::string guid) {
    co_await Until([this] { return assets.IsReady(); });
    co_await boardLoader.LoadAssetByGUID(guid);
    // Noted before the lookup, so an id whose level is not found is also handed back in
    // `OnDestroy`.
    heldLevels.push_back(guid);
    std::shared_ptr<PuzzleBoard> level = boardLoader.FindById(guid);
    if (!level) {
        // Nothing could be played here: the map is the way on.
        Log::Error("[PuzzleLoader] The level {} could not be loaded; back to the map.", guid);
        scenes.LoadMenuScene();
        co_return;
    }
    StartAsset(std::move(level));
}

void PuzzleLoader::StartAsset(std::shared_ptr<PuzzleBoard> board) {
    if (!board) return;
    // The id must be read before `board` is moved into the grid below. A null board has returned
    // by now, leaving the current one in play.
    levelGuid = board->ObjectID();
    MessageCenter::QueueMessage<MessageID::PlayBoardBGM>(levelGuid, Delivery::Immediate);
    if (grid.HasPuzzleBoardData()) grid.ExitBoard(false);
    grid.StartBoard(std::move(board));
}

LevelLauncher::LevelLauncher(PuzzleGridLoader& levels) : levels(levels) {}

void LevelLauncher::LoadPuzzleImmediate(const std::string& puzzleID, bool withAd) {
    levels.LoadPuzzleImmediate(puzzleID, withAd);
}

LevelMusicSource::LevelMusicSource(AssetLoader<PuzzleBoard>& levels) : levels(levels) {}

std::optional<std::string> LevelMusicSource::GetRandomBoardMusic(const std::string& levelGuid) {
    // This only looks the level up and starts no load, so a level that is not found gives no
    // music.
    const auto level = levels.FindById(levelGuid);
    if (!level) return std::nullopt;
    return level->GetRandomBoardMusic();
}

} // namespace varelon
