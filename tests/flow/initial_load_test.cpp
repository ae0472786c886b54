/*
 * Drives the title's start-up over the message bus against a backend held in memory. A test sets
 * what the backend answers, queues the flags of a sign-in and steps the engine until start-up goes
 * to the map, launches a puzzle or shows a dialog. The fixture's listeners and fakes record these
 * outcomes in plain members, so the tests need not look into the scenes for them. The passed
 * version check and the connection state are static and outlive a title scene, so a test that
 * needs them fresh resets them before it builds the next title.
 */
#include "backend/api/api_handlers.h"
#include "backend/caches/record_handlers.h"
#include "backend/services/remote_game_config.h"
#include "content/assets/asset_manager.h"
#include "core/messages/message_center.h"
#include "core/notifications/notification_contents.h"
#include "core/version/version_helper.h"
#include "flow/composition/run_long_context.h"
#include "flow/loading/loading_scene.h"
#include "flow/loading/scene_loader.h"
#include "flow/loading/scene_loader_installer.h"
#include "flow/startup/asset_load.h"
#include "flow/startup/initial_load.h"
#include "flow/startup/internet_tester.h"
#include "platform/device/url_opener.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

// The fault is set before the task is handed out, so the caller gets a task that has already
// failed, not an exception thrown by the call itself.
template <class T>
Task<T> Failed(const char* reason) {
    TaskSource<T> source;
    source.SetFault(std::make_exception_ptr(std::runtime_error(reason)));
    return source.GetTask();
}

/// The backend as start-up sees it: the version and the map's progress that it answers, and a count of calls.
struct FakeBackend final : ILevelsAPIHandler,
                           IUtilityAPIHandler,
                           IPlayerAPIHandler,
                           IMapHandler,
                           IRemoteConfig {
    // ---- Levels
    Task<MapScoreData> GetMapCompletion() override {
        // Counted before the outcome is chosen, so a failed query counts as well.
        ++mapQueries;
        return mapFails ? Failed<MapScoreData>("offline") : TaskFromResult(MapScoreData{.completed = 0});
    }
    Task<LevelScoreData> GetScoreForLevel(std::string) override {
        return TaskFromResult(LevelScoreData());
    }
    Task<LevelScoreResult> ReportLevelScore(std::string, std::int64_t, bool) override {
        return TaskFromResult(LevelScoreResult());
    }
    Task<LevelLeaderboard> GetLeaderboard(std::string, std::int64_t) override {
        return TaskFromResult(LevelLeaderboard());
    }

    // ---- Utility
    Task<DateTime> GetTime() override {
        // Failed attempts count too, which lets the probe's test compare the number of tries with
        // the number of dialogs.
        ++timeQueries;
        return timeFails ? Failed<DateTime>("unreachable") : TaskFromResult(DateTime());
    }
    Task<ClientVersion> GetVersion() override {
        ++versionQueries;
        return versionFails ? Failed<ClientVersion>("offline") : TaskFromResult(version);
    }
    Task<> SendSupportEmail(std::string, std::string) override {
        TaskSource<> sent;
        sent.SetResult();
        return sent.GetTask();
    }

    // ---- Player
    Task<Result<LoginResult>> DailyLogin() override {
        return TaskFromResult(Result(LoginResult()));
    }
    Task<Result<InventoryUpgradeResult>> UpdatePlayerInventory() override {
        return TaskFromResult(Result(InventoryUpgradeResult()));
    }
    Task<Result<PlayerResult>> GetPlayerData(std::string) override {
        return TaskFromResult(Result(PlayerResult()));
    }
    Task<Result<FriendCode>> GetPlayerFriendCode() override {
        return TaskFromResult(Result(FriendCode()));
    }
    Task<Result<TauntResult>> SendTauntToPlayer(std::string, std::string, std::int64_t) override {
        return TaskFromResult(Result(TauntResult()));
    }
    Task<Result<FriendData>> GetPublicProfile(std::string) override {
        return TaskFromResult(Result(FriendData()));
    }

    // ---- Map
    MapProgress GetData() const override {
        return {};
    }
    void RegisterListener(Handle<IDataListener<MapProgress>>) override {}
    void UnregisterListener(Handle<IDataListener<MapProgress>>) override {}
    std::int32_t GetCompletedLevelCount() const override {
        return 0;
    }
    LevelStatus GetStatusForLevel(const std::string&) const override {
        // The ID is ignored, so whichever level is asked for has the same score. With the default
        // 0, a named first level reads as never finished.
        return {.score = firstLevelScore};
    }
    void SetExpectedLevelCount(std::int32_t) override {
        // The map is reported ready as soon as its level count is set. The message carries an
        // empty handle, so it is a signal without an object behind it.
        MessageCenter::QueueMessage<MessageID::MapReady>(Handle<IMapHandler>());
    }

    // ---- Remote tuning
    bool Ready() const override {
        return true;
    }
    void Initialize() override {
        // Ready() is true even before this runs; the message is still queued for a listener that
        // waits for it instead of asking.
        MessageCenter::QueueMessage<MessageID::RemoteConfigInitialized>(Handle<RemoteGameConfig>());
    }
    OrderedMap<std::string, BaseConfigValue> GetAllData() const override {
        return {};
    }
    std::string ValueText(std::string_view) const override {
        // An empty JSON object: it parses, but holds no values.
        return "{}";
    }
    std::string DefaultText(std::string_view) const override {
        return "{}";
    }

    // The fixture sets both versions in here to the client's own, so the check passes until a test
    // raises one of them.
    ClientVersion version;
    bool versionFails = false;
    bool mapFails = false;
    std::uint64_t firstLevelScore = 0;
    int mapQueries = 0;
    int versionQueries = 0;
    bool timeFails = false;
    int timeQueries = 0;
};

