/*
 * Follows level and item data, localization files and logs between the game and an in-memory
 * server. A test publishes JSON under the current version's folder, launches at a chosen hour, and
 * then asks the caches made at launch what they took from it. The server and its download count
 * outlive a launch, so several launches in one test share them. Fetches run as coroutines, so
 * frames must pass before a result is checked.
 */
#include "content/content_test.h"
#include "content/fake_file_service.h"
#include "content/items/macaron_cache.h"
#include "content/items/macaron_data.h"
#include "content/server_files/file_handler.h"
#include "content/server_files/item_data_cache.h"
#include "content/server_files/level_data_cache.h"
#include "content/server_files/loc_update.h"
#include "core/messages/message_center.h"
#include "core/time/coroutine_helper.h"
#include "core/version/version_helper.h"

namespace varelon {
namespace {

using namespace testing;

struct ServerFiles : ContentTest {
    void TearDown() override {
        // The services are bound to server, which dies before the base class's members.
        engine.reset();
    }

    void LaunchAtHour(int hour) {
        Launch([&](Scene& scene) {
            // The clock is shifted before the caches are bound, so what they fetch is dated at the
            // new hour.
            Clock::ShiftUtc(std::chrono::hours(hour));
            Container& services = scene.Services();
            services.BindInstance(server).As<IFileService>();
            services.Bind<FileHandler>().As<IFileHandler>();
            services.Bind<MacaronCache>(std::vector<std::string>()).Eager();
            services.Bind<ItemDataCache>().Eager();
            services.Bind<LevelDataCache>().Eager();
        });
        Step(3);
    }

    static std::string PathOf(const std::string& name) {
        return "gamedata/" + VersionHelper::CurrentVersion().SmallString() + "/" + name;
    }

    /// Both files, with this number as Berry's goal and as the first threshold of level "one".
    void Publish(int number) {
        const auto items = fmt::format(R"({{"macaronData": {{"{}": {{"maxCount": {}}}}}}})", kBerry, number);
        const auto levels =
            fmt::format(R"({{"levelData": {{"one": {{"starThresholds": [{}, 90]}}}}}})", number);
        server.Publish(PathOf("itm.gz"), AsBytes(items));
        server.Publish(PathOf("lvl.gz"), AsBytes(levels));
    }

