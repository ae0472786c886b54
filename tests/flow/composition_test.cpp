/*
 * Launches the game with its real run-long context and shipped content, and checks that the
 * services, assets, saves and backend fit together. Some tests read the packed bundle directly
 * after registering the asset types; others relaunch the engine, step it and resolve services from
 * the running scene. A second launch within a test ends the first run, which is how quitting and
 * persistence are tested. References to services therefore hold only until the next launch.
 */
#include "ads/ad_handler.h"
#include "backend/records/backend_records.h"
#include "backend/services/remote_game_config.h"
#include "board/grid/puzzle_grid.h"
#include "board_view/effects/tile_effect_tables.h"
#include "content/assets/asset_caches.h"
#include "content/assets/asset_manager.h"
#include "content/audio/sound_player.h"
#include "content/bundles/data_bundle.h"
#include "content/databases/database_utilities.h"
#include "content/localization/font_data.h"
#include "content/localization/localizer.h"
#include "core/messages/message_center.h"
#include "core/saves/save_manager.h"
#include "core/utility_installer.h"
#include "flow/composition/asset_loader_installer.h"
#include "flow/composition/quality_settings.h"
#include "flow/composition/run_long_context.h"
#include "flow/loading/level_interstitials.h"
#include "flow/startup/asset_load.h"
#include "flow/startup/initial_load.h"
#include "platform/cloud/cloud_app.h"
#include "platform/device/system_info.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/library/disk/files.h"
#include "platform/render/render_settings.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

struct Composition : EngineTest {
    void Launch() {
        Relaunch([](EngineOptions& options) { options.buildRunLong = InstallRunLongContext; });
    }
};

TEST_F(Composition, EveryPackedAssetLoadsStrictly) {
    RegisterGameAssets();
    const auto bundle = DataBundle::OpenPacked();
    // Without this check an empty bundle would pass, as the loop would have nothing to verify.
    ASSERT_THAT(bundle->AssetNames(), Not(IsEmpty()));

    for (const std::string& path : bundle->AssetNames()) {
        // A throwing asset does not end the loop, so one run reports each asset that fails.
        EXPECT_NO_THROW(bundle->Verify(path));
    }
}

TEST_F(Composition, APackedAssetTextSpriteAndSoundLoadAndEveryCacheFills) {
    Launch();
    // The caches are counted as pending before the loading node is added, so the zero awaited
    // below shows that the load filled them.
    EXPECT_EQ(AssetCache::PendingCaches(), 8);
    AddNode().Add<AssetLoad>();
    const auto& localizer = RunLong().Services().Resolve<Localizer>();
    ASSERT_TRUE(StepUntil([&] { return localizer.IsReady() && AssetCache::PendingCaches() == 0; }));

    EXPECT_EQ(localizer.GetLocalizedFont(FontData::kDefaultLabelFont)->data.fontAsset.Name(),
              FontRef::kDefaultName);
    EXPECT_EQ(localizer.GetLocalizedText("$Notification_Content_Quit"), "Quit");
    EXPECT_TRUE(localizer.GetSprite("Logo").Exists());
    EXPECT_EQ(log.Count("runtime database"), 0);

    auto& sounds = RunLong().Services().Resolve<SoundPlayer>();
    const std::string tap = DatabaseUtilities::GetGUIDByName<SoundEffectData>("Tap").value();
    // The player's readiness is awaited on its own, since full caches do not prove that sounds can
    // play.
    ASSERT_TRUE(StepUntil([&] { return sounds.IsReady(); }));
    MessageCenter::QueueMessage<MessageID::PlaySFX>(tap);
    Step(1);
    EXPECT_TRUE(sounds.IsPlaying(tap));
}

TEST_F(Composition, TheShippedShuffleSoundIsTheOneTheBoardPlaysByDefault) {
    RegisterGameAssets();
    // The board holds this GUID as a constant while the content holds it as data. If the asset
    // gets a new GUID, the constant has to change with it.
    EXPECT_EQ(DatabaseUtilities::GetGUIDByName<SoundEffectData>("TileShuffle"),
              std::string(PuzzleGrid::kDefaultShuffleSound));
}

