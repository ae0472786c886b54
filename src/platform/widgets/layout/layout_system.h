#pragma once

#include "platform/engine/engine.h"

#include <vector>

namespace varelon {

class LayoutController;

/// Fits the canvases and runs the layout controllers. The first of either adds it to the engine.
/// It runs them all in every frame, which needs no marking of changes and allocates nothing: labels remember
/// their measures, and a rectangle that keeps its size troubles nobody.
class LayoutSystem final : public FrameSystem {
public:
    void Add(LayoutController& controller);

    void Layout() override;

private:
    struct Turn {
        int depth = 0;
        bool fillsItsRect = false;
        /// The index in `controllers`.
        std::size_t controller = 0;

        friend auto operator<=>(const Turn&, const Turn&) = default;
    };

    void OrderTurns();

    std::vector<Handle<LayoutController>> controllers;
    std::vector<Turn> turns;
    bool layingOut = false;
};

} // namespace varelon
