#pragma once

#include "platform/audio/samples.h"

#include <map>
#include <string>

namespace varelon {

/// The packed clips, behind AudioClipRef. Short sounds stay decoded for the run; a tune takes ten megabytes a
/// minute, so its samples last only while it plays.
class AudioLibrary {
public:
    static AudioLibrary& Current();
    AudioLibrary();

    float LengthOf(const std::string& name);

    /// No task while there is no device to play them on.
    Task<Samples> SamplesOf(const std::string& name);
    void Preload(const std::string& name);

private:
    struct Clip {
        float seconds = 0;
        Task<Samples> kept;
    };

    Clip& Find(const std::string& name);

    std::map<std::string, Clip> clips;
};

} // namespace varelon
