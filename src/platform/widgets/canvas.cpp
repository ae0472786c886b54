#include "platform/widgets/canvas.h"

#include "platform/engine/engine.h"
#include "platform/engine/input/screen.h"
#include "platform/library/run_state.h"
#include "platform/render/camera.h"
#include "platform/widgets/layout/layout_system.h"
#include "platform/widgets/pointer/pointer_router.h"
#include "platform/widgets/rect_mask.h"
#include "platform/widgets/ui_rect.h"

namespace varelon {
namespace {

std::vector<Handle<Canvas>>& AllCanvases() {
    return RunState<std::vector<Handle<Canvas>>>();
}

/// The side that the screen limits is exactly its least length, with no rounding error.
Vec2 SizeFor(Vec2 screen) {
    constexpr Vec2 kLeast = Canvas::kLeastSize;
    return glm::max(kLeast, Vec2(kLeast.y * screen.x / screen.y, kLeast.x * screen.y / screen.x));
}

} // namespace

std::vector<Canvas*> Canvas::Roots() {
    std::vector<Canvas*> roots;
    for (const auto& canvas : AllCanvases()) {
        if (canvas && canvas->IsRunning() && canvas->IsRoot()) roots.push_back(canvas.Get());
    }
    return roots;
}

void Canvas::FitAll() {
    // By index: whoever listens to a size may add a canvas.
    const auto& canvases = AllCanvases();
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        if (canvases[i] && canvases[i]->IsRunning()) canvases[i]->Fit();
    }
}

bool Canvas::IsRoot() const {
    const Node* parent = GetNode().Parent();
    return !parent || !parent->GetInParents<Canvas>();
}

void Canvas::Modify(DrawState& state) const {
    if (!overrideSorting && state.unit) return;
    state.unit = sorting;
    state.clip.reset();

    // A mask on this very node is lifted with it, whichever of the two was added first.
    const auto* mask = GetNode().Get<RectMask>();
    if (mask && mask->IsRunning()) mask->Modify(state);
}

void Canvas::OnAttach() {
    std::erase(AllCanvases(), Handle<Canvas>());
    AllCanvases().emplace_back(*this);

    Engine::Current().System<PointerRouter>();
    Engine::Current().System<LayoutSystem>();
    Screen::Changed().Add(*this, &Canvas::Fit);
    Camera::TookOver().Add(*this, &Canvas::Fit);
    Fit();
}

void Canvas::OnParentChanged() {
    Fit();
}

void Canvas::OnEnable() {
    Fit();
}

void Canvas::Fit() {
    Node& self = GetNode();
    if (!IsRoot()) {
        // A root that came under another canvas goes on covering what it is in.
        if (!std::exchange(coversView, false)) return;
        self.SetScale(1);
        UiRect::Of(self).Stretch();
        return;
    }

    const Vec2 screen = Screen::Size();
    if (screen.x <= 0 || screen.y <= 0) return;
    coversView = true;

    const Vec2 size = SizeFor(screen);
    const Affine fromWorld = self.Parent() ? self.Parent()->ToWorld().Inverse() : Affine();
    const Rect view = fromWorld.MapBounds(Camera::Main().View());
    self.SetScale(view.Size() / size);
    UiRect::Of(self).Center(size, view.Center());
}

} // namespace varelon