struct FakeLauncher final : IPuzzleLauncher {
    void LoadPuzzleImmediate(const std::string& puzzleID, bool withAd) override {
        // Level and ad flag go into one string, as in "level-1 at once" for withAd false, so a
        // single comparison checks both.
        launched.push_back(fmt::format("{} {}", puzzleID, withAd ? "with an ad" : "at once"));
    }

    std::vector<std::string> launched;
};

// The third part is called build on one side and revision on the other, and the fourth is dropped:
// {1, 4, 8, 0} becomes major 1, minor 4, revision 8.
Version Of(const VersionNumber& number) {
    return {.major = number.major, .minor = number.minor, .revision = number.build};
}

/// The title with its start-up over a stand-in backend, which the flags reach by the bus.
struct StartUpFlags : EngineTest {
    StartUpFlags() {
        backend.version = {.currentVersion = Of(VersionHelper::CurrentVersion()),
                           .minVersion = Of(VersionHelper::CurrentVersion())};
        // The lambdas capture the fixture, and BuildTitle runs again for each load of the title. A
        // changed puzzleID therefore takes effect on the next way back to the title.
        Relaunch([this](EngineOptions& options) {
            options.buildRunLong = [this](Scene& runLong) {
                InstallRunLongContext(runLong);
                SceneLoaderInstaller().Install(runLong);
                SceneManager& scenes = SceneManager::Current();
                scenes.Define(SceneLoader::kTitleScene, [this](Scene& scene) { BuildTitle(scene); });
                scenes.Define(SceneLoader::kMenuScene, [](Scene&) {});
                scenes.Define(SceneLoader::kLoadingBufferScene, BuildLoadingScene);
                // Loaded last, when the scenes that start-up can lead to have been defined.
                scenes.Load(SceneLoader::kTitleScene);
            };
        });
        // A count and not a flag, so that a hand-over that ran twice would show as 2.
        MessageCenter::AddListener<MessageID::SceneChanged>(owner, [this](const std::string& scene) {
            if (scene == SceneLoader::kMenuScene) ++toTheMap;
        });
        // The dialog is copied, so a test can still invoke its options after the message has gone.
        MessageCenter::AddListener<MessageID::PresentNotification>(
            owner, [this](const NotificationContents& dialog) { dialogs.push_back(dialog); });
        Step();
    }

    void BuildTitle(Scene& scene) {
        Container& services = scene.Services();
        // These are the fixture's own objects, so their counters and flags carry over from one
        // title to the next, while the components below are made anew.
        services.BindInstance(backend)
            .As<ILevelsAPIHandler, IUtilityAPIHandler, IPlayerAPIHandler, IMapHandler, IRemoteConfig>();
        services.BindInstance(launcher).As<IPuzzleLauncher>();
        scene.Root().AddChild("AssetLoad").Add<AssetLoad>();
        scene.Root().AddChild("InternetTester").Add<InternetTester>();
        // Replaced on each visit to the title. The component goes away with its scene, so tests
        // check the handle before they use it across a change of scene.
        load = scene.Root().AddChild("InitialLoad").Add<InitialLoad>();
        // Copied once, while the title is being built. Setting puzzleID later does not reach this
        // component.
        load->puzzleID = puzzleID;
    }

    /// Everything that the rest of the game would send, but the UI's.
    void SignIn() {
        // The title's components start in the frame after it loads.
        Step(3);
        // The messages are just queued here and need further steps to be delivered, which is why
        // the callers go on with StepUntil.
        MessageCenter::QueueMessage<MessageID::TitleReady>(false);
        MessageCenter::QueueMessage<MessageID::AccountReady>(true);
        MessageCenter::QueueMessage<MessageID::AdsReady>(true);
        MessageCenter::QueueMessage<MessageID::PlayerUpdated>(PlayerData());
    }

