#include "simulator/rules/simulation_matcher.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>

namespace varelon {

namespace {

bool IsLive(const SimulatedTile& tile) {
    return !tile.IsEmpty() && tile.tileLife != 0;
}

} // namespace

// One line of cells, along x for rows or along y for columns, read from the flat colours: a cell's colour
// when it holds a live tile, else none. Each tile of a run is compared with the run's first tile, not with
// its neighbour.
void SimulationMatcher::FindRuns(const SimulatedGrid& grid, const std::vector<std::uint8_t>& colors,
                                 bool rows, std::vector<Match>& found) {
    const int height = grid.Height();
    const int lines = rows ? height : grid.Width();
    const int length = rows ? grid.Width() : height;
    const int lineStride = rows ? 1 : height;
    const int step = rows ? height : 1;
    const auto allColors = ToUnderlying(TileColor::AllColors);
    for (int line = 0; line < lines; ++line) {
        if (!LineMayHaveRun(rows, line)) continue;
        const std::uint8_t* cells = colors.data() + static_cast<std::ptrdiff_t>(line) * lineStride;
        const auto colorAt = [cells, step](int i) { return cells[static_cast<std::ptrdiff_t>(i) * step]; };
        int i = 0;
        while (i < length - 2) {
            const std::uint8_t first = colorAt(i);
            if (first != allColors && (first & allColors) == 0) {
                ++i;
                continue;
            }
            int run = 1;
            while (i + run < length) {
                const std::uint8_t next = colorAt(i + run);
                if (next != first && (next & first) == 0) break;
                ++run;
            }
            if (run >= 3) {
                Match match(tileLists.Take());
                match.tiles.reserve(static_cast<std::size_t>(run));
                for (int k = 0; k < run; ++k)
                    match.tiles.push_back(rows ? grid.At(i + k, line) : grid.At(line, i + k));
                found.push_back(std::move(match));
            }
            i += run;
        }
    }
}

void SimulationMatcher::LayColors(const SimulatedGrid& grid) {
    const int width = grid.Width();
    const int height = grid.Height();
    const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    masked = cells <= kMaskCells && height <= 64;
    // Room for whole blocks of sixteen when the board is masked; the cells past its end read as no colour.
    if (cells != laidCells || colors.size() < (masked ? kMaskCells : cells)) {
        colors.assign(std::max(cells, masked ? kMaskCells : std::size_t{0}), 0);
        laidCells = cells;
    }
    // In grid order, without a branch on the board: a cell without a live tile reads as no colour.
    // Written through a pointer of its own: a byte written through the vector might be the vector's own.
    const std::span<const SimulatedTile> laid = grid.Cells();
    std::uint8_t* const laidColors = colors.data();
    for (std::size_t i = 0; i < cells; ++i) {
        const SimulatedTile& tile = laid[i];
        const unsigned live =
            static_cast<unsigned>(!tile.IsEmpty()) & static_cast<unsigned>(tile.tileLife != 0);
        laidColors[i] = static_cast<std::uint8_t>(ToUnderlying(tile.color()) & (0U - live));
    }
    bool plain = true;
    if (masked) {
        // Only the blocks of sixteen that hold cells of the board are read: the cells past its end read as
        // no colour, and add no bit.
        const std::size_t blocks = (cells + 15) / 16;
#if defined(__SSE2__)
        // A colour of more than one bit keeps a bit when its lowest is taken away. Each block is read once:
        // the bytes equal to each colour bit become that colour's bits of the mask.
        __m128i mixed = _mm_setzero_si128();
        const __m128i ones = _mm_set1_epi8(1);
        // Gathered in the mask's two halves, where a block's bits take one plain shift.
        std::array<std::array<std::uint64_t, 6>, 2> halves{};
        for (std::size_t block = 0; block < blocks; ++block) {
            const __m128i bytes =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(colors.data() + block * 16));
            mixed = _mm_or_si128(mixed, _mm_and_si128(bytes, _mm_sub_epi8(bytes, ones)));
            std::array<std::uint64_t, 6>& half = halves[block / 4];
            const std::size_t shift = (block % 4) * 16;
            for (std::size_t bit = 0; bit < 6; ++bit) {
                const __m128i wanted = _mm_set1_epi8(static_cast<char>(1U << bit));
                const auto found =
                    static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted)));
                half[bit] |= std::uint64_t{found} << shift;
            }
        }
        for (std::size_t bit = 0; bit < 6; ++bit)
            colorBits[bit] = (CellMask{halves[1][bit]} << 64) | halves[0][bit];
        plain = _mm_movemask_epi8(_mm_cmpeq_epi8(mixed, _mm_setzero_si128())) == 0xFFFF;
