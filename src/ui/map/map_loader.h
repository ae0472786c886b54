#pragma once

#include "content/assets/asset_loader.h"
#include "platform/engine/component.h"
#include "platform/engine/templates.h"
#include "platform/library/handle.h"

#include <memory>
#include <string>
#include <vector>

namespace varelon {

class Map;
class PuzzleBoard;

/// Builds the map's level nodes from a `Map` asset: one node from the template at each entry's place, with
/// its number, its level and that level's art theme. The map screen waits for it before it collects its
/// nodes.
class MapLoader final : public Component {
public:
    MapLoader(AssetLoader<Map>& mapLoader, AssetLoader<PuzzleBoard>& puzzleBoardLoader);

    /// True once the nodes stand, or once it is clear that none will be built.
    bool IsDone() const {
        return done;
    }

    /// Every map asset, as loaded.
    const std::vector<std::shared_ptr<Map>>& maps() const {
        return _maps;
    }

    /// The node template, the parent of the nodes, and the GUID of the map to build. Nothing is built without
    /// a map or a template.
    TemplateRef nodePrefab;
    Handle<Node> nodeParent;
    std::string map;

private:
    void Start() override;
    Sequence LoadMaps();
    /// The art theme of each level, in the order of the entries; empty for a level that cannot be read.
    Sequence ReadThemes(const Map& built, std::vector<std::string>& themes);
    void BuildNodes(const Map& built, const std::vector<std::string>& themes);

    AssetLoader<Map>& mapLoader;
    AssetLoader<PuzzleBoard>& puzzleBoardLoader;
    std::vector<std::shared_ptr<Map>> _maps;
    bool done = false;
};

} // namespace varelon
