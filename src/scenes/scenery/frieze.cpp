/*
 * Lays copies of a pattern side by side across its node and slides them by the drift each frame,
 * treating every child of the node as a copy.
 */
#include "scenes/scenery/frieze.h"

#include "platform/engine/clock.h"
#include "platform/widgets/ui_rect.h"

#include <cmath>

namespace varelon {

Frieze::Frieze(NodeBuilder pattern, float period, float drift)
    : pattern(std::move(pattern)), period(period), drift(drift) {}

void Frieze::OnEnable() {
    Cover();
}

void Frieze::LateUpdate() {
    // The remainder keeps the shift within half a period of zero. With a period of 100, a shift of
    // 51 becomes -49, which looks the same because the copies are 100 apart.
    shift = std::remainder(shift + drift * Clock::UnscaledDelta(), period);
    Cover();
}

void Frieze::Cover() {
    Node& node = GetNode();
    const auto eachSide = static_cast<std::size_t>(std::ceil(UiRect::Of(node).Size().x / 2 / period));
    // The count stays odd and only grows. A width of 1000 with a period of 300 gives 2 each side,
    // so 5 copies, enough even at the largest shift.
    while (node.Children().size() < 2 * eachSide + 1) {
        node.AddChild("Pattern", [this](Node& copy) {
            UiRect::Of(copy).Center({period, 0});
            pattern(copy);
        });
    }

    float x = shift - period * static_cast<float>(node.Children().size() - 1) / 2;
    for (const auto& copy : node.Children()) {
        copy->SetPosition(Vec2(x, 0));
        x += period;
    }
}

} // namespace varelon
