/*
 * Loads the map assets as the component starts, picks the one whose id is set, and places a named
 * node for each of its entries. One sequence runs the steps in order: the assets, the levels'
 * themes, then the nodes. The themes travel in a list parallel to the entries, so an index means
 * the same level in both. The done flag is raised last, so whoever sees it finds the building
 * over.
 */
#include "ui/map/map_loader.h"

#include "board/level/puzzle_board.h"
#include "core/messages/message_center.h"
#include "platform/engine/node.h"
#include "platform/library/log.h"
#include "platform/widgets/ui_rect.h"
#include "ui/map/map_node.h"

#include <string>

namespace varelon {

MapLoader::MapLoader(AssetLoader<Map>& mapLoader, AssetLoader<PuzzleBoard>& puzzleBoardLoader)
    : mapLoader(mapLoader), puzzleBoardLoader(puzzleBoardLoader) {}

void MapLoader::Start() {
    StartSequence(LoadMaps());
}

Sequence MapLoader::LoadMaps() {
    MessageCenter::QueueMessage<MessageID::PresentLoadingPanel>(1);
    co_await mapLoader.LoadAssets();
    _maps = mapLoader.GetLoadedAssets();

    // Null both for an empty id, which passes silently, and for an id that matches no asset, which
    // is logged below.
    const std::shared_ptr<Map> built = map.empty() ? nullptr : mapLoader.FindById(map);
    std::vector<std::string> themes;
    // The map and the list live in this sequence's frame, so the references stay valid while the
    // read is suspended.
    if (built && nodePrefab) co_await ReadThemes(*built, themes);
    MessageCenter::QueueMessage<MessageID::DismissLoadingPanel>(1);

    if (!map.empty() && !built) Log::Error("The map {} could not be loaded: {}", map, mapLoader.errorMessage);
    if (built && nodePrefab) BuildNodes(*built, themes);
    // Also reached without a map or a template; a screen waiting on IsDone would otherwise never
    // go on.
    done = true;
}

Sequence MapLoader::ReadThemes(const Map& built, std::vector<std::string>& themes) {
    std::vector<std::string> levels;
    for (const MapData& entry : built.Object())
        levels.push_back(entry.puzzle);
    co_await puzzleBoardLoader.LoadAssetsByIDs(levels);

    for (const std::string& level : levels) {
        const std::shared_ptr<PuzzleBoard> board = puzzleBoardLoader.FindById(level);
        if (!board)
            Log::Warning("The map's level {} could not be read; its node keeps the plain icons.", level);
        // An unreadable level still adds an entry: if the second of three were skipped, the third
        // level's theme would land on the second node.
        themes.push_back(board ? board->artTheme : std::string());
    }
    // The nodes keep only the theme's id; the level-start panel loads the level again when it is opened.
    puzzleBoardLoader.ReleaseAssets(levels);
}

void MapLoader::BuildNodes(const Map& built, const std::vector<std::string>& themes) {
    Node& parent = nodeParent ? *nodeParent : GetNode();
    const std::vector<MapData>& entries = built.Object();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Node& node = nodePrefab.Instantiate(parent);
        // Named by its number, as the player reads it.
        node.SetName("Level" + std::to_string(i + 1));
        if (auto* rect = node.Get<UiRect>()) rect->SetAnchoredPosition(entries[i].nodePosition);
        MapNode* mapNode = node.Get<MapNode>();
        // A template without a MapNode still leaves a placed and named node, but one with no
        // level.
        if (!mapNode) continue;
        if (i < themes.size()) mapNode->SetThemeID(themes[i]);
        mapNode->SetPuzzleBoard(entries[i].puzzle, static_cast<std::int32_t>(i + 1));
    }
}

} // namespace varelon
