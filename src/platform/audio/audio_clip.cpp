/*
 * Looks clips up by name in the current AudioLibrary; an empty reference never reaches it.
 */
#include "platform/audio/audio_clip.h"

#include "platform/audio/audio_library.h"

namespace varelon {

float AudioClipRef::Length() const {
    return *this ? AudioLibrary::Current().LengthOf(name) : 0;
}

void AudioClipRef::Preload() const {
    if (*this) AudioLibrary::Current().Preload(name);
}

} // namespace varelon