#else
        colorBits = {};
        for (std::size_t cell = 0; cell < blocks * 16; ++cell) {
            const std::uint8_t color = colors[cell];
            plain = plain && (color & (color - 1)) == 0;
            if (color != 0 && color < 64)
                colorBits[static_cast<std::size_t>(std::countr_zero(color))] |= CellMask{1} << cell;
        }
#endif
    }
    masked = masked && plain;
    if (!masked) return;

    if (maskHeight != height || maskWidth != width) {
        maskWidth = width;
        maskHeight = height;
        columnStarts = 0;
        rowLines = 0;
        for (std::size_t cell = 0; cell < cells; ++cell) {
            if (static_cast<int>(cell % static_cast<std::size_t>(height)) < height - 2)
                columnStarts |= CellMask{1} << cell;
        }
        for (int x = 0; x < width; ++x)
            rowLines |= CellMask{1} << (x * height);
    }
    // A board whose colours are each one plain bit has a run only where three cells in a line share one of
    // the six colour bits; column runs may not start in the top two rows, where they would wrap.
    rowRunStarts = 0;
    columnRunStarts = 0;
    for (std::size_t bit = 0; bit < 6; ++bit) {
        const CellMask mask = colorBits[bit];
        rowRunStarts |= mask & (mask >> height) & (mask >> (2 * height));
        columnRunStarts |= mask & (mask >> 1) & (mask >> 2);
    }
    columnRunStarts &= columnStarts;
}

bool SimulationMatcher::LineMayHaveRun(bool rows, int line) const {
    if (!masked) return true;
    if (rows) return ((rowRunStarts >> line) & rowLines) != 0;
    const CellMask column = (CellMask{1} << maskHeight) - 1;
    return ((columnRunStarts >> (line * maskHeight)) & column) != 0;
}

std::vector<Match> SimulationMatcher::GetHorizontalMatches(const SimulatedGrid& grid) {
    LayColors(grid);
    std::vector<Match> found;
    FindRuns(grid, colors, true, found);
    return found;
}

std::vector<Match> SimulationMatcher::GetVerticalMatches(const SimulatedGrid& grid) {
    LayColors(grid);
    std::vector<Match> found;
    FindRuns(grid, colors, false, found);
    return found;
}

std::vector<Match> SimulationMatcher::GetDropMatches(const SimulatedGrid& grid) const {
    std::vector<Match> found;
    AddDropMatches(grid, found);
    return found;
}

void SimulationMatcher::AddDropMatches(const SimulatedGrid& grid, std::vector<Match>& found) {
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            const SimulatedTile& tile = grid.At(x, y);
            if (tile.IsEmpty()) continue;
            if (!IsLive(tile) || !HasAny(tile.type(), TileType::Dropstacle)) break;
            found.push_back(Match({tile}));
        }
    }
}

std::vector<Match>& SimulationMatcher::GetMatches(const SimulatedGrid& grid) {
    for (Match& match : matchCache)
        tileLists.GiveBack(std::move(match.tiles));
    matchCache.clear();
    horizontal.clear();
    vertical.clear();
    LayColors(grid);
    if (!masked || rowRunStarts != 0) FindRuns(grid, colors, true, horizontal);
    if (!masked || columnRunStarts != 0) FindRuns(grid, colors, false, vertical);

    for (Match& match : horizontal) {
        for (std::size_t i = vertical.size(); i-- > 0;) {
            if (!vertical[i].Overlaps(match.tiles)) continue;
            match.tiles = match.MergeMatchList(vertical[i].tiles);
            vertical.erase(vertical.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    for (Match& match : horizontal)
        matchCache.push_back(std::move(match));
    for (Match& match : vertical)
        matchCache.push_back(std::move(match));
    AddDropMatches(grid, matchCache);
    return matchCache;
}

} // namespace varelon
