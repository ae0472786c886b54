/*
 * Builds small screens with the kit and works them by pointer, wheel and keyboard as a player
 * would. A panel component writes down every callback it receives, so the tests can compare what
 * was called, with which value and in what order. Most tests share a fixture that opens one dialog
 * holding a "Buy" button and lets the test add more controls. The others show a screen of their
 * own, and one starts a new game for each window size.
 */
#include "content/audio/sound_player.h"
#include "content/localization/components/localized_string.h"
#include "platform/engine/input/screen.h"
#include "platform/widgets/pointer/hit_test.h"
#include "scenes/kit/kit.h"
#include "support/game/game_driver.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

class NotingPanel final : public Component {
public:
    void Note(const std::string& what) {
        notes.push_back(what);
    }

    template <class T>
    void NoteValue(T value) {
        // Values become text so that one list can hold them all: the index 2 is noted as "2" and a
        // switch turned off as "false".
        Note(fmt::format("{}", value));
    }

    std::vector<std::string> notes;
    // This handle and the next are filled through Into while the dialog is built, so they can be
    // used once the panel has been shown.
    Handle<Button> buy;
    Handle<LocalizedString> buyText;
};

class KitJourney : public testing::Test {
public:
    /// A dialog with a "Buy" button, and whatever else is added to it.
    NotingPanel& ShowPanel(DialogOptions options,
                           const std::function<void(Kit&, Widget<NotingPanel>)>& addMore = {}) {
        const auto build = [&](Kit& kit) {
            const auto dialog = kit.Dialog<NotingPanel>("Shop", options);
            // A text that begins with a dollar sign is looked up as a key. The first test finds
            // "orchard" in the result, and the last one shows that an unknown key is an error.
            const auto buy = kit.Button("Buy", "$Title_Tagline").OnClick(&NotingPanel::Note, "bought");
            dialog.Add(buy.Into(dialog->buy).Into(dialog->buyText));
            // The extra controls are added after the button and so follow it in the dialog.
            if (addMore) addMore(kit, dialog);
        };
        // A tap before the sounds have loaded is heard only later.
        game.WaitFor("the sounds", [this] { return game.Service<SoundPlayer>().IsReady(); });
        return game.Show("Shop", build).Require<NotingPanel>();
    }

    // True only while the sound is still playing, so it has to be asked soon after the tap.
    bool Hears(std::string_view sound) {
        return game.Service<SoundPlayer>().IsPlaying(sound);
    }

    GameDriver game;
};

TEST_F(KitJourney, AButtonSinksSoundsAndCallsItsPanel) {
    const NotingPanel& panel = ShowPanel({.opensAtOnce = true});
    game.Wait(1);
    EXPECT_THAT(panel.buyText->LabelText(), HasSubstr("orchard"));

    // Press and release are sent apart here, so that the sunken face can be measured while the
    // button is held.
    game.pointer.Down(ScreenCenterOf(game.Find("Buy")));
    game.Wait(0.2);
    EXPECT_LT(game.Find("Buy/Face").Scale().x, 0.95f);

    game.pointer.Up();
    EXPECT_THAT(panel.notes, ElementsAre("bought"));
    EXPECT_TRUE(Hears(Theme::kTapSound));
    // Time for the face to spring back to full size.
    game.Wait(1);
    EXPECT_FLOAT_EQ(game.Find("Buy/Face").Scale().x, 1);
}

TEST_F(KitJourney, ADisabledButtonIsGreyAndRefuses) {
    const NotingPanel& panel = ShowPanel({.opensAtOnce = true});
    panel.buy->SetInteractable(false);

    // The tap still reaches a disabled button, since a refusal sound is expected rather than an
    // exception.
    game.Tap("Buy");

    // An empty list of elements means that the panel was not called at all.
    EXPECT_THAT(panel.notes, ElementsAre());
    EXPECT_TRUE(Hears(Theme::kRefusalSound));
    EXPECT_FALSE(Hears(Theme::kTapSound));
    EXPECT_EQ(game.Find("Buy/Plate").Require<Image>().sprite.Name(), "ui/button/disabled");
}

TEST_F(KitJourney, ADialogFollowsItsTriggersAndTakesNoTapOnItsWayOut) {
    const NotingPanel& panel = ShowPanel({});
    auto& animator = panel.GetNode().Require<Animator>();

    // Sent before the dialog has ever been presented. It must neither open it nor, as the first
    // round shows, spoil the next opening.
    animator.SetTrigger("Dismiss");
    game.Wait(0.05);
    EXPECT_FALSE(game.IsShown("Buy")) << "it was never open";

    // A second round shows that closing leaves nothing behind that would stop the dialog from
    // opening and taking a tap again.
    for (int round = 0; round < 2; ++round) {
        animator.SetTrigger("Present");
        game.Tap("Buy");

        animator.SetTrigger("Dismiss");
        game.Wait(0.03);
        // The bare pointer is used because the driver's own tap throws when its target cannot be
        // reached. At 0.03 after the dismissal the dialog is still on its way out.
        game.pointer.Tap(ScreenCenterOf(game.Find("Buy")));
        game.Wait(0.5);
        EXPECT_FALSE(game.IsShown("Buy"));
    }
    // One note for each round: the taps made during closing added none.
    EXPECT_THAT(panel.notes, ElementsAre("bought", "bought"));
}