TEST_F(Composition, TheShippedBreakSoundsGiveCombinationsTheirOwnAndEveryObstacleLifeOne) {
    RegisterGameAssets();
    const auto table =
        DataBundle::OpenPacked()->Load<TileBreakSFX>(DataBundle::AssetPath("TileBreakSFX", "Orchard"));
    ASSERT_NE(table, nullptr);
    using enum TileType;
    // TileType values combine as flags, and a pair has a sound of its own: ColumnClear with
    // RowClear gives the cross, not the line sound. In these rows a pair with ColorClear or
    // Transform gives the rainbow sound, and obstacles crack at lives as high as 7.
    const struct {
        TileType breakType;
        std::uint8_t life;
        const char* sound;
    } cases[] = {
        {RowClear, 0, "TileLineClear"},
        {ColorClear, 0, "TileColorClear"},
        {BoxClear, 1, "TileBoxClear"},
        {ColumnClear | RowClear, 0, "TileComboCross"},
        {Double | ColumnClear, 1, "TileComboCross"},
        {Double | BoxClear, 0, "TileComboBlast"},
        {BoxClear | RowClear, 0, "TileComboBlast"},
        {Double | ColorClear, 0, "TileComboRainbow"},
        {ColorClear | CrossClear, 0, "TileComboRainbow"},
        {Transform | BoxClear, 2, "TileComboRainbow"},
        {PlateObstacle, 6, "TilePlateCrack"},
        {TrashObstacle, 7, "TilePlateCrack"},
        {IceCream, 5, "TilePlateCrack"},
    };
    for (const auto& wanted : cases) {
        SCOPED_TRACE(fmt::format("type {} at life {}", static_cast<int>(wanted.breakType), wanted.life));
        const SoundGroup found = table->GetClosestTileSFX(TileColor::Red, wanted.breakType, wanted.life);
        // Stops here when nothing was found, because front() on an empty list is undefined.
        ASSERT_TRUE(found.HasSound());
        EXPECT_EQ(found.soundEffects.front(),
                  DatabaseUtilities::GetGUIDByName<SoundEffectData>(wanted.sound));
    }
}

TEST_F(Composition, TheGameMayQuitInAnyFrameOfItsStartUp) {
    bool loading = true;
    // Each turn starts a new run and lets it live one frame longer than the last: 0 frames, then
    // 1, then 2. The next launch ends it wherever the load stands. The loop stops once a run lived
    // long enough for the localizer to be ready, and the limit of 200 keeps a load that never
    // finishes from looping forever.
    for (int frames = 0; loading; ++frames) {
        ASSERT_LT(frames, 200);
        Launch();
        AddNode().Add<AssetLoad>();
        Step(frames);
        loading = !RunLong().Services().Resolve<Localizer>().IsReady();
    }
}

TEST_F(Composition, WhatWasSavedIsWrittenWhenTheGameQuits) {
    Launch();
    SaveManager::Save("kept", 3, SaveManager::kUserPrefsFile);
    // Nothing asks for a write in between, so ending the first run has to bring the value to disk.
    Launch();
    EXPECT_EQ(SaveManager::Load<int>("kept", SaveManager::kUserPrefsFile), 3);
}

TEST_F(Composition, TheRunHasABackendInsideTheGameThatKeepsItsRecordsInTheDataFolder) {
    // Signs in only if the run has no current user, then steps the engine until the given work is
    // done. The work takes the uid by value because a coroutine keeps its parameters in its frame,
    // where a reference to a temporary would dangle after the first suspension.
    const auto roundTrip = [&](const std::function<Task<>(CloudApp&, std::string uid)>& act) {
        auto& cloud = RunLong().Services().Resolve<CloudApp>();
        auto signIn = cloud.Auth().CurrentUser() ? TaskFromResult(*cloud.Auth().CurrentUser())
                                                 : cloud.Auth().SignInAnonymously();
        EXPECT_TRUE(StepUntil([&] { return signIn.IsDone(); }));
        auto done = act(cloud, signIn.Result().uid);
        EXPECT_TRUE(StepUntil([&] { return done.IsDone(); }));
        done.Result();
    };
    Launch();
    roundTrip([](CloudApp& cloud, std::string uid) {
        return cloud.Database().Reference("wallet/" + uid).Set(Json::Object{{"gems", 9}});
    });

    Launch();
    // The path holds the uid, so finding the 9 gems shows two things: the record survived the
    // relaunch, and the second run signed in as the same user.
    roundTrip([](CloudApp& cloud, std::string uid) -> Task<> {
        const DataSnapshot wallet = co_await cloud.Database().Reference("wallet/" + uid).Get();
        EXPECT_EQ(wallet.Value()["gems"], Json(9));
    });
    EXPECT_TRUE(std::filesystem::exists(folder / "data" / "backend" / "backend.sqlite"));
}

