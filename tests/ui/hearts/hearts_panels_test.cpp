/*
 * Checks the two panels that offer a heart for watching a video. Fakes stand in for the ads and
 * the heart record: a test sets their state, opens a panel, sends ad results through the message
 * center and counts the hearts restored. The panels differ in which results they reward and in
 * whether they still listen while hidden. Both compare the source of a result with their own, so a
 * video started elsewhere earns nothing here.
 */
#include "content/localization/components/localized_string.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/graphics/label.h"
#include "ui/hearts/hearts_panels.h"
#include "ui/level_start/panel_fakes.h"
#include "ui/screens/screen_controller.h"
#include "ui/screens_test.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

struct HeartsPanels : ScreensTest {
    HeartsPanels() {
        Node& screens = AddNode("Screens");
        controller = screens.Add<ScreenController>();
        // Templates load over several frames, and the screen tests need them. This is EXPECT
        // rather than ASSERT because ASSERT returns from the function, which a constructor does
        // not allow.
        EXPECT_TRUE(StepUntil([this] { return controller->HasLoadedTemplates(); }));
    }

    // Sets the count in the record before the panel is added, so the panel shows it from its first
    // frame. The reference stays valid until the node is destroyed or the engine ends.
    HeartsPanel& OpenHearts(std::uint8_t count) {
        hearts.record.hearts = count;
        Node& node = AddNode("Hearts");
        HeartsPanel& panel = node.Add<HeartsPanel>(ads, hearts, nullptr);
        panel.heartsText = node.AddChild("Count").Add<Label>();
        Node& message = node.AddChild("Message");
        message.Add<Label>();
        panel.notificationMessage = message.Add<LocalizedString>(nullptr);
        panel.watchAdButton = node.AddChild("Video").Add<Button>();
        // The scene sets its parts before the panel first shows.
        node.SetActive(false);
        // Switching the node off and on makes the panel go through its enabling again, now with
        // its label, message and button in place.
        node.SetActive(true);
        Step();
        return panel;
    }

    // Plays the part of the ad service: reports how a video from the given source ended, then
    // steps twice so that the panel can react and anything it queues in turn is delivered.
    void Answer(AdSource source, AdResult result) {
        MessageCenter::QueueMessage<MessageID::AdEngaged>(AdVideoEngagement{source, result, {}});
        Step(2);
    }

    // The panels are gone before the records they listen to.
    ~HeartsPanels() override {
        // Members of this fixture are destroyed before those of its base, so without the reset the
        // fakes would go while the engine still held panels that use them.
        engine.reset();
    }

    FakeAdHandler ads;
    FakeHearts hearts;
    Handle<ScreenController> controller;
};

TEST_F(HeartsPanels, TheCountTheMessageAndTheVideoButtonFollowTheHearts) {
    struct Case {
        std::uint8_t hearts;
        bool adReady;
        const char* text;
        std::string_view key;
        bool videoOffered;
    };
    // The button needs both a missing heart and a ready video: 5/5 fails the first, the last row
    // fails the second. The message depends on the count alone, so both rows with 0 hearts share a
    // key.
    for (const Case& row : {Case{5, true, "5/5", HeartsPanel::kFullHeartsKey, false},
                            Case{3, true, "3/5", HeartsPanel::kNotFullHeartsKey, true},
                            Case{0, true, "0/5", HeartsPanel::kOutOfHeartsKey, true},
                            Case{0, false, "0/5", HeartsPanel::kOutOfHeartsKey, false}}) {
        SCOPED_TRACE(row.text);
        ads.videoReady = row.adReady;
        HeartsPanel& panel = OpenHearts(row.hearts);
        EXPECT_EQ(panel.heartsText->Text(), row.text);
        EXPECT_EQ(panel.notificationMessage->LocKey(), row.key);
        EXPECT_EQ(panel.watchAdButton->IsInteractable(), row.videoOffered);
        // Removes the panel before the next row adds its own, so that just one panel listens to
        // the fakes at a time.
        panel.GetNode().Destroy();
        Step();
    }
}

