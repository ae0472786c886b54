/*
 * Drives the scene loader through whole scene changes in a simulated engine and checks the order
 * in which the overlay, the announcements and the active scene follow one another. The fixture
 * builds a run-long scene with the loader and fake ads, then starts in the title scene. A test
 * asks the loader for a change, steps frames or seconds, and reads three shared records: `events`,
 * the engine's log and the count of questions put to the ads. Outcomes of an interstitial are
 * played in by queueing messages, since the fake shows nothing itself.
 */
#include "backend/records/ad_records.h"
#include "core/messages/message_center.h"
#include "flow/loading/level_interstitials.h"
#include "flow/loading/loading_scene.h"
#include "flow/loading/scene_loader.h"
#include "flow/loading/scene_loader_installer.h"
#include "flow/loading/subscene_loader.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

// A test sets `due` before it asks for a change. The answer stays the same until the test changes
// it, and `asked` tells a loader that never inquired from one that was told no.
struct FakeInterstitials final : ILevelInterstitials {
    bool ShowLevelInterstitial() override {
        ++asked;
        return due;
    }

    bool due = false;
    int asked = 0;
};

/// The title, the map and the buffer, with the loader and stand-in ads. `events` follows the overlay, the
/// scene announcements and the scene that is active in each frame.
struct SceneChanges : EngineTest {
    SceneChanges() {
        // The ads are bound before the installer runs, and all three scenes are defined before the
        // title is loaded by name.
        Relaunch([this](EngineOptions& options) {
            options.buildRunLong = [this](Scene& runLong) {
                MessageCenter::Initialize();
                runLong.Services().BindInstance(ads).As<ILevelInterstitials>();
                SceneLoaderInstaller().Install(runLong);

                SceneManager& scenes = SceneManager::Current();
                scenes.Define(SceneLoader::kTitleScene, [](Scene& scene) { scene.Root().AddChild("Sign"); });
                scenes.Define(SceneLoader::kMenuScene, [](Scene&) {});
                scenes.Define(SceneLoader::kLoadingBufferScene, BuildLoadingScene);
                scenes.Load(SceneLoader::kTitleScene);
            };
        });
        Step();

        // The listeners come after the launch and its first frame, so `events` starts empty and
        // holds only what a test sets off.
        MessageCenter::AddListener<MessageID::PresentLoadingPanel>(owner, [this] { Note("overlay up"); });
        MessageCenter::AddListener<MessageID::DismissLoadingPanel>(owner, [this] { Note("overlay down"); });
        MessageCenter::AddListener<MessageID::SceneChanged>(
            owner, [this](const std::string& scene) { Note("changed to " + scene); });
    }

    SceneLoader& Loader() {
        return RunLong().Services().Resolve<SceneLoader>();
    }

    std::string Active() {
        return engine->Scenes().Active().Name();
    }

    void Note(std::string event) {
        events.push_back(std::move(event));
    }

    /// Notes each new active scene as it comes.
    void StepNoting(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            Step();
            // The active scene is compared after the whole frame, so messages delivered within a
            // frame are noted ahead of the scene that frame ends in. A scene that lasts several
            // frames is noted once.
            if (Active() != lastActive) Note("in " + (lastActive = Active()));
        }
    }

    FakeInterstitials ads;
    std::vector<std::string> events;
    // Starting at the title keeps the first frames of a test from noting a scene that was already
    // there.
    std::string lastActive = SceneLoader::kTitleScene;
};

TEST_F(SceneChanges, EveryChangePassesThroughTheBufferAndAnnouncesItselfBeforeTheOverlayGoes) {
    Loader().LoadMenuScene();
    StepNoting(10);

    // "in VarelonGame" stands before "changed to VarelonGame" because the target is announced in a
    // later frame than the one that first ends with it active. The buffer's announcement arrives
    // by the end of its first frame.
    EXPECT_THAT(events, ElementsAre("overlay up", "changed to LoadingScene", "in LoadingScene",
                                    "in VarelonGame", "changed to VarelonGame", "overlay down"));
    // A plain change must not even ask for an interstitial.
    EXPECT_EQ(ads.asked, 0);
}

TEST_F(SceneChanges, ReloadingComesBackThroughTheBuffer) {
    // Renaming the sign marks this copy of the scene. A node called "Sign" can be found afterwards
    // only if the scene was built anew by its definition.
    engine->Scenes().Active().Root().Find("Sign")->SetName("Changed");
    Loader().ReloadScene();
    StepNoting(10);

    EXPECT_THAT(events, Contains("in LoadingScene"));
    EXPECT_EQ(Active(), "InitialScene");
    EXPECT_TRUE(engine->Scenes().Active().Root().Find("Sign")) << "a fresh copy";
}

