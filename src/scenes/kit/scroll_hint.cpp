/*
 * Recomputes the thumb of a scroll view at every late update.
 */
#include "scenes/kit/scroll_hint.h"

#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/graphics/image.h"

#include <algorithm>

namespace varelon {
namespace {

constexpr float kShortestThumb = 0.12f;

} // namespace

ScrollHint::ScrollHint(Handle<ScrollView> view, Handle<Image> thumb)
    : view(std::move(view)), thumb(std::move(thumb)) {}

void ScrollHint::LateUpdate() {
    const float inView = view->Viewport()->Size().y;
    const float whole = view->content->Size().y;
    thumb->SetEnabled(whole > inView);
    if (whole <= inView) return;

    const float length = std::max(inView / whole, kShortestThumb);
    // With 300 in view of 1200 the length is 0.25, and position 1 puts the bottom at 0.75. The
    // clamp keeps the thumb on its track when scrolling overshoots.
    const float bottom = std::clamp(view->NormalizedPosition().y, 0.0f, 1.0f) * (1 - length);
    thumb->GetRect().SetAnchors({0, bottom}, {1, bottom + length});
}

} // namespace varelon
