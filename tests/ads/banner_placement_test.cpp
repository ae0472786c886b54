/*
 * Drives the banner widget and two layout adjustments through a running engine, with a counting ad
 * handler in place of a network. The fixture binds its fakes into the run-long services; a test
 * then adds a widget or plain nodes, queues messages, steps frames and reads the counters. Since
 * messages are queued, frames have to be stepped between sending one and checking its effect.
 */
#include "ads/ad_fakes.h"
#include "ads/banner_placement.h"
#include "core/messages/message_center.h"
#include "core/messages/message_center_installer.h"
#include "core/messages/panel_type.h"
#include "platform/engine/input/screen.h"
#include "platform/widgets/ui_rect.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

/// A banner network that counts what it is asked for.
struct CountingAds final : IAdHandler {
    // Only the banner side is played here: videos and interstitials report that they are not
    // ready, and their show calls do nothing.
    bool AdReady() const override {
        return false;
    }
    bool InterstitialReady() const override {
        return false;
    }
    bool BannerReady() const override {
        return ready;
    }
    // The height of 50 enters the layout test below, so changing it changes the expected move of
    // 10 units.
    Vec2 BannerSize() const override {
        return {320, 50};
    }
    bool BannerShown() const override {
        return onScreen;
    }
    void ShowVideo(AdSource, const std::string&) override {}
    void ShowInterstitial(AdSource, const std::string&) override {}
    void ShowBanner(BannerSource, BannerAdPosition) override {
        ++shows;
        onScreen = true;
    }
    // Closing and hiding both clear onScreen but are counted apart, so a test can tell the end of
    // a widget from a swap or a panel.
    void CloseBanner() override {
        ++closes;
        onScreen = false;
    }
    void HideBanner() override {
        ++hides;
        onScreen = false;
    }

    bool ready = true;
    bool onScreen = false;
    int shows = 0;
    int hides = 0;
    int closes = 0;
};

/// They outlive the scene, as the run-long services do in the game.
struct BannerServices {
    CountingAds ads;
    FakeRemoteConfig remote;
    FakeMetadataHandler metadata;
};

// BannerServices comes first among the bases, so it is built before the engine and destroyed after
// it. A scene that is torn down can still reach the fakes.
struct Banners : BannerServices, EngineTest {
    Banners() {
        MessageCenterInstaller().Install(RunLong());
        RunLong().Services().BindInstance(ads).As<IAdHandler>();
        RunLong().Services().BindInstance(remote).As<IRemoteConfig>();
        RunLong().Services().BindInstance(metadata).As<IMetadataHandler>();
        // The configuration is in place before a widget exists. Its interval of 30 seconds is what
        // the waits of 30.5, 35 and 65 seconds in the tests are measured against.
        remote.ready = true;
        remote.values["bannerConfig"] =
            R"({"menu": {"active": true, "time": 30}, "game": {"active": false}})";
    }

    // Steps two frames so that the first show has been counted before a test goes on.
    BannerDisplayWidget& AddWidget() {
        auto& widget = AddNode("Banner").Add<BannerDisplayWidget>();
        Step(2);
        return widget;
    }
};

TEST_F(Banners, AnActivePlacementShowsAtStartAndIsSwappedAtItsInterval) {
    AddWidget();
    EXPECT_EQ(ads.shows, 1);
    // The extra half second leaves room for the hide at 30 seconds and the show one frame later.
    // The next 30 seconds end at 60.5, just past the second swap.
    StepSeconds(30.5);
    EXPECT_EQ(ads.hides, 1);
    EXPECT_EQ(ads.shows, 2) << "shown again a frame after it was hidden";
    StepSeconds(30);
    EXPECT_EQ(ads.shows, 3);
}

