#pragma once

#include "platform/audio/audio_mixer.h"
#include "platform/library/disk/files.h"
#include "support/engine_test.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <cstring>
#include <thread>

namespace varelon {

/// An engine whose media the test makes itself, and a sound device that plays into a file.
class MediaTest : public EngineTest {
public:
    MediaTest() {
        Launch();
    }

    ~MediaTest() override {
        engine.reset();
        unsetenv("SDL_AUDIODRIVER");
    }

    void Launch(bool virtualTime = true) {
        Relaunch([&](EngineOptions& options) {
            options.folders.readOnly = folder.Path();
            options.virtualTime = virtualTime;
        });
    }

    /// Has ffmpeg write a file under media/.
    std::filesystem::path Encode(std::string_view name, std::string_view arguments) {
        const auto file = folder / "media" / name;
        std::filesystem::create_directories(file.parent_path());
        EXPECT_EQ(
            std::system(fmt::format("ffmpeg -v error -nostdin {} '{}'", arguments, file.string()).c_str()),
            0);
        return file;
    }

    void OpenDevice(const char* driver = "disk") {
        setenv("SDL_AUDIODRIVER", driver, 1);
        setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
        AudioMixer::Current().OpenDevice();
    }

    /// The loudest sample, from 0 to 1, of a twentieth of a second that the device plays after this call.
    /// The engine's clock stands still meanwhile.
    float Listen() {
        constexpr std::size_t kStretch = kSampleRate / 20 * kAudioChannels * sizeof(std::int16_t);
        // What was mixed before the call may not have reached the file yet.
        const std::size_t start = std::filesystem::file_size(recording) + 2 * kStretch;
        while (std::filesystem::file_size(recording) < start + kStretch) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }

        std::vector<std::int16_t> heard(kStretch / sizeof(std::int16_t));
        std::memcpy(heard.data(), ReadFile(recording).data() + start, kStretch);
        return static_cast<float>(std::ranges::max(heard)) / INT16_MAX;
    }

    /// Whether the device adds to its recording within a tenth of a second.
    bool Records() {
        const auto before = std::filesystem::file_size(recording);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return std::filesystem::file_size(recording) != before;
    }

private:
    std::filesystem::path recording = folder / "heard.raw";
};

} // namespace varelon
