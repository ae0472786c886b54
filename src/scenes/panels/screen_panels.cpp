/*
 * Describes the screen layer as named templates, each with a builder that fills a fresh node when
 * the template is made. RegisterScreenTemplates ties names to builders, and ScreenInstaller refers
 * to two of them, the loading panel and the screen controller, by the same names. The controller's
 * builder adds the dialog, the connection cover and the story panel beneath it. The dialog in turn
 * refers by name to the templates of its rows and buttons. Builders add the components and fill in
 * their fields, while the animators take care of showing and easing.
 */
#include "scenes/panels/screen_panels.h"

#include "content/localization/components/localized_string.h"
#include "core/notifications/notification_button.h"
#include "core/notifications/notification_requirement.h"
#include "platform/engine/templates.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/ui_group.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/layers.h"
#include "scenes/story/story_panel.h"
#include "ui/dialogs/connection_notification_panel.h"
#include "ui/dialogs/loader_panel.h"
#include "ui/dialogs/loading_panel.h"
#include "ui/dialogs/notification_panel.h"
#include "ui/screens/panel_sounds.h"
#include "ui/screens/screen_controller.h"

#include <numbers>

namespace varelon {
namespace {

// Each of these names is used twice, once to register a template and once to refer to it, so both
// places must go on sharing the constant.
constexpr const char* kLoadingPanelTemplate = "LoadingPanel";
constexpr const char* kScreenControllerTemplate = "ScreenController";
constexpr const char* kRequirementTemplate = "NotificationRequirement";
constexpr const char* kGreenOptionTemplate = "NotificationGreenOption";
constexpr const char* kRedOptionTemplate = "NotificationRedOption";

constexpr Vec2 kOptionSize{480, 144};

Node& Looping(Node& node, AnimationClip clip) {
    return Animated(node, std::move(clip.Loop()));
}

/// Closed, then opening with a fade and a bounce of the part that matters, and closing again. The node
/// stays active; its child `shown` is switched. It takes no input on its way out.
void AddFadeStates(Node& node, Node& shown, Node& bounced, float closedScale) {
    auto& group = shown.Add<UiGroup>();
    const Callback<void(float)> fade(group, [&group](float alpha) { group.alpha = alpha; });
    // Makes a callback for the clips to run later. The flag is captured by value because the outer
    // call has long returned by then.
    const auto takeInput = [&group](bool takes) {
        return Callback<>(group, [&group, takes] { group.blocksInput = takes; });
    };

    auto& animator = node.Add<Animator>();
    // The fades run on unscaled time, so they go on even when the game's clock is slowed or
    // stopped.
    animator.unscaledTime = true;
    animator.AddState("Closed", AnimationClip().Hide(shown));
    animator.AddState("Open", AnimationClip()
                                  .Show(shown)
                                  .Call(0, takeInput(true))
                                  .Value(fade, {{0, 0}, {0.18f, 1, Ease::Out}})
                                  .Scale(bounced, {{0, closedScale}, {0.4f, 1, Ease::OutBack}}));
    // This clip only fades and shrinks. The node is hidden by the Closed state, which follows when
    // the clip ends after 0.2 seconds.
    animator.AddState("Closing", AnimationClip()
                                     .Call(0, takeInput(false))
                                     .Value(fade, {{0, 1}, {0.2f, 0, Ease::In}})
                                     .Scale(bounced, {{0, 1}, {0.2f, closedScale, Ease::In}}));

    // A Dismiss that comes when nothing is open leads back to Closed, without playing the closing
    // clip.
    animator.AddTransition({.from = "Closed", .to = "Closed", .trigger = "Dismiss"});
    // No starting state is named, so a panel that is still closing can be presented again at once.
    // Open then restores the input that Closing took away.
    animator.AddTransition({.to = "Open", .trigger = "Present"});
    animator.AddTransition({.from = "Open", .to = "Closing", .trigger = "Dismiss"});
    animator.AddTransition({.from = "Closing", .to = "Closed", .atEnd = true});
}

/// Fruit of the orchard going round, each one swelling in its turn.
Node& Spinner(Kit& kit, float radius, float iconSize) {
    constexpr const char* kIcons[] = {"star", "heart", "gem", "star", "heart", "gem"};
    constexpr float kLap = 2.4f;
    constexpr int kCount = std::size(kIcons);

    // The side leaves room for whole icons on the circle: a radius of 100 with icons of 84 gives 2
    // * 100 + 84 = 284.
    const auto ring = kit.Box("Spinner").Size(Vec2(2 * radius + iconSize));
    for (int index = 0; index < kCount; ++index) {
        // Sine gives x and cosine gives y, so the first icon sits at the top and the rest follow
        // clockwise. With six icons they are 60 degrees apart: at radius 100 the second is at
        // about (87, 50).
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(index) / kCount;
        const auto icon = kit.Icon(fmt::format("ui/icon/{}", kIcons[index]), iconSize)
                              .At(Align::kCenter, radius * Vec2(std::sin(angle), std::cos(angle)));
        // The swells are spread evenly over the lap: 2.4 / 6 puts them 0.4 seconds apart, so the
        // third icon starts at 0.8.
        const float turn = kLap * static_cast<float>(index) / kCount;
        // Every clip is given the length of the lap. Left to its own keys, the first would end at
        // 0.6 seconds and the second at 1.0, and the loops would fall out of turn.
        ring.Add(Looping(icon, AnimationClip()
                                   .Scale(icon, {{0, 0.8f},
                                                 {turn, 0.8f},
                                                 {turn + 0.2f, 1.25f, Ease::OutBack},
                                                 {turn + 0.6f, 0.8f, Ease::InOut}})
                                   .Lasting(kLap)));
    }
    // One turn takes two laps, 4.8 seconds. It is linear and ends a full circle from its start, so
    // the loop shows no seam.
    return Looping(ring, AnimationClip().Rotation(ring, {{0, 0}, {kLap * 2, -360, Ease::Linear}}));
}

void BuildLoadingPanel(Kit& kit) {
    Node& root = kit.Root();
    root.Add<Canvas>(Layers::kLoadingOverlay);
    auto& panel = root.Add<LoadingPanel>();

    // The overlay: everything behind it is dimmed and cannot be touched.
    const auto card = kit.Frame({}, 600).At(Align::kCenter);
    card->spacing = 8;
    card.Add(Spinner(kit, 100, 84), kit.Text("$Loading_Label", Theme::kHeading).Wide().Height(90));
    const auto dimmer = kit.Box("Dimmer").Stretch().With<Image>(Theme::kDimmer.WithAlpha(0.75f));
    const auto cover = kit.Box("Cover").Stretch().Add(dimmer, card);
    // Two boxes are needed: the outer one stays active and carries the animator, and the inner one
    // is what the animator shows and hides. The panel is given the outer one.
    const auto overlay = kit.Box("Overlay").Stretch().Add(cover);
    AddFadeStates(overlay, cover, card, 0.7f);
    panel.loadingPanel = overlay.GetNode();

    // The small loader keeps to its corner and lets the pointer through.
    Node& spinner = Spinner(kit, 40, 40);
    const auto corner = kit.Box("Spinning").Size({150, 150}).Add(spinner);
    const auto mini = kit.Box("MiniLoader").Stretch().Add(corner.At(Align::kBottomRight, {-110, 130}));
    // The ring is already turned by its own looping clip. This one changes only its scale, so the
    // two do not compete.
    AddFadeStates(mini, corner, spinner, 0.3f);
    panel.miniLoader = mini.GetNode();
}

void BuildNotificationPanel(Kit& kit) {
    kit.Root().Add<Canvas>(Layers::kDialogs);
    const auto dialog = kit.Dialog<NotificationPanel>(" ");
    dialog.With<PanelSounds>();

    // The dialog's frame must contain a node named Title, from which both the header view and its
    // label are taken. The search includes inactive nodes, so the label is found even under a
    // hidden ribbon.
    Node* ribbon = dialog.GetNode().Find("Title");
    dialog->headerView = *ribbon;
    dialog->header = ribbon->GetInChildren<Label>(Search::IncludeInactive);

    // The rows and then the buttons of each dialog are made in here.
    const auto extras = kit.Column({}, Theme::kGap).Named("Extras");
    dialog.Add(kit.Text({}, Theme::kBody).Named("Message").Wide().Into(dialog->message), extras);
    // The column starts empty and serves as the parent for what the three templates below produce.
    dialog->parent = extras.GetNode();
    dialog->requirementPrefab = TemplateRef(kRequirementTemplate);
    dialog->greenOptionPrefab = TemplateRef(kGreenOptionTemplate);
    dialog->redOptionPrefab = TemplateRef(kRedOptionTemplate);
}

void BuildRequirement(Kit& kit) {
    kit.Root().Add<Label>();
    kit.Root().Add<NotificationRequirement>();
}

NodeBuilder OptionOf(Tone tone) {
    return Kit::Builder([tone](Kit& kit) {
        // The root has the fixed size and the button stretches to fill it. NotificationButton goes
        // on the button, not on the root.
        Widget(kit.Root(), UiRect::Of(kit.Root())).Size(kOptionSize);
        kit.Button("Option", {}, tone, kOptionSize).Stretch().With<NotificationButton>();
    });
}

void BuildConnectionCover(Kit& kit) {
    auto& panel = kit.Root().Add<ConnectionNotificationPanel>();
    kit.Root().Add<Canvas>(Layers::kConnectionCover);
    UiRect::Of(kit.Root()).Stretch();

    const auto frame = kit.Frame("$Notification_Connection_Header").At(Align::kCenter);
    const auto text =
        kit.Text(ConnectionNotificationPanel::kLocKeyIsReconnecting).Named("Reconnecting").Wide();
    // The panel keeps the localized string, not the bare label, so it can work with keys instead
    // of finished text.
    panel.reconnectingLabel = text.GetNode().Get<LocalizedString>();
    const auto resume = kit.Button("Resume", "$Notification_Connection_Continue").OnClick(panel, [&panel] {
        panel.DismissPanel();
    });
    panel.resumeButton = *resume;
    frame.Add(text, resume);

    const auto cover =
        kit.Box("Cover").Stretch().Add(kit.Box("Dimmer").Stretch().With<Image>(Theme::kDimmer), frame);
    cover.GetNode().Add<Animator>().AddState(
        "Open", AnimationClip().Scale(frame, {{0, 0.6f}, {0.4f, 1, Ease::OutBack}}));
    // Only the cover is hidden. The panel's own node stays active, and the cover's animator scales
    // the frame while the dimmer keeps its size.
    panel.coverPanel = cover.Hidden().GetNode();
}

void BuildScreenController(Kit& kit) {
    Node& root = kit.Root();
    root.Add<Canvas>(Layers::kPanels);
    root.Add<ScreenController>();

    // Both children bring a canvas and a layer of their own, apart from the controller's.
    root.AddChild("Notification", Kit::Builder(BuildNotificationPanel));
    root.AddChild("ConnectionCover", Kit::Builder(BuildConnectionCover));
    // It grants the story's tickets as levels are won, so it lives as long as the controller.
    BuildStoryPanel(root);
}

/// A plain panel switches its node on and off, and eases in each time it comes on.
template <class Panel>
NodeBuilder PlainCard(const char* text) {
    // The builder keeps the pointer, not a copy of the text, so the text must outlive the
    // template. The string literals passed below do.
    return Kit::Builder([text](Kit& kit) {
        kit.Root().Add<Panel>();
        kit.Root().Add<PanelSounds>();
        UiRect::Of(kit.Root()).Stretch();

        const auto card = kit.Frame({}, 640).At(Align::kCenter);
        if constexpr (std::same_as<Panel, LoaderPanel>) card.Add(Spinner(kit, 70, 64));
        card.Add(kit.Text(text).Wide());
        kit.Root().Add<Animator>().AddState(
            "Open", AnimationClip().Scale(card, {{0, 0.6f}, {0.35f, 1, Ease::OutBack}}));
    });
}

} // namespace

void RegisterScreenTemplates() {
    Templates::Register(kLoadingPanelTemplate, Kit::Builder(BuildLoadingPanel));
    Templates::Register(kScreenControllerTemplate, Kit::Builder(BuildScreenController));
    Templates::Register(kRequirementTemplate, Kit::Builder(BuildRequirement));
    Templates::Register(kGreenOptionTemplate, OptionOf(Tone::Green));
    Templates::Register(kRedOptionTemplate, OptionOf(Tone::Red));
    // These two names are written out because nothing else here refers to them.
    Templates::Register("LoaderPanel", PlainCard<LoaderPanel>("$Loader_Label"));
    Templates::Register("PromptPanel", PlainCard<PromptPanel>("$Prompt_Label"));
}

UIInstaller ScreenInstaller() {
    return {.LoadingPanelPrefab = TemplateRef(kLoadingPanelTemplate),
            .ScreenControllerPrefab = TemplateRef(kScreenControllerTemplate)};
}

} // namespace varelon
