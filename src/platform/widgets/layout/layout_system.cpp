#include "platform/widgets/layout/layout_system.h"

#include "platform/library/log.h"
#include "platform/library/scope_exit.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/layout/layout_controller.h"

#include <algorithm>

namespace varelon {
namespace {

int DepthOf(const Node& node) {
    return node.Parent() ? DepthOf(*node.Parent()) + 1 : 0;
}

} // namespace

void LayoutSystem::Add(LayoutController& controller) {
    controllers.emplace_back(controller);
}

void LayoutSystem::Layout() {
    // Whoever listens to a size may ask for a layout in the middle of this one.
    if (std::exchange(layingOut, true)) return;
    const ScopeExit done([this] { layingOut = false; });

    Canvas::FitAll();
    OrderTurns();
    for (const Axis axis : kBothAxes) {
        for (const Turn& turn : turns) {
            LayoutController& controller = *controllers[turn.controller];
            Log::CatchAll(controller.ClassName(), [&] { controller.Arrange(axis); });
        }
    }
}

void LayoutSystem::OrderTurns() {
    std::erase_if(controllers, [](const auto& controller) { return !controller; });

    turns.clear();
    for (std::size_t i = 0; i < controllers.size(); ++i) {
        const LayoutController& controller = *controllers[i];
        if (controller.IsRunning())
            turns.push_back({DepthOf(controller.GetNode()), !controller.SizesItself(), i});
    }
    std::ranges::sort(turns);
}

} // namespace varelon
