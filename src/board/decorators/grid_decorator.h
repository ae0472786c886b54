#pragma once

#include "board/tiles/tile_type.h"
#include "core/math/int2.h"
#include "platform/library/handle.h"

#include <cstdint>

namespace varelon {

class IGridDecorator;

/// What the board asks of the view that shows one grid decorator.
class IGridDecoratorGraphic {
public:
    virtual ~IGridDecoratorGraphic() = default;

    /// Shows this decorator, at its life, from now on.
    virtual void SetParent(IGridDecorator& decorator) = 0;
    /// Whether it has a fog picture among its parts.
    virtual bool HasFogPicture() const = 0;
    /// 0 with tiles on both sides, 1 with none, 2 with one only on the left, 3 with one only on the right.
    virtual void SetFogSize(int size) = 0;
    /// Stops showing and goes back to its pool.
    virtual void Cleanup() = 0;
};

/// Something that lies on a cell rather than on a tile, so it stays while tiles fall through: the glaze
/// (`Barrier`) or the fog. Pooled, like tiles, until the board scene ends.
class IGridDecorator : public Owner {
public:
    virtual GridDecoratorType DecoratorType() const = 0;
    /// The cell it is anchored at.
    virtual Int2 Position() const = 0;
    /// Hits left.
    virtual std::uint8_t Life() const = 0;

    bool IsBroken() const {
        return Life() == 0;
    }

    virtual IGridDecoratorGraphic* Graphic() const = 0;
    virtual void SetPosition(Int2 cell) = 0;
    /// Whether it covers the cell.
    virtual bool TestHit(Int2 cell) const = 0;
    virtual void SetGraphic(IGridDecoratorGraphic* graphic) = 0;
    virtual void SetLife(std::uint8_t life) = 0;
    /// Takes one hit. True when this hit broke it.
    virtual bool Break() = 0;
    /// Gives it back to its pool.
    virtual void Cleanup() = 0;

    /// Type in bits 3-7, life in bits 0-2.
    std::uint8_t PackData() const;
};

/// The packed byte of a grid decorator, as the level editor and the graphic database keep it.
namespace GridDecoratorExtensions {

bool IsType(const IGridDecorator& decorator, GridDecoratorType type);
/// type × 8 OR life: only lives 0-7 come back unchanged.
std::uint8_t PackDecoratorData(GridDecoratorType type, std::uint8_t life);
void UnpackDecoratorData(std::uint8_t packed, GridDecoratorType& type, std::uint8_t& life);

} // namespace GridDecoratorExtensions

} // namespace varelon
