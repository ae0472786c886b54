#pragma once

#include "platform/render/drawing/draw_state.h"

#include <vector>

namespace varelon {

/// Makes its subtree UI: drawn as one unit in tree order, and hit by the pointer in that same order.
///
/// A root canvas (one with no canvas above it) moves, scales and sizes its node to cover the main camera's
/// view, so it stays still on the screen whatever the camera does. It does so at once when it is added or
/// enabled, when the screen changes and when another camera takes over; it follows a camera that moves or
/// zooms before every frame is drawn.
///
/// A nested canvas lifts its subtree to a place of its own in that order, and out of the masks above it. It
/// can be added, disabled and removed at any time.
class Canvas final : public DrawModifier {
public:
    /// A root canvas has at least this many units, and more in the direction in which the screen has room.
    static constexpr Vec2 kLeastSize{1080, 1920};

    /// The running root canvases.
    static std::vector<Canvas*> Roots();

    /// For when the camera was moved or zoomed and UI positions are needed in the same frame.
    static void FitAll();

    explicit Canvas(Sorting sorting = {SortingLayer::UI, 0}) : sorting(sorting) {}

    bool IsRoot() const;

    void Modify(DrawState& state) const override;

    Sorting sorting;

    /// While this is off, a nested canvas changes nothing.
    bool overrideSorting = true;

private:
    void OnAttach() override;
    void OnParentChanged() override;
    void OnEnable() override;

    void Fit();

    bool coversView = false;
};

} // namespace varelon
