#pragma once

#include "content/assets/asset_loader.h"
#include "platform/engine/component.h"

#include <memory>
#include <string>

namespace varelon {

class PuzzleArtTheme;
class PuzzleBoard;
class SpriteRenderer;

/// Shows the current art theme's item on an item tile, as soon as that theme has loaded.
class ItemTileGraphic final : public Component {
public:
    ItemTileGraphic(AssetLoader<PuzzleArtTheme>& artThemeLoader, SpriteRenderer& spriteRenderer);

    void UpdateArtwork();

    /// The GUID of the theme in use; the art theme loader sets it when a board starts.
    static const std::string& CurrentArtSet();
    static void UpdateArtTheme(std::string artSet);

private:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    Sequence WaitForTheme();

    AssetLoader<PuzzleArtTheme>& artThemeLoader;
    SpriteRenderer& spriteRenderer;
    SequenceHandle waiting;
};

} // namespace varelon
