/*
 * Waits once after the start, then moves the content so that the chosen level's point comes into
 * place.
 */
#include "ui/map/local_level_scroll.h"

#include "platform/engine/node.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/ui_rect.h"

namespace varelon {

void LocalLevelScroll::Start() {
    StartSequence(SnapAfterDelay());
}

Sequence LocalLevelScroll::SnapAfterDelay() {
    co_await Seconds(kDelaySeconds);
    // Level 7 gives the target (0, 70).
    _go = {0, static_cast<float>(levelNum) * 10};
    SnapTo(_go);
}

void LocalLevelScroll::SnapTo(Vec2 target) {
    ScrollView* view = scrollRect.Get();
    UiRect* content = contentPanel.Get();
    if (!view || !content) return;
    const auto* viewRect = view->GetNode().Get<UiRect>();
    if (!viewRect) return;
    // Places must be current before one is read.
    Canvas::FitAll();
    // With the content at (0, -200) in the view's own space and a target of (0, 70), the content
    // is anchored at (0, -270).
    const Vec2 contentInView = viewRect->WorldToLocal(Vec2(content->GetNode().WorldPosition()));
    content->SetAnchoredPosition(contentInView - target);
}

} // namespace varelon
