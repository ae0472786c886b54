/*
 * Picks effects and sounds from the asset tables by type and life, and for tiles by colour too.
 * Tile lookups walk a cascade of ever looser steps through FindRow, while decorator lookups use
 * their own shorter fallbacks. When nothing fits, the result is an empty group rather than an
 * error.
 */
#include "board_view/effects/tile_effect_tables.h"

#include <algorithm>

namespace varelon {
namespace {

enum class Test { Exact, Match };

template <class E>
bool Passes(E row, E wanted, Test test) {
    // The equality also lets a value without any bits match itself, which a test for shared bits
    // alone would not.
    return test == Test::Exact ? row == wanted : (row == wanted || HasAny(row, wanted));
}

// One pass over a table. anyColor and anyType replace the wanted value with All or Any, which the
// row must still equal or overlap.
struct Step {
    bool anyColor;
    Test colorTest;
    bool anyType;
    Test typeTest;
};

// From the exact row to the loosest.
constexpr Step kBreakCascade[] = {
    {false, Test::Exact, false, Test::Exact}, {false, Test::Match, false, Test::Exact},
    {false, Test::Match, false, Test::Match}, {true, Test::Match, false, Test::Match},
    {false, Test::Match, true, Test::Match},  {true, Test::Match, true, Test::Match},
};

// Loosens the type before the colour and never widens to All or Any, so a tile can well end up
// without a trail.
constexpr Step kDragCascade[] = {
    {false, Test::Exact, false, Test::Exact},
    {false, Test::Exact, false, Test::Match},
    {false, Test::Match, false, Test::Match},
};

template <class Row, std::size_t kSteps>
const Row* FindRow(const std::vector<Row>& rows, const Step (&steps)[kSteps], TileColor color, TileType type,
                   std::uint8_t life) {
    // The whole table is searched at each step, so an exact row at the end beats a looser one at
    // the top; table order only decides within a step. Life must be equal at every step.
    for (const Step& step : steps) {
        const TileColor wantedColor = step.anyColor ? TileColor::All : color;
        const TileType wantedType = step.anyType ? TileType::Any : type;
        const auto found = std::find_if(rows.begin(), rows.end(), [&](const Row& row) {
            return row.life == life && Passes(row.TileColor, wantedColor, step.colorTest) &&
                   Passes(row.BreakType, wantedType, step.typeTest);
        });
        if (found != rows.end()) return &*found;
    }
    return nullptr;
}

template <class Row, class Type>
auto RowType(const Row& row) {
    // Grid rows name their type field differently from tile rows; choosing it at compile time lets
    // one search serve both.
    if constexpr (requires { row.GridType; }) {
        return row.GridType;
    } else {
        return row.TileType;
    }
}

template <class Type, class Row>
VFXGroup FindDecoratorVFX(const std::vector<Row>& rows, Type type, std::uint8_t life) {
    const auto first = [&](auto passes) -> const Row* {
        const auto found = std::find_if(rows.begin(), rows.end(), passes);
        return found == rows.end() ? nullptr : &*found;
    };
    const Row* row =
        first([&](const Row& each) { return RowType<Row, Type>(each) == type && each.life == life; });
    if (!row)
        row = first(
            [&](const Row& each) { return HasAny(RowType<Row, Type>(each), type) && each.life == life; });
    // The last resort ignores life and takes the first overlapping row in table order, not the one
    // with the nearest life.
    if (!row) row = first([&](const Row& each) { return HasAny(RowType<Row, Type>(each), type); });
    return row ? row->vfxGroup : VFXGroup{};
}

template <class Type, class Row>
SoundGroup FindDecoratorSFX(const std::vector<Row>& rows, Type type, std::uint8_t life) {
    // With rows for life 0 and 1 only, life 2 gets the row for 0. An exact type has no priority
    // here: the first row that equals or overlaps wins.
    for (const std::uint8_t wanted : {life, std::uint8_t{0}}) {
        const auto found = std::find_if(rows.begin(), rows.end(), [&](const Row& row) {
            return Passes(row.DecoratorType, type, Test::Match) && row.life == wanted;
        });
        if (found != rows.end()) return found->sfxGroup;
    }
    return {};
}

} // namespace

VFXGroup TileBreakVFX::GetClosestBreakTypeVFX(TileColor color, TileType breakType, std::uint8_t life) const {
    if (const auto* row = FindRow(data, kBreakCascade, color, breakType, life)) return row->vfxGroup;
    if (life == 0) return {};
    // Reached only after every step failed at the tile's own life, so even the loosest row there
    // beats an exact one for life 0.
    const auto* row = FindRow(data, kBreakCascade, color, breakType, 0);
    return row ? row->vfxGroup : VFXGroup{};
}

SoundGroup TileBreakSFX::GetClosestTileSFX(TileColor color, TileType breakType, std::uint8_t life) const {
    // No second search at life 0 here: a life without rows of its own is silent.
    const auto* row = FindRow(tileEffects, kBreakCascade, color, breakType, life);
    return row ? row->sfxGroup : SoundGroup{};
}

SoundGroup TileBreakSFX::GetClosestDecoratorSFX(TileDecoratorType type, std::uint8_t life) const {
    return FindDecoratorSFX(decoratorEffects, type, life);
}

SoundGroup TileBreakSFX::GetClosestDecoratorSFX(GridDecoratorType type, std::uint8_t life) const {
    return FindDecoratorSFX(gridDecoratorEffects, type, life);
}

VFXGroup TileDragVFX::GetClosestVFX(TileColor color, TileType breakType, std::uint8_t life) const {
    const auto* row = FindRow(data, kDragCascade, color, breakType, life);
    return row ? row->vfxGroup : VFXGroup{};
}

VFXGroup TileDecoratorAppearVFX::GetClosestVFX(TileDecoratorType decoratorType, std::uint8_t life) const {
    return FindDecoratorVFX(data, decoratorType, life);
}

VFXGroup TileDecoratorBreakVFX::GetClosestVFX(TileDecoratorType decoratorType, std::uint8_t life) const {
    return FindDecoratorVFX(data, decoratorType, life);
}

VFXGroup GridDecoratorAppearVFX::GetClosestVFX(GridDecoratorType decoratorType, std::uint8_t life) const {
    return FindDecoratorVFX(data, decoratorType, life);
}

VFXGroup GridDecoratorBreakVFX::GetClosestVFX(GridDecoratorType decoratorType, std::uint8_t life) const {
    return FindDecoratorVFX(data, decoratorType, life);
}

} // namespace varelon