    /// Through the loading scene, as a sign-out or a restart goes.
    void BackToTitle() {
        // Waits out a change of scene still under way before asking for the next. A failed
        // ASSERT_TRUE leaves just this helper, not the test that called it.
        ASSERT_TRUE(StepUntil([&] { return !RunLong().Services().Resolve<SceneLoader>().IsChanging(); }));
        RunLong().Services().Resolve<SceneLoader>().LoadTitleScene();
        // The scene's name alone would not do: the caller goes on to use the new InitialLoad, so
        // its handle has to be filled too.
        ASSERT_TRUE(
            StepUntil([&] { return engine->Scenes().Active().Name() == SceneLoader::kTitleScene && load; }));
    }

    // Start-up has two ways out, the map or the first puzzle. The tests that care which one it
    // took check the two members themselves.
    bool HandedOver() {
        return toTheMap > 0 || !launcher.launched.empty();
    }

    FakeBackend backend;
    FakeLauncher launcher;
    std::string puzzleID;
    Handle<InitialLoad> load;
    int toTheMap = 0;
    std::vector<NotificationContents> dialogs;
};

TEST_F(StartUpFlags, EveryFlagButTheUIsHandsOverOnceToTheMap) {
    backend.firstLevelScore = 1200;
    SignIn();
    ASSERT_TRUE(StepUntil([&] { return HandedOver(); }));
    EXPECT_EQ(log.Count("UIReady"), 0) << "nothing sent it";

    // Late and repeated flags, and another update of the player, change nothing.
    MessageCenter::QueueMessage<MessageID::UIReady>(true);
    MessageCenter::QueueMessage<MessageID::AdsReady>(true);
    MessageCenter::QueueMessage<MessageID::PlayerUpdated>(PlayerData());
    // Gives a second hand-over time to happen before the counts are read.
    StepSeconds(2);
    EXPECT_EQ(toTheMap, 1);
    EXPECT_EQ(backend.mapQueries, 1);
    EXPECT_THAT(dialogs, IsEmpty());
    EXPECT_THAT(launcher.launched, IsEmpty()) << "no first level is named";
}

TEST_F(StartUpFlags, APlayerWhoNeverFinishedTheFirstLevelGoesStraightIntoIt) {
    // The constructor has already built a title with an empty puzzleID, so the name is set first
    // and the title is then loaded again to pick it up.
    puzzleID = "level-1";
    BackToTitle();
    SignIn();
    ASSERT_TRUE(StepUntil([&] { return HandedOver(); }));
    EXPECT_THAT(launcher.launched, ElementsAre("level-1 at once"));
    EXPECT_EQ(toTheMap, 0);
}

TEST_F(StartUpFlags, AVersionCheckThatCannotAnswerOffersARestartAndASecondTitleDoesNotAskAgain) {
    backend.versionFails = true;
    // The other flags all arrive, so the failed version query is what holds start-up back.
    SignIn();
    ASSERT_TRUE(StepUntil([&] { return !dialogs.empty(); }));
    EXPECT_THAT(dialogs[0].messageContents, HasSubstr("offline"));
    ASSERT_THAT(dialogs[0].options, SizeIs(1));
    StepSeconds(1);
    EXPECT_FALSE(HandedOver());

    backend.versionFails = false;
    dialogs[0].options[0].Invoke();
    // The state None belongs to the new title's InitialLoad, which has received no flags yet.
    // Signing in before that could send the flags to the old one.
    ASSERT_TRUE(StepUntil([&] { return load && load->State() == InitialLoad::LoadState::None; }));
    SignIn();
    ASSERT_TRUE(StepUntil([&] { return HandedOver(); }));
    // One query that failed and one that was answered make 2. The failure did not mark the version
    // as checked.
    EXPECT_EQ(backend.versionQueries, 2);

    BackToTitle();
    SignIn();
    // The first hand-over left toTheMap at 1, so HandedOver() would be true at once here; the
    // second arrival has to be awaited by its number.
    ASSERT_TRUE(StepUntil([&] { return toTheMap == 2; }));
    EXPECT_EQ(backend.versionQueries, 2) << "the version passed once in this run";
}

