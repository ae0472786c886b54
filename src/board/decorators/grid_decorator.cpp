/*
 * Packs a decorator's type and life into one byte, splits such a byte again, and tests a decorator
 * against one type or a set of type flags.
 */
#include "board/decorators/grid_decorator.h"

namespace varelon {

std::uint8_t IGridDecorator::PackData() const {
    return GridDecoratorExtensions::PackDecoratorData(DecoratorType(), Life());
}

bool GridDecoratorExtensions::IsType(const IGridDecorator& decorator, GridDecoratorType type) {
    return decorator.DecoratorType() == type || HasAny(decorator.DecoratorType(), type);
}

std::uint8_t GridDecoratorExtensions::PackDecoratorData(GridDecoratorType type, std::uint8_t life) {
    return static_cast<std::uint8_t>((ToUnderlying(type) * 8) | life);
}

void GridDecoratorExtensions::UnpackDecoratorData(std::uint8_t packed, GridDecoratorType& type,
                                                  std::uint8_t& life) {
    // Byte 19 gives type 19 >> 3 = 2 and life 19 & 7 = 3.
    type = static_cast<GridDecoratorType>((packed >> 3) & 31);
    life = packed & 7;
}

} // namespace varelon
