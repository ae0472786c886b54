/*
 * Checks what the level loader carries from the map to the board, the boosters and the charm, and
 * when a level's start may bring an interstitial. The real scene loader moves between empty
 * scenes, and a counter stands in for the ads. The tests therefore see whether the question was
 * asked at all, apart from any answer.
 */
#include "ads/ad_fakes.h"
#include "content/items/item_data.h"
#include "core/messages/message_center.h"
#include "flow/levels/puzzle_grid_loader.h"
#include "flow/loading/level_interstitials.h"
#include "flow/loading/loading_scene.h"
#include "flow/loading/scene_loader.h"
#include "flow/loading/scene_loader_installer.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

/// Counts how often a change of scene asks whether an interstitial is due; none ever is.
struct CountedInterstitials final : ILevelInterstitials {
    bool ShowLevelInterstitial() override {
        // Counts the question itself. The answer false lets the change of scene go on without an
        // ad.
        ++asked;
        return false;
    }

    int asked = 0;
};

// Makes a new object at each call, so two boosters of one name can be matched by their ID but not
// by their address.
std::shared_ptr<ItemData> Booster(const char* id) {
    auto item = std::make_shared<ItemData>();
    item->oid = id;
    return item;
}

/// The level hand-off on the real scene loader, between a map and a board that are empty scenes.
struct LevelHandOff : EngineTest {
    LevelHandOff() {
        // The remote tuning asks for the interstitial before a level.
        config.ready = true;
        config.values[std::string(LevelConfigSettings::kRemoteConfigId)] = R"({"preroll": true})";
        Relaunch([this](EngineOptions& options) {
            options.buildRunLong = [this](Scene& runLong) {
                MessageCenter::Initialize();
                runLong.Services().BindInstance(ads).As<ILevelInterstitials>();
                runLong.Services().BindInstance(config).As<IRemoteConfig>();
                SceneLoaderInstaller().Install(runLong);
                runLong.Services().Bind<PuzzleGridLoader>();

                SceneManager& scenes = SceneManager::Current();
                scenes.Define(SceneLoader::kMenuScene, [](Scene&) {});
                scenes.Define(SceneLoader::kGridScene, [](Scene&) {});
                scenes.Define(SceneLoader::kLoadingBufferScene, BuildLoadingScene);
                scenes.Load(SceneLoader::kMenuScene);
            };
        });
        Step();
    }

    PuzzleGridLoader& Levels() {
        return RunLong().Services().Resolve<PuzzleGridLoader>();
    }

    /// Starts the level from the map, as its Play button does, and waits for the board.
    void PlayFromTheMap(const char* level) {
        // The second argument lets an ad come before the level; start-up passes false for its
        // first level.
        Levels().LoadPuzzleImmediate(level, true);
        StepSeconds(2);
        ASSERT_EQ(engine->Scenes().Active().Name(), SceneLoader::kGridScene);
        // Returns to the map, so that the next call starts from there again.
        engine->Scenes().Load(SceneLoader::kMenuScene);
        Step(2);
    }

    CountedInterstitials ads;
    FakeRemoteConfig config;
};

TEST_F(LevelHandOff, ABoosterIsSelectedOnceAndAFreeOneTakesThePlaceOfTheSelectedOne) {
    PuzzleGridLoader& levels = Levels();
    levels.AddItemSelection(Booster("mallet"));
    levels.AddItemSelection(Booster("bomb"));
    levels.AddItemSelection(Booster("mallet"));
    // Removing a booster that was not selected changes nothing.
    levels.RemoveItemSelection(Booster("poof"));
    EXPECT_THAT(levels.GetSelectedItemIDs(), ElementsAre("mallet", "bomb"));

    levels.AddFreeItem(Booster("mallet"));
    // Free boosters are kept once per call, so the same one can be there twice, whereas a repeated
    // selection is dropped.
    levels.AddFreeItem(Booster("mallet"));
    EXPECT_THAT(levels.GetSelectedItemIDs(), ElementsAre("bomb")) << "the free one is not spent as well";
    EXPECT_THAT(levels.GetFreeItemIDs(), ElementsAre("mallet", "mallet"));

    EXPECT_EQ(levels.GetSelectedCharmID(), "c34cc293ef1245842bc67261cdf4669b") << "none chosen";
    levels.SetCharmSelection("spotwing");
    EXPECT_EQ(levels.GetSelectedCharmID(), "spotwing");
}

TEST_F(LevelHandOff, OnlyALevelFromTheMapWithoutAFreeBoosterMayBringAnInterstitial) {
    // Starts from the map with the tuning on and no free booster, so the false is what keeps the
    // question from being asked.
    Levels().LoadPuzzleImmediate("first", false);
    StepSeconds(2);
    EXPECT_EQ(engine->Scenes().Active().Name(), SceneLoader::kGridScene);
    EXPECT_EQ(Levels().NextPuzzle(), "first");
    EXPECT_EQ(ads.asked, 0) << "start-up's first level";
    engine->Scenes().Load(SceneLoader::kMenuScene);
    Step(2);

    PlayFromTheMap("second");
    EXPECT_EQ(ads.asked, 1);

    // The count stays at 1 from here on: with a free booster waiting, the same call from the map
    // no longer asks.
    Levels().AddFreeItem(Booster("mallet"));
    PlayFromTheMap("second");
    EXPECT_EQ(ads.asked, 1) << "a player who has just watched a video for a booster";
}

} // namespace
} // namespace varelon