TEST_F(SceneChanges, AReloadDuringAChangeKeepsItsTarget) {
    Loader().LoadMenuScene();
    Step();
    ASSERT_EQ(Active(), "LoadingScene");
    // The buffer is the active scene at this moment, so a reload that simply took the active scene
    // as its target would end in LoadingScene.
    Loader().ReloadScene();
    StepNoting(10);

    EXPECT_EQ(Active(), "VarelonGame");
    EXPECT_EQ(std::ranges::count(events, "overlay up"), std::ranges::count(events, "overlay down"));
}

TEST_F(SceneChanges, TheTargetWaitsForTheInterstitialAndLoadsOnce) {
    ads.due = true;
    Loader().LoadToMenuWithAd();
    // `StepSeconds` notes no active scenes, so `events` holds only messages in this test.
    StepSeconds(5);
    EXPECT_EQ(Active(), "LoadingScene");
    EXPECT_EQ(log.Count("[SceneLoader] Showing interstitial between scenes."), 1);

    MessageCenter::QueueMessage<MessageID::AdComplete>(true);
    // The second message finds the wait already over. It must not start another load, which the
    // single announcement and single log line below confirm.
    MessageCenter::QueueMessage<MessageID::AdComplete>(true);
    StepSeconds(20);
    EXPECT_EQ(Active(), "VarelonGame");
    EXPECT_EQ(std::ranges::count(events, "changed to VarelonGame"), 1);
    EXPECT_EQ(log.Count("Interstitial complete. Loading scene"), 1);
    EXPECT_EQ(log.Count("Ad timeout"), 0);

    // An interstitial's own outcome ends the wait just as well, and says which it was.
    Loader().LoadToGameWithAd();
    StepSeconds(1);
    // The log line checked below is made of these fields: placement "level", source BetweenLevels,
    // result Complete.
    MessageCenter::QueueMessage<MessageID::AdEngaged>(AdInterstitialEngagement{
        .source = AdSource::BetweenLevels, .result = AdResult::Complete, .placementID = "level"});
    StepSeconds(5);
    EXPECT_EQ(log.Count("[SceneLoader] Ad engagement complete: level BetweenLevels -> Complete"), 1);
    // The fixture defines no VarelonGrid, so this error is the sign that the loader went on to
    // load the map.
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Could not load VarelonGrid")));
}

TEST_F(SceneChanges, AnInterstitialThatNeverEndsIsGivenUpOn) {
    ads.due = true;
    Loader().LoadToGameWithAd();
    // The two steps bracket the limit: one second short of it the buffer is still active, and 1 s
    // past it (-1 + 2) the loader has given up.
    StepSeconds(SceneLoader::kInterstitialPatienceSeconds - 1);
    EXPECT_EQ(Active(), "LoadingScene");

    StepSeconds(2);
    EXPECT_EQ(log.Count("[SceneLoader] Ad timeout. Forcing map scene load."), 1);
    // There is no board scene here.
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Could not load VarelonGrid")));
    EXPECT_EQ(std::ranges::count(events, "overlay down"), 1) << "the overlay comes down all the same";
}

TEST_F(SceneChanges, WithNoInterstitialDueTheChangeGoesStraightOn) {
    Loader().LoadToMenuWithAd();
    StepNoting(10);

    // The loader asked once, was told no, and must go on without any ad message.
    EXPECT_EQ(ads.asked, 1);
    EXPECT_EQ(log.Count("[SceneLoader] No interstitials were available."), 1);
    EXPECT_EQ(Active(), "VarelonGame");
}

TEST_F(SceneChanges, SubscenesJoinTheSceneThatHoldsTheirLoader) {
    SceneManager& scenes = engine->Scenes();
    scenes.Define("Sky", [](Scene& scene) { scene.Root().AddChild("Cloud"); });
    scenes.Define("Sea", [](Scene& scene) { scene.Root().AddChild("Wave"); });
    // A loader with no names covers the empty list: it must neither fail nor disturb the other
    // one.
    scenes.Active().Root().AddChild("Empty").Add<SubsceneLoader>();
    scenes.Active().Root().AddChild("Both").Add<SubsceneLoader>(std::vector<std::string>{"Sky", "Sea"});
    Step(3);

    EXPECT_TRUE(scenes.FindNode("Cloud"));
    EXPECT_TRUE(scenes.FindNode("Wave"));
    EXPECT_EQ(Active(), "InitialScene");
}

} // namespace
} // namespace varelon
