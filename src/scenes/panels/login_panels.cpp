/*
 * Builds the sign-in screen as a tree of nodes and hands the parts that change to two components
 * on it, LoginPanel and AgeGatePanel. BuildLoginPanel puts each component on its node first, and
 * the helpers then build hidden views and store nodes, labels and buttons in its fields. Clicks
 * lead back into the two components, which hold references to each other. Nothing here shows a
 * view, so what appears, and when, is left to them.
 */
#include "scenes/panels/login_panels.h"

#include "platform/widgets/canvas.h"
#include "scenes/initial_scene.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/layers.h"
#include "ui/screens/panel_sounds.h"
#include "ui/signin/age_gate_panel.h"
#include "ui/signin/login_panel.h"

namespace varelon {
namespace {

// Under the tagline, where the thumb rests.
constexpr Vec2 kChoicesPlace{0, -800};
constexpr Vec2 kKeySize{200, 144};

/// A view that swells into place each time it is shown.
Node& Rising(Node& view) {
    view.Add<Animator>().AddState("Open", AnimationClip().Scale(view, {{0, 0.7f}, {0.4f, 1, Ease::OutBack}}));
    return view;
}

/// A view of the age gate: its frame over the dimmed title, which it keeps from the pointer.
Widget<> Covering(Kit& kit, std::string name, Node& frame) {
    const auto dimmer = kit.Box("Dimmer").Stretch().With<Image>(Theme::kDimmer);
    // Only the frame swells. The dimmer keeps its full size, so the title stays covered from the
    // first moment.
    return kit.Box(std::move(name)).Stretch().Add(dimmer, Rising(frame)).Hidden();
}

Node& WelcomeView(Kit& kit) {
    // No panel is passed in: the click names just a member of LoginPanel, the component that
    // BuildLoginPanel puts on the root before it builds this view.
    const auto play =
        kit.Button("Start", "$Login_Start", Tone::Green, {560, 170}).OnClick(&LoginPanel::ProceedToAgeGate);
    const auto view = kit.Column({play}).Named("Welcome").At(Align::kCenter, kChoicesPlace).Hidden();
    return Rising(view);
}

Node& ReturningView(Kit& kit, LoginPanel& panel) {
    const auto play =
        kit.Button("Play", "$Login_Play", Tone::Green, {560, 170}).OnClick(&LoginPanel::CreateDeviceButton);

    // Only those providers that this device offers are shown, and none to the young.
    const auto facebook = kit.Button("Facebook", "$Login_Facebook", Tone::Purple, Theme::kSmallButtonSize)
                              .OnClick(&LoginPanel::LoginFacebookButton)
                              .Into(panel.facebookButton);
    const auto google = kit.Button("Google", "$Login_Google", Tone::Pink, Theme::kSmallButtonSize)
                            .OnClick(&LoginPanel::LoginGoogleButton)
                            .Into(panel.googleButton);
    const auto apple = kit.Button("Apple", "$Login_Apple", Tone::Cream, Theme::kSmallButtonSize)
                           .OnClick(&LoginPanel::LoginApple)
                           .Into(panel.signInWithAppleButton);
    const auto providers = kit.Row({facebook, google, apple}, 16).Named("Providers");
    // The row is listed as a whole, while each button also has a field of its own. Hiding the row
    // for age and hiding one button for want of its provider therefore act on different nodes, and
    // neither undoes the other.
    panel.hideWhenUnderage.emplace_back(providers.GetNode());

    // Leaving a device account would lose its progress: only a provider's account may sign out.
    const auto signOut = kit.Button("SignOut", "$Login_SignOut", Tone::Red, Theme::kSmallButtonSize)
                             .OnClick(&LoginPanel::SignOutButton)
                             .Hidden();
    // This button stands outside the row of providers, so hiding that row leaves it alone.
    panel.toggleWithAccount.emplace_back(signOut.GetNode());

    // Beside the providers, so that the view still ends above the foot of the screen.
    const auto accountChoices = kit.Row({providers, signOut}, 16).Named("Account");
    const auto view = kit.Column({play, accountChoices}, 20)
                          .Named("Returning")
                          .At(Align::kCenter, kChoicesPlace + Vec2(0, -20))
                          .Hidden();
    return Rising(view);
}

Node& Keypad(Kit& kit) {
    const auto grid = kit.Grid(kKeySize, 3);
    grid->spacing = {16, 14};
    // The grid fills in the order of adding, three to a row: 1 to 9 take three rows, and the last
    // holds the blank, 0 and backspace. Without the blank, 0 would slide under 7.
    for (const char* digit : {"1", "2", "3", "4", "5", "6", "7", "8", "9"}) {
        grid.Add(kit.Button(fmt::format("Digit{}", digit), digit, Tone::Cream, kKeySize)
                     .OnClick(&AgeGatePanel::AppendDigit, std::string(digit)));
    }
    grid.Add(kit.Box("Blank").Size(kKeySize));
    grid.Add(kit.Button("Digit0", "0", Tone::Cream, kKeySize)
                 .OnClick(&AgeGatePanel::AppendDigit, std::string("0")));
    grid.Add(kit.IconButton("Backspace", "ui/glyph/left", Tone::Purple, kKeySize.x)
                 .OnClick(&AgeGatePanel::Backspace));
    return grid;
}

Node& AgeQuestion(Kit& kit, AgeGatePanel& gate) {
    const auto placeholder =
        kit.Text("$AgeGate_Placeholder", Theme::kHeading.Sized(80)).Named("Placeholder").Wide().Height(110);
    placeholder->color = Theme::kFaded;
    // It shares the well and the height of 110 with the placeholder and starts hidden, so that
    // showing one in place of the other does not move the keypad below.
    const auto typed = kit.Text({}, Theme::kHeading.Sized(96)).Named("Age").Wide().Height(110).Hidden();
    gate.placeholderLabel = *placeholder;
    gate.ageLabel = *typed;

    const auto next = kit.Button("Continue", "$AgeGate_Continue", Tone::Green)
                          .OnClick(&AgeGatePanel::ContinueFlow)
                          .Into(gate.continueButton);
    // No age is typed yet, so the button starts disabled. The gate holds it in continueButton and
    // can enable it from there.
    next->SetInteractable(false);

    const auto frame = kit.Frame("$AgeGate_Header").At(Align::kCenter, {0, -60});
    frame.Add(kit.Text("$AgeGate_Question").Wide(), kit.Well({placeholder, typed}), Keypad(kit), next);
    // The gate keeps the whole covering view, not just the frame, so the dimmer comes and goes
    // with the question.
    return Covering(kit, "AgeQuestion", frame).Into(gate.ageGate);
}

// Makes the choice first and completes the flow second, so that the flow ends with the choice
// already made. Both buttons of the privacy view come through here: Confirm passes true and
// AllowAll passes false.
void ChooseAndComplete(AgeGatePanel& gate, bool optIn) {
    if (optIn) {
        gate.OptInSelection();
    } else {
        gate.NoPrivacySelection();
    }
    gate.CompleteFlow();
}

Node& PrivacyChoice(Kit& kit, AgeGatePanel& gate) {
    const auto toggle = kit.Switch("OptIn").Into(gate.optInToggle);
    const auto setting = kit.ListRow(
        {kit.Text("$Privacy_OptIn", Theme::kBody.Aligned(HorizontalAlign::Left)).Width(540), toggle});

    // The closure keeps a reference to the gate, which sits on the node that this view is built
    // under.
    const auto confirm = kit.Button("Confirm", "$Privacy_Confirm", Tone::Green).OnClick(gate, [&gate] {
        ChooseAndComplete(gate, true);
    });
    const auto allowAll = kit.Button("AllowAll", "$Privacy_AllowAll", Tone::Purple, Theme::kSmallButtonSize)
                              .OnClick(gate, [&gate] { ChooseAndComplete(gate, false); });

    const auto frame = kit.Frame("$Privacy_Header").At(Align::kCenter, {0, -60});
    frame.Add(kit.Text("$Privacy_Description").Wide(), setting, confirm, allowAll);
    return Covering(kit, "PrivacyChoice", frame).Into(gate.normalFlow);
}

} // namespace

void BuildLoginPanel(Kit& kit) {
    Node& root = kit.Root();
    root.Add<Canvas>(Layers::kLogin);
    UiRect::Of(root).Stretch();
    auto& panel = root.Add<LoginPanel>();
    root.Add<PanelSounds>();
    panel.music = kTitleMusic;

    panel.initialFlowPanel = WelcomeView(kit);
    panel.returningFlowPanel = ReturningView(kit, panel);

    // The gate has a child node to itself, which stays active while its two views are hidden. It
    // is added after the sign-in views and stretched over the same area.
    Node& gateNode = root.AddChild("AgeGate");
    UiRect::Of(gateNode).Stretch();
    auto& gate = gateNode.Add<AgeGatePanel>();
    gate.loginPanel = panel;
    panel.ageGatePanel = gate;

    // A second kit, rooted at the gate's node, makes the next two views children of the gate
    // instead of the sign-in panel. The gate must exist by now, since both helpers write to its
    // fields.
    Kit gateKit(gateNode);
    AgeQuestion(gateKit, gate);
    PrivacyChoice(gateKit, gate);
}

} // namespace varelon