TEST_F(Banners, APanelHidesTheBannerAndStopsTheSwappingUntilItIsDismissed) {
    AddWidget();
    MessageCenter::QueueMessage<MessageID::PresentScreen>(PanelType::Hearts);
    Step(2);
    EXPECT_EQ(ads.hides, 1);
    // Two intervals fit into 65 seconds, so a swap timer that still ran would have raised the
    // count.
    StepSeconds(65);
    EXPECT_EQ(ads.shows, 1) << "no banner comes back under the panel";

    MessageCenter::QueueMessage<MessageID::ScreenDismissed>(PanelType::Hearts);
    Step(2);
    EXPECT_EQ(ads.shows, 2);
}

TEST_F(Banners, APanelThatOpensWhileTheBannerIsSwappedKeepsItDown) {
    AddWidget();
    // Goes frame by frame to stop in the short gap where the swap has hidden the banner and not
    // yet shown it again. The cap ends the loop if no hide comes, and the assertion then reports
    // it.
    for (int frame = 0; ads.hides == 0 && frame < 10000; ++frame)
        Step(1);
    ASSERT_EQ(ads.hides, 1) << "the swap took the banner down";

    MessageCenter::QueueMessage<MessageID::PresentScreen>(PanelType::Hearts);
    StepSeconds(65);
    EXPECT_EQ(ads.shows, 1) << "the swap does not bring the banner back under the panel";
}

TEST_F(Banners, RemovedAdsHideTheBannerForGood) {
    AddWidget();
    PlayerMetadata removed;
    removed.adsRemoved = true;
    metadata.Change(removed);
    // The wait tries the swap and the dismissal after it tries the panel's way back; neither may
    // show a banner again.
    StepSeconds(65);
    MessageCenter::QueueMessage<MessageID::ScreenDismissed>(PanelType::Hearts);
    Step(2);
    EXPECT_EQ(ads.shows, 1);
    EXPECT_FALSE(ads.onScreen);
}

TEST_F(Banners, AGoneWidgetClosesItsBannerAndStopsListeningToTheRecord) {
    BannerDisplayWidget& widget = AddWidget();
    widget.GetNode().Destroy();
    Step(2);
    EXPECT_EQ(ads.closes, 1);
    EXPECT_FALSE(metadata.listener);
    StepSeconds(35);
    EXPECT_EQ(ads.shows, 1);
}

TEST_F(Banners, OnlyAScreenShorterThanSixteenByNineMakesRoomForTheBanner) {
    struct Case {
        const char* name;
        Vec2 screen;
        float moved;
    };
    // A banner 50 high with the offset of -60 leaves 10 units to give.
    const Case cases[] = {
        {"16:9", {1080, 1920}, 0},
        {"4:3", {1536, 2048}, -10},
    };
    // The move is 50 - 60 = -10 on the 4:3 screen. The footer's y changes by -10 while the list
    // grows by the same amount, 1000 - (-10) = 1010.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetMetrics({.size = c.screen});
        // The fake is shared by both cases and the first one leaves the banner on screen, so the
        // flag is cleared to get a start without a banner.
        ads.onScreen = false;
        Node& node = AddNode("Footer");
        UiRect& rect = UiRect::Of(node);
        rect.SetSize({500, 200});
        const Vec2 start = rect.AnchoredPosition();
        auto& position = node.Add<BannerPositionAdjustment>();
        Node& list = AddNode("List");
        UiRect& listRect = UiRect::Of(list);
        listRect.SetSize({500, 1000});
        auto& size = list.Add<BannerSizeAdjustment>();
        Step(2);
        EXPECT_FALSE(position.Moved()) << "no banner, no room";

        ads.onScreen = true;
        MessageCenter::QueueMessage<MessageID::BannerDisplayChanged>(true);
        Step(2);
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().y - start.y, c.moved);
        EXPECT_FLOAT_EQ(listRect.Size().y, 1000 - c.moved);
        EXPECT_EQ(size.Moved(), c.moved != 0);

        // A banner that goes away leaves the layout as it was moved.
        MessageCenter::QueueMessage<MessageID::BannerDisplayChanged>(false);
        MessageCenter::QueueMessage<MessageID::BannerDisplayChanged>(true);
        Step(2);
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().y - start.y, c.moved) << "the room is made once";
    }
}

} // namespace
} // namespace varelon
