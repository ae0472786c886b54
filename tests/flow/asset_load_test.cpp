/*
 * Drives the start-up asset load on a private copy of the packed bundles and judges it by log
 * lines, files in the cache folder and the loading-panel and notification messages. Each launch
 * relaunches the engine on that copy, adds the loading node and steps until the panel is gone. The
 * cache folder outlives a relaunch, so launches within one test build on each other.
 */
#include "content/assets/asset_manager.h"
#include "content/localization/localizer.h"
#include "core/messages/message_center.h"
#include "core/notifications/notification_contents.h"
#include "flow/composition/run_long_context.h"
#include "flow/startup/asset_load.h"
#include "platform/library/disk/files.h"
#include "platform/library/json/json.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;
namespace fs = std::filesystem;

/// Runs on a copy of the packed content, which a test may change.
struct AssetLoading : EngineTest {
    AssetLoading() {
        fs::copy(Folders::ReadOnly(), folder / "packed", fs::copy_options::recursive);
    }

    /// Launches, and answers how many bundles were copied.
    int Launch() {
        // The log runs on across relaunches, so only the difference belongs to this launch.
        const int before = log.Count("Result: Success");
        Relaunch([this](EngineOptions& options) {
            options.folders.readOnly = folder / "packed";
            options.buildRunLong = InstallRunLongContext;
        });
        // The listeners are in place before the loading node exists, so its first message is not
        // missed.
        MessageCenter::AddListener<MessageID::PresentLoadingPanel>(owner,
                                                                   [this](int count) { overlay += count; });
        MessageCenter::AddListener<MessageID::DismissLoadingPanel>(owner,
                                                                   [this](int count) { overlay -= count; });
        MessageCenter::AddListener<MessageID::PresentNotification>(
            owner, [this](const NotificationContents& contents) { dialogs.push_back(contents); });

        AddNode().Add<AssetLoad>();
        Step();
        // The panel must be up after one step and balanced by dismissals a second later. Failing
        // loads come through here too, so they must also take the panel down.
        EXPECT_EQ(overlay, 1);
        StepSeconds(1);
        EXPECT_EQ(overlay, 0);
        return log.Count("Result: Success") - before;
    }

    bool IsReady() {
        return RunLong().Services().Resolve<Localizer>().IsReady();
    }

    // A bundle name the manifest lacks gets a new entry, which the test of a name with ".." relies
    // on.
    void SetPackedHash(std::string_view bundle, std::string_view hash) {
        Json manifest = Json::Parse(ReadTextFile(packedManifest));
        manifest.FindOrAdd("assets").FindOrAdd(bundle).Set("hash", hash);
        WriteFileAtomically(packedManifest, manifest.ToString());
    }

    const fs::path packedManifest = folder / "packed/Bundles/manifest.json";
    const fs::path cache = folder / "cache/Bundles";
    int overlay = 0;
    std::vector<NotificationContents> dialogs;
};

TEST_F(AssetLoading, OnlyBundlesThatAreNewChangedMissingOrCutShortAreCopied) {
    EXPECT_EQ(Launch(), 2);
    EXPECT_EQ(log.Count("Loading file: " + (cache / "assetdata").string()), 1);
    EXPECT_EQ(Launch(), 0);

    // The packed hash no longer matches the one kept from the last copy, so this bundle alone is
    // due.
    SetPackedHash("assetdata", std::string(32, '1'));
    EXPECT_EQ(Launch(), 1);

    fs::remove(cache / "assetdata");
    EXPECT_EQ(Launch(), 1);

    // The file still exists and its hash entry is unchanged, so only its length gives it away.
    fs::resize_file(cache / "assetdata", 100);
    EXPECT_EQ(Launch(), 1);

    // With its own manifest cut off, the cache can vouch for neither bundle, and both are copied
    // again.
    WriteFileAtomically(cache / "manifest.json", "{\"assets\": [");
    EXPECT_EQ(Launch(), 2);
    EXPECT_TRUE(IsReady());
}

TEST_F(AssetLoading, ALaterVisitDoesNothing) {
    Launch();
    AddNode().Add<AssetLoad>();
    Step();
    EXPECT_EQ(overlay, 0);
    EXPECT_EQ(log.Count("Decompressed compressed bundles to"), 1);
}

TEST_F(AssetLoading, AfterAFailedCopyThePackedBundlesServeAndTheNextRunCopiesAgain) {
    // A folder with something in it stands where the bundle file should go, so the copy cannot
    // succeed.
    fs::create_directories(cache / "assetdata/in the way");
    Launch();
    EXPECT_THAT(log.TakeErrors(), ElementsAre(StartsWith("Recompressed bundle assetdata. Result: ")));
    EXPECT_TRUE(IsReady());
    // No manifest may remain after a failed copy, or the next run would take the cache for
    // complete.
    EXPECT_FALSE(fs::exists(cache / "manifest.json"));

    fs::remove_all(cache / "assetdata");
    EXPECT_EQ(Launch(), 2);
}

TEST_F(AssetLoading, ABundlesNameCannotLeaveTheCache) {
    // The file really exists where "../escaped" leads from the Bundles folder, so a missing source
    // cannot be what stops the copy.
    fs::copy(folder / "packed/Bundles/assetdata", folder / "packed/escaped");
    SetPackedHash("../escaped", std::string(32, '1'));
    Launch();

    EXPECT_FALSE(fs::exists(folder / "cache/escaped"));
    EXPECT_THAT(log.TakeErrors(), AllOf(Not(IsEmpty()), Each(HasSubstr("leads out of the folder"))));
}

TEST_F(AssetLoading, AnUnreadableManifestShowsADialogThatCanTryAgain) {
    const std::string good = ReadTextFile(packedManifest);
    for (const std::string_view bad : {"", "no JSON", "{}", "{\"assets\": 3}"}) {
        SCOPED_TRACE(bad);
        WriteFileAtomically(packedManifest, bad);
        // When the text is empty the file goes as well, which makes that case a missing manifest.
        if (bad.empty()) fs::remove(packedManifest);
        dialogs.clear();
        Launch();

        EXPECT_THAT(log.TakeErrors(), ElementsAre(StartsWith("[AssetLoad] Failed to load asset manifest: ")));
        ASSERT_THAT(dialogs, SizeIs(1));
        EXPECT_FALSE(IsReady());
    }
    EXPECT_EQ(dialogs[0].options.at(0).label, "Try Again");

    WriteFileAtomically(packedManifest, good);
    // The retry runs within the last failed launch, without a relaunch, once the good manifest is
    // back.
    dialogs[0].options.at(0).callback();
    EXPECT_TRUE(StepUntil([this] { return IsReady(); }));
}

} // namespace
} // namespace varelon
