#pragma once

#include "platform/engine/component.h"

#include <memory>
#include <vector>

namespace varelon {

class Asset;

/// Keeps assets in memory for as long as its scene or template lives.
class Preloader final : public Component {
public:
    std::vector<std::shared_ptr<const Asset>> objects;
};

} // namespace varelon
