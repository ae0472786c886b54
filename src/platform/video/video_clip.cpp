/*
 * Answers questions about a clip from its file header, which is read once per name and kept for
 * the run. Equal names share one entry, whichever VideoClipRef asks.
 */
#include "platform/video/video_clip.h"

#include "platform/audio/media_file.h"
#include "platform/engine/folders.h"
#include "platform/library/run_state.h"

#include <map>
#include <stdexcept>

namespace varelon {
namespace {

struct VideoHeader {
    float seconds = 0;
    std::vector<std::string> audioLanguages;
};

// A file that throws a runtime_error gives an empty header, which is remembered like any other.
VideoHeader ReadHeader(const std::filesystem::path& path) {
    try {
        const MediaFile file(path);
        VideoHeader header{static_cast<float>(file.Seconds())};
        for (const AVStream* track : file.Tracks(AVMEDIA_TYPE_AUDIO)) {
            const AVDictionaryEntry* language = av_dict_get(track->metadata, "language", nullptr, 0);
            header.audioLanguages.emplace_back(language ? language->value : "und");
        }
        return header;
    } catch (const std::runtime_error&) {
        return {};
    }
}

const VideoHeader& HeaderOf(const VideoClipRef& clip) {
    // Entries of a std::map stay in place as others are added, so the references handed out remain
    // good. An empty name keeps its blank entry and opens no file.
    const auto [entry, isNew] = RunState<std::map<std::string, VideoHeader>>().try_emplace(clip.Name());
    if (isNew && clip) entry->second = ReadHeader(clip.File());
    return entry->second;
}

} // namespace

float VideoClipRef::Length() const {
    return HeaderOf(*this).seconds;
}

const std::vector<std::string>& VideoClipRef::AudioLanguages() const {
    return HeaderOf(*this).audioLanguages;
}

std::filesystem::path VideoClipRef::File() const {
    return Folders::ReadOnly() / "media/video" / (name + ".webm");
}

} // namespace varelon
