#include "board/board_fixture.h"

#include "board/scoring/tile_score_utils.h"
#include "platform/engine/node.h"

namespace varelon {

TileData Tile(TileColor color, TileType type, TileDecoratorType decorator, std::uint8_t life) {
    return {color, type, decorator, life};
}

namespace {

const Legend kPlain = {
    {'R', Tile(TileColor::Red)},
    {'K', Tile(TileColor::Black)},
    {'G', Tile(TileColor::Green)},
    {'P', Tile(TileColor::Purple)},
    {'O', Tile(TileColor::Orange)},
    {'Y', Tile(TileColor::Yellow)},
    {'.', TileData()},
};

} // namespace

BoardTest::BoardTest() {
    MessageCenter::Initialize();
    TileScoreUtils::SetScoreOverride(TileScoreUtils::NO_OVERRIDE);
    TileScoreUtils::SetTutorialMode(false);
    grid = &AddNode("Board").Add<PuzzleGrid>(PuzzleGrid::Settings{});
    scores = std::make_unique<ScoreKeeper>(nullptr);
}

PuzzleGrid& BoardTest::Load(const std::vector<std::string>& rows, const Legend& extra) {
    Make(rows, extra);
    Run();
    return *grid;
}

void BoardTest::Run() {
    grid->RunBoard(level);
    Step();
}

PuzzleBoard& BoardTest::Make(const std::vector<std::string>& rows, const Legend& extra) {
    legend = kPlain;
    for (const auto& [symbol, tile] : extra) {
        legend[symbol] = tile;
    }

    const auto height = static_cast<std::uint8_t>(rows.size());
    const auto width = static_cast<std::uint8_t>(rows.front().size());
    level = std::make_shared<PuzzleBoard>();
    level->data = PuzzleData(width, height);
    level->data.tileSpawnWeights = {WeightedTileData(TileData(), 1)};
    for (int y = 0; y < height; ++y) {
        const std::string& row = rows[static_cast<std::size_t>(height - 1 - y)];
        for (int x = 0; x < width; ++x) {
            GridTileSlot slot;
            slot.x = static_cast<std::uint8_t>(x);
            slot.y = static_cast<std::uint8_t>(y);
            slot.spawnType = GridTileSlot::SlotType::SelectiveSpawn;
            slot.tileSpawnWeights = {WeightedTileData(legend.at(row[static_cast<std::size_t>(x)]), 1)};
            level->data.initialSpawns.push_back(slot);
        }
    }

    return *level;
}

bool BoardTest::Swap(Int2 origin, Int2 destination) {
    const bool stood = grid->TrySwapTiles(origin, destination, true);
    Settle();
    return stood;
}

void BoardTest::Settle() {
    Step(30);
}

std::vector<std::string> BoardTest::Rows() const {
    const TileGrid& tiles = grid->Grid();
    std::vector<std::string> rows;
    for (int y = tiles.Height() - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < tiles.Width(); ++x) {
            const IPuzzleTile* tile = tiles.At(x, y);
            char symbol = ' ';
            if (tile) {
                symbol = '?';
                for (const auto& [character, data] : legend) {
                    if (data == tile->Clone()) symbol = character;
                }
            }
            row += symbol;
        }
        rows.push_back(row);
    }
    return rows;
}

TileType BoardTest::TypeAt(Int2 cell) const {
    const IPuzzleTile* tile = grid->GetTileAtPoint(cell);
    return tile ? tile->SpecialType() : TileType::Empty;
}

} // namespace varelon
