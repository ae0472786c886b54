/*
 * Raises the logic_error with which a Widget's wiring stops when the component it looks for is
 * missing.
 */
#include "scenes/kit/widget.h"

#include <fmt/format.h>

#include <stdexcept>

namespace varelon::detail {

void ThrowUnwired(const Node& node, std::string_view className) {
    throw std::logic_error(
        fmt::format("\"{}\" is wired to a {}, but none has been added.", node.Path(), className));
}

} // namespace varelon::detail
