/*
 * Checks the cover shown while the connection is lost. The fixture builds the panel's parts by
 * hand, and the tests feed it connection changes through the message center, then read the cover,
 * the resume button, the label and the recorded grid locks. The cover goes up on a loss, but a
 * returning connection only enables the button; DismissPanel is what takes the cover down and
 * unlocks the grid.
 */
#include "content/localization/components/localized_string.h"
#include "platform/engine/clock.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/graphics/label.h"
#include "ui/dialogs/connection_notification_panel.h"
#include "ui/screens_test.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

struct ConnectionCover : ScreensTest {
    ConnectionCover() {
        WaitForTexts();
        Node& node = AddNode("Connection");
        panel = node.Add<ConnectionNotificationPanel>();
        Node& text = node.AddChild("Text");
        label = text.Add<Label>();
        panel->reconnectingLabel =
            text.Add<LocalizedString>(ConnectionNotificationPanel::kLocKeyIsReconnecting);
        panel->coverPanel = node.AddChild("Cover");
        // Starts hidden, so a visible cover later can only come from a lost connection.
        panel->coverPanel->SetActive(false);
        panel->resumeButton = node.AddChild("Resume").Add<Button>();
        Step();
    }

    void Connected(bool connected) {
        MessageCenter::QueueMessage<MessageID::ConnectionStateChanged>(connected);
        Step();
    }

    bool Resumable() const {
        return panel->resumeButton->IsInteractable();
    }

    Handle<ConnectionNotificationPanel> panel;
    Handle<Label> label;
    // Member initializers run before the constructor body, so recording starts before the panel
    // exists and catches a lock sent during its setup.
    const std::vector<bool>& locks = Record<MessageID::LockGridInput>();
};

TEST_F(ConnectionCover, StaysUpAfterTheConnectionIsBackUntilThePlayerResumes) {
    Connected(false);
    EXPECT_TRUE(panel->coverPanel->IsActive());
    EXPECT_FALSE(Resumable());

    Connected(true);
    // The second loss comes while the cover is still up, so it must not add another true to the
    // locks; one unlock has to be enough to undo them.
    Connected(false);
    Connected(true);
    Step();
    EXPECT_TRUE(panel->coverPanel->IsActive());
    EXPECT_TRUE(Resumable());
    EXPECT_EQ(label->Text(), "You're back online, let's go on!");
    EXPECT_THAT(locks, ElementsAre(true)) << "a second loss before resuming locks the board no further";

    panel->DismissPanel();
    Step();
    EXPECT_FALSE(panel->coverPanel->IsActive());
    EXPECT_FALSE(Resumable());
    EXPECT_THAT(locks, ElementsAre(true, false));
}

TEST_F(ConnectionCover, TheDotsCountUpEveryTenFrames) {
    Connected(false);
    // The dots follow the global frame count, so the test first lines up with a multiple of 30,
    // where three dots show. The text then changes 10, 20 and 30 frames later.
    while (Clock::Frame() % 30 != 0) {
        Step();
    }
    std::string last = label->Text();
    std::vector<std::string> seen{last};
    for (int frame = 1; frame <= 30; ++frame) {
        Step();
        // Keeps just the frames where the text changed, each with its number, so the list checks
        // the timing as well as the wording.
        if (label->Text() == last) continue;
        last = label->Text();
        seen.push_back(fmt::format("{} {}", frame, last));
    }
    EXPECT_THAT(
        seen, ElementsAre("Reconnecting...", "10 Reconnecting.", "20 Reconnecting..", "30 Reconnecting..."));
}

} // namespace
} // namespace varelon
