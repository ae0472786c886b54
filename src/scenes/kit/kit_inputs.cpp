/*
 * Assembles the controls that hold a value: tabs, switch, check box, slider, dropdown and text
 * field. Each builder lays its pictures on the face from MakeControlBody, adds the control to the
 * outer node and hands the part that should sink to TapFeedback. Toggles then change their look
 * through the shown event, while the others are handed the parts they work with. Switch and
 * CheckBox run a second animator on the face, which moves the face's children and leaves the
 * face's own scale to TapFeedback.
 */
#include "platform/widgets/layout/content_fitter.h"
#include "platform/widgets/rect_mask.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/tap_feedback.h"

namespace varelon {
namespace {

constexpr Vec2 kFieldSize{520, 108};
constexpr float kOptionHeight = 104;
/// The row that is cut in half tells that there are more.
constexpr float kTallestChoices = 6.5f * kOptionHeight;
constexpr Insets kChoicesRim{14, 14, 14, 22};
constexpr TextStyle kFieldText = Theme::kBody.Sized(46).Aligned(HorizontalAlign::Left);

/// Plays one clip as the toggle goes on and another as it goes off. What appears is at rest already.
void AnimateToggle(Toggle& toggle, Node& face, AnimationClip goOn, AnimationClip goOff) {
    auto& animator = face.Add<Animator>();
    animator.unscaledTime = true;
    // From 0 plays the clip, from 1 shows its end at once.
    const auto play = [&toggle, &animator](float from) { animator.Play(toggle.IsOn() ? "On" : "Off", from); };

    // Must stay the first state, since that is where an animator starts: its call jumps to the end
    // of the clip for the toggle's present value.
    animator.AddState("Reappeared", AnimationClip().Call(0, {toggle, [play] { play(1); }}));
    animator.AddState("On", std::move(goOn));
    animator.AddState("Off", std::move(goOff));

    play(1);
    // A change while the animator is not running goes straight to the end pose.
    toggle.shown.Add(animator, [play, &animator] { play(animator.IsRunning() ? 0 : 1); });
}

Callback<void(float)> Opacity(Image& image) {
    return {image, [&image](float alpha) { image.color.a = alpha; }};
}

} // namespace

Widget<Toggle> Kit::Tab(std::string name, std::string text) {
    const auto plate = Plate({});
    const auto line = Line(std::move(text), {46}, {22, 6, 22, 18});
    const auto paint = [plate = Handle(*plate), line = Handle(*line)](bool on) {
        plate->sprite = SpriteRef(on ? "ui/tab/on" : "ui/tab/off");
        line->look = Theme::LetteringOn(on ? Tone::Pink : Tone::Cream);
    };
    // The toggle does not exist yet, so the off look is set by hand; the shown event repaints it
    // later.
    paint(false);

    const auto [node, face] = MakeControlBody(std::move(name), {260, 112});
    face.Add(plate, line);
    auto& toggle = node.Add<Toggle>();
    toggle.shown.Add(toggle, paint);
    TapFeedback::Give(toggle, face, Theme::kToggleSound).FadeWhileDisabled();
    return {node, toggle, face};
}

Widget<HorizontalLayout> Kit::Tabs(std::initializer_list<Widget<Toggle>> tabs) {
    const auto row = Row({}, 12).Named("Tabs").Wide();
    auto& group = row.GetNode().Add<ToggleGroup>();

    for (const Widget<Toggle>& tab : tabs) {
        row.Add(tab.Wide());
        tab->SetGroup(&group);
        // Only a group without a choice gets one: the first tab of a fresh row goes on, and once
        // the group reports a choice the later tabs are left as they came. An empty list leaves
        // nothing chosen.
        if (!group.Chosen()) tab->SetOnSilently(true);
    }
    return row;
}

Widget<Toggle> Kit::Switch(std::string name, bool on) {
    constexpr Vec2 kOn{40, -3};
    constexpr Vec2 kOff{-40, -3};
    const auto bed = Picture("ui/switch/off");
    const auto litBed = Picture("ui/switch/on");
    const auto knob = Picture("ui/knob");

    const auto [node, face] = MakeControlBody(std::move(name), {172, 100});
    face.Add(bed, litBed, knob);
    // The value must be in place before AnimateToggle, which shows the present one at rest.
    auto& toggle = node.Add<Toggle>(on);
    TapFeedback::Give(toggle, face, Theme::kToggleSound).FadeWhileDisabled();

    // The light is the lit bed's final opacity: 1 fades it from 0 to 1, and 0 the other way. The
    // fade ends at 0.12 s, before the knob settles at 0.22 s.
    const auto slide = [&](Vec2 from, Vec2 to, float light) {
        return AnimationClip()
            .Position(knob, {{0, from}, {0.22f, to, Ease::OutBack}})
            .Value(Opacity(*litBed), {{0, 1 - light}, {0.12f, light}});
    };
    AnimateToggle(toggle, face, slide(kOff, kOn, 1), slide(kOn, kOff, 0));
    return {node, toggle, face};
}

Widget<Toggle> Kit::CheckBox(std::string name, bool on) {
    const auto tick = Icon("ui/icon/tick", 66).At(Align::kCenter, {0, -3});

    const auto [node, face] = MakeControlBody(std::move(name), {100, 100});
    face.Add(Plate(SpriteRef("ui/field"), {4, 4, 4, 4}), tick);
    auto& toggle = node.Add<Toggle>(on);
    TapFeedback::Give(toggle, face, Theme::kToggleSound).FadeWhileDisabled();

    AnimateToggle(toggle, face, AnimationClip().Scale(tick, {{0, 0}, {0.22f, 1, Ease::OutBack}}),
                  AnimationClip().Scale(tick, {{0, 1}, {0.12f, 0, Ease::In}}));
    return {node, toggle, face};
}

Widget<Slider> Kit::Slider(std::string name) {
    const auto meter = Meter("Meter").Stretch({10, 22, 10, 22});
    const auto grip = Picture("ui/knob").At(Align::kCenter, {0, -2});
    const auto knob = Box("Knob").Add(grip);

    const auto [node, face] = MakeControlBody(std::move(name), {400, 100});
    face.Add(meter, Box("Travel").Stretch({44, 0, 44, 0}).Add(knob));
    auto& slider = node.Add<varelon::Slider>(SliderParts{.fill = *meter, .knob = *knob});
    // The slider gets the knob and TapFeedback the grip inside it, so that a press scales a node
    // the slider was not given.
    TapFeedback::Give(slider, grip, Theme::kToggleSound).FadeWhileDisabled();
    return Widget(node, slider).Wide();
}

Widget<VerticalLayout> Kit::Choices() {
    const auto list = Box("Choices").Hidden();
    list->Dock(Edge::Bottom, 0).SetPivot(Align::kTop);

    // Only the paper unfolds, so that the dropdown finds the list's full size when it looks for room.
    const auto paper = Box("Paper").With<Image>(kClear);
    list.Add(paper.Add(Plate(SpriteRef("ui/shadow"), {-56, -44, -56, -72}), Plate(SpriteRef("ui/row"))));
    paper->Stretch().SetPivot(Align::kTop).SetOffsetMin({}).SetOffsetMax({});
    auto& unfolding = paper.GetNode().Add<Animator>();
    unfolding.unscaledTime = true;
    // The only state, so it plays as the animator starts, with no trigger. The paper grows from
    // 0.3 of its height, and the pivot keeps its top edge in place.
    unfolding.AddState("Unfold",
                       AnimationClip().Stretch(paper, {{0, {1, 0.3f}}, {0.2f, {1, 1}, Ease::OutBack}}));

    const auto rows = Column({}, 0).Named("Rows").With<ContentFitter>();
    Scroll(rows, paper, kChoicesRim).ends = ScrollEnds::Clamped;
    // Three rows of 104 give 312 + 36 = 348. Ten would be 1040, which is capped at 676 for a list
    // 712 high, and the rest is reached by scrolling.
    rows->GetRect().sizeChanged.Add(*list, [&list = *list, &rows = rows->GetRect()] {
        list.SetSize(kVertical,
                     std::min(rows.Size().y, kTallestChoices) + kChoicesRim.top + kChoicesRim.bottom);
    });
    // The widget pairs the list's node with the rows' layout, which is why Dropdown takes the list
    // from GetNode() and the rows through the arrow.
    return {list, *rows, rows};
}

Widget<Dropdown> Kit::Dropdown(std::string name) {
    const auto caption = Line({}, kFieldText, {34, 8, 96, 18});
    const auto arrow = Icon("ui/glyph/down", 56).At(Align::kRight, {-58, 4});
    arrow->color = Theme::kBrown;

    // Captures nothing of this Kit, so it can run after the call has returned; each row gets a Kit
    // of its own.
    const auto buildOption = [](Node& row, const std::string& option, bool chosen) {
        Kit kit(row);
        const auto face = kit.Box("Face").Stretch();
        if (chosen) {
            face.Add(kit.Plate(SpriteRef("ui/well")));
            face.Add(kit.Icon("ui/icon/tick", 64).At(Align::kRight, {-56, 2}));
        }
        face.Add(kit.Line(option, kFieldText, {22, 4, 96, 8}));

        const Widget button(row, row.Add<varelon::Button>());
        button.With<Image>(kClear).Wide().Height(kOptionHeight);
        TapFeedback::Give(*button, face, Theme::kToggleSound);
    };

    const auto [node, face] = MakeControlBody(std::move(name), kFieldSize);
    face.Add(Plate(SpriteRef("ui/row")), caption, arrow);
    const auto list = Choices();
    // Below the node and not the face, so that a press does not scale the open list.
    list.GetNode().SetParent(node);
    auto& dropdown = node.Add<varelon::Dropdown>(DropdownParts{
        .caption = *caption, .list = list.GetNode(), .rows = list->GetNode(), .buildRow = buildOption});
    TapFeedback::Give(dropdown, face, Theme::kTapSound).FadeWhileDisabled();
    return {node, dropdown, face};
}

Widget<TextInput> Kit::TextField(std::string name, std::string placeholder, TextContent content) {
    const auto caret = Box("Caret").Width(4).With<Image>(Theme::kInk);
    const auto typed = Text({}, kFieldText).Stretch().Add(caret);
    typed->format.autoSize = false;
    const auto hint = Text(std::move(placeholder), kFieldText).Named("Placeholder").Stretch();
    hint->look.color = Theme::kFaded;

    // A page starts its text at the top and is 340 high; other content gets the field's usual 108.
    const bool isPage = content == TextContent::Lines;
    if (isPage) typed->format.vertical = hint->format.vertical = VerticalAlign::Top;

    const auto [node, face] = MakeControlBody(std::move(name), {kFieldSize.x, isPage ? 340 : kFieldSize.y});
    face.Add(Plate(SpriteRef("ui/field")),
             Box("Window").Stretch({30, 22, 30, 16}).With<RectMask>().Add(hint, typed));
    auto& input = node.Add<TextInput>(
        TextInputParts{.label = *typed, .placeholder = hint.GetNode(), .caret = *caret}, content);
    TapFeedback::Give(input, face, Theme::kTapSound).FadeWhileDisabled();
    return Widget(node, input, face).Wide();
}

} // namespace varelon
