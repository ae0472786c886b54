/*
 * Gives the player tests a run with both audio players, a way to send them messages, and a
 * comparison of the mixer's voices with expected names and levels. The constructor launches the
 * run but opens no bundle, so a test can send early requests before it calls GetReady.
 * LaunchPlayers replaces the run, after which GetReady is needed again.
 */
#pragma once

#include "content/audio/audio_installer.h"
#include "content/audio/music_player.h"
#include "content/audio/sound_player.h"
#include "content/content_test.h"
#include "core/messages/message_center.h"
#include "core/saves/save_manager.h"
#include "platform/audio/audio_mixer.h"

namespace varelon {

/// A voice of that fixture sound, at that level.
inline auto Heard(const std::string& sound, float level) {
    return testing::AllOf(testing::Field("name", &Voice::name, "sounds/" + sound),
                          testing::Property("level", &Voice::Level, testing::FloatNear(level, 0.02f)));
}

/// Both players, started but not ready. One asset of each is damaged, which must not trouble the rest.
class AudioPlayersTest : public ContentTest {
public:
    AudioPlayersTest() {
        LaunchPlayers();
    }

    void LaunchPlayers(const Scene::Builder& install = nullptr) {
        Launch([&](Scene& scene) {
            scene.Services().Bind<AssetLoader<MusicData>>();
            scene.Services().Bind<AssetLoader<SoundEffectData>>();
            // Runs before the installer, so that saved options and extra bindings are in place
            // when the players are set up.
            if (install) install(scene);
            AudioInstaller().Install(scene);
        });
    }

    void GetReady() {
        OpenBundles();
        ASSERT_TRUE(
            StepUntil([this] { return Get<MusicPlayer>().IsReady() && Get<SoundPlayer>().IsReady(); }));
        const auto aboutTheDamaged = testing::ContainsRegex("Broken\\.asset|does not exist in bundle");
        // Takes the expected errors out of the log; a fifth error, or one about something else,
        // fails here.
        EXPECT_THAT(log.TakeErrors(), testing::AllOf(testing::SizeIs(4), testing::Each(aboutTheDamaged)));
    }

    template <MessageID kId>
    static void Send(auto payload) {
        // Immediate delivery lets a test check the voices on its next line, without a step in
        // between.
        MessageCenter::QueueMessage<kId>(std::move(payload), Delivery::Immediate);
    }

    template <class... Matchers>
    static testing::AssertionResult Hears(Matchers... matchers) {
        const auto voices = AudioMixer::Current().Voices();
        // The match covers the whole list in order, so an extra voice fails it, and a call without
        // matchers expects no voices.
        if (testing::Value(voices, testing::ElementsAre(matchers...))) return testing::AssertionSuccess();

        auto failure = testing::AssertionFailure() << voices.size() << " voices:";
        for (const Voice& voice : voices) {
            failure << " " << voice.name << " at " << voice.Level();
        }
        return failure;
    }
};

} // namespace varelon
