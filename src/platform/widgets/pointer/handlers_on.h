#pragma once

#include "platform/engine/node.h"

#include <vector>

namespace varelon {

/// The running components of a node that implement a handler interface. Internal to pointer routing.
template <class Handler>
std::vector<Handle<Handler>> HandlersOn(const Node& node) {
    std::vector<Handle<Handler>> handlers;
    for (const auto& component : node.Components()) {
        auto* handler = dynamic_cast<Handler*>(component.get());
        if (handler && component->IsRunning()) handlers.emplace_back(*handler, *component);
    }
    return handlers;
}

/// Those of the node and of its ancestors, nearest first.
template <class Handler>
std::vector<Handle<Handler>> HandlersFrom(const Node& node) {
    std::vector<Handle<Handler>> handlers;
    for (const Node* level = &node; level; level = level->Parent()) {
        std::ranges::move(HandlersOn<Handler>(*level), std::back_inserter(handlers));
    }
    return handlers;
}

} // namespace varelon