TEST_F(HeartsPanels, AVideoComingReadyOffersAHeartOnlyWhenOneIsMissing) {
    ads.videoReady = false;
    HeartsPanel& panel = OpenHearts(5);
    // ads.videoReady is left false, so the button has to go by the value carried in the message.
    // With 5 of 5 hearts it stays off even so.
    MessageCenter::QueueMessage<MessageID::AdAvailabilityChanged>(true);
    Step(2);
    EXPECT_FALSE(panel.watchAdButton->IsInteractable());

    hearts.Change({4, 0});
    MessageCenter::QueueMessage<MessageID::AdAvailabilityChanged>(true);
    Step(2);
    EXPECT_TRUE(panel.watchAdButton->IsInteractable());
    EXPECT_EQ(panel.heartsText->Text(), "4/5");
}

TEST_F(HeartsPanels, TheHeartsPanelGivesAHeartForEveryVideoButABusyOne) {
    const auto& dialogs = Record<MessageID::PresentNotification>();
    HeartsPanel& panel = OpenHearts(2);
    panel.WatchAdForMoreHearts();
    EXPECT_THAT(ads.videos, ElementsAre(AdSource::HeartPanel));

    // Neither result counts: the first has the right source but is Busy, the second is Complete
    // but belongs to the other panel.
    Answer(AdSource::HeartPanel, AdResult::Busy);
    Answer(AdSource::OutOfHeartsPanel, AdResult::Complete);
    EXPECT_EQ(hearts.restored, 0) << "neither its video nor a finished one";

    Answer(AdSource::HeartPanel, AdResult::Complete);
    EXPECT_EQ(hearts.restored, 1);
    EXPECT_THAT(dialogs, IsEmpty());

    // A failure is rewarded like a finished video, which takes the total from 1 to 2, and it is
    // also the first result here to raise a dialog.
    Answer(AdSource::HeartPanel, AdResult::Failed);
    EXPECT_EQ(hearts.restored, 2) << "a failed video still gives its heart";
    ASSERT_THAT(dialogs, SizeIs(1));
    EXPECT_EQ(dialogs[0].messageContents, "$Generic_Label_WatchAdError");
    ASSERT_THAT(dialogs[0].options, SizeIs(1));
    EXPECT_EQ(dialogs[0].options[0].label, "$Generic_Label_GoBack");
    EXPECT_EQ(dialogs[0].options[0].style, ButtonConfig::OptionStyle::Red);
}

TEST_F(HeartsPanels, TheHeartsPanelHearsNothingWhileDisabled) {
    HeartsPanel& panel = OpenHearts(2);
    // Disabling drops both subscriptions: the ad result restores nothing, and the list of
    // listeners on the hearts is empty.
    panel.GetNode().SetActive(false);
    Answer(AdSource::HeartPanel, AdResult::Complete);
    hearts.Change({1, 0});
    EXPECT_EQ(hearts.restored, 0);
    EXPECT_THAT(hearts.listeners, IsEmpty());
}

TEST_F(HeartsPanels, OutOfHeartsClosesForTheVideoAndGivesAHeartOnlyForAFinishedOne) {
    Node& node = AddNode("OutOfHearts");
    OutOfHeartsPanel& panel = node.Add<OutOfHeartsPanel>(*controller, ads, hearts);
    Step();
    EXPECT_FALSE(node.IsActive()) << "hidden from the start";

    MessageCenter::QueueMessage<MessageID::PresentScreen>(PanelType::OutOfHearts);
    Step(2);
    ASSERT_TRUE(node.IsActive());

    // With no video ready the request must leave the panel open, or the player would lose the
    // offer without having watched anything.
    ads.videoReady = false;
    panel.WatchAdForHeart();
    Step();
    EXPECT_TRUE(node.IsActive()) << "no video yet: the panel stays";

    ads.videoReady = true;
    panel.WatchAdForHeart();
    Step();
    // The panel closes as soon as the video is requested, so the result arrives while it is
    // hidden. Unlike HeartsPanel, it has to keep listening while inactive, or the last check would
    // find no heart.
    EXPECT_FALSE(node.IsActive());
    EXPECT_THAT(ads.videos, ElementsAre(AdSource::OutOfHeartsPanel));

    // Failed gives a heart in HeartsPanel but not here; of the results tried, Complete alone does,
    // and just from this panel's own source.
    for (const AdResult result : {AdResult::Failed, AdResult::Unknown, AdResult::Busy}) {
        Answer(AdSource::OutOfHeartsPanel, result);
    }
    Answer(AdSource::HeartPanel, AdResult::Complete);
    EXPECT_EQ(hearts.restored, 0);
    Answer(AdSource::OutOfHeartsPanel, AdResult::Complete);
    EXPECT_EQ(hearts.restored, 1);
}

} // namespace
} // namespace varelon
