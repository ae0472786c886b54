#include "scenes/kit/stacked_title.h"

#include "platform/engine/node.h"
#include "platform/library/run_state.h"
#include "platform/render/drawing/draw_state.h"
#include "platform/widgets/ui_group.h"

#include <algorithm>
#include <vector>

namespace varelon {
namespace {

/// The titles of the dialogs that are enabled now, in any scene.
std::vector<Handle<StackedTitle>>& Enabled() {
    struct Titles {
        std::vector<Handle<StackedTitle>> all;
    };
    return RunState<Titles>().all;
}

/// A dialog that fades in less than this far is on its way out, or not yet in.
constexpr float kHalfOpen = 0.5f;

} // namespace

StackedTitle::StackedTitle(UiGroup& fade) : fade(fade) {}

void StackedTitle::OnEnable() {
    Enabled().emplace_back(*this);
}

void StackedTitle::OnDisable() {
    std::erase_if(Enabled(),
                  [this](const Handle<StackedTitle>& title) { return !title || title.Get() == this; });
    if (UiGroup* group = fade.Get()) group->alpha = 1;
}

bool StackedTitle::IsShown() const {
    // Its own fade left out, which is this component's to set.
    float alpha = 1;
    for (const Node* node = GetNode().Parent(); node; node = node->Parent()) {
        if (const auto* group = node->Get<UiGroup>(); group && group->IsRunning()) alpha *= group->alpha;
    }
    return alpha >= kHalfOpen;
}

void StackedTitle::LateUpdate() {
    UiGroup* group = fade.Get();
    if (!group) return;
    const bool covered = std::ranges::any_of(Enabled(), [this](const Handle<StackedTitle>& other) {
        const StackedTitle* title = other.Get();
        return title && title != this && title->coversTitlesBelow && title->IsShown() &&
               DrawsBefore(GetNode(), title->GetNode());
    });
    group->alpha = covered ? 0 : 1;
}

void CoversTitlesBelow(Node& frame) {
    if (auto* title = frame.GetInChildren<StackedTitle>(Search::IncludeInactive))
        title->coversTitlesBelow = true;
}

} // namespace varelon
