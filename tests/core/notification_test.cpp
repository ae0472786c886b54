/*
 * Follows a notification from the builder that describes it to the buttons and requirement rows
 * that show it. Present queues a request message, and the tests feed parts of such requests to
 * widgets on bare nodes. A button rereads its condition at each half tick and sends a dismiss
 * message when a click is accepted.
 */
#include "core/bus_test.h"
#include "core/messages/panel_type.h"
#include "core/notifications/notification_builder.h"
#include "core/notifications/notification_button.h"
#include "core/notifications/notification_requirement.h"
#include "platform/widgets/controls/button.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using testing::ElementsAre;
using Notifications = BusTest;

TEST_F(Notifications, EachPresentationQueuesWhatTheBuilderHeldThen) {
    const auto& requests = Record<MessageID::PresentNotification>();
    NotificationBuilder builder;
    builder.SetHeader("Craft").SetMessage("Sure?").AddRequirement("abc", 3).AddOption("Yes").Present();
    // The builder keeps its contents after presenting, so this request has both options, while the
    // first one, still queued, must keep its single option.
    builder.AddOption("No", nullptr, nullptr, ButtonConfig::OptionStyle::Red).Present();
    Step();

    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(log.Count("Presenting notification: Craft\nSure?\nRequires: 1\nOptions: 1"), 1);
    EXPECT_EQ(requests[0].options.size(), 1u);
    EXPECT_EQ(requests[1].options.at(1).style, ButtonConfig::OptionStyle::Red);

    Node& row = AddNode();
    const auto& label = row.Add<Label>();
    row.Add<NotificationRequirement>().Initialize(requests[0].requirements.at(0));
    EXPECT_EQ(label.Text(), R"(<sprite="Notifications" name="abc">x3)");
}

TEST_F(Notifications, AButtonFollowsItsConditionAtEachHalfTickAndAlwaysDismisses) {
    const auto& dismissed = Record<MessageID::DismissScreen>();
    Node& node = AddNode();
    const auto& control = node.Add<Button>();
    const auto& label = node.AddChild("Text").Add<Label>();
    auto& button = node.Add<NotificationButton>();
    bool allowed = false;
    int calls = 0;
    button.Initialize({"Buy", {owner, [&] { ++calls; }}, {owner, [&] { return allowed; }}});
    EXPECT_EQ(label.Text(), "Buy");

    allowed = true;
    // The condition already holds, but the button still goes by the answer it got before the half
    // tick, so this click does nothing.
    button.OnClick({});
    Step();
    EXPECT_FALSE(control.IsInteractable());
    EXPECT_TRUE(dismissed.empty());

    MessageCenter::QueueMessage<MessageID::HalfTick>(1, Delivery::Immediate);
    button.OnClick({});
    allowed = false;
    // The condition is asked again at the click itself: the action is skipped, though the control
    // is still enabled, and the dialog closes all the same.
    button.OnClick({});
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_THAT(dismissed, ElementsAre(PanelType::Notification, PanelType::Notification));
}

TEST_F(Notifications, AButtonWhoseConditionLostItsOwnerOnlyClosesTheDialog) {
    const auto& dismissed = Record<MessageID::DismissScreen>();
    Node& node = AddNode();
    node.Add<Button>();
    node.AddChild("Text").Add<Label>();
    auto& button = node.Add<NotificationButton>();
    {
        // The owner dies at the end of this block and the condition with it. The half tick must
        // then enable the button, or the dialog could not be closed, while the action stays out of
        // reach.
        Owner purse;
        button.Initialize({"Buy", {owner, [] { FAIL(); }}, {purse, [] { return false; }}});
    }

    MessageCenter::QueueMessage<MessageID::HalfTick>(1, Delivery::Immediate);
    button.OnClick({});
    Step();
    EXPECT_THAT(dismissed, ElementsAre(PanelType::Notification));
}

} // namespace
} // namespace varelon