TEST_F(Composition, ADamagedBackendStoreStopsTheStartNamingTheFileAndIsLeftAsItWas) {
    const auto store = folder / "data" / "backend" / "backend.sqlite";
    // A SQLite file starts with a 100-byte header. This text is longer than that, so the file is
    // wrong by its content and not merely too short.
    const std::string damaged = "not a store, though long enough to be one: " + std::string(100, '#');
    WriteFileAtomically(store, std::string_view(damaged));

    EXPECT_THAT([&] { Launch(); }, ThrowsMessage<std::runtime_error>(HasSubstr(store.string())));
    // The bytes must be unchanged: a failed start may neither repair nor replace the player's
    // file.
    EXPECT_EQ(ReadTextFile(store), damaged);
}

TEST_F(Composition, OnlyTheCachesAskedForAreMadeBesideThatOfTheLevels) {
    using Caches = AssetLoaderInstaller::InstalledCaches;
    // The cache of the levels is made whatever is asked for, so None gives 1, and the two flags
    // give 2 + 1 = 3.
    for (const auto [caches, count] : {std::pair{Caches::None, 1}, {Caches::VFX | Caches::CharmItem, 3}}) {
        Relaunch([&](EngineOptions& options) {
            options.buildRunLong = [&](Scene& scene) {
                UtilityInstaller().Install(scene);
                scene.Services().BindShared(DatabaseUtilities::GetTypeDictionary());
                scene.BindComponent<AssetManager>();
                AssetLoaderInstaller{.installedCaches = caches}.Install(scene);
            };
        });
        EXPECT_EQ(AssetCache::PendingCaches(), count);
        // CharmCache may resolve only in the case that asked for it; TryResolve answers null
        // otherwise.
        EXPECT_EQ(RunLong().Services().TryResolve<CharmCache>() != nullptr, count == 3);
    }
}

TEST_F(Composition, PicturesAreHalvedOnlyBelowTheMemoryLimit) {
    QualitySettings settings;
    // The limit is set from this machine's own memory. With 8000 MB, a limit of 8000 is met and
    // the texture limit stays 0, while a limit of 8001 is missed by one and gives 1.
    for (const int missingMegabytes : {0, 1}) {
        settings.memoryTextureLimit = SystemMemoryMegabytes() + missingMegabytes;
        settings.Install(RunLong());
        EXPECT_EQ(RenderSettings::Current().textureLimit, missingMegabytes);
    }
}

TEST_F(Composition, AdsAreReadyWithoutANetworkAndTheSceneLoaderFindsNoInterstitial) {
    Launch();
    int adsReady = 0;
    MessageCenter::AddListener<MessageID::AdsReady>(owner, [&] { ++adsReady; });
    ClientSettings settings;
    // Interstitials are switched on and the privacy question counts as answered, so neither
    // setting can be the reason why none is found below.
    settings.ads.interstitials = true;
    PlayerMetadata metadata;
    metadata.privacy.didRespond = true;
    MessageCenter::QueueMessage<MessageID::ClientSettingsUpdated>(settings);
    MessageCenter::QueueMessage<MessageID::MetadataUpdated>(metadata);
    RunLong().Services().Resolve<IRemoteConfig>().Initialize();

    ASSERT_TRUE(StepUntil([&] { return adsReady > 0; }));
    RunLong().Services().Resolve<IInterstitialCadence>().Initialize();
    EXPECT_FALSE(RunLong().Services().Resolve<IAdHandler>().InterstitialReady());
    // With no ad ready the call must answer false, which tells its caller that nothing was shown.
    EXPECT_FALSE(RunLong().Services().Resolve<ILevelInterstitials>().ShowLevelInterstitial());
}

} // namespace
} // namespace varelon
