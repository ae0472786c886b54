#pragma once

#include "board/grid/tile_graphics_loader.h"
#include "board/tiles/tile_data.h"
#include "content/assets/asset_data.h"
#include "content/assets/asset_loader.h"
#include "platform/engine/component.h"
#include "platform/engine/templates.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace varelon {

class PuzzleArtTheme;
class PuzzleBoard;

/// The art of one tile kind in one colour at one life.
struct TileDataInfo {
    TileColor tileColor = TileColor::None;
    TileType tileType = TileType::Empty;
    TemplateRef graphicTemplate;
    std::uint8_t life = 0;

    /// Colour in bits 24-31, kind in 8-23 and life below, as a tile's id has them.
    std::uint32_t Pack() const;
};
BOOST_DESCRIBE_STRUCT(TileDataInfo, (), (tileColor, tileType, graphicTemplate, life))

struct TileDecoratorInfo {
    TileDecoratorType decoratorType = TileDecoratorType::None;
    std::uint8_t life = 0;
    TemplateRef graphicTemplate;

    std::uint8_t Pack() const;
};
BOOST_DESCRIBE_STRUCT(TileDecoratorInfo, (), (decoratorType, life, graphicTemplate))

struct GridDecoratorInfo {
    GridDecoratorType decoratorType = GridDecoratorType::None;
    std::uint8_t life = 0;
    TemplateRef graphicTemplate;

    std::uint8_t Pack() const;
};
BOOST_DESCRIBE_STRUCT(GridDecoratorInfo, (), (decoratorType, life, graphicTemplate))

/// The look of every tile, tile decorator and grid decorator: a template for each kind, colour and life. A
/// life without an entry of its own uses the entry of life 0; lives above 7 are never found.
class TileGraphicDatabase final : public AssetData<std::vector<TileDataInfo>> {
public:
    const TemplateRef* GetBaseGraphic(const TileData& data) const;
    /// By the data's decorator, at the data's life.
    const TemplateRef* GetDecoratorGraphic(const TileData& data) const;
    const TemplateRef* GetGridDecorator(GridDecoratorType decoratorType, std::uint8_t life) const;

    /// Builds the tables; the first entry of a key wins, and each later one is a warning.
    void BuildTables();

    std::vector<TileDecoratorInfo> tileDecorators;
    std::vector<GridDecoratorInfo> gridDecorators;

private:
    void OnLoad() override;

    std::map<std::uint32_t, TileDataInfo> baseGraphics;
    std::map<std::uint8_t, TileDecoratorInfo> tileDecoratorGraphics;
    std::map<std::uint8_t, GridDecoratorInfo> gridDecoratorGraphics;
};
BOOST_DESCRIBE_STRUCT(TileGraphicDatabase, (AssetData<std::vector<TileDataInfo>>),
                      (tileDecorators, gridDecorators))

/// Loads the graphic database once and holds it for the views.
class TileLoader final : public Component, public ITileGraphicsLoader {
public:
    /// Without a loader, only a database that is handed over is used.
    explicit TileLoader(AssetLoader<TileGraphicDatabase>* graphicsDatabase);

    /// Ends when the database is loaded.
    Sequence PreloadAllTileGraphics() override;

    bool IsLoaded() const override {
        return isLoaded;
    }

    /// Null until it is loaded, or when no database could be.
    const TileGraphicDatabase* Database() const {
        return database.get();
    }

    void SetDatabase(std::shared_ptr<TileGraphicDatabase> loaded);

private:
    void OnDestroy() override;

    AssetLoader<TileGraphicDatabase>* graphicsDatabase;
    std::shared_ptr<TileGraphicDatabase> database;
    bool isLoaded = false;
    bool holdsReferences = false;
};

/// Loads the level's art theme when its board starts, behind the loading panel, announces it with
/// `ArtThemeChanged`, and lets it go when the board ends.
class ArtThemeLoader final : public Component {
public:
    explicit ArtThemeLoader(AssetLoader<PuzzleArtTheme>& artThemeLoader);

    /// The item tile's sprite comes from this theme.
    static const std::string& CurrentArtSet();

private:
    void Start() override;
    void OnBoardStarted(const std::shared_ptr<PuzzleBoard>& board);
    void OnBoardComplete(const std::shared_ptr<PuzzleBoard>& board);
    /// Takes a share of the theme even when it is loaded already, so that the board's end can give one back.
    Sequence LoadTheme(std::string guid, bool showPanel);
    void ApplyTheme();

    AssetLoader<PuzzleArtTheme>& artThemeLoader;
    std::optional<std::string> currentThemeID;
    /// The themes that this loader asked for and has not released.
    std::vector<std::string> heldThemes;
    SequenceHandle loading;
};

} // namespace varelon
