/*
 * Puts the item sprite of the current art theme on a tile, reading the theme's GUID from run state
 * that all item tiles share. Start, enabling and each board start lead to the same update, which
 * sets the sprite at once or leaves one polling sequence to repeat it once the theme is loaded.
 */
#include "board_view/graphics/item_tile_graphic.h"

#include "content/art/puzzle_art_theme.h"
#include "core/messages/message_center.h"
#include "platform/library/run_state.h"
#include "platform/render/sprite_renderer.h"

namespace varelon {
namespace {

struct CurrentArt {
    std::string guid;
};

} // namespace

ItemTileGraphic::ItemTileGraphic(AssetLoader<PuzzleArtTheme>& artThemeLoader, SpriteRenderer& spriteRenderer)
    : artThemeLoader(artThemeLoader), spriteRenderer(spriteRenderer) {}

const std::string& ItemTileGraphic::CurrentArtSet() {
    return RunState<CurrentArt>().guid;
}

void ItemTileGraphic::UpdateArtTheme(std::string artSet) {
    RunState<CurrentArt>().guid = std::move(artSet);
}

void ItemTileGraphic::Start() {
    MessageCenter::AddListener<MessageID::BoardStarted>(*this, [this] { UpdateArtwork(); });
    UpdateArtwork();
}

void ItemTileGraphic::OnEnable() {
    UpdateArtwork();
}

void ItemTileGraphic::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::BoardStarted>(*this);
}

void ItemTileGraphic::UpdateArtwork() {
    if (!IsRunning()) return;
    const auto& guid = CurrentArtSet();
    if (!artThemeLoader.IsLoaded(guid)) {
        if (!waiting.IsRunning()) waiting = StartSequence(WaitForTheme());
        return;
    }
    if (const auto theme = artThemeLoader.FindById(guid)) spriteRenderer.sprite = theme->Object().itemTile;
}

Sequence ItemTileGraphic::WaitForTheme() {
    // The GUID is read anew at each check, so a theme changed during the wait is the one waited
    // for and shown.
    co_await Until([this] { return artThemeLoader.IsLoaded(CurrentArtSet()); });
    UpdateArtwork();
}

} // namespace varelon
