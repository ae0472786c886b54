#include "platform/widgets/controls/text_input.h"
#include "platform/widgets/graphics/label.h"
#include "platform/widgets/widget_test.h"

namespace varelon {
namespace {

class Typing : public WidgetTest {
public:
    /// 300 wide and 100 high, at the left of the screen.
    TextInput& AddField(float y, TextContent content = TextContent::Line) {
        Node& node = AddBox(*canvas, {{0, y}, {300, y + 100}}).GetNode();
        auto& label = node.AddChild("Text").Add<Label>(
            "", TextFormat{.horizontal = HorizontalAlign::Left, .vertical = VerticalAlign::Top});
        label.GetRect().Stretch();
        UiRect& caret = UiRect::Of(label.GetNode().AddChild("Caret")).SetSize({4, 0});

        auto& field =
            node.Add<TextInput>(TextInputParts{label, node.AddChild("Placeholder"), caret}, content);
        field.changed.Add(owner, [this](const std::string& text) { heard.push_back(text); });
        return field;
    }

    void Type(const std::vector<InputEvent>& events) {
        std::ranges::for_each(events, Input::Push);
        Step();
    }
};

TEST_F(Typing, KeysEditWholeCharactersAndAFieldTakesOnlyItsKind) {
    using enum TextContent;
    using Text = TextEvent;
    const KeyEvent left{Key::Left}, right{Key::Right}, home{Key::Home}, end{Key::End};
    const KeyEvent backspace{Key::Backspace}, erase{Key::Delete}, enter{Key::Enter};
    const struct {
        TextContent content;
        std::vector<InputEvent> events;
        const char* expected;
    } cases[] = {
        {Line, {Text{"né€"}, left, backspace, Text{"o"}}, "no€"},
        {Line, {backspace, left, Text{"ab"}, right, erase, home, erase, end, Text{"c"}}, "bc"},
        {Line, {Text{"a\r\n\tb"}, enter, Text{"c"}}, "ab"},
        {Line, {Text{"ééééééééééé"}}, "éééééééé"},
        {Lines, {Text{"a"}, enter, Text{"c"}, home, Text{"b"}}, "a\nbc"},
        {Digits, {Text{"-1a 2"}}, "12"},
        {EmailAddress, {Text{" a@b.c "}}, "a@b.c"},
    };
    for (const auto& [content, events, expected] : cases) {
        TextInput& field = AddField(0, content);
        field.characterLimit = 8;
        Tap(field);
        Type(events);
        EXPECT_EQ(field.Text(), expected);
    }
}

TEST_F(Typing, OnlyTheFieldThatWasTappedLastIsEdited) {
    TextInput& first = AddField(0);
    TextInput& second = AddField(200);
    Type({TextEvent{"lost"}});
    Tap(first);
    Type({TextEvent{"one"}});
    Tap(second);
    Type({TextEvent{"two"}});
    EXPECT_THAT(heard, testing::ElementsAre("one", "two"));
    EXPECT_TRUE(Input::WantsText());

    pointer.Tap({900, 900});
    EXPECT_FALSE(Input::WantsText());

    Tap(first);
    first.GetNode().Destroy();
    Step();
    EXPECT_FALSE(Input::WantsText());
}

TEST_F(Typing, CodeSetsPlainTextWithOrWithoutTheEvent) {
    TextInput& field = AddField(0);
    const Node& placeholder = *field.GetNode().Find("Placeholder");

    field.SetTextSilently("<sprite=0>");
    EXPECT_EQ(field.GetNode().GetInChildren<Label>()->Layout().CharacterCount(), 10);
    EXPECT_FALSE(placeholder.IsActive());

    field.SetText("");
    EXPECT_TRUE(placeholder.IsActive());
    EXPECT_THAT(heard, testing::ElementsAre(""));
}

TEST_F(Typing, ATapPlacesTheCaretAndLongTextShiftsToKeepItInSight) {
    for (const TextContent content : {TextContent::Line, TextContent::Lines}) {
        TextInput& field = AddField(500, content);
        const Node& caret = *field.GetNode().Find("Caret");
        field.SetText("pears");
        pointer.Tap({2, 580});
        Type({TextEvent{"ripe "}});
        EXPECT_EQ(field.Text(), "ripe pears");

        Type({TextEvent{"plums and quinces and cherries and apricots and greengages and "}});
        EXPECT_TRUE(caret.IsActive());
        EXPECT_TRUE(OnScreen(field.GetNode()).Contains(ScreenCenterOf(caret)));

        Type({KeyEvent{Key::Escape}});
        EXPECT_FALSE(caret.IsActive());
        EXPECT_THAT(OnScreen(*caret.Parent()), Covers({0, 500}, {300, 600}));
    }
}

} // namespace
} // namespace varelon
