#pragma once

#include "platform/render/drawing/drawable.h"
#include "platform/widgets/ui_rect.h"

namespace varelon {

/// What is drawn in a UI rectangle, tinted by `color`. A new kind overrides Draw.
class Graphic : public Drawable {
public:
    UiRect& GetRect() const {
        return *rect;
    }

    /// The length that it would like from a layout. A height is asked for once the width is settled.
    virtual float PreferredLength(Axis /*axis*/) const {
        return 0;
    }

    /// Whether its rectangle stops the pointer, under a canvas. Its colour is of no account, so a clear image
    /// makes an unseen area to tap.
    bool takesHits = true;

private:
    void OnAttach() final {
        rect = &UiRect::Of(GetNode());
    }

    UiRect* rect = nullptr;
};

} // namespace varelon
