#include "scenes/story/dialog_looks.h"

#include "content/localization/components/localized_string.h"
#include "core/tween/lerp_tool.h"
#include "flow/tutorials/dialog_display_installer.h"
#include "platform/engine/scene.h"
#include "platform/engine/templates.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/ui_group.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/layers.h"
#include "ui/dialogs/dialog_actor_display.h"
#include "ui/dialogs/dialog_display.h"

#include <fmt/format.h>

#include <string>

namespace varelon {
namespace {

/// "SoundEffectData/StoryDialogOpen" and "SoundEffectData/StoryDialogAdvance".
constexpr const char* kOpenSound = "63578072229144ec85b13a0190bb5018";
constexpr const char* kAdvanceSound = "c83941a996434fd68ec7000fa87f0a17";

/// Where the cast stands: their feet this far above the foot of the screen, and their bubbles above them.
constexpr float kStageHeight = 300;
constexpr float kBubbleHeight = 650;
constexpr float kBubbleWidth = 640;
constexpr float kTitleSeconds = 2.6f;

constexpr const char* kFaces[] = {
    "pibbo-happy", "pibbo-worried", "pibbo-surprised", "nana-happy",    "nana-thinking",  "nana-surprised",
    "baron-smug",  "baron-angry",   "baron-sulky",     "countess-smug", "countess-angry", "countess-sulky",
};

LerpToolItem& Item(LerpTool& tool, Node& target, LerpToolProperty property, Curve curve) {
    return tool.items.emplace_back(target, property, std::move(curve));
}

/// A face of the cast: the portrait, which slides in, breathes and leans in to speak, and the bubble that
/// flies in from its side while it speaks.
void BuildActor(Kit& kit, const std::string& face) {
    Node& root = kit.Root();
    UiRect::Of(root).SetAnchors(Align::kCenter, Align::kCenter).SetSize({0, 0});
    auto& display = root.Add<DialogActorDisplay>();

    const auto portrait = kit.Box("Portrait").Size({560, 640});
    UiRect::Of(portrait).SetAnchors(Align::kCenter, Align::kCenter).SetPivot({0.5f, 0});
    const auto picture = kit.Picture("cast/" + face).Stretch();
    portrait.Add(picture);
    picture->GetRect().SetPivot({0.5f, 0});
    // Breathing, so that even a listener looks alive.
    picture.GetNode().Add<Animator>().AddState(
        "Playing",
        AnimationClip().Stretch(picture, {{0, {1, 1}}, {1.1f, {1.02f, 0.975f}}, {2.2f, {1, 1}}}).Loop());

    const auto bubble = kit.Frame({}, kBubbleWidth).Named("Bubble").With<UiGroup>(0);
    const auto text = kit.Text("", Theme::kBody).Named("Speech").Wide();
    text.GetNode().Add<LocalizedString>(std::string());
    // Its point, towards the speaker below.
    const auto tail = kit.Picture("story/bubble-tail");
    tail->GetRect().SetPivot({0.5f, 1});
    bubble.Add(text, tail);
    tail.At(Align::kBottom, {0, 14});
    UiRect::Of(bubble).SetAnchors(Align::kCenter, Align::kCenter).SetPivot({0.5f, 0});

    // Speaking: the bubble flies in from the side, and the portrait brightens and grows a little.
    auto& speaking = root.Add<LerpTool>();
    speaking.animName = "Speak";
    speaking.animDuration = 0.32f;
    Item(speaking, bubble, LerpToolProperty::Position2D, Curve(Ease::OutBack)).animStartPosition =
        Vec3(-DialogActorDisplay::kOffScreenX, kBubbleHeight, 0);
    LerpToolItem& fade = Item(speaking, bubble, LerpToolProperty::CanvasGroupAlpha, Curve(Ease::Out));
    fade.animStartAlpha = 0;
    fade.animEndAlpha = 1;
    LerpToolItem& grow = Item(speaking, picture, LerpToolProperty::Scale, Curve(Ease::OutBack));
    grow.animStartScale = Vec3(0.93f, 0.93f, 1);
    grow.animEndScale = Vec3(1);
    LerpToolItem& light = Item(speaking, picture, LerpToolProperty::Color, Curve(Ease::Out));
    light.animStartColor = Color(0.7f, 0.7f, 0.78f, 1);
    light.animEndColor = Color(1, 1, 1, 1);

    auto& show = root.Add<LerpTool>();
    show.animName = "Show";
    show.animDuration = 0.38f;
    Item(show, portrait, LerpToolProperty::Position2D, Curve(Ease::OutBack)).animStartPosition =
        Vec3(-DialogActorDisplay::kOffScreenX, 0, 0);

    display.ActiveAnim = speaking;
    display.ShowAnim = show;
    display.TextBox = *text.GetNode().Get<LocalizedString>();
    display.ActorAnchor = portrait.GetNode();
}

void Title(Kit& kit, DialogDisplay& display) {
    const auto ribbon = kit.Title("$dialog_ep_headline").Named("EpisodeTitle");
    const auto name = kit.Text("", Theme::kBanner.Sized(78)).Named("EpisodeName").Size({960, 200});
    name.GetNode().Add<LocalizedString>(std::string());
    const auto title = kit.Column({ribbon, name}, 20).Named("Title").With<UiGroup>(0);
    title.At(Align::kCenter, {0, 220});

    // In with a bounce, a moment to read, and away.
    auto& tween = title.GetNode().Add<LerpTool>();
    tween.animName = "Title";
    tween.animDuration = kTitleSeconds;
    LerpToolItem& fade = Item(tween, title, LerpToolProperty::CanvasGroupAlpha,
                              Curve::Smooth({{0, 0}, {0.1f, 1}, {0.85f, 1}, {1, 0}}));
    fade.animStartAlpha = 0;
    fade.animEndAlpha = 1;
    LerpToolItem& grow = Item(tween, title, LerpToolProperty::Scale,
                              Curve::Smooth({{0, 0}, {0.14f, 1.05f}, {0.22f, 1}, {1, 1}}));
    grow.animStartScale = Vec3(0.6f, 0.6f, 1);
    grow.animEndScale = Vec3(1);

    display.TitleAnim = tween;
    display.TitleTextA = *ribbon.GetNode().GetInChildren<LocalizedString>(Search::IncludeInactive);
    display.TitleTextB = *name.GetNode().Get<LocalizedString>();
}

} // namespace

DialogDisplay& AddDialogDisplay(Scene& scene) {
    Node& host = scene.Root().AddChild("DialogDisplay");
    DialogDisplay& display = DialogDisplayInstaller{host}.Install(scene);
    host.Add<Canvas>(Layers::kStoryDialog);
    UiRect::Of(host).Stretch();
    auto& layer = host.Add<UiGroup>(0);
    display.dialogLayer = layer;
    display.showDialogSound = kOpenSound;
    display.advanceDialogSound = kAdvanceSound;

    // What shows a line lies on a layer of its own, which lets taps through to a lesson that a line asks
    // for; the Skip button over it takes them all the while.
    Node& lines = host.AddChild("Lines");
    UiRect::Of(lines).Stretch();
    display.linesLayer = lines.Add<UiGroup>();
    Kit kit(lines);
    const auto dimmer =
        kit.Box("Dimmer").Stretch().With<Image>(Color::Hex(0x1b1d36, DialogDisplay::kOverlayDarkness));
    display.darkOverlay = *dimmer.GetNode().Get<Image>();

    // A glow behind the title, which the first line puts away.
    const auto backdrop = kit.Box("Backdrop").Stretch();
    const auto glow = kit.Picture("cast/title-glow").Size({1080, 1080}).At(Align::kCenter, {0, 220});
    backdrop.Add(glow);
    display.backgroundContainer = backdrop.GetNode();
    display.background = *glow;

    Title(kit, display);

    const auto actors = kit.Box("Actors").Size({0, 0}).At(Align::kBottom, {0, kStageHeight});
    display.ActorLayer = actors.GetNode();

    const auto advance = kit.Box("Advance").Stretch().With<Image>(kClear).With<Button>();
    display.AdvanceButton = *advance.GetNode().Get<Button>();

    // Its place is only where it starts: the display moves it off whatever control lies beneath.
    Kit top(host);
    const auto skip = top.Button("Skip", "$Dialog_Skip", Tone::Purple, Theme::kSmallButtonSize)
                          .OnClick(display, [&display] { display.SkipDialog(); });
    const auto skipLayer = top.Box("SkipLayer").Stretch().Add(skip);
    skip.At(Align::kTopRight, {-180, -330});
    display.CloseButtonLayer = skipLayer.GetNode();
    display.SkipButton = skip.GetNode();

    auto& show = host.Add<LerpTool>();
    show.animName = "Show";
    show.animDuration = 0.25f;
    LerpToolItem& fade = Item(show, host, LerpToolProperty::CanvasGroupAlpha, Curve(Ease::Out));
    fade.animStartAlpha = 0;
    fade.animEndAlpha = 1;
    display.ShowAnim = show;
    return display;
}

void RegisterDialogTemplates() {
    for (const char* face : kFaces) {
        Templates::Register(fmt::format("{}{}", kDialogActorTemplatePrefix, face),
                            Kit::Builder([face = std::string(face)](Kit& kit) { BuildActor(kit, face); }));
    }
}

} // namespace varelon
