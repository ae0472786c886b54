#pragma once

#include "platform/render/drawing/draw_state.h"

namespace varelon {

/// Outside its node's rectangle, nothing at or below that node is drawn or hit.
class RectMask final : public DrawModifier {
public:
    void Modify(DrawState& state) const override;

private:
    void OnAttach() override;
};

} // namespace varelon
