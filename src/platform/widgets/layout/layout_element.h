#pragma once

#include "platform/widgets/ui_rect.h"

#include <optional>

namespace varelon {

/// What a rectangle asks of a layout along one axis.
struct LayoutRequest {
    float min = 0;
    float preferred = 0;
    /// Its share of the room that is left once all have what they prefer.
    float flexible = 0;
};

/// The request of the node's layout group or else of its graphic, overridden by its LayoutElement.
LayoutRequest RequestOf(const UiRect& rect, Axis axis);

/// Overrides what its node asks of a layout. What is left unset is not overridden.
class LayoutElement final : public Component {
public:
    struct Lengths {
        std::optional<float> min;
        std::optional<float> preferred;
        std::optional<float> flexible;
    };

    Lengths width;
    Lengths height;

    /// The parent's layout group leaves this node alone, as it does an inactive one.
    bool ignoreLayout = false;

private:
    void OnAttach() override;
};

} // namespace varelon
