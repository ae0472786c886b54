/*
 * Ends a failed AssetLink::Get by throwing a logic_error that names the asset and the wanted
 * class.
 */
#include "content/assets/asset_link.h"

#include <fmt/format.h>

#include <stdexcept>

namespace varelon {

void detail::RefuseLinkedAsset(const Asset& target, TypeId wanted) {
    throw std::logic_error(
        fmt::format("The asset \"{}\" is linked as a {}, which it is not.", target.Name(), wanted.Name()));
}

} // namespace varelon
