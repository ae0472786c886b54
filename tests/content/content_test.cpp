/*
 * Sets up the runs in which content is tested. Launch starts a run on the fixture folder and binds
 * the shared services and loaders, OpenBundles then configures that run's asset manager, and
 * Finish drives one coroutine to its end. Since Launch leaves the bundles closed, OpenBundles has
 * to follow it before assets can arrive.
 */
#include "content/content_test.h"

#include "content/bundles/data_bundle.h"
#include "content/content_assets.h"
#include "core/messages/message_center_installer.h"
#include "core/utility_installer.h"
#include "platform/device/device_locale.h"

namespace varelon {

class BonusItem;
class CharmItem;
class CurrencyData;
class FontData;
class LanguageData;
class LocalizedSprites;
class MacaronBox;
class MacaronData;

namespace {

template <class... Types>
void BindLoaders(Container& services) {
    (services.Bind<AssetLoader<Types>>(), ...);
}

} // namespace

void ContentTest::Launch(const Scene::Builder& install) {
    Relaunch([&](EngineOptions& options) {
        // Swaps the last part of the path, so the fixture folder must lie beside the default one.
        options.folders.readOnly.replace_filename("content-fixtures");
        options.buildRunLong = [&](Scene& scene) {
            // Fixed, so that results do not depend on the language of the machine.
            CurrentLocale() = DeviceLocale::Parse("en_GB");
            MessageCenterInstaller().Install(scene);
            UtilityInstaller().Install(scene);
            RegisterContentAssets();

            scene.Services().BindShared(DatabaseUtilities::GetTypeDictionary());
            scene.BindComponent<AssetManager>().Eager();
            BindLoaders<LanguageData, FontData, LocalizedSprites, MacaronData, MacaronBox, BonusItem,
                        CharmItem, CurrencyData>(scene.Services());
            // Comes last, so a test's own bindings are added to a container that already has the
            // common ones.
            if (install) install(scene);
        };
    });
    Step();
}

void ContentTest::OpenBundles() {
    Get<AssetManager>().Configure(DataBundle::PackedFolder(), {"assetdata"});
    ASSERT_TRUE(StepUntil([this] { return Get<AssetManager>().IsReady(); }));
}

void ContentTest::Finish(Sequence sequence) {
    const SequenceHandle handle = StartSequence(owner, std::move(sequence));
    // A failed ASSERT leaves only this function, so the calling test goes on after it.
    ASSERT_TRUE(StepUntil([&] { return !handle.IsRunning(); })) << "The sequence never ended.";
}

} // namespace varelon
