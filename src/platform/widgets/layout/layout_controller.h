#pragma once

#include "platform/widgets/ui_rect.h"

namespace varelon {

/// Fits the canvases and runs every layout, as happens anyway before each frame is drawn.
/// For code that needs the result at once. Only what is active takes part.
void LayOutNow();

/// A component that sizes its own rectangle or places its children, in every frame while it runs; so its
/// settings are plain fields. All widths are settled before any height, and parents before their children.
class LayoutController : public Component {
public:
    UiRect& GetRect() const {
        return *rect;
    }

    virtual void Arrange(Axis axis) = 0;

    /// On one node, what sizes the rectangle comes before what fills it.
    virtual bool SizesItself() const {
        return false;
    }

private:
    void OnAttach() final;

    UiRect* rect = nullptr;
};

} // namespace varelon
