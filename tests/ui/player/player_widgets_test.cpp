/*
 * Tests the heart counter of the map with a fixed countdown, fake hearts and ads and a set of seen
 * tutorials. Open builds the widget for a given count; after that, changes reach it through the
 * heart record, a Tick or a FadeUI message, and the test reads the labels, the glow or the sounds.
 */
#include "content/localization/components/localized_string.h"
#include "core/bus_test.h"
#include "platform/engine/node.h"
#include "platform/widgets/graphics/label.h"
#include "ui/level_start/panel_fakes.h"
#include "ui/map/map_services.h"
#include "ui/player/player_widgets.h"

#include <gmock/gmock.h>

#include <chrono>
#include <set>

namespace varelon {
namespace {

using namespace std::chrono_literals;

struct FixedCountdown final : IHeartCountdown {
    Duration TimeToNextHeart() const override {
        return left;
    }

    Duration left{};
};

struct SeenTutorials final : ITutorialDisplay {
    void SetMainScreen(MainScreenPanel&) override {}
    bool IsCompleted(const std::string& tutorialID) const override {
        return seen.contains(tutorialID);
    }

    std::set<std::string> seen;
};

// HeartCounter lists this base ahead of BusTest, so the fakes are built first and destroyed last.
// The widget is given references to them, so the order of the two bases matters.
struct Fakes {
    FakeHearts hearts;
    FixedCountdown countdown;
    FakeAdHandler ads;
    SeenTutorials tutorials;
};

/// The hearts counter of the map: a digit, a countdown or "full", and an effect that beckons to a video.
struct HeartCounter : Fakes, BusTest {
    PlayerHeartDisplay& Open(std::uint8_t count) {
        hearts.record.hearts = count;
        Node& node = AddNode("Hearts");
        // Kept inactive while the parts are joined, since the widget reads the record when enabled
        // and would meet unset labels.
        node.SetActive(false);
        display = &node.Add<PlayerHeartDisplay>(hearts, &countdown, &ads, &tutorials);
        display->labelHearts = node.AddChild("Count").Add<Label>();
        Node& time = node.AddChild("Time");
        time.Add<Label>();
        display->labelTimeToNext = time.Add<LocalizedString>(nullptr);
        display->watchAdForHeartVFX = node.AddChild("Glow");
        display->watchAdForHeartTutorial = "heart video";
        node.SetActive(true);
        Step();
        return *display;
    }

    std::string Count() const {
        return display->labelHearts->Text();
    }

    const LocalizedString& Time() const {
        return *display->labelTimeToNext;
    }

    bool Glows() const {
        return display->watchAdForHeartVFX->IsActive();
    }

    PlayerHeartDisplay* display = nullptr;
};

TEST_F(HeartCounter, ShowsAtMostFiveAndCountsDownOnlyWhileAHeartIsMissing) {
    struct Case {
        std::uint8_t hearts;
        const char* count;
        bool full;
    };
    // 7 is capped at 5 and counts as full, which shows a text instead of a time. The 900 ms in the
    // countdown are dropped, not rounded, so it reads 07:05.
    const Case cases[] = {{7, "5", true}, {5, "5", true}, {4, "4", false}, {0, "0", false}};
    for (const Case& c : cases) {
        // A uint8_t would stream as a character, so it is turned into an int for the trace.
        SCOPED_TRACE(testing::Message() << int{c.hearts} << " hearts");
        countdown.left = 7min + 5s + 900ms;
        Open(c.hearts);
        EXPECT_EQ(Count(), c.count);
        if (c.full) {
            EXPECT_EQ(Time().LocKey(), PlayerHeartDisplay::kLocKeyHeartsFull);
        } else {
            EXPECT_EQ(Time().LabelText(), "07:05");
            countdown.left = 29min + 59s;
            MessageCenter::QueueMessage<MessageID::Tick>(1);
            Step(2);
            EXPECT_EQ(Time().LabelText(), "29:59") << "each tick counts down";
        }
        display->GetNode().Destroy();
        Step();
    }
}

TEST_F(HeartCounter, BeckonsToAVideoOnlyWithNoHeartAReadyVideoAndTheWayShownAndNotWhileFaded) {
    ads.videoReady = true;
    Open(0);
    EXPECT_FALSE(Glows()) << "the player has not been shown the way to a video yet";

    tutorials.seen.insert("heart video");
    // The count stays 0; the change makes the widget look at its conditions again, now that the
    // tutorial is seen.
    hearts.Change({0, 0});
    EXPECT_TRUE(Glows());

    MessageCenter::QueueMessage<MessageID::FadeUI>(true);
    Step(2);
    EXPECT_FALSE(Glows()) << "the menu is faded";
    MessageCenter::QueueMessage<MessageID::FadeUI>(false);
    Step(2);
    EXPECT_TRUE(Glows());

    hearts.Change({1, 0});
    EXPECT_FALSE(Glows()) << "a heart is left";
    ads.videoReady = false;
    hearts.Change({0, 0});
    EXPECT_FALSE(Glows()) << "no video is ready";
}

// The count is 0, a video is ready and the tutorial is seen, so only the missing record keeps the
// labels empty and the glow off.
TEST_F(HeartCounter, ReadsNothingIntoTheRecordUntilItHasCome) {
    hearts.arrived = false;
    ads.videoReady = true;
    tutorials.seen.insert("heart video");
    countdown.left = 12min;
    Open(0);
    MessageCenter::QueueMessage<MessageID::Tick>(1);
    Step(2);
    EXPECT_EQ(Count(), "") << "no count of 0 before the record is in";
    EXPECT_EQ(Time().LabelText(), "");
    EXPECT_FALSE(Glows());

    hearts.arrived = true;
    hearts.Change({3, 1});
    EXPECT_EQ(Count(), "3");
    EXPECT_EQ(Time().LabelText(), "12:00");
}

TEST_F(HeartCounter, AHeartGainedOrSpentIsHeardOnceTheCountIsKnown) {
    hearts.arrived = false;
    Open(3);
    display->heartGainedSound = "gained";
    display->heartLostSound = "lost";
    const std::vector<std::string>& sounds = Record<MessageID::PlaySFX>();
    hearts.arrived = true;
    // The first 3 is silent because no count was known before it. Then 3 to 2 is a loss, 2 to 2 is
    // nothing, and 2 to 5 plays the gain sound once, not once per heart.
    for (const std::uint8_t count : {3, 2, 2, 5}) {
        hearts.Change({count, 0});
        Step(2);
    }
    EXPECT_THAT(sounds, testing::ElementsAre("lost", "gained")) << "not for the count as it first arrives";
}

TEST_F(HeartCounter, FollowsTheRecordOnlyWhileEnabled) {
    Open(3);
    display->GetNode().SetActive(false);
    hearts.Change({1, 0});
    EXPECT_EQ(Count(), "3");
    // No Step or Change follows, so the record must be read during the enabling itself.
    display->GetNode().SetActive(true);
    EXPECT_EQ(Count(), "1") << "it reads the record again as it comes back";
}

} // namespace
} // namespace varelon
