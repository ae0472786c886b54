/*
 * Operates toggles, sliders and dropdowns with a simulated pointer and from code, and checks what
 * they announce. The helpers build a control on the canvas and make its changed event append to
 * the fixture's heard list, so one comparison covers order, repeats and silence. The slider test
 * collects its values in a list of its own.
 */
#include "platform/widgets/controls/dropdown.h"
#include "platform/widgets/controls/slider.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/graphics/label.h"
#include "platform/widgets/layout/content_fitter.h"
#include "platform/widgets/layout/linear_layout.h"
#include "platform/widgets/widget_test.h"

namespace varelon {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Controls : public WidgetTest {
public:
    Toggle& AddToggle(float x, const std::string& name) {
        Node& node = AddBox(*canvas, {{x, 0}, {x + 100, 100}}, name).GetNode();
        auto& toggle = node.Add<Toggle>(false, node.AddChild("Mark"));
        toggle.changed.Add(owner, [this, name](bool on) { heard.push_back(name + (on ? " on" : " off")); });
        return toggle;
    }

    /// 200 wide and 100 high, with a list of three rows' height hanging below it.
    Dropdown& AddDropdown(Node& parent, Vec2 corner) {
        Node& node = AddBox(parent, {corner, corner + Vec2(200, 100)}).GetNode();
        ScrollView& list = AddScrollView(node, {{0, -300}, {200, 0}}, {200, 0});
        Node& rows = list.content->GetNode();
        rows.Add<VerticalLayout>();
        rows.Add<ContentFitter>();

        auto& dropdown = node.Add<Dropdown>(DropdownParts{
            .caption = node.AddChild("Caption").Add<Label>(),
            .list = list.GetNode(),
            .rows = rows,
            .buildRow = [](Node& row, const std::string&, bool) { row.Add<Image>(); },
        });
        // Six options in a list with room for three, so the later ones need scrolling.
        dropdown.SetOptions({"A", "B", "C", "D", "E", "F"});
        dropdown.changed.Add(owner, [this](int index) { heard.push_back(std::to_string(index)); });
        return dropdown;
    }

