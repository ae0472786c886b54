/*
 * Finds the art template for a tile or decorator by packing its kind and life, and for tiles the
 * colour, into a key, and manages the loading of that database and of the board's art theme. The
 * lists are turned into lookup tables first, and a lookup tries the exact life before life 0. The
 * tile loader keeps the database for the views. The theme loader follows board start and end
 * messages, publishes the theme's GUID before loading it, and keeps a list of the shares it has to
 * release.
 */
#include "board_view/graphics/tile_graphic_database.h"

#include "board/decorators/grid_decorator.h"
#include "board/level/puzzle_board.h"
#include "board_view/graphics/item_tile_graphic.h"
#include "content/art/puzzle_art_theme.h"
#include "core/messages/message_center.h"
#include "platform/library/log.h"
#include "platform/library/text/enum_names.h"

namespace varelon {
namespace {

template <class Key, class Info>
void AddFirst(std::map<Key, Info>& table, const Info& info, const auto& warn) {
    if (!table.try_emplace(info.Pack(), info).second) warn(info);
}

// An entry with an empty template counts as missing, so the caller can still fall back to life 0.
// The pointer leads into the table and is valid until the tables are rebuilt.
template <class Key, class Info>
const TemplateRef* Find(const std::map<Key, Info>& table, Key key) {
    const auto found = table.find(key);
    return found == table.end() || !found->second.graphicTemplate ? nullptr : &found->second.graphicTemplate;
}

} // namespace

std::uint32_t TileDataInfo::Pack() const {
    // Colour 2, kind 4 and life 3 give 0x02000403.
    return (std::uint32_t{ToUnderlying(tileColor)} << 24) | (std::uint32_t{ToUnderlying(tileType)} << 8) |
           life;
}

std::uint8_t TileDecoratorInfo::Pack() const {
    // Life takes the low three bits: type 2 at life 3 gives 19, and its fallback entry at life 0
    // has key 16.
    return static_cast<std::uint8_t>((ToUnderlying(decoratorType) << 3) | life);
}

std::uint8_t GridDecoratorInfo::Pack() const {
    return GridDecoratorExtensions::PackDecoratorData(decoratorType, life);
}

void TileGraphicDatabase::OnLoad() {
    BuildTables();
}

void TileGraphicDatabase::BuildTables() {
    // Clearing first lets the tables be built again. They hold copies, so a later change to the
    // lists has no effect on lookups until then.
    baseGraphics.clear();
    tileDecoratorGraphics.clear();
    gridDecoratorGraphics.clear();
    for (const auto& info : data) {
        AddFirst(baseGraphics, info, [](const TileDataInfo& duplicate) {
            Log::Warning("Duplicate tile key found in graphic database: {0} + {1}",
                         EnumName(duplicate.tileColor), EnumName(duplicate.tileType));
        });
    }
    for (const auto& info : tileDecorators) {
        AddFirst(tileDecoratorGraphics, info, [](const TileDecoratorInfo& duplicate) {
            Log::Warning("Duplicate tile key found in decorator database: {0} x{1}",
                         EnumName(duplicate.decoratorType), duplicate.life);
        });
    }
    for (const auto& info : gridDecorators) {
        AddFirst(gridDecoratorGraphics, info, [](const GridDecoratorInfo& duplicate) {
            Log::Warning("Duplicate grid key found in decorator database: {0} x{1}",
                         EnumName(duplicate.decoratorType), duplicate.life);
        });
    }
}

const TemplateRef* TileGraphicDatabase::GetBaseGraphic(const TileData& tile) const {
    const std::uint32_t lifeless = (std::uint32_t{ToUnderlying(tile.tileColor)} << 24) |
                                   (std::uint32_t{ToUnderlying(tile.specialType)} << 8);
    // A tile at life 3 is looked up with 3 in the low bits, then with 0, so one entry at life 0
    // can serve every life without art of its own.
    if (const auto* art = Find(baseGraphics, lifeless | (tile.tileLife & 7u))) return art;
    return Find(baseGraphics, lifeless);
}

const TemplateRef* TileGraphicDatabase::GetDecoratorGraphic(const TileData& tile) const {
    const auto lifeless = static_cast<std::uint8_t>(ToUnderlying(tile.decorator) << 3);
    if (const auto* art =
            Find(tileDecoratorGraphics, static_cast<std::uint8_t>(lifeless | (tile.tileLife & 7)))) {
        return art;
    }
    return Find(tileDecoratorGraphics, lifeless);
}

const TemplateRef* TileGraphicDatabase::GetGridDecorator(GridDecoratorType decoratorType,
                                                         std::uint8_t life) const {
    const std::uint8_t key = GridDecoratorExtensions::PackDecoratorData(decoratorType, life);
    if (const auto* art = Find(gridDecoratorGraphics, key)) return art;
    // Clearing the low three bits of the packed key leaves the same decorator at life 0.
    return Find(gridDecoratorGraphics, static_cast<std::uint8_t>(key & ~7));
}

TileLoader::TileLoader(AssetLoader<TileGraphicDatabase>* graphicsDatabase)
    : graphicsDatabase(graphicsDatabase) {}

Sequence TileLoader::PreloadAllTileGraphics() {
    if (isLoaded) co_return;
    if (!graphicsDatabase) {
        // Loaded here means that there is nothing left to wait for: without an asset loader the
        // database stays null, and users have to check for that.
        isLoaded = true;
        co_return;
    }
    co_await graphicsDatabase->LoadAssets();
    // Set only by a real load. A database handed over directly leaves it false, so destruction
    // does not release assets that were not taken here.
    holdsReferences = true;
    database = graphicsDatabase->FindAsset([](const TileGraphicDatabase&) { return true; });
    isLoaded = true;
}

void TileLoader::SetDatabase(std::shared_ptr<TileGraphicDatabase> loaded) {
    database = std::move(loaded);
    isLoaded = true;
}

void TileLoader::OnDestroy() {
    if (holdsReferences && graphicsDatabase) graphicsDatabase->ReleaseAssets();
}

ArtThemeLoader::ArtThemeLoader(AssetLoader<PuzzleArtTheme>& artThemeLoader)
    : artThemeLoader(artThemeLoader) {}

void ArtThemeLoader::Start() {
    MessageCenter::AddListener<MessageID::BoardStarted>(*this, &ArtThemeLoader::OnBoardStarted);
    MessageCenter::AddListener<MessageID::BoardComplete>(*this, &ArtThemeLoader::OnBoardComplete);
}

void ArtThemeLoader::OnBoardStarted(const std::shared_ptr<PuzzleBoard>& board) {
    if (!board) return;
    // A start with the theme that is already current takes no new share and just announces it
    // again.
    if (board->artTheme != currentThemeID) {
        currentThemeID = board->artTheme;
        // Published before the load begins, so item tiles already wait for the new theme.
        ItemTileGraphic::UpdateArtTheme(board->artTheme);
        // Each start takes one share of its theme, and each end gives one back.
        heldThemes.push_back(board->artTheme);
        // Whether to show the panel is decided before loading starts, and the same flag governs
        // its dismissal, so a theme already in memory shows none.
        RestartSequence(loading, LoadTheme(board->artTheme, !artThemeLoader.IsLoaded(board->artTheme)));
        return;
    }
    ApplyTheme();
}

Sequence ArtThemeLoader::LoadTheme(std::string guid, bool showPanel) {
    if (showPanel) MessageCenter::QueueMessage<MessageID::PresentLoadingPanel>(1);
    co_await artThemeLoader.LoadAssetByGUID(guid);
    if (showPanel) MessageCenter::QueueMessage<MessageID::DismissLoadingPanel>(1);
    ApplyTheme();
}

void ArtThemeLoader::ApplyTheme() {
    // The id is read at the time of the announcement, not when the load began. If the board ended
    // in between, null is announced.
    MessageCenter::QueueMessage<MessageID::ArtThemeChanged>(
        currentThemeID ? artThemeLoader.FindById(*currentThemeID) : nullptr);
}

void ArtThemeLoader::OnBoardComplete(const std::shared_ptr<PuzzleBoard>& board) {
    // Forgetting the id makes the next board take a share of its own, even with the same theme.
    currentThemeID.reset();
    if (!board) return;
    // Only a share that was taken is given back.
    const auto held = std::find(heldThemes.begin(), heldThemes.end(), board->artTheme);
    if (held == heldThemes.end()) return;
    // One entry goes for each release: with A, B, A held, the end of an A board leaves B, A.
    heldThemes.erase(held);
    artThemeLoader.ReleaseAssets({board->artTheme});
}

const std::string& ArtThemeLoader::CurrentArtSet() {
    return ItemTileGraphic::CurrentArtSet();
}

} // namespace varelon
