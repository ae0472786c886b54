/*
 * Tests the notification dialog from the builder to its buttons. A dialog is asked for through
 * NotificationBuilder, and the steps that follow let the controller show the panel and the panel
 * build its rows and buttons from the registered templates. The tests then read the labels, list
 * the built children through Extras and press a button through Option. The recorded
 * ScreenPresented messages tell a dialog that was opened anew from one that was refilled while it
 * showed.
 */
#include "core/notifications/notification_builder.h"
#include "core/notifications/notification_button.h"
#include "core/notifications/notification_requirement.h"
#include "platform/engine/templates.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/graphics/label.h"
#include "ui/dialogs/notification_panel.h"
#include "ui/screens/screen_controller.h"
#include "ui/screens_test.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

/// The kind of a row or button is the name of its first child. A button's control is below it.
NodeBuilder OptionOfKind(std::string kind) {
    // The kind is captured by value, because the builder runs after OptionOfKind has returned.
    return [kind](Node& node) {
        node.AddChild(kind);
        Node& control = node.AddChild("Control");
        control.Add<Button>();
        control.AddChild("Text").Add<Label>();
        control.Add<NotificationButton>();
    };
}

/// The dialog as the controller's own panel, with rows and buttons that are named after their kind.
struct Dialogs : ScreensTest {
    Dialogs() {
        Templates::Register("Requirement", [](Node& node) {
            node.AddChild("Requirement");
            node.Add<Label>();
            node.Add<NotificationRequirement>();
        });
        Templates::Register("GreenOption", OptionOfKind("Green"));
        Templates::Register("RedOption", OptionOfKind("Red"));
        // A key such as the one for the connection message can be looked up only once the texts
        // are there.
        WaitForTexts();

        Node& screens = AddNode("Screens");
        // Switched off while the references are filled in, so that the controller and the panel
        // start with all of them set.
        screens.SetActive(false);
        controller = screens.Add<ScreenController>();
        Node& node = screens.AddChild("Notification");
        panel = node.Add<NotificationPanel>();
        panel->header = node.AddChild("Header").Add<Label>();
        panel->message = node.AddChild("Message").Add<Label>();
        panel->parent = node.AddChild("Extras");
        panel->requirementPrefab = TemplateRef("Requirement");
        panel->greenOptionPrefab = TemplateRef("GreenOption");
        panel->redOptionPrefab = TemplateRef("RedOption");
        screens.SetActive(true);
        Step(2);
    }

    std::vector<std::string> Extras() const {
        std::vector<std::string> shown;
        for (const auto& child : panel->parent->Children()) {
            // Pieces of an earlier dialog can still be listed after they are destroyed, so only
            // live ones count.
            if (child->IsAlive()) {
                // The first child gives the kind and the last is the control. A requirement row
                // has a single child that serves as both, so its text begins with "Requirement
                // Requirement".
                const Node& control = *child->Children().back();
                shown.push_back(fmt::format("{} {} {}", control.Name(), child->Children().front()->Name(),
                                            child->GetInChildren<Label>()->Text()));
            }
        }
        return shown;
    }

    // Counts from 0 over the pieces the panel has built, so Option(0) is the button named Option1
    // in a dialog without requirement rows. An index past the end makes at() throw.
    NotificationButton& Option(std::size_t index) const {
        return *panel->extraPrefabs.at(index)->GetInChildren<NotificationButton>();
    }

    Handle<ScreenController> controller;
    Handle<NotificationPanel> panel;
    // Bound before the constructor's body runs, so the recording is on before the controller
    // exists.
    const std::vector<PanelType>& presented = Record<MessageID::ScreenPresented>();
};

TEST_F(Dialogs, ShowItsTextsRowsAndOptionsInOrder) {
    NotificationBuilder()
        .SetHeader("Out of gems")
        .SetMessage("$Notification_Connection_Header")
        .AddRequirement("gem", 5)
        .AddOption("Buy", nullptr, nullptr, ButtonConfig::OptionStyle::Green)
        .AddOption("Give up", nullptr, nullptr, ButtonConfig::OptionStyle::Red)
        .Present();
    Step(2);

    EXPECT_TRUE(controller->IsPresented(PanelType::Notification));
    EXPECT_EQ(panel->header->Text(), "Out of gems");
    EXPECT_EQ(panel->message->Text(), "Connection lost") << "a key is looked up";
    // The controls were built with the name "Control"; the panel numbers them from 1 and does not
    // count the requirement row.
    EXPECT_THAT(Extras(), ElementsAre(R"(Requirement Requirement <sprite="Notifications" name="gem">x5)",
                                      "Option1 Green Buy", "Option2 Red Give up"));
}

TEST_F(Dialogs, WithoutOptionsOneGreenButtonOnlyClosesIt) {
    NotificationBuilder().SetMessage("Saved.").Present();
    Step(2);

    EXPECT_FALSE(panel->header->GetNode().IsActive()) << "it has no header";
    EXPECT_THAT(Extras(), ElementsAre("Option1 Green Continue"));

    Option(0).Action();
    Step(2);
    EXPECT_FALSE(controller->IsPresented(PanelType::Notification));
}

TEST_F(Dialogs, AnOptionClosesOnlyItsOwnDialogAndNotTheOneItsCallbackAsksFor) {
    int retries = 0;
    // Asks for a new dialog while its own is on the way out. If the close hit whichever dialog is
    // up, the new one would vanish with it.
    const auto retry = [&retries] {
        ++retries;
        NotificationBuilder().SetHeader("Still no luck").AddOption("Quit").Present();
    };
    NotificationBuilder().SetHeader("No luck").AddOption("Retry", {owner, retry}).Present();
    Step(2);

    Option(0).Action();
    Step(4);
    EXPECT_EQ(retries, 1);
    EXPECT_TRUE(controller->IsPresented(PanelType::Notification));
    EXPECT_EQ(panel->header->Text(), "Still no luck");
    EXPECT_THAT(Extras(), ElementsAre("Option1 Green Quit"));
    // Two entries, as the first dialog was closed and the second presented as a screen of its own.
    EXPECT_THAT(presented, ElementsAre(PanelType::Notification, PanelType::Notification));

    Option(0).Action();
    Step(2);
    EXPECT_FALSE(controller->IsPresented(PanelType::Notification));
}

TEST_F(Dialogs, ANewRequestWhileOneShowsReplacesItInPlace) {
    NotificationBuilder().SetHeader("First").AddOption("One").AddOption("Two").Present();
    Step(2);
    NotificationBuilder().SetHeader("Second").Present();
    Step(2);

    EXPECT_EQ(panel->header->Text(), "Second");
    EXPECT_THAT(Extras(), ElementsAre("Option1 Green Continue"));
    // One entry, as the panel stayed open: its two old options went and the default button took
    // their place.
    EXPECT_THAT(presented, ElementsAre(PanelType::Notification));
}

} // namespace
} // namespace varelon