TEST_F(StartUpFlags, ANewerVersionIsOfferedAndAnOlderThanTheLeastStopsStartUp) {
    const VersionNumber client = VersionHelper::CurrentVersion();
    // One build above the client, while the least version stays at the client's own. With a client
    // at 1.4.8 the backend names 1.4.9 as current and 1.4.8 as the least, so the update may be put
    // off.
    backend.version.currentVersion = Of({client.major, client.minor, client.build + 1, 0});
    SignIn();
    ASSERT_TRUE(StepUntil([&] { return !dialogs.empty(); }));
    EXPECT_EQ(dialogs[0].messageHeader, "New version available!");
    ASSERT_THAT(dialogs[0].options, SizeIs(2));
    EXPECT_EQ(dialogs[0].options[1].label, "Maybe Later");
    dialogs[0].options[1].Invoke();
    ASSERT_TRUE(StepUntil([&] { return HandedOver(); }));

    // The check has passed above and would be skipped on the second title without this reset.
    InitialLoad::VersionChecked() = false;
    dialogs.clear();
    // Now the least version is above the client's too, and the dialog drops from two options to
    // one: there is no "Maybe Later".
    backend.version.minVersion = backend.version.currentVersion;
    BackToTitle();
    SignIn();
    ASSERT_TRUE(StepUntil([&] { return !dialogs.empty(); }));
    EXPECT_THAT(dialogs[0].options, SizeIs(1));
    StepSeconds(2);
    ASSERT_TRUE(load);
    // The flag that is still missing is the version's, so start-up waits there although the
    // sign-in is complete.
    EXPECT_FALSE(HasAny(load->State(), InitialLoad::LoadState::VersionReady));
}

TEST_F(StartUpFlags, UpdateNowOpensOnlyAStorePageThatIsSetAndStartUpGoesOn) {
    std::vector<std::string> opened;
    // Collects the addresses instead of opening them.
    ReplaceUrlOpener([&opened](const std::string& url) { opened.push_back(url); });
    const VersionNumber client = VersionHelper::CurrentVersion();
    backend.version.currentVersion = Of({client.major, client.minor, client.build + 1, 0});

    for (const std::string page : {"", "https://games.test/varelon"}) {
        SCOPED_TRACE(page);
        InitialLoad::VersionChecked() = false;
        dialogs.clear();
        // HandedOver() reads this count. Left at 1 from the first round, it would end the second
        // round's wait before anything had happened.
        toTheMap = 0;
        // The first round uses the title that the constructor built. The second needs a new one,
        // because the first has already handed over.
        if (!page.empty()) BackToTitle();
        // Set on the component itself, after the title is built and before the sign-in that brings
        // up the dialog.
        load->storePage = page;
        SignIn();
        ASSERT_TRUE(StepUntil([&] { return !dialogs.empty(); }));
        ASSERT_EQ(dialogs[0].options[0].label, "Update Now");
        dialogs[0].options[0].Invoke();
        ASSERT_TRUE(StepUntil([&] { return HandedOver(); }));
    }
    // Both rounds reach the map, but just the second opens a page; the empty one leaves a line in
    // the log instead.
    EXPECT_THAT(opened, ElementsAre("https://games.test/varelon"));
    EXPECT_EQ(log.Count("No store page is set"), 1);
}

TEST_F(StartUpFlags, AMapProgressThatCannotBeReadOffersARestartInsteadOfWaitingForEver) {
    backend.mapFails = true;
    SignIn();
    ASSERT_TRUE(StepUntil([&] { return !dialogs.empty(); }));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("map's progress")));
    EXPECT_FALSE(HandedOver());
}

TEST_F(StartUpFlags, TheConnectionProbeShowsOneDialogWhileTheBackendIsSilentAndStopsAtItsAnswer) {
    // There is no sign-in in this test, as the probe runs from the title alone.
    StepSeconds(10);
    EXPECT_EQ(backend.timeQueries, 1) << "it answered at once";
    EXPECT_THAT(dialogs, IsEmpty());

    // The state outlives the title, and the answer above has settled it. It is reset so that the
    // next title starts without a connection.
    InternetTester::HasConnection() = false;
    backend.timeFails = true;
    BackToTitle();
    StepSeconds(12);
    // Three or more failed tries within twelve seconds, yet a single dialog: further failures add
    // no more.
    EXPECT_GE(backend.timeQueries, 3);
    ASSERT_THAT(dialogs, SizeIs(1));
    ASSERT_THAT(dialogs[0].options, SizeIs(1));
    // The condition is evaluated at each call, so the same recorded dialog refuses now and allows
    // going on once the backend has answered.
    EXPECT_FALSE(dialogs[0].options[0].ConditionValid()) << "no going on without the backend";

    backend.timeFails = false;
    StepSeconds(5);
    EXPECT_TRUE(dialogs[0].options[0].ConditionValid());
    // Read after the successful answer; ten more seconds must not raise it.
    const int queries = backend.timeQueries;
    StepSeconds(10);
    EXPECT_EQ(backend.timeQueries, queries);
    EXPECT_THAT(dialogs, SizeIs(1));
}

} // namespace
} // namespace varelon
