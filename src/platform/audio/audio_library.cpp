/*
 * Reads the clip index once, at construction, and then answers lengths and decoded samples by clip
 * name. The lookups go through Find, so an unknown name becomes an entry of length 0, which is
 * treated as silence. Samples come from a worker as a task, and only those of short clips are held
 * on to here.
 */
#include "platform/audio/audio_library.h"

#include "platform/audio/audio_mixer.h"
#include "platform/engine/folders.h"
#include "platform/library/disk/files.h"
#include "platform/library/json/json.h"
#include "platform/library/log.h"
#include "platform/library/run_state.h"

namespace varelon {
namespace {

constexpr float kLongestKeptSeconds = 8;

} // namespace

AudioLibrary& AudioLibrary::Current() {
    return RunState<AudioLibrary>();
}

AudioLibrary::AudioLibrary() {
    Log::CatchAll("reading media/audio.json", [this] {
        const Json index = Json::Parse(ReadTextFile(Folders::ReadOnly() / "media/audio.json"));
        for (const auto& [name, entry] : index.AsObject()) {
            clips[name].seconds = entry["seconds"].AsFloat();
        }
    });
}

float AudioLibrary::LengthOf(const std::string& name) {
    return Find(name).seconds;
}

Task<Samples> AudioLibrary::SamplesOf(const std::string& name) {
    Clip& clip = Find(name);
    if (clip.seconds <= 0 || !AudioMixer::Current().HasDevice()) return {};
    // An entry that has no decode yet reads as cancelled, so a cancelled decode is also started
    // again. A failed one completes with null and is kept, so it isn't retried.
    if (clip.kept.Status() != TaskStatus::Cancelled) return clip.kept;

    auto samples = DecodeSamples(Folders::ReadOnly() / "media/audio" / (name + ".ogg"));
    // A clip of exactly 8 seconds is kept; one of 8.5 is decoded afresh on each call.
    if (clip.seconds <= kLongestKeptSeconds) clip.kept = samples;
    return samples;
}

void AudioLibrary::Preload(const std::string& name) {
    if (LengthOf(name) <= kLongestKeptSeconds) SamplesOf(name);
}

AudioLibrary::Clip& AudioLibrary::Find(const std::string& name) {
    // The unknown name is inserted, so its error is logged once and not at every lookup.
    const auto [entry, isUnknown] = clips.try_emplace(name);
    if (isUnknown)
        Log::Error("There is no audio clip \"{}\": add it to assets/sounds or assets/music.", name);
    return entry->second;
}

} // namespace varelon