TEST(KitDialogs, ADialogTallerThanTheWindowShrinksToShowItsTitleAndItsLastButton) {
    struct Case {
        const char* name;
        Vec2 screen;
        float filler;
        bool shrinks;
    };
    const Case cases[] = {
        {"a short dialog on an upright window", {540, 960}, 300, false},
        {"a tall dialog on an upright window", {540, 960}, 1900, true},
        {"a tall dialog on a wide window", {960, 540}, 1900, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window size is given when the game starts, so each case gets its own game, which
        // ends with that turn of the loop.
        GameDriver game(c.screen);
        game.Show("Tall", [&c](Kit& kit) {
            const auto dialog = kit.Dialog<NotingPanel>("Shop", {.opensAtOnce = true});
            dialog.Add(kit.Box("Filler").Height(c.filler));
            dialog.Add(kit.Button("Buy", "$Title_Tagline").OnClick(&NotingPanel::Note, "bought"));
        });
        game.Wait(1);

        const Vec2 title = ScreenCenterOf(game.Find("Tall/Dialog/Room/Frame/Title"));
        const Rect screen{{}, Screen::Size()};
        EXPECT_TRUE(screen.Contains(title)) << title.x << ", " << title.y;
        // This also checks the lower end of the dialog, as the tap throws if the button is out of
        // reach.
        game.Tap("Buy");
        EXPECT_THAT(game.Find("Tall").Require<NotingPanel>().notes, ElementsAre("bought"));
        // The scale must drop below 1 exactly in the cases that expect it, so a dialog that
        // already fits is not shrunk.
        EXPECT_EQ(game.Find("Tall/Dialog/Room").Scale().x < 1, c.shrinks);
    }
}

TEST_F(KitJourney, ControlsHandTheirValuesToThePanel) {
    const NotingPanel& panel = ShowPanel({.opensAtOnce = true}, [](Kit& kit, Widget<NotingPanel> dialog) {
        const auto fruit = kit.Dropdown("Fruit").OnChange(&NotingPanel::NoteValue<int>);
        fruit->SetOptions({"Apple", "Pear", "Plum"});
        const auto volume = kit.Slider("Volume").OnChange(&NotingPanel::NoteValue<float>);
        volume->SetRange(0, 10);
        // The tap on the slider lands at 5, the middle of 0 to 10, and is noted without decimals.
        volume->wholeNumbers = true;

        dialog.Add(fruit, volume, kit.TextField("Name", "Your name").OnChange(&NotingPanel::Note));
        dialog.Add(kit.Tabs({kit.Tab("Gifts", "Gifts"), kit.Tab("News", "News")}));
        dialog.Add(kit.Switch("Hints", true).OnChange(&NotingPanel::NoteValue<bool>));
        dialog.Add(kit.CheckBox("Agree").OnChange(&NotingPanel::NoteValue<bool>));
    });

    // The order matters: "Plum" can be tapped only once "Fruit" has opened its options, and "Name"
    // comes last so that the typing goes to it.
    for (const char* control : {"Fruit", "Plum", "Volume", "News", "Hints", "Agree", "Name"}) {
        game.Tap(control);
    }
    game.Type("Zoé");
    game.Wait(0.5);

    // Plum is the third option and so has index 2. Hints started on and turns false, while Agree
    // turns true. The tabs have no callback, and the typed name is noted once, not letter by
    // letter.
    EXPECT_THAT(panel.notes, ElementsAre("2", "5", "false", "true", "Zoé"));
    EXPECT_EQ(game.TextOf("Fruit"), "Plum");
    // Choosing News has switched its neighbour off.
    EXPECT_FALSE(game.Find("Gifts").Require<Toggle>().IsOn());
    // The knob stands left of the middle when the switch is off.
    EXPECT_LT(game.Find("Hints/knob").Position().x, 0);
}

TEST_F(KitJourney, AListScrollsItsLastEntryIntoReach) {
    const NotingPanel& panel = ShowPanel({.opensAtOnce = true}, [](Kit& kit, Widget<NotingPanel> dialog) {
        const auto list = kit.List("Offers", 400);
        for (const char* name : {"A", "B", "C", "D", "E", "F"}) {
            list.Add(kit.ListRow({kit.Button(name, name).OnClick(&NotingPanel::Note, name)}));
        }
        dialog.Add(list);
    });
    game.Tap("Offers/A");
    // The last row starts outside the visible part of the list, and the driver refuses to tap what
    // cannot be reached.
    EXPECT_ANY_THROW(game.Tap("Offers/F"));

    // A negative turn of the wheel moves towards the end of the list.
    game.pointer.Wheel(ScreenCenterOf(game.Find("Offers")), {0, -30});
    game.Tap("Offers/F");

    EXPECT_THAT(panel.notes, ElementsAre("A", "F"));
    // An anchor near 0 puts the plate at the bottom of its track, so the scroll hint agrees with
    // the list.
    EXPECT_NEAR(UiRect::Of(game.Find("ScrollHint/Plate")).AnchorMin().y, 0, 0.02);
}

TEST_F(KitJourney, ALongDropdownLowOnTheScreenKeepsEveryOptionInReach) {
    std::vector<std::string> levels;
    for (int level = 1; level <= 48; ++level) {
        levels.push_back(fmt::format("Level {}", level));
    }
    game.Show("Picker",
              [&](Kit& kit) { kit.Dropdown("Levels").At(Align::kBottom, {0, 500})->SetOptions(levels); });

    game.Tap("Levels");
    game.Wait(0.5);
    // The wheel is turned over an option of the open list, not over the closed control.
    game.pointer.Wheel(ScreenCenterOf(game.Find("Level 2")), {0, -50});
    game.Tap("Level 48");
    EXPECT_EQ(game.TextOf("Levels"), "Level 48");

    // It opens again at what was chosen.
    game.Tap("Levels");
    // No wheel is turned this time, so 47 can be reached only if the list opened near the chosen
    // 48.
    game.Tap("Level 47");
    EXPECT_EQ(game.TextOf("Levels"), "Level 47");
}

TEST_F(KitJourney, AMessageFieldWrapsAndScrollsAfterItsCaret) {
    ShowPanel({.opensAtOnce = true}, [](Kit& kit, Widget<NotingPanel> dialog) {
        dialog.Add(kit.TextField("Message", "Tell us more", TextContent::Lines));
    });
    // Measures both rectangles anew at each call, since typing and scrolling move the caret.
    const auto caretIsInView = [this] {
        const Rect caret = UiRect::Of(game.Find("Message/Caret")).WorldBounds();
        return UiRect::Of(game.Find("Message/Window")).WorldBounds().Contains(caret.Center());
    };

    game.Tap("Message");
    // One long line without a break, so only wrapping can keep the caret inside the window.
    game.Type("The orchard is lovely, but I lost a heart on the way to the harbour.");
    EXPECT_FALSE(game.IsShown("Message/Placeholder"));
    EXPECT_TRUE(caretIsInView());

    game.Type("\n1\n2\n3\n4\n5\n6");
    EXPECT_TRUE(caretIsInView());

    // From the end of "6" the caret goes up to 5, 4 and 3, then down to 4. It stays behind the
    // digit, so the mark typed next gives "4!".
    for (const Key key : {Key::Up, Key::Up, Key::Up, Key::Down}) {
        Input::Push(KeyEvent{key});
    }
    game.Type("!");
    EXPECT_THAT(game.TextOf("Message"), testing::EndsWith("3\n4!\n5\n6"));

    // More steps than there are lines above. Once on the top line, a further step up takes the
    // caret to the very start, so the mark lands before "The".
    for (int line = 0; line < 10; ++line) {
        Input::Push(KeyEvent{Key::Up});
    }
    game.Type("!");
    EXPECT_THAT(game.TextOf("Message"), testing::StartsWith("!The orchard"));
    EXPECT_TRUE(caretIsInView());
}

TEST_F(KitJourney, FaultsInAScreenAreNamed) {
    // The callback belongs to a panel type that this screen does not contain, and the error names
    // that type while the screen is being shown.
    const auto unwired = [](Kit& kit) { kit.CloseButton().OnClick(&NotingPanel::Note, "closed"); };
    EXPECT_THAT([&] { game.Show("Bare", unwired); },
                ThrowsMessage<std::logic_error>(HasSubstr("NotingPanel")));

    ShowPanel({.opensAtOnce = true});
    // An invisible image still takes the pointer, so the tap on the button below fails with the
    // path of what covers it.
    game.Show("Cover", [](Kit& kit) { kit.Root().Add<Image>(kClear); });
    EXPECT_THAT([&] { game.Tap("Buy"); }, ThrowsMessage<std::runtime_error>(HasSubstr("Stage/Cover")));

    // Showing the screen must succeed. The unknown key is reported only when the game next runs.
    game.Show("Typo", [](Kit& kit) { kit.Text("$No_Such_Text"); });
    EXPECT_THAT([&] { game.Wait(0.1); }, ThrowsMessage<std::runtime_error>(HasSubstr("$No_Such_Text")));
}

} // namespace
} // namespace varelon
