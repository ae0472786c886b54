#pragma once

#include "content/assets/asset_data.h"
#include "platform/audio/audio_clip.h"

namespace varelon {

/// A track of background music, which the MusicPlayer plays by GUID.
class MusicData final : public AssetData<AudioClipRef> {
public:
    /// A lead-in that is played before the track; may be empty.
    AudioClipRef stinger;
    /// For the author: the player times the track by the stinger's length.
    float stingTime = 0;
    bool loop = true;
    /// The track's full level.
    float maxVolume = 1;
    float spatialBlend = 0;
};
BOOST_DESCRIBE_STRUCT(MusicData, (AssetData<AudioClipRef>),
                      (stinger, stingTime, loop, maxVolume, spatialBlend))

} // namespace varelon