    static const std::string& CaptionOf(const Dropdown& dropdown) {
        return dropdown.GetNode().GetInChildren<Label>()->Text();
    }
};

TEST_F(Controls, AToggleAnnouncesTapsAndCodeAlikeButNotSilentChanges) {
    Toggle& music = AddToggle(0, "music");
    const Node& mark = *music.GetNode().Find("Mark");
    std::vector<bool> shown;
    music.shown.Add(owner, [&](bool on) { shown.push_back(on); });
    EXPECT_FALSE(mark.IsActive());

    Tap(music);
    music.SetOn(true);
    music.SetOn(false);
    music.SetOnSilently(true);
    music.SetInteractable(false);
    Tap(music);

    // The second SetOn(true) changes nothing and is not announced. The silent change reaches shown
    // but not changed, and the tap on the disabled toggle reaches neither.
    EXPECT_THAT(heard, ElementsAre("music on", "music off"));
    EXPECT_THAT(shown, ElementsAre(true, false, true));
    EXPECT_TRUE(mark.IsActive());
}

TEST_F(Controls, AGroupKeepsOneToggleOn) {
    auto& group = canvas->Add<ToggleGroup>();
    Toggle& a = AddToggle(0, "a");
    Toggle& b = AddToggle(200, "b");
    a.SetGroup(&group);
    b.SetGroup(&group);

    Tap(a);
    Tap(b);
    Tap(b);
    // The old choice goes off before the new one comes on. Tapping the chosen toggle again keeps
    // it on and announces it once more.
    EXPECT_THAT(TakeHeard(), ElementsAre("a on", "a off", "b on", "b on"));

    a.SetOnSilently(true);
    EXPECT_FALSE(b.IsOn());
    group.allowSwitchOff = true;
    Tap(a);
    // Turning b off through the silent change of a was silent as well, or "b off" would be here
    // too.
    EXPECT_THAT(TakeHeard(), ElementsAre("a off"));
    EXPECT_EQ(group.Chosen(), nullptr);
}

TEST_F(Controls, ASliderFollowsThePointerEvenInsideAScrollView) {
    // The content is 3000 high and shown from its top, so y 2500 in it appears at 500 on the
    // screen.
    ScrollView& view = AddScrollView(*canvas, {{0, 0}, {1000, 1000}}, {1000, 3000});
    Image& track = AddBox(view.content->GetNode(), {{100, 2500}, {500, 2600}});
    UiRect& knob = UiRect::Of(track.GetNode().AddChild("Knob"));
    auto& slider = track.GetNode().Add<Slider>(SliderParts{.fill = track, .knob = knob});
    std::vector<float> values;
    slider.changed.Add(owner, [&](float value) { values.push_back(value); });
    slider.wholeNumbers = true;
    slider.SetRange(0, 4);

    // The track runs from x 100 to 500, so 210 is (210 - 100) / 400 of the range 0 to 4. That is
    // 1.1, rounded to 1, and puts the knob at x 200 with a quarter filled.
    pointer.Tap({210, 550});
    EXPECT_THAT(ScreenCenterOf(knob.GetNode()), IsAbout({200, 550}));
    EXPECT_EQ(track.fillAmount, 0.25f);

    pointer.Drag({210, 550}, {900, 900});
    // Narrowing the range pulls the value from 4 to 3 and announces it, which is the last 3 in the
    // list below. The silent -7 becomes 0 unheard.
    slider.SetRange(0, 3);
    slider.SetValueSilently(-7);
    // The drag also went 350 up, but the slider took it and the view did not scroll. Once the
    // slider is disabled, the same kind of drag scrolls the view.
    EXPECT_EQ(view.NormalizedPosition().y, 1);

    slider.SetInteractable(false);
    pointer.Drag({490, 550}, {490, 900});

    EXPECT_THAT(values, ElementsAre(1, 2, 3, 4, 3));
    EXPECT_EQ(slider.Value(), 0);
    EXPECT_LT(view.NormalizedPosition().y, 1);
}

TEST_F(Controls, ADropdownOpensOverMasksAndLaterPanelsAndTakesAChoice) {
    ScrollView& page = AddScrollView(*canvas, {{0, 900}, {400, 1100}}, {400, 1000});
    Dropdown& dropdown = AddDropdown(page.content->GetNode(), {0, 800});
    // Added later and covering the area where the list hangs, which is also outside the mask of
    // the page.
    AddButton(*canvas, {{0, 0}, {1080, 900}}, "Panel");
    EXPECT_EQ(CaptionOf(dropdown), "A");

    Tap(dropdown);
    // Tapping a position lets whatever is on top receive it, so a list under the panel would miss
    // the choice.
    pointer.Tap(ScreenCenterOf(*canvas->Find("C")));

    EXPECT_THAT(heard, ElementsAre("2"));
    EXPECT_EQ(CaptionOf(dropdown), "C");
    EXPECT_FALSE(dropdown.IsOpen());
    EXPECT_EQ(canvas->Find("C"), nullptr);
}

TEST_F(Controls, ADropdownOpensOnTheScreenAtItsChoiceAndAPressOutsideOnlyClosesIt) {
    Dropdown& dropdown = AddDropdown(*canvas, {0, 50});
    Button& other = AddButton(*canvas, {{600, 600}, {700, 700}}, "Other");
    // The last option is chosen, and there is no room for the list below y 50. Opening must move
    // the list onto the screen and scroll it to its end, the second time as well.
    dropdown.SetValueSilently(5);

    for (int opening = 0; opening < 2; ++opening) {
        Tap(dropdown);
        EXPECT_THAT(OnScreen(*canvas->Find("F")), Covers({50, 0}, {150, 100}));
        Tap(other);
        EXPECT_FALSE(dropdown.IsOpen());
    }
    // The presses that closed the list did not reach the other button.
    EXPECT_THAT(heard, IsEmpty());

    Tap(dropdown);
    // Deactivating closes an open list, so the next tap reaches the button directly.
    dropdown.GetNode().SetActive(false);
    dropdown.GetNode().SetActive(true);
    Tap(other);
    // One past the last index, 5, so nothing is chosen: the value becomes -1 and the caption
    // empty.
    dropdown.SetValue(6);
    EXPECT_THAT(heard, ElementsAre("Other", "-1"));
    EXPECT_EQ(CaptionOf(dropdown), "");
}

TEST_F(Controls, AnOpenDropdownMayBeDestroyedOrOutlastTheRun) {
    Dropdown& dropdown = AddDropdown(*canvas, {0, 500});
    Tap(dropdown);
    dropdown.GetNode().Destroy();
    Step();
    // While open, a dropdown catches presses across the screen. A leftover of that would still be
    // found here.
    EXPECT_FALSE(IsOverUi({900, 900}));

    // Left open on purpose, so that tearing down the test has to cope with it.
    Tap(AddDropdown(*canvas, {0, 500}));
    EXPECT_TRUE(IsOverUi({900, 900}));
}

} // namespace
} // namespace varelon
