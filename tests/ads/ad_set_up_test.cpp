/*
 * Checks AdHandler's set-up when the service container builds the handler, rather than the test
 * itself. The fixture binds the handler's dependencies, resolves it and counts AdsReady messages.
 * Each test then sends the settings, the tuning and the privacy answers in a different order. The
 * client settings are default ones without sources, so a set-up can end while no ad can be shown.
 */
#include "ads/ad_fakes.h"
#include "ads/ad_handler.h"
#include "backend/services/remote_game_config.h"
#include "core/messages/message_center.h"
#include "core/messages/message_center_installer.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

// Becomes ready only when a test calls Initialize, which also queues the message that the handler
// waits for. Every key gets the same text, so adSettings is what the handler reads as its ad
// settings.
class TuningStandIn final : public IRemoteConfig {
public:
    bool Ready() const override {
        return ready;
    }
    void Initialize() override {
        ready = true;
        MessageCenter::QueueMessage<MessageID::RemoteConfigInitialized>(Handle<RemoteGameConfig>());
    }
    OrderedMap<std::string, BaseConfigValue> GetAllData() const override {
        return {};
    }

    bool ready = false;
    std::string adSettings = "{}";

protected:
    std::string ValueText(std::string_view) const override {
        return adSettings;
    }
    std::string DefaultText(std::string_view) const override {
        return "{}";
    }
};

struct AdSetUp : EngineTest {
    AdSetUp() {
        MessageCenterInstaller().Install(RunLong());
        // The three dependencies are bound before AdHandler is resolved, since the container needs
        // them to build it. They are members of the fixture; the handler belongs to the container,
        // and the fixture keeps just a pointer.
        RunLong().Services().BindInstance(remoteConfig).As<IRemoteConfig>();
        RunLong().Services().BindInstance(provider).As<IAdProvider>();
        RunLong().Services().BindInstance(db).As<IDBHandler>();
        RunLong().Services().Bind<AdHandler>().Eager();
        handler = &RunLong().Services().Resolve<AdHandler>();
        MessageCenter::AddListener<MessageID::AdsReady>(owner, [this] { ++adsReady; });
    }

    static PlayerMetadata Answered(bool answered) {
        PlayerMetadata metadata;
        metadata.privacy.didRespond = answered;
        return metadata;
    }

    TuningStandIn remoteConfig;
    FakeAdProvider provider;
    FakeDBHandler db;
    AdHandler* handler = nullptr;
    int adsReady = 0;
};

TEST_F(AdSetUp, EndsOnceSettingsTuningAndPrivacyAnswersAreAllKnownInAnyOrder) {
    MessageCenter::QueueMessage<MessageID::MetadataUpdated>(Answered(true));
    MessageCenter::QueueMessage<MessageID::ClientSettingsUpdated>(ClientSettings());
    Step(3);
    EXPECT_EQ(adsReady, 0) << "the tuning is not active yet";

    remoteConfig.Initialize();
    Step(3);
    EXPECT_EQ(adsReady, 2) << "the settings that came first wait for the tuning beside the standing listener";
    EXPECT_FALSE(handler->AdReady());
    EXPECT_EQ(handler->BannerSize(), Vec2(0, 0)) << "no source is active";
}

TEST_F(AdSetUp, WaitsForThePrivacyAnswersAndForgetsThemAtALogout) {
    remoteConfig.Initialize();
    MessageCenter::QueueMessage<MessageID::ClientSettingsUpdated>(ClientSettings());
    MessageCenter::QueueMessage<MessageID::MetadataUpdated>(Answered(false));
    Step(3);
    EXPECT_EQ(adsReady, 0);

    MessageCenter::QueueMessage<MessageID::MetadataUpdated>(Answered(true));
    Step(3);
    EXPECT_EQ(adsReady, 1);

    MessageCenter::QueueMessage<MessageID::PlayerLoggedOut>(true);
    Step(2);
    // This message would complete a set-up if the answers were still known, so an unchanged count
    // shows that the logout dropped them.
    MessageCenter::QueueMessage<MessageID::RemoteConfigInitialized>(Handle<RemoteGameConfig>());
    Step(3);
    EXPECT_EQ(adsReady, 1) << "after a logout the answers are needed again";
}

TEST_F(AdSetUp, AnAbsentPriorityListIsAnEmptyOne) {
    // A missing list, a null one and one whose key has no source in the settings must each still
    // end in AdsReady.
    for (const char* settings : {"{}", R"({"priority": null})", R"({"priority": ["mediation"]})"}) {
        SCOPED_TRACE(settings);
        remoteConfig.adSettings = settings;
        // The handler lives through all passes, so the count starts again for each text.
        adsReady = 0;
        remoteConfig.Initialize();
        MessageCenter::QueueMessage<MessageID::ClientSettingsUpdated>(ClientSettings());
        MessageCenter::QueueMessage<MessageID::MetadataUpdated>(Answered(true));
        Step(3);
        EXPECT_GE(adsReady, 1);
    }
}

} // namespace
} // namespace varelon
