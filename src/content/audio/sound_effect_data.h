#pragma once

#include "content/assets/asset_data.h"
#include "platform/audio/audio_clip.h"

namespace varelon {

/// A sound effect, which the SoundPlayer plays by GUID.
class SoundEffectData final : public AssetData<AudioClipRef> {
public:
    float volume = 1;
    /// Whether it may start again while an earlier play is still in its first half.
    bool AllowSimultaneousPlay = false;
};
BOOST_DESCRIBE_STRUCT(SoundEffectData, (AssetData<AudioClipRef>), (volume, AllowSimultaneousPlay))

} // namespace varelon