    FakeFileService server;
};

TEST_F(ServerFiles, MacaronsGetTheServersGoalsWhicheverArrivesFirst) {
    Publish(12);
    for (const bool serverFirst : {true, false}) {
        // With signedIn false the fetch hangs through the launch and the opening of the bundles,
        // so the macarons are loaded before the goals arrive.
        server.signedIn = serverFirst;
        LaunchAtHour(1);
        OpenBundles();
        Step(10);
        server.signedIn = true;
        Step(3);

        const auto& macarons = Get<AssetLoader<MacaronData>>();
        EXPECT_EQ(macarons.FindById(kBerry)->requiredForReward, 12U) << serverFirst;
        // The server's file doesn't mention Lemon, which keeps the goal it had.
        EXPECT_EQ(macarons.FindById(kLemon)->requiredForReward, 100U);
    }
}

TEST_F(ServerFiles, AnUpdateThatFailedToDownloadIsFetchedTheNextTimeAndOnlyOnce) {
    Publish(10);
    LaunchAtHour(1);
    Clock::ShiftUtc(std::chrono::hours(1));
    Publish(20);

    server.reachable = false;
    LaunchAtHour(3);
    // Offline, the caches give nothing and the caller's fallback of 7, although 10 was fetched at
    // the first launch.
    EXPECT_EQ(Get<LevelDataCache>().GetLevelInfo("one"), std::nullopt);
    EXPECT_EQ(Get<ItemDataCache>().GetMacaronCount(kBerry, 7), 7U);

    server.reachable = true;
    for (const int hour : {4, 5}) {
        LaunchAtHour(hour);
        EXPECT_THAT(Get<LevelDataCache>().GetLevelInfo("one"), Optional(ElementsAre(20, 90)));
        EXPECT_FALSE(Get<LevelDataCache>().HasLevelInfo("two"));
        EXPECT_EQ(Get<ItemDataCache>().GetMacaronCount(kBerry, 7), 20U);
        // Two files at hour 1 and two at hour 4; hour 5 finds both copies current, and the offline
        // launch adds none.
        EXPECT_EQ(server.downloads, 4);
    }
}

TEST_F(ServerFiles, ACutOrChangedGzipFileIsLoggedAndGivesNothing) {
    // The launch comes before Publish, so the caches start without level "one" and could get it
    // only from a damaged file.
    LaunchAtHour(0);
    int tables = 0;
    MessageCenter::AddListener<MessageID::LocalizationFilesUpdated>(owner, [&] { ++tables; });
    Publish(10);
    const std::string path = PathOf("lvl.gz");
    const Bytes whole = server.files[path].bytes;

    // The header's time and system may be anything.
    constexpr std::size_t kHeaderSize = 10;
    for (std::size_t position = kHeaderSize; position < whole.size(); position += 5) {
        Bytes changed = whole;
        changed[position] ^= 0x01;
        for (const Bytes& damaged : {Bytes(whole.begin(), whole.begin() + position), changed}) {
            server.files[path].bytes = damaged;
            Get<IFileHandler>().CacheLevelData(path, {});
            Get<IFileHandler>().CacheLocalizationFile(path, SystemLanguage::French, {});
            Step(3);

            EXPECT_THAT(log.TakeErrors(), Not(IsEmpty())) << position;
            EXPECT_FALSE(Get<LevelDataCache>().HasLevelInfo("one"));
        }
    }
    EXPECT_EQ(tables, 0);
}

TEST_F(ServerFiles, BadJsonGivesWhatCouldBeReadWithoutAnError) {
    // The text breaks off inside the first level, which therefore isn't counted.
    server.Publish(PathOf("lvl.gz"), AsBytes(R"({"levelData": {"one": )"));
    // charmInfo is a number here, which must not keep the macarons after it from being read.
    server.Publish(PathOf("itm.gz"), AsBytes(R"({"charmInfo": 4, "macaronData": {"m": {"maxCount": 3}}})"));
    LaunchAtHour(0);

    EXPECT_EQ(log.Count("Loaded updated data for 0 levels"), 1);
    EXPECT_EQ(Get<ItemDataCache>().GetMacaronCount("m", 7), 3U);
}

TEST_F(ServerFiles, APathCannotLeaveTheCacheFolder) {
    LaunchAtHour(0);
    server.Publish("../escaped.gz", AsBytes("{}"));

    const Task<> fetch = Get<IFileHandler>().CacheLevelData("../escaped.gz", {});
    Step(3);
    EXPECT_TRUE(fetch.Fault());
    // CacheFile counts a download right after it writes, so 0 shows that it wrote nothing.
    EXPECT_EQ(server.downloads, 0);
}

TEST_F(ServerFiles, ALogUploadSaysHowItWent) {
    LaunchAtHour(0);
    std::vector<std::string> notices;
    MessageCenter::AddListener<MessageID::DebugNotification>(
        owner, [&](const std::string& notice) { notices.push_back(notice); });

    for (const bool reachable : {true, false}) {
        server.reachable = reachable;
        Get<IFileHandler>().UploadLogFile("a line\n", "playerlog");
        Step(3);
    }

    // One file after two uploads: the unreachable server kept nothing. The check also guards the
    // begin() below.
    ASSERT_THAT(server.files, ElementsAre(Key(MatchesRegex("player_logs/[-0-9a-f]{36}\\.zip"))));
    const auto& [path, file] = *server.files.begin();
    EXPECT_EQ(Gunzip(file.bytes), ToBytes("a line\n"));
    EXPECT_EQ(file.metadata.contentEncoding, "gzip");
    EXPECT_THAT(notices, ElementsAre("Uploaded log file to \n" + path.substr(path.find('/') + 1),
                                     "Failed to upload log file"));
}

} // namespace
} // namespace varelon
