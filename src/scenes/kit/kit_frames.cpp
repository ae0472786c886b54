#include "platform/engine/component.h"
#include "platform/widgets/layout/content_fitter.h"
#include "platform/widgets/ui_group.h"
#include "platform/widgets/ui_rect.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/stacked_title.h"

#include <algorithm>

namespace varelon {
namespace {

constexpr float kOpenSeconds = 0.38f;
/// What a dialog keeps clear around its frame: the title's ribbon and the close button stand out of it.
constexpr Vec2 kLeastRoom{80, 280};

/// Shrinks a dialog whose frame is taller or wider than the screen, so that a squat window still shows it
/// whole, title and buttons and all. Its own rectangle is the canvas; the frame is its one child.
class KeepInView final : public Component {
public:
    explicit KeepInView(Node& frame) : frame(UiRect::Of(frame)) {}

private:
    void LateUpdate() override {
        const UiRect* shown = frame.Get();
        if (!shown) return;
        const Vec2 room = UiRect::Of(GetNode()).Size() - kLeastRoom;
        const Vec2 size = shown->Size();
        float scale = 1;
        if (size.x > room.x && size.x > 0) scale = std::min(scale, room.x / size.x);
        if (size.y > room.y && size.y > 0) scale = std::min(scale, room.y / size.y);
        if (GetNode().Scale().x != scale) GetNode().SetScale(scale);
    }

    Handle<UiRect> frame;
};
constexpr float kCloseSeconds = 0.22f;

void AddDialogStates(Animator& animator, UiGroup& dialog, Node& frame, bool opensAtOnce) {
    const Callback<void(float)> fade(dialog, [&dialog](float alpha) { dialog.alpha = alpha; });
    const auto takeInput = [&dialog](bool takes) {
        return Callback<>(dialog, [&dialog, takes] { dialog.blocksInput = takes; });
    };

    const auto open = AnimationClip()
                          .Show(dialog.GetNode())
                          .Call(0, takeInput(true))
                          .Value(fade, {{0, 0}, {0.16f, 1, Ease::Out}})
                          .Scale(frame, {{0, 0.6f}, {0.22f, 1.06f, Ease::Out}, {kOpenSeconds, 1}});
    // It takes no second tap on its way out.
    const auto closing =
        AnimationClip()
            .Call(0, takeInput(false))
            .Value(fade, {{0.06f, 1}, {kCloseSeconds, 0, Ease::In}})
            .Scale(frame, {{0, 1}, {0.07f, 1.04f, Ease::Out}, {kCloseSeconds, 0.7f, Ease::In}});

    // An animator starts in its first state.
    if (opensAtOnce) animator.AddState("Open", open);
    animator.AddState("Closed", AnimationClip().Hide(dialog.GetNode()));
    if (!opensAtOnce) animator.AddState("Open", open);
    animator.AddState("Closing", closing);

    // Dismissing what is closed already must neither show it nor leave the trigger for the next time.
    animator.AddTransition({.from = "Closed", .to = "Closed", .trigger = "Dismiss"});
    animator.AddTransition({.to = "Open", .trigger = "Present"});
    animator.AddTransition({.to = "Closing", .trigger = "Dismiss"});
    animator.AddTransition({.from = "Closing", .to = "Closed", .atEnd = true});
}

} // namespace

Node& Kit::MakeDialog(std::string title, const DialogOptions& options) {
    UiRect::Of(root).Stretch();

    const auto dimmer = Box("Dimmer").Stretch().With<Image>(Theme::kDimmer);
    const auto frame = Frame(std::move(title), options.width);
    CoversTitlesBelow(frame);
    const auto room = Box("Room").Stretch().Add(frame).With<KeepInView>(frame.GetNode());
    Node& dialog = Box("Dialog").Stretch().Add(dimmer, room);

    auto& animator = root.Add<Animator>();
    animator.unscaledTime = true;
    AddDialogStates(animator, dialog.Add<UiGroup>(), frame, options.opensAtOnce);
    return frame;
}

Widget<VerticalLayout> Kit::Frame(std::string title, float width) {
    const auto shadow = Plate(SpriteRef("ui/shadow"), {-64, -44, -64, -84});
    const auto paper = Plate(SpriteRef("ui/panel"));
    paper->takesHits = true;

    const auto frame = Column({shadow, paper}).Named("Frame").Width(width).With<ContentFitter>();
    frame->padding = {64, 64, 64, 76};
    if (title.empty()) return frame;

    frame->padding.top = 124;
    const auto ribbon = Title(std::move(title)).Width(width - 200).At(Align::kTop, {0, -4});
    ribbon.GetNode().Add<StackedTitle>(ribbon.GetNode().Add<UiGroup>());
    return frame.Add(ribbon);
}

Widget<Button> Kit::CloseButton() {
    return IconButton("Close", "ui/glyph/close", Tone::Purple, 116).At(Align::kTopRight, {-30, -36});
}

} // namespace varelon
