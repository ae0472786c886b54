/*
 * Deals tiles out again in two ways. The stable shuffle gathers the movable tiles into a shuffled
 * deck and fills the cells one by one, with a colour map to refuse a tile that would complete a
 * run of three. The unstable shuffles only choose cells and leave the exchange to one helper.
 * `IsCandidate` decides for both what may move, and both draw from the shared generator.
 */
#include "board/workers/board_shuffler.h"

#include "platform/library/random.h"

#include <algorithm>

namespace varelon {
namespace {

template <class T>
void Shuffle(std::vector<T>& items) {
    Random& random = SharedRandom();
    // Each step settles the item at `index` and moves down. The size becomes an `int` before the
    // subtraction, so an empty list starts at -1 and the loop does not run.
    for (auto index = static_cast<int>(items.size()) - 1; index > 0; --index) {
        std::swap(items[static_cast<std::size_t>(index)],
                  items[static_cast<std::size_t>(random.Next(index + 1))]);
    }
}

// What is known so far of each cell's colour, laid out like the grid. Unknown cells are zero,
// which shares no bit with anything and so forbids nothing.
class ColorMap {
public:
    ColorMap(int width, int height)
        : width(width), height(height), colors(static_cast<std::size_t>(width * height)) {}

    TileColor& At(int x, int y) {
        return colors[static_cast<std::size_t>(x * height + y)];
    }

    // The colours that would complete a run of three with what is known.
    TileColor Forbidden(int x, int y) {
        TileColor forbidden = TileColor::None;
        // Each line takes a pair that makes three with this cell: one on either side, two to the
        // left, two to the right, then the same vertically. Red at x - 1 and x - 2 forbids red
        // here; two colours without a common bit forbid nothing.
        if (x >= 1 && x < width - 1) forbidden |= At(x - 1, y) & At(x + 1, y);
        if (x >= 2) forbidden |= At(x - 1, y) & At(x - 2, y);
        if (x < width - 2) forbidden |= At(x + 1, y) & At(x + 2, y);
        if (y >= 1 && y < height - 1) forbidden |= At(x, y - 1) & At(x, y + 1);
        if (y >= 2) forbidden |= At(x, y - 1) & At(x, y - 2);
        if (y < height - 2) forbidden |= At(x, y + 1) & At(x, y + 2);
        return forbidden;
    }

private:
    int width;
    int height;
    std::vector<TileColor> colors;
};

// All tiles are gathered before the first write, so overwriting a cell loses none. Only `places`
// is shuffled, and each tile takes the place at its own index, which may turn out to be the cell
// it came from.
std::vector<TileMove> Scramble(TileGrid& grid, const std::vector<Int2>& cells, TileType validTypes) {
    std::vector<IPuzzleTile*> tiles;
    std::vector<Int2> places;
    for (const Int2 cell : cells) {
        IPuzzleTile* tile = grid.At(cell);
        if (!BoardShuffler::IsCandidate(tile, validTypes)) continue;
        tiles.push_back(tile);
        places.push_back(cell);
    }
    Shuffle(places);

    std::vector<TileMove> moves;
    for (std::size_t index = 0; index < tiles.size(); ++index) {
        IPuzzleTile& tile = *tiles[index];
        moves.emplace_back(tile, places[index]);
        grid.At(places[index]) = &tile;
        tile.SetPosition(places[index]);
    }
    return moves;
}

} // namespace

bool BoardShuffler::IsCandidate(const IPuzzleTile* tile, TileType validTypes) {
    return TileExtensions::IsValid(tile) && !tile->Static() && TileExtensions::IsType(*tile, validTypes);
}

std::optional<std::vector<TileMove>>
BoardShuffler::ShuffleBoardStable(TileGrid& grid, TileType validTypes,
                                  const std::vector<Int2>& staticOverride) {
    const int width = grid.Width();
    const int height = grid.Height();

    std::vector<const IPuzzleTile*> staticTiles;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const IPuzzleTile* tile = grid.At(x, y);
            if (TileExtensions::IsValid(tile) && !IsCandidate(tile, validTypes)) staticTiles.push_back(tile);
        }
    }
    // Cells outside the grid give null and are dropped. A tile listed twice does no harm, as the
    // list is only searched and its colour written again.
    for (const Int2 cell : staticOverride) {
        const IPuzzleTile* tile = TileExtensions::TileAtPoint(grid, cell);
        if (TileExtensions::IsValid(tile)) staticTiles.push_back(tile);
    }
    const auto isStatic = [&staticTiles](const IPuzzleTile* tile) {
        return std::ranges::find(staticTiles, tile) != staticTiles.end();
    };

    ColorMap colors(width, height);
    // Needs each tile's position to agree with the grid. Fixed colours are entered before the
    // deal, so runs with static tiles further on are seen as well.
    for (const IPuzzleTile* tile : staticTiles) {
        colors.At(tile->Position().x, tile->Position().y) = tile->Color();
    }

    std::vector<IPuzzleTile*> deck;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            IPuzzleTile* tile = grid.At(x, y);
            if (IsCandidate(tile, validTypes) && !isStatic(tile)) deck.push_back(tile);
        }
    }
    if (deck.empty()) return std::nullopt;
    Shuffle(deck);

    std::vector<TileMove> moves;
    bool unfilled = false;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const IPuzzleTile* current = grid.At(x, y);
            // A cell is written only on its own turn, so it still holds its first tile here, and
            // this test picks the same cells that filled the deck.
            if (!IsCandidate(current, validTypes) || isStatic(current)) continue;

            const TileColor forbidden = colors.Forbidden(x, y);
            // Takes the first fitting tile of the deck and never goes back on an earlier choice.
            const auto pick = std::ranges::find_if(
                deck, [forbidden](const IPuzzleTile* tile) { return !HasAny(tile->Color(), forbidden); });
            if (pick == deck.end()) {
                unfilled = true;
                continue;
            }

            // This refers to the tile itself and not to the deck's entry, so it outlives the
            // erase.
            IPuzzleTile& tile = **pick;
            deck.erase(pick);
            colors.At(x, y) = tile.Color();
            // Unlike `Scramble`, this does not set the tile's position, so a failed attempt
            // changes the given grid but leaves the tiles reporting their old cells.
            grid.At(x, y) = &tile;
            moves.emplace_back(tile, Int2{x, y});
        }
    }

    // A cell left without a tile fails the whole shuffle: the board tries again on a fresh copy.
    if (unfilled || moves.empty()) return std::nullopt;
    return moves;
}

std::vector<TileMove> BoardShuffler::ShuffleBoardUnstable(TileGrid& grid, TileType validTypes) {
    std::vector<Int2> cells;
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            cells.emplace_back(x, y);
        }
    }
    return Scramble(grid, cells, validTypes);
}

std::vector<TileMove> BoardShuffler::ShuffleRowUnstable(TileGrid& grid, int row, TileType validTypes) {
    std::vector<Int2> cells;
    // A row outside the grid yields no cells, and so an empty list of moves.
    for (int x = 0; x < grid.Width() && row >= 0 && row < grid.Height(); ++x) {
        cells.emplace_back(x, row);
    }
    return Scramble(grid, cells, validTypes);
}

std::vector<TileMove> BoardShuffler::ShuffleColumnUnstable(TileGrid& grid, int column, TileType validTypes) {
    std::vector<Int2> cells;
    for (int y = 0; y < grid.Height() && column >= 0 && column < grid.Width(); ++y) {
        cells.emplace_back(column, y);
    }
    return Scramble(grid, cells, validTypes);
}

} // namespace varelon
