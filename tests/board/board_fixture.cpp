/*
 * Builds a fresh board for a test from rows of text, plays moves on it and reads the result back
 * as text. Load is Make followed by Run; a test that edits the level's data calls the two itself,
 * with the edits in between. Swap plays a move and lets the board settle before the test looks.
 */
#include "board/board_fixture.h"

#include "board/scoring/tile_score_utils.h"
#include "platform/engine/node.h"

namespace varelon {

BoardTest::BoardTest() {
    MessageCenter::Initialize();
    // Both settings belong to the class, not to a fixture, so a value set by an earlier test is
    // cleared here.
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
    legend = WithPlainTiles(extra);
    level = LevelOfRows(rows, legend);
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
    // Row 0 is the bottom of the board, so counting down puts the top row first.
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
